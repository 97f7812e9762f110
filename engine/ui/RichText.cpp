#include "engine/ui/RichText.h"

#include <cctype>

namespace rm::ui {
namespace {

struct Tag {
    enum Type { Bold, BoldEnd, Break, ColorStart, ColorEnd, Sprite } type = Bold;
    Color color;
    std::string sprite;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool parseColorValue(std::string_view value, Color& out) {
    value = unquote(trim(value));
    if (!value.empty() && value.front() == '#')
        return Color::parseHex(std::string(value).c_str(), out);
    return namedColor(value, out);
}

// The `name` attribute of a sprite tag's inside ("sprite name=x", "sprite name=\"x\"",
// "sprite=\"asset\" name=x"); empty when there is none.
std::string spriteName(std::string_view inside) {
    std::string_view rest = inside.substr(6); // after "sprite"
    if (!rest.empty() && rest.front() == '=') {
        // The sprite asset's own name, which the game does not use: skip the value.
        rest.remove_prefix(1);
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            size_t close = rest.find(rest.front(), 1);
            rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
        } else {
            size_t sp = rest.find_first_of(" \t");
            rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp);
        }
    }
    while (true) {
        rest = trim(rest);
        if (rest.empty())
            return {};
        size_t eq = rest.find('=');
        size_t sp = rest.find_first_of(" \t");
        if (eq == std::string_view::npos || (sp != std::string_view::npos && sp < eq)) {
            // A bare word: no value; skip it.
            if (sp == std::string_view::npos)
                return {};
            rest.remove_prefix(sp);
            continue;
        }
        std::string key = lower(trim(rest.substr(0, eq)));
        rest.remove_prefix(eq + 1);
        std::string_view value;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            size_t close = rest.find(rest.front(), 1);
            if (close == std::string_view::npos)
                return {};
            value = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
        } else {
            size_t end = rest.find_first_of(" \t");
            value = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        }
        if (key == "name")
            return std::string(value);
    }
}

// When text[i] opens a tag the toolkit knows, its length with both brackets; otherwise 0.
size_t matchTag(std::string_view text, size_t i, Tag& out) {
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos)
        return 0;
    std::string_view inside = text.substr(i + 1, close - i - 1);
    if (inside.find('<') != std::string_view::npos)
        return 0; // "a < b <b>": the first '<' is text
    size_t len = close - i + 1;
    std::string key = lower(trim(inside));
    if (key == "b") {
        out.type = Tag::Bold;
        return len;
    }
    if (key == "/b") {
        out.type = Tag::BoldEnd;
        return len;
    }
    if (key == "br" || key == "br/" || key == "br /") {
        out.type = Tag::Break;
        return len;
    }
    if (key == "/color") {
        out.type = Tag::ColorEnd;
        return len;
    }
    if (key.rfind("color=", 0) == 0) {
        std::string_view value = trim(inside);
        value.remove_prefix(6);
        if (!parseColorValue(value, out.color))
            return 0;
        out.type = Tag::ColorStart;
        return len;
    }
    if (key.rfind("sprite", 0) == 0 && key.size() > 6 && (key[6] == ' ' || key[6] == '=' || key[6] == '\t')) {
        std::string name = spriteName(trim(inside));
        if (name.empty())
            return 0;
        out.type = Tag::Sprite;
        out.sprite = std::move(name);
        return len;
    }
    return 0;
}

// One code point from UTF-8 at s[i]; returns its length (1 for a stray byte, read as itself).
size_t decode(std::string_view s, size_t i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        cp = c;
        return 1;
    }
    if (n == 1) {
        cp = c;
        return 1;
    }
    char32_t v = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            cp = c;
            return 1;
        }
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    cp = v;
    return n;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c < 0x80)
        return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20; // à..þ except ÷
    if (c == 0xFF)
        return 0x178; // ÿ
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower; two stretches pair the other way round.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c; // ı ĸ ŉ ſ
        if (oddUpper)
            return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x218 && c <= 0x21B)
        return (c % 2 == 1) ? c - 1 : c; // Romanian ș ț
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20; // Greek α..ω
    if (c == 0x3C2)
        return 0x3A3; // final ς
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20; // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50; // ѐ..џ
    return c;
}

void appendUpper(std::string_view s, std::string& out) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        size_t n = decode(s, i, cp);
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
            out += s[i]; // not UTF-8: keep the byte
        } else {
            encode(upper(cp), out);
        }
        i += n;
    }
}

} // namespace

bool namedColor(std::string_view name, Color& out) {
    struct Entry {
        const char* name;
        unsigned hex;
    };
    static constexpr Entry kColors[] = {
        {"red", 0xFF0000},   {"green", 0x00FF00},  {"blue", 0x0000FF},   {"white", 0xFFFFFF},
        {"black", 0x000000}, {"yellow", 0xFFFF00}, {"orange", 0xFF8000}, {"purple", 0xA020F0},
        {"grey", 0x808080},  {"gray", 0x808080},   {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    };
    std::string key = lower(trim(name));
    for (const Entry& e : kColors)
        if (key == e.name) {
            out = Color::rgb(e.hex);
            return true;
        }
    return false;
}

std::vector<RichRun> parseRichText(std::string_view text) {
    std::vector<RichRun> runs;
    std::vector<Color> colors;
    int bold = 0;
    std::string buffer;

    auto push = [&](RichRun run) {
        if (run.kind == RichRun::Kind::Text && !runs.empty()) {
            RichRun& last = runs.back();
            if (last.kind == RichRun::Kind::Text && last.color == run.color && last.bold == run.bold) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    };
    auto flush = [&] {
        if (buffer.empty())
            return;
        RichRun r;
        r.text = std::move(buffer);
        buffer.clear();
        if (!colors.empty())
            r.color = colors.back();
        r.bold = bold > 0;
        push(std::move(r));
    };
    auto lineBreak = [&] {
        flush();
        RichRun r;
        r.kind = RichRun::Kind::LineBreak;
        runs.push_back(r);
    };

    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '<') {
            Tag tag;
            if (size_t len = matchTag(text, i, tag)) {
                i += len;
                switch (tag.type) {
                case Tag::Bold:
                    flush();
                    ++bold;
                    break;
                case Tag::BoldEnd:
                    flush();
                    if (bold > 0)
                        --bold;
                    break;
                case Tag::Break:
                    lineBreak();
                    break;
                case Tag::ColorStart:
                    flush();
                    colors.push_back(tag.color);
                    break;
                case Tag::ColorEnd:
                    flush();
                    if (!colors.empty())
                        colors.pop_back();
                    break;
                case Tag::Sprite: {
                    flush();
                    RichRun r;
                    r.kind = RichRun::Kind::Sprite;
                    r.text = std::move(tag.sprite);
                    runs.push_back(std::move(r));
                    break;
                }
                }
                continue;
            }
        }
        buffer += c;
        ++i;
    }
    flush();
    return runs;
}

std::string toUpperUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendUpper(text, out);
    return out;
}

std::string richTextToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        Tag tag;
        size_t len = matchTag(text, i, tag);
        if (!len)
            continue;
        appendUpper(text.substr(plain, i - plain), out);
        out.append(text.substr(i, len));
        i += len - 1;
        plain = i + 1;
    }
    appendUpper(text.substr(plain), out);
    return out;
}

} // namespace rm::ui
