/*
 * Draws a run of DrawList commands through an SDL renderer: plain and nine-slice sprites, text and
 * filled boxes. render() goes over the commands twice, first gathering the sprite sizes the cache
 * lacks so they are prepared in one batch, then culling, clipping and drawing in list order. New
 * sizes can be rationed per call; a sprite over the ration is drawn from the nearest size held,
 * and render() returns false to say so. The clip rectangle last given to SDL is remembered between
 * commands, so code here that changes it must keep clipOn_ in step. render() does not clear the
 * target, so a caller that wants a fresh background calls clear() first.
 */
#include "platform/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace rm {
namespace {
constexpr float kPi = 3.14159265358979f;

std::uint8_t channel(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
SDL_Color sdlColor(Color c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// The box a command can touch, grown to its circumscribed square when it is rotated.
Rect reach(const DrawCommand& c) {
    if (c.rotation == 0)
        return c.dst;
    // Half the diagonal reaches the corners at any angle: a 30 by 40 box has a diagonal of 50, so
    // its square is 50 by 50 around the same centre.
    float half = std::sqrt(c.dst.w * c.dst.w + c.dst.h * c.dst.h) / 2;
    Vec2 m = c.dst.center();
    return {m.x - half, m.y - half, half * 2, half * 2};
}
// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, FontCache* fonts)
    : renderer_(renderer), sprites_(std::make_unique<SpriteCache>(renderer, assetsDir / "sprites")) {
    // Without fonts texts_ stays null; drawText then draws nothing and textRasterisations reports
    // 0.
    if (fonts)
        texts_ = std::make_unique<TextCache>(renderer, *fonts);
}

SdlRenderer::~SdlRenderer() = default;

std::uint64_t SdlRenderer::spriteRasterisations() const {
    return sprites_->rasterisations();
}
std::uint64_t SdlRenderer::textRasterisations() const {
    return texts_ ? texts_->rasterisations() : 0;
}

Vec2 SdlRenderer::outputSize() const {
    // The zeros remain if SDL cannot tell the size, and visible() then rejects commands against
    // the empty screen.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Reset together with SDL's own clip, or applyClip could take a later rectangle for one
    // already set and skip it.
    clipOn_ = false;
    SDL_Color c = sdlColor(clearColor_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::applyClip(const DrawCommand& c) {
    if (!c.clipped) {
        if (clipOn_)
            SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    // Rounds the edges and derives the size from them, so clips that share an edge still meet.
    // With x 10.4 and width 20.4 the edges are 10 and 31, a width of 21, where rounding the width
    // alone would give 20.
    int x0 = int(std::lround(c.clip.x)), y0 = int(std::lround(c.clip.y));
    int x1 = int(std::lround(c.clip.x + c.clip.w)), y1 = int(std::lround(c.clip.y + c.clip.h));
    int want[4] = {x0, y0, x1 - x0, y1 - y0};
    if (clipOn_ && std::equal(want, want + 4, clip_))
        return;
    std::copy(want, want + 4, clip_);
    SDL_Rect r{want[0], want[1], want[2], want[3]};
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
}

bool SdlRenderer::visible(const DrawCommand& c, const Rect& screen) const {
    // Must come first: the rounding and comparisons further on have no useful result for infinity
    // or NaN.
    if (!finite(c.dst) || (c.clipped && !finite(c.clip)))
        return false;
    Rect area = c.clipped ? screen.intersect(c.clip) : screen;
    if (area.w <= 0 || area.h <= 0)
        return false;
    if (c.kind != DrawKind::Text)
        return overlaps(reach(c), area);
    // A run's width is known only once it is drawn; it starts at dst.x and goes right.
    return c.dst.y + std::max(c.dst.h, c.fontSize * 2) >= area.y && c.dst.y - c.fontSize <= area.y + area.h &&
           c.dst.x <= area.x + area.w;
}

namespace {
// One positive border is enough to make a sprite sliced; the others may be zero.
bool sliced(const DrawCommand& c) {
    return c.slice[0] > 0 || c.slice[1] > 0 || c.slice[2] > 0 || c.slice[3] > 0;
}
} // namespace

bool SdlRenderer::render(const DrawList& list) {
    return render(list, 0, list.size());
}

bool SdlRenderer::render(const DrawList& list, size_t begin, size_t end) {
    // Clamps the range to the list: of 5 commands, 3 to 9 draws the last two, and a begin past the
    // end gives an empty span.
    end = std::min(end, list.size());
    const std::span<const DrawCommand> commands(list.commands().data() + std::min(begin, end),
                                                end - std::min(begin, end));
    Vec2 out = outputSize();
    const Rect screen{0, 0, out.x, out.y};

    // First every sprite size this frame needs and lacks, rasterised together.
    std::vector<SpriteCache::Request> needed;
    int optional = 0;
    stretched_ = false;
    for (const DrawCommand& c : commands) {
        if (c.kind != DrawKind::Sprite || !c.asset || c.asset->empty() || !visible(c, screen))
            continue;
        // Stays 0 by 0 for a sliced sprite, since drawNineSlice works from the natural size and
        // not from the size of the box.
        int w = 0, h = 0;
        if (!sliced(c)) {
            w = int(std::lround(c.dst.w));
            h = int(std::lround(c.dst.h));
            if (w <= 0 || h <= 0)
                continue;
        }
        if (sprites_->find(*c.asset, w, h).texture)
            continue;
        if (w > 0 && newSizesPerFrame_ >= 0 && sprites_->nearest(*c.asset, w, h).texture) {
            if (optional >= newSizesPerFrame_) {
                stretched_ = true;
                continue;
            }
            ++optional;
        }
        needed.push_back({*c.asset, w, h});
    }
    // Has to precede the drawing pass, where drawSprite would otherwise settle for a nearest size
    // or fetch sprites one by one.
    sprites_->prepare(needed);

    // clear() leaves blending off; without this, translucent fills would overwrite what lies under
    // them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : commands) {
        if (!visible(c, screen))
            continue;
        applyClip(c);
        switch (c.kind) {
        case DrawKind::Sprite:
            if (sliced(c))
                drawNineSlice(c);
            else
                drawSprite(c);
            break;
        case DrawKind::Text:
            drawText(c);
            break;
        case DrawKind::FillRect:
            drawFill(c);
            break;
        }
    }
    // Leaves no clip behind for whatever uses the SDL renderer next.
    if (clipOn_)
        SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return !stretched_;
}

void SdlRenderer::drawSprite(const DrawCommand& c) {
    if (!c.asset || c.asset->empty()) {
        log::warn("render: a sprite without a name");
        return;
    }
    int w = int(std::lround(c.dst.w)), h = int(std::lround(c.dst.h));
    if (w <= 0 || h <= 0)
        return;
    // Exact size first, then the nearest held, and get only when the sprite has no size at all.
    SpriteCache::Sprite s = sprites_->find(*c.asset, w, h);
    if (!s.texture)
        s = sprites_->nearest(*c.asset, w, h); // its own size comes on a later frame
    if (!s.texture)
        s = sprites_->get(*c.asset, w, h);
    if (!s.texture)
        return;
    // Colour and alpha modulation stick to the texture, so they are set before each copy, even for
    // plain white.
    SDL_Color col = sdlColor(c.color);
    SDL_SetTextureColorMod(s.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(s.texture, col.a);
    SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    // A stretched drawing was rasterised big enough to cover the box along both axes; the
    // copy squeezes it into the box rather than blowing up a small picture.
    SDL_RenderCopyExF(renderer_, s.texture, nullptr, &dst, double(c.rotation), nullptr,
                      c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::drawNineSlice(const DrawCommand& c) {
    if (!c.asset || c.asset->empty()) {
        log::warn("render: a sliced sprite without a name");
        return;
    }
    if (c.dst.w <= 0 || c.dst.h <= 0)
        return;
    SpriteCache::Sprite s = sprites_->getNatural(*c.asset);
    if (!s.texture)
        return;
    SDL_Color col = sdlColor(c.color);
    SDL_SetTextureColorMod(s.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(s.texture, col.a);

    // Borders are in the drawing's pixels; corners keep that size on screen unless the box is
    // too small for two of them, then they shrink together.
    float l = std::max(0.f, c.slice[0]), t = std::max(0.f, c.slice[1]);
    float r = std::max(0.f, c.slice[2]), b = std::max(0.f, c.slice[3]);
    // One factor serves both axes so corners keep their shape. Borders of 20 and 20 in a box 30
    // wide give 0.75, so each becomes 15 and the middle column vanishes.
    float fit = 1;
    if (l + r > c.dst.w)
        fit = std::min(fit, c.dst.w / (l + r));
    if (t + b > c.dst.h)
        fit = std::min(fit, c.dst.h / (t + b));
    // Source edges are in texture pixels, hence sourceScale: borders of 10 at scale 2 in a texture
    // 64 wide cut at 0, 20, 44 and 64.
    const float srcX[4] = {0, l * s.sourceScale, float(s.width) - r * s.sourceScale, float(s.width)};
    const float srcY[4] = {0, t * s.sourceScale, float(s.height) - b * s.sourceScale, float(s.height)};
    // Neighbouring slices share their edges. At a scaled size those fall between pixels, and
    // each copy rounds its own rectangle, so a seam could open between two of them: put every
    // edge on a whole pixel once and let both neighbours use it.
    auto px = [](float v) { return std::round(v); };
    const float dstX[4] = {px(c.dst.x), px(c.dst.x + l * fit), px(c.dst.x + c.dst.w - r * fit),
                           px(c.dst.x + c.dst.w)};
    const float dstY[4] = {px(c.dst.y), px(c.dst.y + t * fit), px(c.dst.y + c.dst.h - b * fit),
                           px(c.dst.y + c.dst.h)};
    for (int row = 0; row < 3; ++row) {
        for (int col3 = 0; col3 < 3; ++col3) {
            int sx0 = int(std::lround(srcX[col3])), sx1 = int(std::lround(srcX[col3 + 1]));
            int sy0 = int(std::lround(srcY[row])), sy1 = int(std::lround(srcY[row + 1]));
            // A zero border, or borders that use up the whole drawing, leave an empty row or
            // column to skip.
            if (sx1 <= sx0 || sy1 <= sy0)
                continue;
            SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            SDL_FRect dst{dstX[col3], dstY[row], dstX[col3 + 1] - dstX[col3], dstY[row + 1] - dstY[row]};
            if (dst.w <= 0 || dst.h <= 0)
                continue;
            SDL_RenderCopyExF(renderer_, s.texture, &src, &dst, 0, nullptr,
                              c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

void SdlRenderer::drawText(const DrawCommand& c) {
    if (!texts_ || !c.asset || c.asset->empty())
        return;
    int size = FontCache::pixelSize(c.fontSize);
    // A thin outline still gets a whole pixel: 0.3 becomes 1, while 0 or less means none.
    int outline = c.outlineWidth > 0 ? std::max(1, int(std::lround(c.outlineWidth))) : 0;
    TextCache::Text t = texts_->get(*c.asset, size, c.bold, c.color, outline, c.outlineColor);
    if (!t.texture)
        return;
    SDL_SetTextureAlphaMod(t.texture, channel(t.alpha));
    // Runs start at the left of their box and sit centred in its height (the box is a line
    // from the layout; the glyphs' own height is a little less than the line's).
    float glyphH = float(t.height - 2 * t.outline);
    float y = c.dst.h > 0 ? c.dst.y + (c.dst.h - glyphH) / 2 : c.dst.y;
    // The texture carries the outline on all sides, so it is shifted out by that much to put the
    // glyphs in place. A texture 28 high with outline 2 has glyphs 24 high; in a box 30 high at y
    // 100 they start at 103 and the texture at 101.
    SDL_FRect dst{c.dst.x - float(t.outline), y - float(t.outline), float(t.width), float(t.height)};
    if (c.rotation == 0) {
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
        return;
    }
    Vec2 m = c.dst.center();
    // SDL takes the pivot relative to dst. The run turns about the centre of its box, which
    // differs from the texture's centre when the text is shorter than the box.
    SDL_FPoint pivot{m.x - dst.x, m.y - dst.y};
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, double(c.rotation), &pivot, SDL_FLIP_NONE);
}

void SdlRenderer::drawFill(const DrawCommand& c) {
    if (c.dst.w <= 0 || c.dst.h <= 0)
        return;
    SDL_Color col = sdlColor(c.color);
    if (col.a == 0)
        return;
    // Square, upright boxes take the cheap path; the rest need geometry.
    if (c.radius <= 0 && c.rotation == 0) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_FRect r{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // A fan around the centre through the outline: straight edges joined by corner arcs.
    float radius = std::clamp(c.radius, 0.f, std::min(c.dst.w, c.dst.h) / 2);
    // Segments per corner grow with the radius: 10 gives 7, 40 would give 22 and is capped at 16,
    // and 0 leaves a single point per corner.
    int steps = radius > 0 ? std::clamp(int(radius / 2) + 2, 2, 16) : 0;
    const Rect& d = c.dst;
    // Top right, bottom right, bottom left, top left: this order must match the start angles below
    // (-90, 0, 90, 180, with y down), or the outline would cross itself.
    const std::array<Vec2, 4> centres{
        Vec2{d.x + d.w - radius, d.y + radius}, Vec2{d.x + d.w - radius, d.y + d.h - radius},
        Vec2{d.x + radius, d.y + d.h - radius}, Vec2{d.x + radius, d.y + radius}};
    const Vec2 mid = d.center();
    float ca = std::cos(c.rotation * kPi / 180), sa = std::sin(c.rotation * kPi / 180);
    // Positive angles turn clockwise on screen, as SDL's rotated copies do, so fills and sprites
    // turn alike.
    auto place = [&](Vec2 p) {
        Vec2 o = p - mid;
        return SDL_FPoint{mid.x + o.x * ca - o.y * sa, mid.y + o.x * sa + o.y * ca};
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(size_t(4 * (steps + 1) + 1));
    verts.push_back(SDL_Vertex{place(mid), col, {0, 0}});
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.f + 90.f * float(corner);
        for (int i = 0; i <= steps; ++i) {
            // The max avoids dividing zero by zero for square corners.
            float a = (start + 90.f * float(i) / float(std::max(steps, 1))) * kPi / 180;
            Vec2 p{centres[size_t(corner)].x + std::cos(a) * radius,
                   centres[size_t(corner)].y + std::sin(a) * radius};
            verts.push_back(SDL_Vertex{place(p), col, {0, 0}});
            if (steps == 0)
                break;
        }
    }
    std::vector<int> indices;
    // Vertex 0 is the centre and the ring starts at 1. The modulo closes the fan: with 4 outline
    // points the last triangle is 0, 4, 1. A fan suffices because the shape is convex.
    int ring = int(verts.size()) - 1;
    indices.reserve(size_t(ring * 3));
    for (int i = 0; i < ring; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % ring);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), indices.data(),
                       int(indices.size()));
}

} // namespace rm
