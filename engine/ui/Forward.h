#pragma once
// Forward declarations of the user-interface toolkit.
namespace rm::ui {
class UiBehaviour;
class Canvas;
class RectTransform;
class Graphic;
class Image;
class Label;
class RectMask;
class Selectable;
class Button;
class Toggle;
class ToggleGroup;
class Slider;
class Dropdown;
class ScrollRect;
class LayoutElement;
class LayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class VerticalLayoutGroup;
class HorizontalLayoutGroup;
class GridLayoutGroup;
class ContentSizeFitter;
class EventSystem;
class UiTree;
class Builder;
struct PointerEventData;
struct UiGeometry;
} // namespace rm::ui
