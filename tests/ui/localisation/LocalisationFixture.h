#pragma once
// Localisation state is class-wide, so every test starts from a fresh start: no maps, English,
// no preferences, and a small table of our own in a temporary folder. Tests that need the
// game-state hub (its language event, its start-up stage) get one on that folder.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace rm::test {

// Two keys in every language, one in English only.
inline const std::string kSmallTable =
    "\"key en\",\"es\",\"ro\",\"it\",\"de\",\"fr\",\"pt\",\"nl\",\"sv\",\"no\",\"ru\"\n"
    "\"buy\",\"Buy\",\"Comprar\",\"Cumpără\",\"Compra\",\"Kaufen\",\"Acheter\","
    "\"Comprar\",\"Kopen\",\"Köp\",\"Kjøp\",\"Купить\"\n"
    "\"settings\",\"Settings\",\"Ajustes\",\"Setări\",\"Impostazioni\","
    "\"Einstellungen\",\"Paramètres\",\"Configurações\",\"Instellingen\","
    "\"Inställningar\",\"Innstillinger\",\"Настройки\"\n"
    "\"only_en\",\"English only\"\n";

class LocalisationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        LocalisationSystem::Reset();
        PlayerData::Release();
        WriteTable(kSmallTable);
        LocalisationSystem::SetResourceFile(table);
    }
    void TearDown() override {
        LocalisationSystem::Reset();
        PlayerData::Release();
    }

    void WriteTable(const std::string& text) {
        std::ofstream out(table, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // A hub on the test folder, its localisation stage set as the game sets it; not started.
    DataManager* MakeHub(Scene& scene) {
        auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(Catalogue{});
        hub->localisationStage = &LocalisationSystem::RunStartupStage;
        return hub;
    }

    // Preferences on the test folder whose stored language is `code`, saved and forgotten, so
    // that the next start reads them back.
    void StoreLanguage(const std::string& code) {
        PlayerData::Create(dir.path()).SetLanguage(code);
        PlayerData::Release();
    }

    TempDir dir;
    std::filesystem::path table = dir / "localisation.csv";
};

} // namespace rm::test
