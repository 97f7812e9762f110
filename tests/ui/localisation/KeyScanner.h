#pragma once
// Finds the localisation keys that game code and templates use, so a test can hold them
// against the table. The forms it knows are the ones ui/localisation/LocalisedString.h asks
// for: a string literal directly inside
//
//   LocalisedString( or {   GetLocalisedValue(   Loc(   Localised(   SetKey(   .localised(
//
// or as the second argument of LocaliseLabel(object, "key"). Comments are skipped, and so are
// string literals that merely contain such text. A literal followed by + is a key prefix.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rm::test {

struct KeyUse {
    std::string key;
    bool prefix = false; // the literal starts a key built at run time
    std::string file;
    int line = 0;
};

// The key uses in one source text.
std::vector<KeyUse> FindKeyUses(std::string_view source, const std::string& file = {});

// Every .h, .hpp and .cpp file under the given folders of `root`, in path order.
std::vector<KeyUse> ScanTree(const std::filesystem::path& root, const std::vector<std::string>& folders);

} // namespace rm::test
