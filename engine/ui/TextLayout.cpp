#include "engine/ui/TextLayout.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace rm::ui {
namespace {

struct Token {
    enum Kind { Word, Space, Sprite, Break } kind = Word;
    std::string text;
    const RichRun* style = nullptr;
    float w = 0;
};

struct Line {
    std::vector<Token> tokens;
    float w = 0;
};

class Engine {
  public:
    Engine(const TextLayoutSettings& s, float fontSize, TextMetrics& m) : s_(s), f_(fontSize), m_(m) {
        ps_ = s.pixelScale > 0 ? s.pixelScale : 1;
        lineHeight_ = m_.lineHeight(f_ * ps_, s.bold) / ps_;
        if (!(lineHeight_ > 0))
            lineHeight_ = f_ * 1.2f;
    }

    float measure(const std::string& text, bool bold) { return m_.measure(text, f_ * ps_, bold) / ps_; }
    bool boldOf(const RichRun* r) const { return s_.bold || (r && r->bold); }

    TextLayoutResult run(const std::vector<RichRun>& runs) {
        tokenize(runs);
        wrap();
        return place();
    }

  private:
    void tokenize(const std::vector<RichRun>& runs) {
        for (const RichRun& r : runs) {
            if (r.kind == RichRun::Kind::LineBreak) {
                tokens_.push_back({Token::Break, {}, &r, 0});
                continue;
            }
            if (r.kind == RichRun::Kind::Sprite) {
                tokens_.push_back({Token::Sprite, r.text, &r, f_});
                continue;
            }
            const std::string& t = r.text;
            for (size_t i = 0; i < t.size();) {
                bool space = t[i] == ' ' || t[i] == '\t';
                size_t j = i;
                while (j < t.size() && ((t[j] == ' ' || t[j] == '\t') == space))
                    ++j;
                Token tok{space ? Token::Space : Token::Word, t.substr(i, j - i), &r, 0};
                if (space)
                    std::replace(tok.text.begin(), tok.text.end(), '\t', ' ');
                tok.w = measure(tok.text, boldOf(&r));
                tokens_.push_back(std::move(tok));
                i = j;
            }
        }
    }

    void endLine(Line& line) {
        while (!line.tokens.empty() && line.tokens.back().kind == Token::Space) {
            line.w -= line.tokens.back().w;
            line.tokens.pop_back();
        }
        lines_.push_back(std::move(line));
        line = Line{};
    }

    // Breaks a word wider than the box between code points into pieces that fit.
    std::vector<Token> splitWord(const Token& word) {
        std::vector<Token> parts;
        std::string cur;
        size_t i = 0;
        const std::string& t = word.text;
        while (i < t.size()) {
            size_t n = 1;
            while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80)
                ++n;
            std::string next = cur + t.substr(i, n);
            if (!cur.empty() && measure(next, boldOf(word.style)) > s_.width) {
                parts.push_back({Token::Word, cur, word.style, measure(cur, boldOf(word.style))});
                cur = t.substr(i, n);
            } else {
                cur = std::move(next);
            }
            i += n;
        }
        if (!cur.empty())
            parts.push_back({Token::Word, cur, word.style, measure(cur, boldOf(word.style))});
        return parts;
    }

    void wrap() {
        const bool wrapping = s_.wordWrap && s_.width > 0;
        Line line;
        bool wrapped = false; // the current line began at a wrap, not at a break
        for (Token& tok : tokens_) {
            if (tok.kind == Token::Break) {
                endLine(line);
                wrapped = false;
                continue;
            }
            if (!wrapping) {
                line.w += tok.w;
                line.tokens.push_back(std::move(tok));
                continue;
            }
            if (tok.kind == Token::Space) {
                if (line.tokens.empty() && wrapped)
                    continue; // the space the line broke at
                line.w += tok.w;
                line.tokens.push_back(std::move(tok));
                continue;
            }
            const float eps = 0.01f;
            float trailing = 0;
            for (auto it = line.tokens.rbegin(); it != line.tokens.rend() && it->kind == Token::Space; ++it)
                trailing += it->w;
            bool hasContent = line.tokens.size() > 0 && line.w - trailing > 0;
            if (hasContent && line.w + tok.w > s_.width + eps) {
                endLine(line);
                wrapped = true;
            }
            if (tok.kind == Token::Word && tok.w > s_.width + eps) {
                split_ = true;
                std::vector<Token> parts = splitWord(tok);
                for (size_t k = 0; k < parts.size(); ++k) {
                    if (k > 0) {
                        endLine(line);
                        wrapped = true;
                    }
                    line.w += parts[k].w;
                    line.tokens.push_back(std::move(parts[k]));
                }
                continue;
            }
            line.w += tok.w;
            line.tokens.push_back(std::move(tok));
        }
        if (!line.tokens.empty() || !lines_.empty() || !tokens_.empty())
            endLine(line);
    }

    TextLayoutResult place() {
        TextLayoutResult res;
        res.fontSize = f_;
        res.lines = int(lines_.size());
        res.height = float(lines_.size()) * lineHeight_;
        float top = (s_.height - res.height) * alignDown(s_.align);
        for (size_t li = 0; li < lines_.size(); ++li) {
            const Line& line = lines_[li];
            std::vector<TextPiece> pieces;
            // Merge words and spaces of one style; measure each merged run as it will be drawn.
            for (const Token& tok : line.tokens) {
                if (tok.kind == Token::Sprite) {
                    TextPiece p;
                    p.sprite = true;
                    p.text = tok.text;
                    p.w = p.h = f_;
                    p.line = int(li);
                    pieces.push_back(std::move(p));
                    continue;
                }
                std::optional<Color> color = tok.style ? tok.style->color : std::nullopt;
                bool bold = boldOf(tok.style);
                if (!pieces.empty() && !pieces.back().sprite && pieces.back().color == color &&
                    pieces.back().bold == bold) {
                    pieces.back().text += tok.text;
                    continue;
                }
                TextPiece p;
                p.text = tok.text;
                p.color = color;
                p.bold = bold;
                p.line = int(li);
                pieces.push_back(std::move(p));
            }
            float lineW = 0;
            for (TextPiece& p : pieces) {
                if (!p.sprite)
                    p.w = measure(p.text, p.bold);
                lineW += p.w;
            }
            float x = (s_.width - lineW) * alignX(s_.align);
            float y = top + float(li) * lineHeight_;
            for (TextPiece& p : pieces) {
                p.x = x;
                if (p.sprite) {
                    p.y = y + (lineHeight_ - p.h) / 2;
                } else {
                    p.y = y;
                    p.h = lineHeight_;
                }
                x += p.w;
                res.pieces.push_back(std::move(p));
            }
            res.width = std::max(res.width, lineW);
        }
        const float eps = 0.5f;
        res.fits = !split_ && res.height <= s_.height + eps && (s_.width <= 0 || res.width <= s_.width + eps);
        return res;
    }

    const TextLayoutSettings& s_;
    float f_;
    TextMetrics& m_;
    float ps_ = 1;
    float lineHeight_ = 0;
    bool split_ = false;
    std::vector<Token> tokens_;
    std::vector<Line> lines_;
};

} // namespace

TextLayoutResult TextLayout::layout(const std::vector<RichRun>& runs, const TextLayoutSettings& settings,
                                    TextMetrics& metrics) {
    float size = std::max(1.f, settings.fontSize);
    if (!settings.autoSize)
        return Engine(settings, size, metrics).run(runs);
    TextLayoutResult best = Engine(settings, size, metrics).run(runs);
    if (best.fits)
        return best;
    // Whole steps down from the authored size; the largest that fits wins, else the smallest.
    float minSize = std::clamp(settings.minFontSize, 1.f, size);
    int steps = int(std::floor(size - minSize));
    int lo = 1, hi = steps;
    std::optional<TextLayoutResult> found;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextLayoutResult r = Engine(settings, size - float(mid), metrics).run(runs);
        if (r.fits) {
            found = std::move(r);
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    if (found)
        return std::move(*found);
    return Engine(settings, minSize, metrics).run(runs);
}

TextMetrics& uiTextMetrics(Scene& scene) {
    static ApproximateTextMetrics fallback;
    if (TextMetrics* m = scene.service<TextMetrics>())
        return *m;
    return fallback;
}

} // namespace rm::ui
