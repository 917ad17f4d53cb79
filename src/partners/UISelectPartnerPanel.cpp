/*
 * Fills the picker's rows from the owned partners each time the window is enabled, showing those
 * that are free, and passes a hire or travel choice on as an event. The purpose picks the title,
 * so it must be set before the window is enabled. A flag goes up when the window starts to close
 * and down when it opens again, which lets the rows ignore presses in between.
 */
#include "partners/UISelectPartnerPanel.h"

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollList.h"
#include "partners/FishPartners.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerItem.h"

namespace pond {

using namespace engine;

const LayoutBinding<UISelectPartnerPanel>& UISelectPartnerPanel::Binding() {
    static const auto b = LayoutBinding<UISelectPartnerPanel>("UISelectPartnerPanel")
                              .Field("Win", &UISelectPartnerPanel::win)
                              .Field("Win/Header/TitleText", &UISelectPartnerPanel::titleText)
                              .Field("Win/ScrollList", &UISelectPartnerPanel::scrollList)
                              .Field("Win/ScrollList/Content", &UISelectPartnerPanel::content)
                              .Field("Win/Nothing", &UISelectPartnerPanel::nothing)
                              .Button("Win/UnActive", &UISelectPartnerPanel::UnActive)
                              .Button("Win/Nothing/ToHire", &UISelectPartnerPanel::ToHire);
    return b;
}

namespace {
constexpr float kCloseSeconds = 0.3f;

const char* TitleKey(SelectedType type) {
    switch (type) {
        case SelectedType::Rest:
            return "PickerTitleRest";
        case SelectedType::Travel:
            return "PickerTitleTravel";
        default:
            return "PickerTitleSeat";
    }
}
}  // namespace

// Looks the roster up on demand and keeps the pointer; while there is no roster the result is null
// and the next call tries again.
FishPartners* UISelectPartnerPanel::OwnedList() {
    if (!fishPartners)
        if (auto* roster = FishPartnersMrg::Instance()) fishPartners = &roster->fishPartners;
    return fishPartners;
}

void UISelectPartnerPanel::Active() {
    closing = false;
    // The window grows from the size it has, at once while the tutorial runs.
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide, false);
}

void UISelectPartnerPanel::UnActive() {
    closing = true;
    PanelAnim::Close(GetObject(), win.get(), kCloseSeconds);
}

void UISelectPartnerPanel::OnEnable() {
    closing = false;
    ShowPartner();
}

// Row i stands for partner i of the owned list, so a busy partner leaves its row hidden and the
// later rows keep their partners. With a pitch of 100 and the middle one of three busy, the shown
// rows sit at 0 and -100 and the content is 200 high.
void UISelectPartnerPanel::ShowPartner() {
    if (titleText) titleText->SetKey(TitleKey(selectedType));
    FishPartners* owned = OwnedList();
    const size_t count = owned ? owned->PartnerList.size() : 0;
    freeCount = 0;
    float y = 0;
    for (size_t i = 0; i < partnerItemList.size(); ++i) {
        PartnerItem* row = partnerItemList[i].get();
        if (!row) continue;
        // Rows past the end of the list, or without a roster, get null and are hidden.
        Partner* p = i < count ? owned->PartnerList[i] : nullptr;
        bool shown = p && p->Status == Status::Free;
        if (p) row->SelectedItemType(p);
        row->GetObject()->SetActive(shown);
        if (!shown) continue;
        ++freeCount;
        // Shown rows stack from the top of the list, one pitch apart.
        if (auto* rt = row->GetObject()->GetComponent<RectTransform>()) {
            rt->anchoredPosition.y = -y;
            y += rowPitch;
        }
    }
    if (content)
        if (auto* rt = content->GetComponent<RectTransform>()) rt->sizeDelta.y = y;
    // Comes after the content has its new height, so the list starts from the top of the new rows.
    if (scrollList) scrollList->ScrollTo(0);
    if (nothing) nothing->SetActive(freeCount == 0);
}

void UISelectPartnerPanel::ToHire() {
    UnActive();
    Tool::EventManager::TriggerEvent(Tool::OpenGachaEvent{});
}

// Closes even when the partner is null or no longer free; the event goes out only for a free one.
void UISelectPartnerPanel::ToTravel(Partner* data) {
    UnActive();
    // The travel set-up window lives above the partners and listens for the pick.
    if (data && data->Status == Status::Free)
        Tool::EventManager::TriggerEvent(Tool::OpenTravelingPanelEvent{data});
}

}  // namespace pond
