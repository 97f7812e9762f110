#pragma once
// One bought vehicle (a row of "Vehicles") with, once read, its seven parts.
#include "core/Forward.h"
#include "core/model/UnitPartModel.h"

#include <memory>
#include <string>

namespace rm {

struct VehicleModel {
    int _id = 0;
    // Catalogue entry of the BID column; empty when the catalogue has no such vehicle.
    std::shared_ptr<const Vehicle> vehicle;
    // The BID column as stored. A move writes it on, so a vehicle whose catalogue entry is
    // gone keeps its id in the save rather than become 0 and drop out of the yard.
    int StoredCatalogueId = 0;
    int CompanyId = 0;
    // Price paid; the column holds it rounded (halves to even).
    float BuyPrice = 0;
    int DetachStarted = 0;
    int PartsRemoved = 0;
    std::string Created;
    // Equal to Created at purchase; moved to the start of dismantling and to the last save of
    // a press job.
    std::string Modified;

    // Empty until the parts are read (DbManager::GetVehicleParts).
    std::shared_ptr<UnitPartModel> engine;
    std::shared_ptr<UnitPartModel> battery;
    std::shared_ptr<UnitPartModel> body;
    std::shared_ptr<UnitPartModel> brakes;
    std::shared_ptr<UnitPartModel> rims;
    std::shared_ptr<UnitPartModel> fluid;
    std::shared_ptr<UnitPartModel> windows;

    // The field that holds parts of this type id (1..7), or nullptr for any other id.
    std::shared_ptr<UnitPartModel>* PartField(int unitPartTypeId);
    const std::shared_ptr<UnitPartModel>* PartField(int unitPartTypeId) const;
    // Puts the part into the field of its type; a part of an unknown type is left out.
    void AttachPart(std::shared_ptr<UnitPartModel> part);

    // True when the seconds of the seven parts add up to 0. A vehicle missing any of its
    // seven parts has not finished (it has not even started).
    bool DetachFinished() const;
};

} // namespace rm
