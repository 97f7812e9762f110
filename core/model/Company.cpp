#include "core/model/Company.h"

#include <utility>

namespace rm {

Company::Company(int id, int cid, std::string name, int points, int level, int energy, int secondsToNextUnit,
                 float money, std::string lastLogin, std::string created)
    : _id(id), CID(cid), Name(std::move(name)), Level(level), Points(points), Money(money), Energy(energy),
      Created(std::move(created)), LastLogin(std::move(lastLogin)), SecondsToNextUnit(secondsToNextUnit) {}

std::optional<LocalDateTime> Company::GetLastLogin() const {
    return WallClock::parse(LastLogin);
}

int Company::GetEnergyLimit() const {
    switch (Level) {
    case 2:
        return 750;
    case 3:
        return 1000;
    case 4:
        return 1500;
    case 5:
        return 2000;
    case 6:
        return 3000;
    default:
        return 500;
    }
}

} // namespace rm
