#pragma once
// The repair institute once bought: every scanner kind of the catalogue in one list, first the
// kinds learned (in the order they were learned) with their stock and a buy button, then the
// rest in catalogue order, of which only the first can be learned, or shows its learning under
// way with a bar, the time left and the paid cut. It works on the building's learnings, hears
// their seconds through the building's OnTimerChanged, and stops listening when hidden.
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace rm::ui {
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class RepairInstituteManager;
class Row_RI_Learn;

class PopupController_RepairInstitute : public Component {
  public:
    static PopupController_RepairInstitute* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    GameObject* RepairContainer = nullptr;
    GameObject* RepairListContainer = nullptr;
    ui::ScrollRect* RepairListScrollRect = nullptr;
    // The row of the learning under way, or null.
    Row_RI_Learn* runningLearnUpgrade = nullptr;

    // Listens to the building's learnings, then fills the list.
    void Open(RepairInstituteManager& institute);
    void PopulateRepair();
    // A learning's second: only the row of the learning under way follows it; at 0 the list
    // is filled again with the kind learned.
    void OnTimerChanged(int scannerId, int secondsLeft);
    void OnClickClose();

    // The rows, top first.
    std::vector<Row_RI_Learn*> rows() const;

    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnClickLearn(Row_RI_Learn& row);
    void OnClickBuy(Row_RI_Learn& row);
    void OnClickReduce(Row_RI_Learn& row);
    void Clear();

    WeakRef<RepairInstituteManager> institute_;
    Connection timer_;
    std::function<void()> close_;
};

// Opens the institute popup on the building; returns its root, or null.
GameObject* OpenRepairInstitute(RepairInstituteManager& institute);

} // namespace rm
