/*
 * Places the partner rows on four pages and keeps each on the page of its partner's status. Row i
 * shows owned partner i, and the status number picks the entry of contentList. PartnerPanelInit
 * rebuilds all rows when the panel is enabled, and Update calls it again once a shown row's parent
 * no longer matches its status, while PartnerBack moves a single row. Moving and stacking are
 * separate steps: MoveRow changes only parent, sibling order and scale, so Stack has to follow to
 * set the positions and the page height.
 */
#include "ui/UIPartnerPanel.h"

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "partners/FishPartners.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerItem.h"
#include "travel/CollectionManager.h"
#include "ui/RoomPanel.h"
#include "ui/UIMrg.h"
#include "ui/UIPartnerInfoPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIPartnerPanel>& UIPartnerPanel::Binding() {
    static const auto b =
        LayoutBinding<UIPartnerPanel>("UIPartnerPanel")
            .Field("Win", &UIPartnerPanel::win)
            .Field("Win/Tabs/SwitchTypeList3", &UIPartnerPanel::travelTab)
            .List({"Win/Tabs/SwitchTypeList0/TabImage", "Win/Tabs/SwitchTypeList1/TabImage",
                   "Win/Tabs/SwitchTypeList2/TabImage", "Win/Tabs/SwitchTypeList3/TabImage"},
                  &UIPartnerPanel::tabImageList)
            .List({"Win/Free", "Win/Working", "Win/Rest", "Win/Travel"}, &UIPartnerPanel::typeList)
            .List({"Win/Free/Content", "Win/Working/Content", "Win/Rest/Content",
                   "Win/Travel/Content"},
                  &UIPartnerPanel::contentList)
            .Button("Win/UnActive", &UIPartnerPanel::UnActive)
            .Button("Win/Tabs/SwitchTypeList0", [](UIPartnerPanel& p) { p.SwitchTypeList(0); })
            .Button("Win/Tabs/SwitchTypeList1", [](UIPartnerPanel& p) { p.SwitchTypeList(1); })
            .Button("Win/Tabs/SwitchTypeList2", [](UIPartnerPanel& p) { p.SwitchTypeList(2); })
            .Button("Win/Tabs/SwitchTypeList3", [](UIPartnerPanel& p) { p.SwitchTypeList(3); })
            .Button("Win/Shortcuts/ToHire", &UIPartnerPanel::ToHire)
            .Button("Win/Shortcuts/ToFish", &UIPartnerPanel::ToFish)
            .Button("Win/Shortcuts/ToRest", &UIPartnerPanel::ToRest)
            .Button("Win/Shortcuts/ToTraval", &UIPartnerPanel::ToTraval);
    return b;
}

// Looks the list up on first use and keeps it, so a list set from outside wins. Returns null while
// there is no roster, which the callers treat as owning no partners.
FishPartners* UIPartnerPanel::OwnedList() {
    if (!fishPartners)
        if (auto* roster = FishPartnersMrg::Instance()) fishPartners = &roster->fishPartners;
    return fishPartners;
}

void UIPartnerPanel::Active() {
    PanelAnim::Open(GetObject(), win.get());
}

void UIPartnerPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UIPartnerPanel::OnEnable() {
    PartnerPanelInit();
}

void UIPartnerPanel::Update() {
    // A status that changed while the panel is open (a trip home, a rest over) moves its row.
    for (const auto& r : partnerItemList) {
        if (!r || !r->partnerData || !r->GetObject()->ActiveSelf()) continue;
        const int tab = (int)r->partnerData->Status;
        // The range and null tests match those in MoveRow: without them a row that MoveRow can't
        // place would cause a rebuild in every frame. One rebuild places all the rows, so the
        // search ends at the first mismatch.
        if (tab >= 0 && tab < (int)contentList.size() && contentList[tab] &&
            r->GetObject()->Parent() != contentList[tab].get()) {
            PartnerPanelInit();
            return;
        }
    }
}

void UIPartnerPanel::PartnerPanelInit() {
    FishPartners* owned = OwnedList();
    const size_t count = owned ? owned->PartnerList.size() : 0;
    for (size_t i = 0; i < partnerItemList.size(); ++i) {
        PartnerItem* row = partnerItemList[i].get();
        if (!row) continue;
        // Rows past the owned count get null and are hidden: with 5 rows and 3 partners, rows 3
        // and 4 go. Partners past the last row get no row.
        Partner* p = i < count ? owned->PartnerList[i] : nullptr;
        row->GetObject()->SetActive(p != nullptr);
        if (!p) continue;
        row->SelectedItemType(p);
        MoveRow(row, (int)p->Status);
    }
    // Waits until every row has moved, because a page's positions and height depend on its final
    // set of rows.
    for (const auto& c : contentList) Stack(c.get());
    // Trips start from the collection room: their tab comes with it, or with anyone away
    // (so a traveller can still be called back should the room's mark be lost).
    auto* room = CollectionManager::Instance();
    bool someoneAway = false;
    for (size_t i = 0; i < count; ++i)
        if (owned->PartnerList[i] && owned->PartnerList[i]->Status == Status::Travel)
            someoneAway = true;
    // Only switches the tab on; a rebuild with nobody away leaves a tab that is already showing as
    // it is.
    if (travelTab && ((room && room->isUnlock) || someoneAway)) travelTab->SetActive(true);
}

void UIPartnerPanel::MoveRow(PartnerItem* row, int tab) {
    if (!row || tab < 0 || tab >= (int)contentList.size() || !contentList[tab]) return;
    Object* o = row->GetObject();
    // Rows keep the owned order inside every page.
    o->SetParent(contentList[tab].get(), false);
    // Taking the last place each time means that a caller going through the rows in owned order
    // leaves the page in that order.
    o->SetAsLastSibling();
    o->localScale = Vec3::One();
}

void UIPartnerPanel::Stack(Object* content) const {
    if (!content) return;
    float y = 0;
    for (Object* o : content->Children()) {
        if (!o->ActiveSelf()) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition.y = -y;
        // Advances for active rows only, so hidden ones leave no gap. With a pitch of 100 and the
        // middle one of three rows hidden, the others land at 0 and -100 and the content becomes
        // 200 high.
        y += rowPitch;
    }
    if (auto* rt = content->GetComponent<RectTransform>()) rt->sizeDelta.y = y;
}

void UIPartnerPanel::SwitchTypeList(int value) {
    Audio::PlaySound("Click", 1);
    shownTab = value;
    for (int a = 0; a < kTabCount; ++a) {
        const bool on = a == value;
        if (a < (int)tabImageList.size() && tabImageList[a]) {
            const auto& pictures = on ? openTabList : closeTabList;
            if (a < (int)pictures.size()) tabImageList[a]->sprite = pictures[a];
        }
        if (a < (int)typeList.size() && typeList[a]) typeList[a]->SetActive(on);
    }
}

// Moves the row in selectedPartnerItem to the free page without looking at its status. The status
// should already be Free, or the next Update sends the row back.
void UIPartnerPanel::PartnerBack() {
    PartnerItem* row = selectedPartnerItem.get();
    if (!row || !row->partnerData) return;
    // Read before the move, since the page the row leaves must be restacked to close the gap.
    Object* from = row->GetObject()->Parent();
    row->SelectedItemType(row->partnerData);
    MoveRow(row, (int)Status::Free);
    // The rows keep the owned order: the returning one goes back among them by it.
    FishPartners* owned = OwnedList();
    // MoveRow has put the row last. Sending each free row to the end in owned order sorts the
    // page: for owners' order A, B, C, a page reading A, C, B becomes A, B, C.
    if (owned && !contentList.empty() && contentList[0])
        for (Partner* p : owned->PartnerList)
            for (const auto& r : partnerItemList)
                if (r && r->partnerData == p && r->GetObject()->Parent() == contentList[0].get())
                    r->GetObject()->SetAsLastSibling();
    Stack(from);
    if (!contentList.empty()) Stack(contentList[0].get());
}

void UIPartnerPanel::OpenInfo(Partner* data) {
    if (infoPanel) infoPanel->Active(data);
}

void UIPartnerPanel::ToHire() {
    UnActive();
    Tool::EventManager::TriggerEvent(Tool::OpenGachaEvent{});
}

void UIPartnerPanel::ToFish() {
    UnActive();
    Tool::EventManager::TriggerEvent(Tool::MoveToMidEvent{});
}

namespace {
// Does nothing when the UI manager or its room panel is missing.
void GoTo(RoomType room) {
    auto* mrg = UIMrg::Instance();
    if (mrg && mrg->RoomPanel()) mrg->RoomPanel()->MoveToRoom(room);
}
}  // namespace

void UIPartnerPanel::ToRest() {
    UnActive();
    GoTo(RoomType::StaffRoom);
}

void UIPartnerPanel::ToTraval() {
    UnActive();
    GoTo(RoomType::Collection);
}

}  // namespace pond
