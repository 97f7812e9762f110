#include "ui/localisation/CSVLoader.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "ui/localisation/LocalisationError.h"

#include <string>

namespace rm {

std::filesystem::path CSVLoader::ResourcePath(std::string_view name) {
    return Paths::current().assetFile(std::string(name) + ".csv");
}

void CSVLoader::LoadCSV() {
    LoadCSV(ResourcePath());
}

void CSVLoader::LoadCSV(const std::filesystem::path& file) {
    try {
        csvFile = io::readFile(file);
    } catch (const IoError& e) {
        throw LocalisationError(file, e.reason());
    }
    if (csvFile.find('\r') != std::string::npos)
        log::warn("The translation table {} has carriage returns; its last column will carry them",
                  file.string());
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
