#include "ui/UIMrg.h"

#include "core/GameManager.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "partners/UISelectPartnerPanel.h"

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

void UIMrg::OpenGuidePanel() {
    if (GameManager::isCompletedGuide) return;
    // The tutorial's panel (and its step runner) is built with the tutorial.
}

}  // namespace pond
