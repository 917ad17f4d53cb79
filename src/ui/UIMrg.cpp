#include "ui/UIMrg.h"

#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "partners/UISelectPartnerPanel.h"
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
}

void UIMrg::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::OpenSelectPartnerEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::OpenGachaEvent>(this);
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

void UIMrg::OpenGuidePanel() {
    if (GameManager::isCompletedGuide) return;
    Tool::EventManager::TriggerEvent(Tool::OpenGuideEvent{});
}

}  // namespace pond
