/*
 * Fills a popup with one row for each scanner kind it can show, and refills it whole when a
 * learning starts or ends. Open takes a weak hold of the building and subscribes to its timer
 * before PopulateRepair reads the kinds and builds the rows. Clicks on a row come back here:
 * learning goes to DataManager and then to the building, buying to DataManager alone, and the paid
 * cut to the building, whose timer event brings back the new time. The timer handler relies on
 * runningLearnUpgrade, so every refill has to reset that pointer before the old rows go.
 */
#include "yard/institute/PopupController_RepairInstitute.h"

#include "core/DataManager.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairScannerModel.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/institute/RepairInstituteManager.h"
#include "yard/institute/Row_RI_Learn.h"

#include <memory>
#include <utility>

namespace rm {

using ui::Align;
using Action = RepairInstituteManager::RepairInstituteAction;

PopupController_RepairInstitute* PopupController_RepairInstitute::build(GameObject* parent,
                                                                        std::function<void()> close) {
    // No taller than leaves the status bar's band (104 of 1080) clear above it: the list scrolls.
    auto [f, c] = skin::buildPopup<PopupController_RepairInstitute>(parent, "PopupRepairInstitute",
                                                                    skin::FrameStyle::sized(1500, 860));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("repair_institute"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("repair_institute"));
    }
    c->RepairContainer = ui::Builder(f.content, "RepairContainer").stretch().get();
    skin::bodyLabel(c->RepairContainer, "LabelAbout", "", 32)
        .place(Align::UpperCenter, 1380, 84)
        .with(Localised("institute_intro"));
    // The list begins 94 below the top of the container, which leaves a gap of 10 under the intro
    // text of height 84.
    ui::Builder list = ui::Builder(c->RepairContainer, "RepairListScrollRect")
                           .stretch(0, 94, 0, 0)
                           .panel(skin::kAsphalt, 16)
                           .scrollList(10, ui::Padding{10, 10, 10, 10});
    c->RepairListScrollRect = list.component<ui::ScrollRect>();
    c->RepairListContainer = list.content();
    if (c->RepairListContainer)
        c->RepairListContainer->setName("RepairListContainer");
    return c;
}

void PopupController_RepairInstitute::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::RepairInstitute, &PopupController_RepairInstitute::build);
}

void PopupController_RepairInstitute::Open(RepairInstituteManager& institute) {
    institute_ = WeakRef<RepairInstituteManager>(&institute);
    // The handler captures a plain this, so the connection must not outlive the popup; OnDisable
    // and OnDestroy both drop it.
    timer_ = institute.OnTimerChanged.connect([this](int id, int left) { OnTimerChanged(id, left); });
    PopulateRepair();
}

void PopupController_RepairInstitute::Clear() {
    // Dropped before anything else, even without a container, so that a later tick cannot reach a
    // row that is being destroyed.
    runningLearnUpgrade = nullptr;
    if (!RepairListContainer)
        return;
    // A copy of the child list, so that destroying rows cannot disturb the loop.
    const std::vector<GameObject*> old = RepairListContainer->children();
    for (GameObject* row : old)
        scene().destroy(row);
}

// Clear runs before the checks and the read, so when either of them fails the popup is left with
// an empty list rather than an outdated one.
void PopupController_RepairInstitute::PopulateRepair() {
    Clear();
    DataManager* hub = DataManager::instance();
    RepairInstituteManager* institute = institute_.get();
    if (!hub || !institute || !RepairListContainer)
        return;
    DataManager::ScannerKinds kinds;
    try {
        // The kinds are matched with the learnings the building counts in memory, because the
        // stored seconds can lag behind between two saves.
        kinds = hub->GetScannerKinds(institute->upgrades);
    } catch (const DbError& e) {
        log::error("Repair institute popup: the learned kinds could not be read: {}", e.what());
        return;
    }
    // Rows keep only a weak reference to the popup, so a click that comes after the popup is gone
    // does nothing.
    const WeakRef<PopupController_RepairInstitute> self(this);
    const auto wire = [self](Row_RI_Learn& row) {
        row.SetOnLearn([self](Row_RI_Learn& r) {
            if (auto* p = self.get())
                p->OnClickLearn(r);
        });
        row.SetOnBuy([self](Row_RI_Learn& r) {
            if (auto* p = self.get())
                p->OnClickBuy(r);
        });
        row.SetOnReduce([self](Row_RI_Learn& r) {
            if (auto* p = self.get())
                p->OnClickReduce(r);
        });
    };
    for (const auto& kind : kinds.learned) {
        // A learned row takes its title, cost and prices from the catalogue entry, so a kind
        // without one is passed over before a row is built.
        if (!kind->instituteUpgradeSO) {
            log::warn("Repair institute popup: the learned scanner {} is not in the catalogue",
                      kind->ScannerID);
            continue;
        }
        if (Row_RI_Learn* row = Row_RI_Learn::build(RepairListContainer, kind->ScannerID)) {
            wire(*row);
            row->ShowLearned(kind);
        }
    }
    // Stays true until a row has really been built, so if the first build gives null the next kind
    // takes its place. With kinds 3, 4 and 5 not learned, 3 shows its learning or the learn
    // button, while 4 and 5 are drawn as later ones.
    bool first = true;
    for (const auto& kind : kinds.notLearned) {
        Row_RI_Learn* row = Row_RI_Learn::build(RepairListContainer, kind->ScannerID);
        if (!row)
            continue;
        wire(*row);
        if (!first) {
            row->ShowLater(kind);
        } else if (kind->runningUpgrade) {
            row->ShowLearning(kind);
            runningLearnUpgrade = row;
        } else {
            row->ShowNextToLearn(kind);
        }
        first = false;
    }
    if (RepairListScrollRect)
        RepairListScrollRect->scrollToTop();
}

std::vector<Row_RI_Learn*> PopupController_RepairInstitute::rows() const {
    std::vector<Row_RI_Learn*> out;
    // Rows already marked for destruction may still be among the children after a refill, so they
    // are left out here.
    if (RepairListContainer)
        for (GameObject* o : RepairListContainer->children())
            if (auto* r = o->getComponent<Row_RI_Learn>(); r && !o->destroyRequested())
                out.push_back(r);
    return out;
}

void PopupController_RepairInstitute::OnTimerChanged(int scannerId, int secondsLeft) {
    Row_RI_Learn* row = runningLearnUpgrade;
    if (!row || !row->repairScannerModel || row->repairScannerModel->ScannerID != scannerId)
        return;
    // The building sends 0 for a finished learning after it has been stored and taken off its
    // list, so the refill finds the kind learned. The refill also destroys this row, hence the
    // return before it is used again.
    if (secondsLeft <= 0) {
        PopulateRepair();
        return;
    }
    row->ShowTimeLeft(secondsLeft);
}

void PopupController_RepairInstitute::OnClickLearn(Row_RI_Learn& row) {
    DataManager* hub = DataManager::instance();
    RepairInstituteManager* institute = institute_.get();
    if (!hub || !institute || !row.repairScannerModel)
        return;
    // The order matters: the learning has to be stored before the building is told, because
    // StartLearning makes it read the stored learnings, and the list is refilled last so that it
    // finds the new one running. The refill destroys the clicked row, which must not be touched
    // afterwards.
    if (!hub->LearnRepairScanner(*row.repairScannerModel))
        return;
    institute->Callback(Action::StartLearning);
    PopulateRepair();
}

void PopupController_RepairInstitute::OnClickBuy(Row_RI_Learn& row) {
    DataManager* hub = DataManager::instance();
    // The row's own model is handed over, so after a purchase it is enough to redraw the count
    // from it; the list keeps its rows and scroll position.
    if (hub && hub->BuyRepairScanner(row.repairScannerModel))
        row.ShowStock();
}

void PopupController_RepairInstitute::OnClickReduce(Row_RI_Learn& /*row*/) {
    // The building cuts its first learning with time left and tells this row the new time.
    if (RepairInstituteManager* institute = institute_.get())
        institute->Callback(Action::ReduceLearningTime);
}

void PopupController_RepairInstitute::OnClickClose() {
    if (close_)
        close_();
}

// Nothing here connects again when the popup is enabled, so a hidden popup needs another Open to
// follow the time.
void PopupController_RepairInstitute::OnDisable() {
    timer_.reset();
}

void PopupController_RepairInstitute::OnDestroy() {
    timer_.reset();
}

GameObject* OpenRepairInstitute(RepairInstituteManager& institute) {
    return OpenPopup<PopupController_RepairInstitute>(
        "OpenRepairInstitute", PopupType::RepairInstitute,
        [&](PopupController_RepairInstitute& p) { p.Open(institute); });
}

} // namespace rm
