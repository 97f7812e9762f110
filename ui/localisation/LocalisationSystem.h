#pragma once
// Every text the player reads is looked up by key in the current language. The table is read
// once into eleven maps (see CSVLoader.h for the rules); the current language is class-wide,
// restored from the preferences at start and switched by the settings.
//
// Lookups return no text (an empty optional) when the current language lacks the key. There
// is deliberately no fallback to English: a missing translation must show up as a gap the
// table test catches, not as English slipped into a Russian screen.
//
// Start-up: the game-state hub's localisation stage is RunStartupStage, set with
//
//   hub->localisationStage = &LocalisationSystem::RunStartupStage;
//
// It reads the table (a missing one throws LocalisationError, which stops the start with one
// line naming the file) and then takes the stored language code.
//
// Key uses in game code: see LocalisedString.h for the forms the table test can see.
#include "ui/localisation/CSVLoader.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rm {

class LocalisationSystem {
  public:
    // The value is the position in Languages (the language lists of the settings rely on it).
    enum class Language : std::int32_t {
        English = 0,
        Espanol = 1,
        Romana = 2,
        Italian = 3,
        German = 4,
        French = 5,
        Portuguese = 6,
        Dutch = 7,
        Swedish = 8,
        Norwegian = 9,
        Russian = 10,
    };

    struct LanguageEntry {
        std::string_view displayName;
        std::string_view code;
    };
    // Display name and code, in Language order.
    static constexpr std::array<LanguageEntry, 11> Languages{{
        {"English", "en"},
        {"Español", "es"},
        {"Romana", "ro"},
        {"Italian", "it"},
        {"German", "de"},
        {"French", "fr"},
        {"Portuguese", "pt"},
        {"Dutch", "nl"},
        {"Swedish", "sv"},
        {"Norwegian", "no"},
        {"Russian", "ru"},
    }};

    // The current language; English until set.
    static inline Language language = Language::English;

    static inline Dictionary localisedEN, localisedES, localisedRO, localisedIT, localisedDE, localisedFR,
        localisedPT, localisedNL, localisedSV, localisedNO, localisedRU;
    // The eleven maps have been built.
    static inline bool isInit = false;
    static inline std::unique_ptr<CSVLoader> csvLoader;

    // The text of `key` in the current language, or no text when that language lacks it.
    // Builds the maps first when they are not built; if the table cannot be read then, the
    // error is logged once and every lookup yields no text.
    static std::optional<std::string> GetLocalisedValue(std::string_view key);

    // Creates the loader, reads the table and builds the maps. Throws LocalisationError when
    // the table cannot be read; the maps are then left as they were.
    static void Init();
    // Builds each map with GetDictionaryValues, "en" to "ru" in Language order.
    static void UpdateDictionaries();
    // The English map, built first if needed (for authoring tools).
    static const Dictionary& GetDictionaryForEditor();

    // Sets `language` from the code stored in the preferences; a code outside the table (or no
    // preferences yet) leaves it unchanged.
    void SetCurrentLanguage();

    // The hub's localisation stage: Init (unless built), then SetCurrentLanguage.
    static void RunStartupStage();

    // The player picked another language: switch to it, store its code in the preferences and
    // raise the hub's OnLanguageChanged so every localised label re-reads its text. A value
    // outside the table means English. Returns false when the preferences could not be saved
    // (logged); the language is switched and announced all the same, so the screen agrees
    // with itself.
    static bool ChangeLanguage(Language to);

    // The code of a language ("en" for a value outside the table).
    static std::string_view CodeOf(Language l);
    // The language with exactly this code, if any.
    static std::optional<Language> LanguageForCode(std::string_view code);
    // The map read for a language (English for a value outside the table).
    static const Dictionary& DictionaryFor(Language l);

    // Reads the table from `file` instead of the packaged one; empty returns to the packaged
    // one. For tests and tools.
    static void SetResourceFile(std::filesystem::path file);
    // Back to the state of a fresh start: no maps, English, the packaged table.
    static void Reset();

  private:
    static void EnsureBuilt();
    static Dictionary& MutableDictionaryFor(Language l);
    static inline std::filesystem::path resourceFile_;
    static inline bool lazyLoadFailed_ = false;
};

} // namespace rm
