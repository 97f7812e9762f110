#include "engine/render/SvgVariant.h"

#include "engine/core/Log.h"

#include <array>
#include <cctype>
#include <vector>

namespace rm {
namespace {

// The layered groups, in the order the bits of a Variant's mask use.
constexpr std::array<std::string_view, 9> kGroups = {"engine", "battery", "rims", "brakes", "windows",
                                                     "fluid",  "body",    "rust", "shine"};

constexpr unsigned bit(int i) {
    return 1u << i;
}
constexpr unsigned kEngine = bit(0), kBattery = bit(1), kRims = bit(2), kBrakes = bit(3), kWindows = bit(4),
                   kFluid = bit(5), kBody = bit(6), kRust = bit(7), kShine = bit(8);
constexpr unsigned kParts = kEngine | kBattery | kRims | kBrakes | kWindows | kFluid | kBody;

struct Variant {
    std::string_view name;
    unsigned visible; // groups shown; every other layered group is hidden
};

// Dismantling goes engine, battery, rims, brakes, windows, fluid: each picture shows the part
// being detached still on, and the ones before it gone.
constexpr std::array<Variant, 8> kVariants = {{
    {"damaged", kParts | kRust},
    {"damaged_battery", (kParts & ~kEngine) | kRust},
    {"damaged_rims", (kParts & ~(kEngine | kBattery)) | kRust},
    {"damaged_brakes", (kParts & ~(kEngine | kBattery | kRims)) | kRust},
    {"damaged_windows", (kParts & ~(kEngine | kBattery | kRims | kBrakes)) | kRust},
    {"damaged_oil", (kParts & ~(kEngine | kBattery | kRims | kBrakes | kWindows)) | kRust},
    {"damaged_body", kBody | kRust},
    {"repaired", kParts | kShine},
}};

const Variant* findVariant(std::string_view name) {
    for (const Variant& v : kVariants) {
        if (v.name == name)
            return &v;
    }
    return nullptr;
}

int groupIndex(std::string_view id) {
    for (size_t i = 0; i < kGroups.size(); ++i) {
        if (kGroups[i] == id)
            return static_cast<int>(i);
    }
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Drops the display declarations from an inline style; the rest is kept as written.
std::string styleWithoutDisplay(std::string_view style) {
    std::string out;
    size_t start = 0;
    while (start <= style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string_view::npos)
            end = style.size();
        std::string_view decl = style.substr(start, end - start);
        size_t colon = decl.find(':');
        std::string_view prop = trim(colon == std::string_view::npos ? decl : decl.substr(0, colon));
        if (!trim(decl).empty() && !equalsIgnoreCase(prop, "display")) {
            if (!out.empty())
                out += ';';
            out += trim(decl);
        }
        start = end + 1;
    }
    return out;
}

struct Attribute {
    std::string_view name;
    std::string_view value;
    std::string_view whole; // name="value" as written
    char quote = '"';
};

// Parses the attributes of the tag that starts at text[begin] ('<'), after a tag name of
// `nameLength` characters. Returns the index just past the closing '>', or npos when the
// tag never closes (the caller then leaves the rest of the text alone).
size_t parseTag(std::string_view text, size_t begin, size_t nameLength, std::vector<Attribute>* attrs,
                bool* selfClosing) {
    size_t i = begin + 1 + nameLength;
    *selfClosing = false;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        if (i >= text.size())
            break;
        if (text[i] == '>')
            return i + 1;
        if (text[i] == '/') {
            if (i + 1 < text.size() && text[i + 1] == '>') {
                *selfClosing = true;
                return i + 2;
            }
            ++i;
            continue;
        }
        size_t nameStart = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        Attribute a;
        a.name = text.substr(nameStart, i - nameStart);
        size_t j = i;
        while (j < text.size() && isSpace(text[j]))
            ++j;
        if (j < text.size() && text[j] == '=') {
            ++j;
            while (j < text.size() && isSpace(text[j]))
                ++j;
            if (j >= text.size())
                return std::string_view::npos;
            if (text[j] == '"' || text[j] == '\'') {
                a.quote = text[j];
                size_t close = text.find(a.quote, j + 1);
                if (close == std::string_view::npos)
                    return std::string_view::npos;
                a.value = text.substr(j + 1, close - j - 1);
                i = close + 1;
            } else {
                size_t vs = j;
                while (j < text.size() && !isSpace(text[j]) && text[j] != '>')
                    ++j;
                a.value = text.substr(vs, j - vs);
                i = j;
            }
        }
        a.whole = text.substr(nameStart, i - nameStart);
        if (attrs)
            attrs->push_back(a);
    }
    return std::string_view::npos;
}

std::string rewriteGroupTag(const std::vector<Attribute>& attrs, bool selfClosing, bool visible) {
    std::string out = "<g";
    for (const Attribute& a : attrs) {
        if (a.name == "display")
            continue;
        out += ' ';
        if (a.name == "style") {
            std::string style = styleWithoutDisplay(a.value);
            if (style.empty())
                continue;
            out += "style=";
            out += a.quote;
            out += style;
            out += a.quote;
            continue;
        }
        out += a.whole;
    }
    if (!visible)
        out += " display=\"none\"";
    out += selfClosing ? "/>" : ">";
    return out;
}

std::string applyMask(const std::string& svgText, unsigned visible) {
    std::string_view text = svgText;
    std::string out;
    out.reserve(text.size() + 128);
    size_t copied = 0;
    size_t pos = 0;
    std::vector<Attribute> attrs;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = text.substr(pos);
        if (rest.starts_with("<!--")) {
            size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos)
                break;
            pos = end + 3;
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            size_t end = text.find("]]>", pos + 9);
            if (end == std::string_view::npos)
                break;
            pos = end + 3;
            continue;
        }
        bool isGroup =
            rest.size() > 2 && rest[1] == 'g' && (isSpace(rest[2]) || rest[2] == '>' || rest[2] == '/');
        if (!isGroup) {
            bool unusedSelfClosing = false;
            size_t nameLength = 0;
            while (pos + 1 + nameLength < text.size() && !isSpace(text[pos + 1 + nameLength]) &&
                   text[pos + 1 + nameLength] != '>' && text[pos + 1 + nameLength] != '/')
                ++nameLength;
            if (nameLength == 0) {
                ++pos; // a closing tag or a stray '<': nothing to look at
                continue;
            }
            size_t end = parseTag(text, pos, nameLength, nullptr, &unusedSelfClosing);
            if (end == std::string_view::npos)
                break;
            pos = end;
            continue;
        }
        attrs.clear();
        bool selfClosing = false;
        size_t end = parseTag(text, pos, 1, &attrs, &selfClosing);
        if (end == std::string_view::npos)
            break;
        int group = -1;
        for (const Attribute& a : attrs) {
            if (a.name == "id")
                group = groupIndex(a.value);
        }
        if (group >= 0) {
            out.append(text.substr(copied, pos - copied));
            out += rewriteGroupTag(attrs, selfClosing, (visible & bit(group)) != 0);
            copied = end;
        }
        pos = end;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace

bool isKnownSvgVariant(std::string_view variant) {
    return variant.empty() || findVariant(variant) != nullptr;
}

std::string applySvgVariant(const std::string& svgText, std::string_view variant) {
    if (variant.empty())
        return svgText;
    const Variant* v = findVariant(variant);
    if (!v) {
        log::warn("Unknown SVG variant '{}': drawing left as authored", variant);
        return svgText;
    }
    return applyMask(svgText, v->visible);
}

SvgVariantKey splitSvgVariantKey(std::string_view spriteKey) {
    size_t at = spriteKey.find('@');
    if (at == std::string_view::npos)
        return {spriteKey, {}};
    return {spriteKey.substr(0, at), spriteKey.substr(at + 1)};
}

} // namespace rm
