#include "ui/localisation/LocalisationSystem.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "engine/core/Log.h"
#include "ui/localisation/LocalisationError.h"

#include <fmt/format.h>
#include <string>
#include <unordered_set>

namespace rm {

namespace {

// Each missing text is reported once, not once a frame by a label that keeps asking.
std::unordered_set<std::string>& WarnedMissing() {
    static std::unordered_set<std::string> warned;
    return warned;
}

std::size_t IndexOf(LocalisationSystem::Language l) {
    const auto i = static_cast<std::int32_t>(l);
    return i >= 0 && i < static_cast<std::int32_t>(LocalisationSystem::Languages.size())
               ? static_cast<std::size_t>(i)
               : 0;
}

} // namespace

Dictionary& LocalisationSystem::MutableDictionaryFor(Language l) {
    switch (l) {
    case Language::English:
        return localisedEN;
    case Language::Espanol:
        return localisedES;
    case Language::Romana:
        return localisedRO;
    case Language::Italian:
        return localisedIT;
    case Language::German:
        return localisedDE;
    case Language::French:
        return localisedFR;
    case Language::Portuguese:
        return localisedPT;
    case Language::Dutch:
        return localisedNL;
    case Language::Swedish:
        return localisedSV;
    case Language::Norwegian:
        return localisedNO;
    case Language::Russian:
        return localisedRU;
    }
    return localisedEN;
}

const Dictionary& LocalisationSystem::DictionaryFor(Language l) {
    return MutableDictionaryFor(l);
}

std::string_view LocalisationSystem::CodeOf(Language l) {
    return Languages[IndexOf(l)].code;
}

std::optional<LocalisationSystem::Language> LocalisationSystem::LanguageForCode(std::string_view code) {
    for (std::size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].code == code)
            return static_cast<Language>(i);
    return std::nullopt;
}

void LocalisationSystem::Init() {
    auto loader = std::make_unique<CSVLoader>();
    if (resourceFile_.empty())
        loader->LoadCSV();
    else
        loader->LoadCSV(resourceFile_);
    csvLoader = std::move(loader);
    UpdateDictionaries();
    isInit = true;
    lazyLoadFailed_ = false;
}

void LocalisationSystem::UpdateDictionaries() {
    if (!csvLoader)
        csvLoader = std::make_unique<CSVLoader>();
    const std::string_view header =
        std::string_view(csvLoader->csvFile).substr(0, csvLoader->csvFile.find('\n'));
    for (std::size_t i = 0; i < Languages.size(); ++i) {
        const auto l = static_cast<Language>(i);
        MutableDictionaryFor(l) = csvLoader->GetDictionaryValues(Languages[i].code);
        // The rules map every key to itself then: the game would run on, showing keys.
        if (csvLoader->HeaderIndex(header, Languages[i].code) < 0)
            log::warn("The translation table has no column for \"{}\"; its texts are the keys",
                      Languages[i].code);
    }
    if (localisedEN.empty())
        log::warn("The translation table has no English texts");
    Utils::DebugMessage(fmt::format("Localisation: {} keys", localisedEN.size()));
}

void LocalisationSystem::EnsureBuilt() {
    if (isInit || lazyLoadFailed_)
        return;
    try {
        Init();
    } catch (const LocalisationError& e) {
        // Only reachable when something looks a text up before the start-up stage read the
        // table (which stops the start on this error); say it once, then show gaps.
        lazyLoadFailed_ = true;
        log::error("No texts: {}", e.what());
    }
}

const Dictionary& LocalisationSystem::GetDictionaryForEditor() {
    EnsureBuilt();
    return localisedEN;
}

std::optional<std::string> LocalisationSystem::GetLocalisedValue(std::string_view key) {
    EnsureBuilt();
    const Dictionary& map = DictionaryFor(language);
    if (auto it = map.find(key); it != map.end())
        return it->second;
    if (isInit) {
        std::string id = fmt::format("{}:{}", CodeOf(language), key);
        if (WarnedMissing().insert(id).second)
            log::warn("No \"{}\" text for the key \"{}\"", CodeOf(language), key);
    }
    return std::nullopt;
}

void LocalisationSystem::SetCurrentLanguage() {
    PlayerData* prefs = PlayerData::instance();
    if (!prefs) {
        log::warn("The language is chosen before the preferences are read; it stays {}", CodeOf(language));
        return;
    }
    if (auto l = LanguageForCode(prefs->language))
        language = *l;
    else
        log::warn("The stored language \"{}\" is not one of ours; the language stays {}", prefs->language,
                  CodeOf(language));
}

void LocalisationSystem::RunStartupStage() {
    if (!isInit)
        Init();
    LocalisationSystem{}.SetCurrentLanguage();
}

bool LocalisationSystem::ChangeLanguage(Language to) {
    const std::size_t index = IndexOf(to);
    language = static_cast<Language>(index);
    const std::string code(Languages[index].code);
    bool saved = true;
    if (PlayerData* prefs = PlayerData::instance()) {
        try {
            prefs->SetLanguage(code);
        } catch (const PlayerDataError& e) {
            saved = false;
            log::error("The language {} could not be stored: {}", code, e.what());
        }
    } else {
        saved = false;
        log::warn("No preferences to store the language {} in", code);
    }
    if (DataManager* hub = DataManager::instance())
        hub->OnLanguageChanged(code);
    return saved;
}

void LocalisationSystem::SetResourceFile(std::filesystem::path file) {
    resourceFile_ = std::move(file);
}

void LocalisationSystem::Reset() {
    for (std::size_t i = 0; i < Languages.size(); ++i)
        MutableDictionaryFor(static_cast<Language>(i)).clear();
    language = Language::English;
    isInit = false;
    csvLoader.reset();
    resourceFile_.clear();
    lazyLoadFailed_ = false;
    WarnedMissing().clear();
}

} // namespace rm
