#include "services/settings/Settings.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"
#include "engine/json/Json.h"
#include "engine/json/JsonFile.h"
#include "services/settings/SettingsError.h"

#include <string_view>

namespace rm {

namespace {

enum class Kind { Text, Address, TextList, Number };

struct Member {
    const char* name;
    Kind kind;
    std::string Settings::*text = nullptr;
    std::vector<std::string> Settings::*list = nullptr;
    // For an address: what stays off without it.
    const char* service = nullptr;
};

// The numbers, each with its range (both ends allowed) and whether it must be whole.
struct NumberMember {
    const char* name;
    double Settings::*real = nullptr;
    int Settings::*whole = nullptr;
    double least = 0;
    double most = 0;
};

const NumberMember kNumbers[] = {
    {"rewardedAdFillRate", &Settings::rewardedAdFillRate, nullptr, 0, 1},
    {"rewardedAdMinSeconds", &Settings::rewardedAdMinSeconds, nullptr, 0, 7 * 24 * 3600},
    {"rewardedAdsPerDay", nullptr, &Settings::rewardedAdsPerDay, 0, 10000},
};

const Member kMembers[] = {
    {"backendUrl", Kind::Address, &Settings::backendUrl, nullptr, "sign-in and cloud user data"},
    {"manifestUrl", Kind::Address, &Settings::manifestUrl, nullptr, "the version check"},
    {"storePage", Kind::Text, &Settings::storePage, nullptr,
     "the store page of the rating and update prompts"},
    {"feedbackAddress", Kind::Text, &Settings::feedbackAddress, nullptr, "feedback by e-mail"},
    {"analyticsInstallationsUrl", Kind::Address, &Settings::analyticsInstallationsUrl, nullptr,
     "the analytics data deletion request"},
    {"analyticsProjectId", Kind::Text, &Settings::analyticsProjectId},
    {"analyticsWebApiKey", Kind::Text, &Settings::analyticsWebApiKey},
    {"rewardedAdUnitAndroid", Kind::Text, &Settings::rewardedAdUnitAndroid},
    {"rewardedAdUnitIos", Kind::Text, &Settings::rewardedAdUnitIos},
    {"interstitialAdUnit", Kind::Text, &Settings::interstitialAdUnit},
    {"adTestDeviceIds", Kind::TextList, nullptr, &Settings::adTestDeviceIds},
};

const char* kindName(const nlohmann::json& v) {
    return v.type_name();
}

// A base address is joined to paths that begin with "/": one trailing slash would double up.
std::string trimTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/' && !s.ends_with("://"))
        s.pop_back();
    return s;
}

void checkAddress(const std::filesystem::path& file, const char* name, const std::string& value) {
    if (value.empty())
        return;
    const bool http = value.starts_with("http://") || value.starts_with("https://");
    const bool spaced = value.find_first_of(" \t\r\n") != std::string::npos;
    if (!http || spaced)
        throw SettingsError(
            file, fmt::format("{} must be an http:// or https:// address without spaces, not \"{}\"", name,
                              excerpt(value)));
}

void logUnsetServices(const Settings& s) {
    for (const Member& m : kMembers) {
        if (!m.service || !(s.*m.text).empty())
            continue;
        log::info("settings: no {} is set; {} stays off", m.name, m.service);
    }
}

} // namespace

Settings Settings::load(const std::filesystem::path& file) {
    Settings s;
    bool there = false;
    try {
        there = !file.empty() && io::exists(file);
    } catch (const IoError& e) {
        throw SettingsError(file, e.what());
    }
    if (!there) {
        log::info("settings: {} does not exist; using the built-in settings",
                  file.empty() ? std::string("no settings file") : file.string());
        logUnsetServices(s);
        return s;
    }

    nlohmann::json j;
    try {
        j = readJsonFile(file);
    } catch (const JsonError& e) {
        throw SettingsError(file, e.message(), e.line(), e.column());
    } catch (const IoError& e) {
        throw SettingsError(file, e.what());
    }
    if (!j.is_object())
        throw SettingsError(file, fmt::format("the top level is {}, not an object", kindName(j)));

    for (auto it = j.begin(); it != j.end(); ++it) {
        const NumberMember* number = nullptr;
        for (const NumberMember& n : kNumbers)
            if (it.key() == n.name)
                number = &n;
        if (number) {
            const nlohmann::json& v = it.value();
            if (v.is_null())
                continue;
            if (!v.is_number())
                throw SettingsError(file,
                                    fmt::format("{} must be a number, not {}", number->name, kindName(v)));
            const double x = v.get<double>();
            if (!(x >= number->least && x <= number->most) || (number->whole && x != double(long(x))))
                throw SettingsError(file, fmt::format("{} must be a {} from {} to {}, not {}", number->name,
                                                      number->whole ? "whole number" : "number",
                                                      number->least, number->most, v.dump()));
            if (number->whole)
                s.*number->whole = int(x);
            else
                s.*number->real = x;
            continue;
        }
        const Member* member = nullptr;
        for (const Member& m : kMembers)
            if (it.key() == m.name)
                member = &m;
        if (!member) {
            log::warn("settings: {}: \"{}\" is not a setting of this game; ignored", file.string(),
                      excerpt(it.key()));
            continue;
        }
        const nlohmann::json& v = it.value();
        if (v.is_null())
            continue; // written out but left unset
        if (member->kind == Kind::TextList) {
            if (!v.is_array())
                throw SettingsError(
                    file, fmt::format("{} must be a list of texts, not {}", member->name, kindName(v)));
            std::vector<std::string> out;
            for (const auto& e : v) {
                if (!e.is_string())
                    throw SettingsError(file, fmt::format("{} must be a list of texts; it holds {}",
                                                          member->name, kindName(e)));
                out.push_back(e.get<std::string>());
            }
            s.*member->list = std::move(out);
            continue;
        }
        if (!v.is_string())
            throw SettingsError(file, fmt::format("{} must be a text, not {}", member->name, kindName(v)));
        std::string value = v.get<std::string>();
        if (member->kind == Kind::Address) {
            checkAddress(file, member->name, value);
            value = trimTrailingSlashes(std::move(value));
        }
        s.*member->text = std::move(value);
    }
    s.source = file;
    log::info("settings: read {}", file.string());
    logUnsetServices(s);
    return s;
}

} // namespace rm
