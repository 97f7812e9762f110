#include "ui/statusbar/StatusBarState.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/statusbar/EnergyManager.h"

#include <nlohmann/json.hpp>

namespace rm {

namespace {

using Json = nlohmann::ordered_json;

const Company* TheCompany() {
    const DataManager* hub = DataManager::instance();
    return hub ? hub->company.get() : nullptr;
}

template <class F> StatusBarState::Provider FromCompany(F field) {
    return [field]() -> Json {
        const Company* c = TheCompany();
        return c ? Json(field(*c)) : Json();
    };
}

Json StatusBarLabels() {
    DataManager* hub = DataManager::instance();
    EnergyManager* bar = hub ? hub->scene().findObjectOfType<EnergyManager>(true) : nullptr;
    if (!bar)
        return Json();
    Json out = Json::object();
    auto label = [&](const char* name, const ui::Label* l) {
        if (l)
            out[name] = l->text();
    };
    label("LabelMoney", bar->LabelMoney);
    label("LabelDiamonds", bar->LabelDiamonds);
    label("LabelEnergyProgress", bar->LabelEnergyProgress);
    label("energyCounterText", bar->energyCounterText);
    label("LabelLevel", bar->LabelLevel);
    label("LabelLevelProgress", bar->LabelLevelProgress);
    label("timerLabel", bar->timerLabel);
    if (bar->EnergyProgressSlider)
        out["EnergyProgressSlider"] = bar->EnergyProgressSlider->value();
    if (bar->LevelProgressSlider)
        out["LevelProgressSlider"] = bar->LevelProgressSlider->value();
    return out;
}

} // namespace

std::vector<std::pair<std::string, StatusBarState::Provider>> StatusBarState::Providers() {
    return {
        {"money", FromCompany([](const Company& c) { return c.Money; })},
        {"diamonds",
         []() -> Json {
             const PlayerData* p = PlayerData::instance();
             return p ? Json(p->diamonds) : Json();
         }},
        {"energy", FromCompany([](const Company& c) { return c.Energy; })},
        {"maxEnergy",
         []() -> Json {
             const DataManager* hub = DataManager::instance();
             auto level = hub ? hub->GetLevel() : nullptr;
             return level ? Json(level->MaxEnergy) : Json();
         }},
        {"level", FromCompany([](const Company& c) { return c.Level; })},
        {"points", FromCompany([](const Company& c) { return c.Points; })},
        {"lastLogin", FromCompany([](const Company& c) { return c.LastLogin; })},
        {"statusBar", &StatusBarLabels},
    };
}

void StatusBarState::Register(Scene& scene, const Object* owner) {
    driver::StateKeys::of(scene).add(Providers(), owner, driver::StateKeys::Place::Lead);
}

} // namespace rm
