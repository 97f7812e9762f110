// The company table ("Companies").
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"

#include <fmt/format.h>

namespace rm {

std::shared_ptr<Company> DbManager::GetCompany(int companyId) {
    std::shared_ptr<Company> company;
    Read(fmt::format("SELECT * from {0} WHERE CID={1} LIMIT 1", TABLE_COMPANIES, companyId),
         [&](SQLite::Statement& row) {
             company = MapReaderToObject(row);
             Utils::DebugMessage("Company Name = " + company->Name + ", lastLogin = " + company->LastLogin);
         });
    return company;
}

std::vector<std::shared_ptr<Company>> DbManager::GetCompanies() {
    std::vector<std::shared_ptr<Company>> companies;
    Read(fmt::format("SELECT * from {0}", TABLE_COMPANIES), [&](SQLite::Statement& row) {
        auto company = MapReaderToObject(row);
        Utils::DebugMessage("Company Name = " + company->Name + ", lastLogin = " + company->LastLogin);
        companies.push_back(std::move(company));
    });
    return companies;
}

int DbManager::UpdateCompany(const Company& company) {
    return CreateCommand(fmt::format("UPDATE {0} SET Energy = {1}, LastLogin = '{2}' WHERE CID = {3}",
                                     TABLE_COMPANIES, company.Energy, sql::Escape(company.LastLogin),
                                     company.CID));
}

int DbManager::UpdateMoney(float money, int companyId) {
    auto rounded = sql::Money(money);
    if (!rounded)
        return RefuseWrite("UpdateMoney", money);
    return CreateCommand(
        fmt::format("UPDATE {0} SET Money = {1} WHERE CID = {2}", TABLE_COMPANIES, *rounded, companyId));
}

int DbManager::UpdateEnergy(int energy, int companyId) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Energy = {1} WHERE CID = {2}", TABLE_COMPANIES, energy, companyId));
}

int DbManager::UpdateLevelPoints(std::int64_t points, int companyId) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Points = {1} WHERE CID = {2}", TABLE_COMPANIES, points, companyId));
}

int DbManager::UpdateLevel(int level, int companyId) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Level = {1} WHERE CID = {2}", TABLE_COMPANIES, level, companyId));
}

int DbManager::UpdateSecondsToNextUnit(int seconds, int companyId) {
    return CreateCommand(fmt::format("UPDATE {0} SET SecondsToNextUnit = {1} WHERE CID = {2}",
                                     TABLE_COMPANIES, seconds, companyId));
}

} // namespace rm
