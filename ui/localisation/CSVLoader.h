#pragma once
// Reads the translation table and builds one key-to-text map per language code. The rules are
// deliberately simple, and the table is authored to fit them (assets/localisation.csv):
//
//   - The text is split at every line feed; empty pieces are lines too. A carriage return is
//     not a separator, so a table saved with CRLF endings would carry it into its last column
//     (LoadCSV warns about that).
//   - Line 0 is the header, split at every `","`. The first header cell that contains the
//     language code as a substring gives the header index h (-1 when none does).
//   - Every later line is split at each comma after which the rest of the line holds an even
//     number of double quotes, i.e. at commas outside quotes. Each cell loses its leading
//     spaces and double quotes, then its trailing double quotes.
//   - Cell 0 is the key and cell h + 1 the text; a line without cell h + 1 is skipped, and the
//     first line with a key wins.
//
// So a language's data column sits one to the right of its header cell, and a code that no
// header cell holds maps every key to itself. No input makes this throw or read out of
// bounds: unbalanced quotes only move where the cells break.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rm {

// Lets a map keyed by std::string be searched with a string_view, with no copy per lookup.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Key to text in one language.
using Dictionary = std::unordered_map<std::string, std::string, TextKeyHash, std::equal_to<>>;

class CSVLoader {
  public:
    // The table is found by this name among the packaged assets: <assets>/localisation.csv.
    static constexpr const char* ResourceName = "localisation";

    // The loaded text of the table.
    std::string csvFile;
    char lineSeparator = '\n';
    char surround = '"';
    std::vector<std::string> fieldSeparator{"\",\""};

    // Where the resource of that name is packaged.
    static std::filesystem::path ResourcePath(std::string_view name = ResourceName);

    // Loads the packaged "localisation" resource into csvFile. Throws LocalisationError
    // naming the file when it cannot be read or is broken (CheckTable with complete rows: the
    // game's own table holds every language of every key).
    void LoadCSV();
    // The same from a given file, whose rows may leave languages out.
    void LoadCSV(const std::filesystem::path& file);
    // Throws LocalisationError naming `file` and the line (from 1) of the first fault that
    // would quietly misplace texts: a byte that is not text (a control byte, or not UTF-8), a
    // quote left open, and with `completeRows` a row with fewer cells than the header has
    // languages. Blank lines pass.
    void CheckTable(const std::filesystem::path& file, bool completeRows) const;
    // Takes the table's text as it is (tests and tools).
    void LoadText(std::string text) { csvFile = std::move(text); }

    // A new map from key to text for the language `code`.
    Dictionary GetDictionaryValues(std::string_view code) const;

    // The steps of GetDictionaryValues, on their own for the tests.
    // Header index h of `code` in a header line, or -1.
    int HeaderIndex(std::string_view header, std::string_view code) const;
    // A data line's cells, split at the commas outside quotes, not yet stripped.
    std::vector<std::string_view> SplitDataLine(std::string_view line) const;
    // A cell without its leading spaces and quotes and its trailing quotes.
    std::string_view StripCell(std::string_view cell) const;

  private:
    std::vector<std::string_view> Lines() const;
};

} // namespace rm
