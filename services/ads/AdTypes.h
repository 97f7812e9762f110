#pragma once
// The plain values that pass between the game and a mobile advertising service.
#include <cstdint>
#include <string>
#include <vector>

namespace rm {

// Why a load or a show failed, as the service words it.
struct AdError {
    // The network had no advertisement for this request (none to serve, or its frequency cap
    // holds): asking again later may well succeed.
    static constexpr int kNoFill = 9;

    int code = 0;
    std::string message;
};

// What watching a rewarded advertisement earned, as the service's publisher account defines
// it. The game does not read it: the worth of an advertisement is AdsManager::itemWithReward.
struct AdReward {
    double amount = 0;
    std::string type;
};

// One mediation adapter and how its start went.
struct AdapterStatus {
    std::string name;
    std::string state; // "Ready", "NotReady"
    std::string description;
};

// How every advertisement request is to be made.
struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
    bool tagForChildDirectedTreatment = false;
};

} // namespace rm
