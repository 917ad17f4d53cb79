/*
 * Routes requests to open a panel, whether called directly or heard on the bus, to the panel they
 * concern. Input such as the seat, the rest place or the partner is handed over before or with the
 * call to Active, because a panel may read it as it opens. Awake and OnDestroy register and remove
 * the same four event types. A request for a panel that is not set is dropped.
 */
#include "ui/UIMrg.h"

#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerItem.h"
#include "partners/UISelectPartnerPanel.h"
#include "travel/UISelectCollectionPanel.h"
#include "travel/UIUnlockCollectionPanel.h"
#include "ui/UIGachaPanel.h"
#include "ui/UIPartnerInfoPanel.h"
#include "ui/UIPartnerPanel.h"

namespace pond {

// Only the seat is written; a rest place from an earlier opening stays in selectedRest. The type
// therefore has to be set each time, as it tells which reference belongs to this opening.
void UIMrg::OpenSelectPartnerPanel(Seat* seat, SelectedType type) {
    if (!selectPartnerPanel) return;
    selectPartnerPanel->selectedSeat = engine::Ref<Seat>(seat);
    selectPartnerPanel->selectedType = type;
    selectPartnerPanel->Active();
}

void UIMrg::OpenSelectPartnerPanel(Rest* rest, SelectedType type) {
    if (!selectPartnerPanel) return;
    selectPartnerPanel->selectedRest = engine::Ref<Rest>(rest);
    selectPartnerPanel->selectedType = type;
    selectPartnerPanel->Active();
}

void UIMrg::OpenSelectPartnerPanel(SelectedType type) {
    if (!selectPartnerPanel) return;
    selectPartnerPanel->selectedType = type;
    selectPartnerPanel->Active();
}

void UIMrg::Awake() {
    Tool::EventRegister::EventStartListening<Tool::OpenSelectPartnerEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::OpenGachaEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::OpenPartnerInfoEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::OpenCollectionEvent>(this);
}

void UIMrg::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::OpenSelectPartnerEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenGachaEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenPartnerInfoEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenCollectionEvent>(this);
}

// The event carries its place as a general type, so the cast recovers the one the type promises. A
// place of another class becomes null and the picker still opens. Types other than Rest and Seat
// need no place.
void UIMrg::OnEvent(Tool::OpenSelectPartnerEvent e) {
    if (e.type == SelectedType::Rest)
        OpenSelectPartnerPanel(dynamic_cast<Rest*>(e.place), e.type);
    else if (e.type == SelectedType::Seat)
        OpenSelectPartnerPanel(dynamic_cast<Seat*>(e.place), e.type);
    else
        OpenSelectPartnerPanel(e.type);
}

void UIMrg::OpenGacha() {
    if (gachaPanel) gachaPanel->Active();
}

void UIMrg::OpenPartnerInfo(Partner* data) {
    if (partnerInfoPanel && data) partnerInfoPanel->Active(data);
}

// An unknown name opens nothing. A request from a row goes through the partner panel and records
// that row, which lets the info window refresh it after a level-up; any other request opens the
// window directly.
void UIMrg::OnEvent(Tool::OpenPartnerInfoEvent e) {
    auto* roster = FishPartnersMrg::Instance();
    PartnerControl* control = roster ? roster->Find(e.name) : nullptr;
    if (!control) return;
    auto* row = dynamic_cast<PartnerItem*>(e.row);
    if (row && partnerPanel) {
        partnerPanel->selectedPartnerItem = engine::Ref<PartnerItem>(row);
        partnerPanel->OpenInfo(control->partnerData);
        return;
    }
    OpenPartnerInfo(control->partnerData);
}

void UIMrg::OpenSelectCollectionPanel() {
    if (selectCollectionPanel) selectCollectionPanel->Active();
}

void UIMrg::OpenUnlockCollectionPanel() {
    if (unlockCollectionPanel) unlockCollectionPanel->Active();
}

// An unlocked place gets the item picker, a locked one the window to unlock it.
void UIMrg::OnEvent(Tool::OpenCollectionEvent e) {
    e.unlocked ? OpenSelectCollectionPanel() : OpenUnlockCollectionPanel();
}

void UIMrg::OpenGuidePanel() {
    if (GameManager::isCompletedGuide) return;
    Tool::EventManager::TriggerEvent(Tool::OpenGuideEvent{});
}

}  // namespace pond
