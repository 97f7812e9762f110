#include "engine/world/SpriteLibrary.h"

#include "engine/core/Log.h"

#include <atomic>
#include <charconv>
#include <fstream>
#include <mutex>
#include <unordered_map>

namespace rm {
namespace {

struct LibraryState {
    std::mutex mutex;
    std::string assetsDir = "assets";
    std::unordered_map<std::string, std::optional<Vec2>> sizes; // by base name
};
// Read every frame for every sprite, so it is a plain atomic outside the locked state.
std::atomic<std::uint64_t> g_generation{1};

LibraryState& lib() {
    static LibraryState s;
    return s;
}

enum class ParseStatus { Ok, Incomplete, Failed };

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

// A length as SVG writes it on the root element; nullopt for relative units (%, em) and junk.
std::optional<float> parseLength(std::string_view v) {
    while (!v.empty() && isSpace(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isSpace(v.back()))
        v.remove_suffix(1);
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    float number = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
    if (ec != std::errc{})
        return std::nullopt;
    std::string_view unit(end, size_t(v.data() + v.size() - end));
    float scale = 0;
    if (unit.empty() || unit == "px")
        scale = 1;
    else if (unit == "pt")
        scale = 96.f / 72.f;
    else if (unit == "pc")
        scale = 16;
    else if (unit == "in")
        scale = 96;
    else if (unit == "cm")
        scale = 96.f / 2.54f;
    else if (unit == "mm")
        scale = 96.f / 25.4f;
    else
        return std::nullopt;
    float px = number * scale;
    if (!(px > 0) || !std::isfinite(px))
        return std::nullopt;
    return px;
}

// "min-x min-y width height", separated by spaces and/or commas.
std::optional<Vec2> parseViewBox(std::string_view v) {
    float n[4];
    for (float& x : n) {
        while (!v.empty() && (isSpace(v.front()) || v.front() == ','))
            v.remove_prefix(1);
        if (!v.empty() && v.front() == '+')
            v.remove_prefix(1);
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
        if (ec != std::errc{})
            return std::nullopt;
        v.remove_prefix(size_t(end - v.data()));
    }
    while (!v.empty() && (isSpace(v.front()) || v.front() == ','))
        v.remove_prefix(1);
    if (!v.empty() || !(n[2] > 0) || !(n[3] > 0) || !std::isfinite(n[2]) || !std::isfinite(n[3]))
        return std::nullopt;
    return Vec2{n[2], n[3]};
}

ParseStatus parseRoot(std::string_view s, Vec2& out, std::string& why) {
    size_t i = 0;
    if (s.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3; // UTF-8 byte order mark
    // Skip the prolog: declarations, comments, processing instructions and the doctype.
    while (true) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos) {
            why = "no <svg> element";
            return ParseStatus::Incomplete;
        }
        std::string_view rest = s.substr(lt);
        size_t skipTo = std::string_view::npos;
        if (rest.starts_with("<?")) {
            skipTo = s.find("?>", lt);
            if (skipTo != std::string_view::npos)
                skipTo += 2;
        } else if (rest.starts_with("<!--")) {
            skipTo = s.find("-->", lt + 4);
            if (skipTo != std::string_view::npos)
                skipTo += 3;
        } else if (rest.starts_with("<!")) {
            // A doctype, possibly with an internal subset in brackets.
            int depth = 0;
            for (size_t k = lt + 2; k < s.size(); ++k) {
                if (s[k] == '[')
                    ++depth;
                else if (s[k] == ']')
                    --depth;
                else if (s[k] == '>' && depth <= 0) {
                    skipTo = k + 1;
                    break;
                }
            }
        } else {
            i = lt + 1;
            break;
        }
        if (skipTo == std::string_view::npos) {
            why = "unterminated prolog";
            return ParseStatus::Incomplete;
        }
        i = skipTo;
    }
    size_t nameStart = i;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    if (i >= s.size()) {
        why = "truncated root element";
        return ParseStatus::Incomplete;
    }
    std::string_view name = s.substr(nameStart, i - nameStart);
    if (name != "svg" && !name.ends_with(":svg")) {
        why = "the root element is <" + std::string(name) + ">, not <svg>";
        return ParseStatus::Failed;
    }
    std::optional<float> width, height;
    std::optional<Vec2> viewBox;
    bool widthGiven = false, heightGiven = false;
    while (true) {
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (i >= s.size()) {
            why = "truncated root element";
            return ParseStatus::Incomplete;
        }
        if (s[i] == '>' || s[i] == '/')
            break;
        size_t an = i;
        while (i < s.size() && isNameChar(s[i]))
            ++i;
        std::string_view attr = s.substr(an, i - an);
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (attr.empty() || i >= s.size() || s[i] != '=') {
            if (i >= s.size()) {
                why = "truncated root element";
                return ParseStatus::Incomplete;
            }
            why = "malformed attribute in the root element";
            return ParseStatus::Failed;
        }
        ++i;
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (i >= s.size()) {
            why = "truncated root element";
            return ParseStatus::Incomplete;
        }
        char quote = s[i];
        if (quote != '"' && quote != '\'') {
            why = "unquoted attribute in the root element";
            return ParseStatus::Failed;
        }
        size_t close = s.find(quote, i + 1);
        if (close == std::string_view::npos) {
            why = "truncated root element";
            return ParseStatus::Incomplete;
        }
        std::string_view value = s.substr(i + 1, close - i - 1);
        i = close + 1;
        if (attr == "width") {
            widthGiven = true;
            width = parseLength(value);
        } else if (attr == "height") {
            heightGiven = true;
            height = parseLength(value);
        } else if (attr == "viewBox") {
            viewBox = parseViewBox(value);
        }
    }
    if (width && height) {
        out = {*width, *height};
        return ParseStatus::Ok;
    }
    if (viewBox) {
        if (width)
            out = {*width, *width * viewBox->y / viewBox->x};
        else if (height)
            out = {*height * viewBox->x / viewBox->y, *height};
        else
            out = *viewBox;
        return ParseStatus::Ok;
    }
    why = (widthGiven || heightGiven) ? "width/height are not absolute lengths and there is no usable viewBox"
                                      : "no width/height and no usable viewBox";
    return ParseStatus::Failed;
}

// Reads just enough of the file to see the whole root element.
std::optional<Vec2> readSize(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return std::nullopt;
    }
    constexpr size_t kChunk = 4096, kLimit = size_t(4) << 20;
    std::string text;
    while (text.size() < kLimit) {
        size_t old = text.size();
        text.resize(old + kChunk);
        in.read(text.data() + old, std::streamsize(kChunk));
        text.resize(old + size_t(in.gcount()));
        Vec2 size;
        ParseStatus st = parseRoot(text, size, why);
        if (st == ParseStatus::Ok)
            return size;
        if (st == ParseStatus::Failed)
            return std::nullopt;
        if (in.bad()) {
            why = "read error";
            return std::nullopt;
        }
        if (in.eof())
            return std::nullopt; // `why` says what was missing
    }
    why = "no complete <svg> element in the first 4 MiB";
    return std::nullopt;
}

} // namespace

void SpriteLibrary::setAssetsDir(std::string dir) {
    LibraryState& s = lib();
    std::lock_guard lock(s.mutex);
    s.assetsDir = std::move(dir);
    s.sizes.clear();
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

std::string SpriteLibrary::assetsDir() {
    LibraryState& s = lib();
    std::lock_guard lock(s.mutex);
    return s.assetsDir;
}

void SpriteLibrary::clearCache() {
    LibraryState& s = lib();
    std::lock_guard lock(s.mutex);
    s.sizes.clear();
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t SpriteLibrary::generation() {
    return g_generation.load(std::memory_order_acquire);
}

std::string_view SpriteLibrary::baseName(std::string_view sprite) {
    return sprite.substr(0, sprite.find('@'));
}

std::string SpriteLibrary::pathFor(std::string_view sprite) {
    std::string_view base = baseName(sprite);
    if (base.empty() || base.find_first_of("/\\") != std::string_view::npos ||
        base.find("..") != std::string_view::npos || base.find('\0') != std::string_view::npos)
        return {};
    std::string dir = assetsDir();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + "sprites/" + std::string(base) + ".svg";
}

std::optional<Vec2> SpriteLibrary::pixelSize(std::string_view sprite) {
    LibraryState& s = lib();
    std::string base(baseName(sprite));
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.sizes.find(base); it != s.sizes.end())
            return it->second;
    }
    std::string path = pathFor(sprite);
    std::optional<Vec2> size;
    std::string why;
    if (path.empty())
        why = "not a sprite name";
    else
        size = readSize(path, why);
    {
        std::lock_guard lock(s.mutex);
        auto [it, inserted] = s.sizes.emplace(base, size);
        if (!inserted)
            return it->second; // another thread got there first and has logged
    }
    if (!size) {
        if (path.empty())
            log::error("Sprite '{}' is unusable: {}", sprite, why);
        else
            log::error("Sprite '{}' is unusable: {}: {}", sprite, path, why);
    }
    return size;
}

std::optional<Vec2> SpriteLibrary::parseSvgSize(std::string_view svgText, std::string* why) {
    Vec2 size;
    std::string reason;
    if (parseRoot(svgText, size, reason) == ParseStatus::Ok)
        return size;
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace rm
