/*
 * Fills one partner's row from its record and turns a press of the row into an action.
 * SelectedItemType is the way in: it stores the record, fills the row for the picker or the
 * partner panel according to isItem, then draws the vitality. Move opens the details for a panel
 * row; for a picker row it asks the open picker what is being chosen and sends the partner to a
 * seat, to a rest place or on a journey. Seat and rest picks read their destination from the
 * picker and close it when done.
 */
#include "partners/PartnerItem.h"

#include <algorithm>
#include <string>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "engine/render/Assets.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "partners/FishPartnersMrg.h"
#include "partners/Partner.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerTable.h"
#include "partners/UISelectPartnerPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<PartnerItem>& PartnerItem::Binding() {
    static const auto b =
        LayoutBinding<PartnerItem>("PartnerItem")
            .List({"Status0", "Status1", "Status2", "Status3"}, &PartnerItem::statusList)
            .Field("Status0/Icon", &PartnerItem::icon)
            .Field("UpIcon", &PartnerItem::upIcon)
            .Field("LevelText", &PartnerItem::levelText)
            .Field("Face", &PartnerItem::face)
            .Field("SliderBack/SliderVP", &PartnerItem::sliderVP)
            .Field("VPText", &PartnerItem::vpText)
            .Field("Move", &PartnerItem::button)
            .Field("Move/FishText", &PartnerItem::fishText)
            .Field("Move/RestText", &PartnerItem::restText)
            .Field("Move/TravelText", &PartnerItem::travelText)
            .Field("Move/NameText", &PartnerItem::nameText)
            .Button("Move", &PartnerItem::Move);
    return b;
}

namespace {

void Show(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}
// Components have no active flag of their own here, so this overload switches the object that
// carries them.
template <class C>
void Show(const Ref<C>& c, bool on) {
    if (c) c->GetObject()->SetActive(on);
}

void ShowTips(const std::string& name) {
    Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{name});
}

}  // namespace

// Filling ------------------------------------------------------------------------------

void PartnerItem::SelectedItemType(Partner* data) {
    // Stored even when null, so that the row forgets its former partner and the pressing methods
    // stop at their own null tests.
    partnerData = data;
    if (!data) return;
    // A row is named after the partner it shows, so scripts and tests find it by name.
    GetObject()->name = data->Name_en;
    if (isItem)
        PartnerItemInit();
    else
        PartnerInit();
    SelectedStatus();
    // Move switches the button off at a pick; filling the row makes it usable again.
    if (button) button->interactable = true;
}

void PartnerItem::PartnerItemInit() {
    const Partner& p = *partnerData;
    // The row shows the partner's head portrait.
    if (icon) icon->sprite = Assets::Sprite(p.Head);
    if (nameText) nameText->SetText(Common::PartnerName(p));
    if (levelText) levelText->SetText(std::to_string(p.Level));
    auto* picker = UISelectPartnerPanel::Instance();
    // Without a picker the row reads as a seat choice, the same fallback that Move uses.
    JudgeText(picker ? picker->selectedType : SelectedType::Seat);
}

void PartnerItem::PartnerInit() {
    const Partner& p = *partnerData;
    if (icon) icon->sprite = Assets::Sprite(p.Head);
    if (nameText) nameText->SetText(Common::PartnerName(p));
    if (levelText) levelText->SetText(std::to_string(p.Level));
    // The mark needs a free partner with a level still to gain: level 10 shows it, level 11 does
    // not.
    Show(upIcon, p.Status == Status::Free && p.Level <= FishPartnersMrg::kTopLevel - 1);
    // The row's button carries the partner's name instead of an action.
    JudgeText(SelectedType::Detail);
    // Must follow JudgeText, which hides the name whatever value it is given.
    Show(nameText, true);
}

// 5 used of 20 gives 0.25. A limit of 0 counts as fully used, which also avoids dividing by zero.
float PartnerItem::UsedShare(const Partner& p) {
    int limit = FishPartnersMrg::UpgradeMaxVP(p.Level, p.MaxVP);
    return limit > 0 ? (float)p.NowVP / (float)limit : 1.0f;
}

int PartnerItem::FaceIndex(float r) {
    // Each threshold belongs to the face above it: exactly 0.25 gives 1 and exactly 0.75 gives 2.
    if (r < kSomeUsed) return 0;
    if (r < kMuchUsed) return 1;
    return 2;
}

void PartnerItem::SelectedStatus() {
    if (!partnerData) return;
    const Partner& p = *partnerData;
    float r = UsedShare(p);
    // The bar and its figure read as the vitality left: full when fresh, empty when spent.
    int limit = FishPartnersMrg::UpgradeMaxVP(p.Level, p.MaxVP);
    // With 5 of 20 used, the bar fills to 0.75 and the text reads 15/20. Used vitality above the
    // limit shows as 0 left, not as a negative number.
    if (sliderVP) sliderVP->SetFillAmount(1 - r);
    if (vpText)
        vpText->SetText(std::to_string(std::max(0, limit - p.NowVP)) + "/" + std::to_string(limit));
    if (!statusList.empty()) Show(statusList[0], true);
    int f = FaceIndex(r);
    // With too few pictures in faceList the face keeps its present one.
    if (face && f < (int)faceList.size()) face->sprite = faceList[f];
    // Starts at 1 because entry 0 is the constant part of the row; a status numbered 0 therefore
    // leaves all the other marks hidden.
    for (int k = 1; k < (int)statusList.size(); ++k) Show(statusList[k], k == (int)p.Status);
}

void PartnerItem::JudgeText(SelectedType value) {
    Show(fishText, value == SelectedType::Seat);
    Show(restText, value == SelectedType::Rest);
    Show(travelText, value == SelectedType::Travel);
    Show(nameText, false);
}

// Pressing -----------------------------------------------------------------------------

void PartnerItem::Move() {
    if (!isItem) {
        InfoDetail();
        return;
    }
    auto* picker = UISelectPartnerPanel::Instance();
    // A picker on its way out still has its rows on screen; a press then must not send a second
    // partner.
    if (picker && picker->IsClosing()) return;
    // Switched off before the action, so a repeated press can't run the same pick twice.
    if (button) button->interactable = false;
    switch (picker ? picker->selectedType : SelectedType::Seat) {
        case SelectedType::Travel:
            MoveToTravel();
            break;
        case SelectedType::Rest:
            MoveToRest();
            break;
        case SelectedType::Seat:
            MoveToSeat();
            break;
        case SelectedType::Detail:
            break;
    }
    // A pick serves two steps of the tutorial, the first partner sent and the second; after
    // the tutorial it counts towards the interstitial.
    if (!GameManager::isCompletedGuide) {
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"SelectPartner"});
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"SelectPartner2"});
    }
    Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
}

void PartnerItem::MoveToSeat() {
    if (!partnerData) return;
    Partner& p = *partnerData;
    // The same limit at which FishingCompleted sends a partner away, so one that has just left
    // tired can't be sent straight back.
    if (p.NowVP >= FishPartnersMrg::UpgradeMaxVP(p.Level, p.MaxVP)) {
        ShowTips("Tired");
        return;
    }
    auto* picker = UISelectPartnerPanel::Instance();
    Seat* seat = picker ? picker->selectedSeat.get() : nullptr;
    if (!seat) return;
    // The seat may have been taken since the picker was opened, so it is tested again at the
    // moment of the pick.
    if (!seat->IsFree()) {
        picker->UnActive();
        return;
    }
    // Claims the seat for the whole walk, before the partner arrives; LeaveSeat gives it back.
    seat->isSelected = true;
    auto* gm = GameManager::Instance();
    Object* body = gm ? gm->FindPartner(p.Name_en) : nullptr;
    if (body) {
        // Placed before it is shown, so that it doesn't appear for a moment where it last stood.
        body->localPosition = InitStart(seat->GetObject()->SiblingIndex());
        body->SetActive(true);
        if (auto* control = body->GetComponent<PartnerControl>()) {
            // The control must hold this row's record before MoveToSeat, which writes the Working
            // status into it.
            control->partnerData = partnerData;
            control->MoveToSeat(seat);
        }
    }
    picker->UnActive();
}

void PartnerItem::MoveToRest() {
    if (!partnerData) return;
    Partner& p = *partnerData;
    // With nothing used there is nothing to recover, so a fresh partner is turned away.
    if (p.NowVP <= 0) {
        ShowTips("Energy");
        return;
    }
    auto* picker = UISelectPartnerPanel::Instance();
    Rest* rest = picker ? picker->selectedRest.get() : nullptr;
    if (!rest) return;
    if (rest->isUsed) {
        picker->UnActive();
        return;
    }
    // Unlike a seat, a rest place involves no walk: the partner is put right on it. Its status is
    // not touched here; that happens in MarkResting.
    auto* roster = FishPartnersMrg::Instance();
    PartnerControl* control = roster ? roster->Find(p.Name_en) : nullptr;
    if (control) {
        // Shown on the place, the partner is taken in by the place's trigger.
        control->GetObject()->SetActive(true);
        control->GetObject()->SetPosition(rest->GetObject()->Position());
    }
    picker->UnActive();
}

void PartnerItem::MoveToTravel() {
    if (auto* picker = UISelectPartnerPanel::Instance()) picker->ToTravel(partnerData);
}

void PartnerItem::InfoDetail() {
    // The partner panel remembers the row and opens the partner's details.
    if (partnerData)
        Tool::EventManager::TriggerEvent(Tool::OpenPartnerInfoEvent{partnerData->Name_en, this});
}

Vec3 PartnerItem::InitStart(int index) {
    // With five starting points, index 3 takes the fourth, while 5 or -1 takes the first. An empty
    // table gives a default position.
    const auto& starts = PartnerTable::Starts();
    if (starts.empty()) return {};
    // Any position outside the line starts at the first point.
    Vec2 p = index >= 0 && index < (int)starts.size() ? starts[index] : starts[0];
    return {p.x, p.y, 0};
}

}  // namespace pond
