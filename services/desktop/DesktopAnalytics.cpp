#include "services/desktop/DesktopAnalytics.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/json/JsonFile.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"

#include <array>
#include <cctype>
#include <fmt/format.h>
#include <random>
#include <utility>

namespace rm {

namespace {

bool plausibleId(const std::string& id) {
    if (id.size() != 36)
        return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

std::string DesktopAnalytics::newInstallationId() {
    std::random_device device;
    std::array<std::uint8_t, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        const std::uint32_t r = device();
        for (size_t k = 0; k < 4; ++k)
            b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += fmt::format("{:02x}", b[i]);
    }
    return out;
}

void DesktopAnalytics::Awake() {
    if (dataFolder.empty())
        dataFolder = Paths::current().dataDir();
    scene().setService<AnalyticsService>(this);
}

void DesktopAnalytics::OnDestroy() {
    pending_.clear();
    if (scene().service<AnalyticsService>() == this)
        scene().setService<AnalyticsService>(nullptr);
}

void DesktopAnalytics::Update() {
    const std::uint64_t frame = scene().clock().frameCount();
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->first <= frame) {
            due.push_back(std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : due)
        f();
}

void DesktopAnalytics::load() const {
    if (loaded_)
        return;
    loaded_ = true;
    const std::filesystem::path file = dataFolder / kFileName;
    try {
        if (dataFolder.empty() || !io::exists(file))
            return;
        const nlohmann::json j = readJsonFile(file);
        if (j.is_object()) {
            if (auto it = j.find("installationId"); it != j.end() && it->is_string())
                id_ = it->get<std::string>();
            if (auto it = j.find("collectionEnabled"); it != j.end() && it->is_boolean())
                collection_ = it->get<bool>();
        }
        if (!id_.empty() && !plausibleId(id_)) {
            log::warn(
                "desktop analytics: {} holds an identifier that this game never made; a new one is made",
                file.string());
            id_.clear();
        }
    } catch (const std::exception& e) {
        log::warn("desktop analytics: {} could not be read ({}); a new installation identifier is made",
                  file.string(), e.what());
        id_.clear();
    }
}

void DesktopAnalytics::save() const {
    if (dataFolder.empty()) {
        log::warn("desktop analytics: no data folder; the installation identifier lives for this run only");
        return;
    }
    nlohmann::ordered_json j;
    if (!id_.empty())
        j["installationId"] = id_;
    j["collectionEnabled"] = collection_;
    try {
        writeJsonFile(dataFolder / kFileName, j);
    } catch (const std::exception& e) {
        log::warn("desktop analytics: could not keep the analytics state ({}); it lives for this run only",
                  e.what());
    }
}

const std::string& DesktopAnalytics::installationId() const {
    load();
    if (id_.empty()) {
        id_ = newInstallationId();
        save();
    }
    return id_;
}

void DesktopAnalytics::checkAndFixDependencies(std::function<void(bool available)> done) {
    pending_.emplace_back(scene().clock().frameCount() + 1, [done = std::move(done)] {
        if (done)
            done(true);
    });
}

void DesktopAnalytics::getInstallationId(std::function<void(std::optional<std::string>)> done) {
    pending_.emplace_back(scene().clock().frameCount() + 1, [this, done = std::move(done)] {
        const std::string& id = installationId();
        if (done)
            done(id);
    });
}

void DesktopAnalytics::setAnalyticsCollectionEnabled(bool enabled) {
    load();
    collection_ = enabled;
    save();
    log::info("desktop analytics: collection {}", enabled ? "on" : "off");
}

bool DesktopAnalytics::analyticsCollectionEnabled() const {
    load();
    return collection_;
}

void DesktopAnalytics::resetAnalyticsData() {
    load();
    id_.clear();
    save();
    log::info("desktop analytics: the data collected on this device was reset");
}

} // namespace rm
