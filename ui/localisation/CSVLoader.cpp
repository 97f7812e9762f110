#include "ui/localisation/CSVLoader.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "ui/localisation/LocalisationError.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace rm {

std::filesystem::path CSVLoader::ResourcePath(std::string_view name) {
    return Paths::current().assetFile(std::string(name) + ".csv");
}

void CSVLoader::LoadCSV() {
    LoadCSV(ResourcePath());
    CheckTable(ResourcePath(), true);
}

void CSVLoader::LoadCSV(const std::filesystem::path& file) {
    try {
        csvFile = io::readFile(file);
    } catch (const IoError& e) {
        throw LocalisationError(file, e.reason());
    }
    CheckTable(file, false);
    if (csvFile.find('\r') != std::string::npos)
        log::warn("The translation table {} has carriage returns; its last column will carry them",
                  file.string());
}

namespace {

// Bytes of the first character of `text` when it begins a well-formed UTF-8 character (no
// overlong forms, no surrogates, nothing past U+10FFFF), else 0.
std::size_t Utf8Length(std::string_view text) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() < n || b(1) < low || b(1) > high)
        return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80)
            return 0;
    return n;
}

} // namespace

void CSVLoader::CheckTable(const std::filesystem::path& file, bool completeRows) const {
    const std::vector<std::string_view> lines = Lines();
    auto fault = [&](std::size_t index, const std::string& what) {
        throw LocalisationError(file, fmt::format("line {}: {}", index + 1, what));
    };
    std::size_t languages = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        for (std::size_t at = 0; at < line.size();) {
            const auto c = static_cast<unsigned char>(line[at]);
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F)
                fault(i, fmt::format("byte 0x{:02x} at column {} is not text", c, at + 1));
            const std::size_t n = Utf8Length(line.substr(at));
            if (n == 0)
                fault(i, fmt::format("byte 0x{:02x} at column {} is not UTF-8 text", c, at + 1));
            at += n;
        }
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        if (std::count(line.begin(), line.end(), surround) % 2 != 0)
            fault(i, "a quote is not closed");
        if (!completeRows)
            continue;
        if (i == 0) {
            // The header's cells are the languages; a row holds the key and one text each.
            languages = std::count(line.begin(), line.end(), ',') + 1;
            continue;
        }
        const std::size_t cells = SplitDataLine(line).size();
        if (cells < languages + 1)
            fault(i, fmt::format("{} cells where the header has a key and {} languages", cells, languages));
    }
}

std::vector<std::string_view> CSVLoader::Lines() const {
    std::vector<std::string_view> lines;
    std::string_view text = csvFile;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(lineSeparator, begin);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(begin));
            return lines;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

int CSVLoader::HeaderIndex(std::string_view header, std::string_view code) const {
    int index = 0;
    std::size_t begin = 0;
    for (;;) {
        // The next separator of the list, the earliest one when several could start here.
        std::size_t at = std::string_view::npos;
        std::size_t length = 0;
        for (const std::string& sep : fieldSeparator) {
            if (sep.empty())
                continue;
            const std::size_t p = header.find(sep, begin);
            if (p < at) {
                at = p;
                length = sep.size();
            }
        }
        const std::string_view cell = header.substr(begin, at == std::string_view::npos ? at : at - begin);
        if (cell.find(code) != std::string_view::npos)
            return index;
        if (at == std::string_view::npos)
            return -1;
        begin = at + length;
        ++index;
    }
}

std::vector<std::string_view> CSVLoader::SplitDataLine(std::string_view line) const {
    std::size_t quotesAfter = 0;
    for (char c : line)
        quotesAfter += c == surround;

    std::vector<std::string_view> cells;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == surround) {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    cells.push_back(line.substr(begin));
    return cells;
}

std::string_view CSVLoader::StripCell(std::string_view cell) const {
    std::size_t first = 0;
    while (first < cell.size() && (cell[first] == ' ' || cell[first] == surround))
        ++first;
    cell.remove_prefix(first);
    while (!cell.empty() && cell.back() == surround)
        cell.remove_suffix(1);
    return cell;
}

Dictionary CSVLoader::GetDictionaryValues(std::string_view code) const {
    const std::vector<std::string_view> lines = Lines();
    const int h = HeaderIndex(lines.front(), code);
    const std::size_t column = static_cast<std::size_t>(h + 1);

    Dictionary dictionary;
    dictionary.reserve(lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> cells = SplitDataLine(lines[i]);
        if (cells.size() <= column)
            continue;
        // try_emplace leaves a known key alone: the first line with a key wins.
        dictionary.try_emplace(std::string(StripCell(cells[0])), StripCell(cells[column]));
    }
    return dictionary;
}

} // namespace rm
