#include "ui/UIMrg.h"

#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "partners/UISelectPartnerPanel.h"
#include "travel/UISelectCollectionPanel.h"
#include "travel/UIUnlockCollectionPanel.h"
#include "ui/UIGachaPanel.h"

namespace pond {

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
    Tool::EventRegister::EventStartListening<Tool::OpenCollectionEvent>(this);
}

void UIMrg::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::OpenSelectPartnerEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenGachaEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenCollectionEvent>(this);
}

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

void UIMrg::OpenSelectCollectionPanel() {
    if (selectCollectionPanel) selectCollectionPanel->Active();
}

void UIMrg::OpenUnlockCollectionPanel() {
    if (unlockCollectionPanel) unlockCollectionPanel->Active();
}

void UIMrg::OnEvent(Tool::OpenCollectionEvent e) {
    e.unlocked ? OpenSelectCollectionPanel() : OpenUnlockCollectionPanel();
}

void UIMrg::OpenGuidePanel() {
    if (GameManager::isCompletedGuide) return;
    // The tutorial has no steps in the game yet. With nothing to teach it is complete at
    // once; otherwise the next launch would erase a new player's progress. Its panel, its
    // steps and its reward replace this.
    SaveValues::SetMark(SaveKeys::Guide);
    GameManager::isCompletedGuide = true;
}

}  // namespace pond
