#pragma once
// Forward declarations of the runtime, so headers include only what their declarations need.
namespace rm {
class Object;
class GameObject;
class Component;
class Transform;
class Scene;
class SceneSystem;
class EngineClock;
class Input;
class RoutineRunner;
class TweenManager;
class Routine;
struct Vec2;
struct Vec3;
struct Color;
struct Rect;
} // namespace rm
