#include "engine/ui/Label.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LabelSizeGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace rm::ui {

Label::Label() {
    // Labels sit on buttons and rows; they should not catch the press meant for those.
    raycastTarget = false;
}

Label::Label(std::string text, float fontSize) : Label() {
    text_ = std::move(text);
    fontSize_ = fontSize;
}

void Label::setText(std::string_view text) {
    if (text_ == text)
        return;
    text_.assign(text);
    changed();
}

void Label::setFontSize(float size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    changed();
}

void Label::setBold(bool on) {
    if (on == bold_)
        return;
    bold_ = on;
    changed();
}

void Label::setUppercase(bool on) {
    if (on == uppercase_)
        return;
    uppercase_ = on;
    changed();
}

void Label::setAlignment(Align a) {
    if (a == align_)
        return;
    align_ = a;
    changed();
}

void Label::setWordWrap(bool on) {
    if (on == wordWrap_)
        return;
    wordWrap_ = on;
    changed();
}

void Label::setAutoSize(bool on, float minSize) {
    if (on == autoSize_ && minSize == minFontSize_)
        return;
    autoSize_ = on;
    minFontSize_ = minSize;
    changed();
}

TextMetrics& Label::metrics() {
    return uiTextMetrics(scene());
}

const std::vector<RichRun>& Label::runs() {
    if (runsVersion_ != version_) {
        runs_ = parseRichText(text_);
        if (uppercase_)
            for (RichRun& r : runs_)
                if (r.kind == RichRun::Kind::Text)
                    r.text = toUpperUtf8(r.text);
        runsVersion_ = version_;
    }
    return runs_;
}

void Label::setSizeGroup(std::shared_ptr<LabelSizeGroup> group) {
    if (group == sizeGroup_)
        return;
    sizeGroup_ = std::move(group);
    changed();
}

const TextLayoutResult& Label::layoutFor(Vec2 size, float pixelScale) {
    const TextLayoutResult& own = ownLayoutFor(size, pixelScale);
    if (!autoSize_ || !sizeGroup_)
        return own;
    // Drawn at the group's size when another member needs a smaller one than this fits at.
    const float shared = sizeGroup_->sharedSize();
    if (!(shared > 0) || shared >= own.fontSize)
        return own;
    TextMetrics& m = metrics();
    Key key{version_, size.x, size.y, pixelScale, &m};
    if (key == groupKey_ && shared == groupSize_)
        return groupLayout_;
    TextLayoutSettings s = settingsFor(size, pixelScale);
    s.fontSize = shared;
    s.autoSize = false;
    groupLayout_ = TextLayout::layout(runs(), s, m);
    groupKey_ = key;
    groupSize_ = shared;
    ++layoutCount_;
    return groupLayout_;
}

TextLayoutSettings Label::settingsFor(Vec2 size, float pixelScale) const {
    TextLayoutSettings s;
    s.fontSize = fontSize_;
    s.pixelScale = pixelScale;
    s.bold = bold_;
    s.wordWrap = wordWrap_;
    s.align = align_;
    s.width = size.x;
    s.height = size.y;
    s.autoSize = autoSize_;
    s.minFontSize = minFontSize_;
    return s;
}

float Label::fittedFontSize() {
    return ownLayoutFor(currentSize(), currentScale()).fontSize;
}

const TextLayoutResult& Label::ownLayoutFor(Vec2 size, float pixelScale) {
    TextMetrics& m = metrics();
    Key key{version_, size.x, size.y, pixelScale, &m};
    if (key == layoutKey_)
        return layout_;
    layout_ = TextLayout::layout(runs(), settingsFor(size, pixelScale), m);
    layoutKey_ = key;
    ++layoutCount_;
    return layout_;
}

Vec2 Label::currentSize() const {
    if (auto* rt = getComponent<RectTransform>())
        return rt->size();
    return {100, 100};
}

float Label::currentScale() const {
    if (Canvas* c = Canvas::rootOf(gameObject()))
        return c->scaleFactor();
    return 1;
}

const TextLayoutResult& Label::currentLayout() {
    return layoutFor(currentSize(), currentScale());
}

float Label::layoutPreferred(int axis, const LayoutQuery& q) {
    TextMetrics& m = metrics();
    TextLayoutSettings s;
    s.fontSize = fontSize_;
    s.pixelScale = q.pixelScale;
    s.bold = bold_;
    s.align = align_;
    if (axis == 0) {
        Key key{version_, 0, 0, q.pixelScale, &m};
        if (!(key == prefWidthKey_)) {
            s.wordWrap = false;
            prefWidth_ = TextLayout::layout(runs(), s, m).width;
            prefWidthKey_ = key;
            ++layoutCount_;
        }
        return prefWidth_;
    }
    Key key{version_, wordWrap_ ? q.size.x : 0, 0, q.pixelScale, &m};
    if (!(key == prefHeightKey_)) {
        s.wordWrap = wordWrap_;
        s.width = q.size.x;
        prefHeight_ = TextLayout::layout(runs(), s, m).height;
        prefHeightKey_ = key;
        ++layoutCount_;
    }
    return prefHeight_;
}

void Label::emit(const UiGeometry& g, UiDrawContext& ctx) {
    if (text_.empty())
        return;
    const TextLayoutResult& layout = layoutFor({g.local.w, g.local.h}, ctx.canvasScale);
    const float top = g.local.y + g.local.h;
    const float fontPx = layout.fontSize * std::abs(g.sy);
    const Color base = drawColor();
    for (const TextPiece& p : layout.pieces) {
        if (!p.sprite && p.text.find_first_not_of(' ') == std::string::npos)
            continue;
        Rect local{g.local.x + p.x, top - p.y - p.h, p.w, p.h};
        Rect dst = toTopLeft(g.toScreen(local), ctx.screenHeight);
        if (ctx.clipped) {
            Rect in = dst.intersect(ctx.clip);
            if (in.w <= 0 || in.h <= 0)
                continue;
        }
        DrawCommand& cmd = ctx.out.add(p.sprite ? DrawKind::Sprite : DrawKind::Text);
        cmd.asset = &p.text;
        cmd.dst = dst;
        applyClip(cmd, ctx);
        if (p.sprite) {
            // Icons keep their own colours; only the fade of the label reaches them.
            cmd.color = Color{1, 1, 1, color.a} * tint();
            continue;
        }
        Color c = base;
        if (p.color) {
            c = *p.color;
            c.a *= color.a;
            c = c * tint();
        }
        cmd.color = c;
        cmd.fontSize = fontPx;
        cmd.bold = p.bold;
        cmd.outlineWidth = outlinePixels(fontPx);
        cmd.outlineColor = outlineColor;
        cmd.outlineColor.a *= base.a;
    }
}

} // namespace rm::ui
