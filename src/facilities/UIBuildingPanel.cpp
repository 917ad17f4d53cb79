/*
 * Lists the entries by room and passes a chosen one to the detail window. SwitchRoom shows one
 * tab's list, and RefreshEntries redraws its entries from the saved statuses, so a purchase shows
 * once the list is opened or switched again. ShowDetail and PosShowDetail store the entry in
 * selectedFurnitureItem before opening the detail window, which reads it from there. LineOf and
 * PriceOf choose the manager by the entry's type.
 */
#include "facilities/UIBuildingPanel.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureItem.h"
#include "facilities/FurnitureManager.h"
#include "facilities/Rest.h"
#include "facilities/StaffRoomManager.h"
#include "facilities/UIBuildingDetailPanel.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIBuildingPanel>& UIBuildingPanel::Binding() {
    // The index is captured by value, because the parameter of tab is gone by the time a button is
    // pressed.
    auto tab = [](int i) { return [i](UIBuildingPanel& p) { p.SwitchRoom(i); }; };
    static const auto b = LayoutBinding<UIBuildingPanel>("UIBuildingPanel")
                              .Field("Win", &UIBuildingPanel::win)
                              .List({"Win/CollectionList", "Win/PondList", "Win/StaffRoomList"},
                                    &UIBuildingPanel::roomList)
                              .List({"Win/SwitchRoom0/TabImage", "Win/SwitchRoom1/TabImage",
                                     "Win/SwitchRoom2/TabImage"},
                                    &UIBuildingPanel::tabImageList)
                              .Button("Win/UnActive", &UIBuildingPanel::UnActive)
                              .Button("Win/SwitchRoom0", tab(0))
                              .Button("Win/SwitchRoom1", tab(1))
                              .Button("Win/SwitchRoom2", tab(2));
    return b;
}

namespace {

const Color kStarOn = Color::Hex(0xffffff);
// Stars above the level in use are dimmed rather than hidden, so they still take their place in
// the row.
const Color kStarOff{0.45f, 0.38f, 0.3f, 0.35f};

}  // namespace

int UIBuildingPanel::TabOfRoom(RoomType room) {
    switch (room) {
        case RoomType::Pond:
            return 1;
        case RoomType::StaffRoom:
            return 2;
        case RoomType::Collection:
            return 0;
    }
    // A room without a case falls back to the pond tab, which is also where shownTab starts.
    return 1;
}

// Decor has a line for each entry name, while the seats share one line and the rest places
// another.
const FurnitureUpgrade* UIBuildingPanel::LineOf(const FurnitureItem& item) {
    switch (item.type) {
        case FurnitureType::Furniture: {
            auto* mgr = FurnitureManager::Instance();
            return mgr ? mgr->Line(item.Name()) : nullptr;
        }
        case FurnitureType::Rest: {
            auto* mgr = StaffRoomManager::Instance();
            return mgr ? &mgr->furnitureUpgrade : nullptr;
        }
        case FurnitureType::Seat: {
            auto* mgr = FishSeatsManager::Instance();
            return mgr ? &mgr->furnitureUpgrade : nullptr;
        }
    }
    return nullptr;
}

// Unlike the lines, prices are looked up by entry name for every type, so two seats on the same
// line can cost different amounts.
const PriceData* UIBuildingPanel::PriceOf(const FurnitureItem& item) {
    switch (item.type) {
        case FurnitureType::Furniture: {
            auto* mgr = FurnitureManager::Instance();
            return mgr ? mgr->GetFurniturePrice(item.Name()) : nullptr;
        }
        case FurnitureType::Rest: {
            auto* mgr = StaffRoomManager::Instance();
            return mgr ? mgr->furniturePrice.Find(item.Name()) : nullptr;
        }
        case FurnitureType::Seat: {
            auto* mgr = FishSeatsManager::Instance();
            return mgr ? mgr->GetFurniturePrice(item.Name()) : nullptr;
        }
    }
    return nullptr;
}

void UIBuildingPanel::Active() {
    // After the tutorial the panel opens on the tab of the current room. During it the last tab
    // stays and only its entries are redrawn, because SwitchRoom would report the step "ClickTab"
    // without a tap.
    if (GameManager::isCompletedGuide) {
        if (auto* gm = GameManager::Instance()) SwitchRoom(TabOfRoom(gm->nowRoomType));
    } else
        RefreshEntries(shownTab);
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide);
}

void UIBuildingPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get(), kClose);
}

void UIBuildingPanel::SwitchRoom(int value) {
    for (int i = 0; i < kTabCount; ++i) {
        bool on = i == value;
        if (i < (int)tabImageList.size())
            if (UIImage* img = tabImageList[i].get()) {
                const auto& pics = on ? openTabList : closeTabList;
                if (i < (int)pics.size()) img->sprite = pics[i];
                img->GetObject()->SetActive(on);
            }
        if (i < (int)roomList.size() && roomList[i]) roomList[i]->SetActive(on);
    }
    // A value outside 0 to 2 matches no tab, so all lists are switched off above, but shownTab
    // keeps its last valid index and remains usable for RefreshEntries.
    if (value >= 0 && value < kTabCount) shownTab = value;
    RefreshEntries(shownTab);
    if (!GameManager::isCompletedGuide)
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ClickTab"});
}

void UIBuildingPanel::SpriteShowDetail(FurnitureItem& item) {
    if (Object* w = win.get()) {
        // Stops a tween still running on the window, so that two of them do not work on its scale
        // at once.
        Tweens::Kill(w);
        Tweens::Scale(w, 1.0f, kOpen).SetEase(Ease::OutBack);
    }
    SwitchRoom(item.type == FurnitureType::Seat ? 1 : 2);
    GetObject()->SetActive(true);
    item.ShowDetail();
}

void UIBuildingPanel::ShowDetail(FurnitureItem& item) {
    // Set before the detail window opens, since that window takes the entry's name, prices and
    // type from here.
    selectedFurnitureItem = Ref<FurnitureItem>(&item);
    UnActive();
    // The camera moves only for a seat with a world object. The true passed to Active below lets
    // the detail window undo that move when it closes.
    if (item.type == FurnitureType::Seat && item.furniture)
        Tool::EventManager::TriggerEvent(Tool::MoveCamToBuildEvent{item.furniture->Position()});
    if (UIBuildingDetailPanel* d = detailPanel.get()) d->Active(LineOf(item), true);
    if (GameManager::isCompletedGuide) return;
    // The seat's line and the rest's line are two steps of the tutorial.
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ClickSeat1"});
    Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ClickReat1"});
}

void UIBuildingPanel::PosShowDetail(FurnitureItem& item) {
    selectedFurnitureItem = Ref<FurnitureItem>(&item);
    // The camera was not moved for this opening, so false keeps the detail window from resetting
    // it on closing.
    if (UIBuildingDetailPanel* d = detailPanel.get()) d->Active(LineOf(item), false);
}

void UIBuildingPanel::RefreshEntries(int tab) {
    if (tab < 0 || tab >= (int)roomList.size() || !roomList[tab]) return;
    std::vector<FurnitureItem*> items;
    roomList[tab]->GetComponentsInChildren(items);
    for (FurnitureItem* item : items) {
        Object* o = item->GetObject();
        std::vector<int> statuses = SaveValues::GetIntArray(item->Name());
        // The position of the status 2 is the line index of the level in use. With 1, 2, 0, 0 it
        // is 1, and the stars follow the Level of that record, not the index itself. No 2, no line
        // or an index past its end gives level 0, which shows "NotBuilt" and hides the stars.
        auto found = std::find(statuses.begin(), statuses.end(), 2);
        int inUse = found == statuses.end() ? -1 : (int)(found - statuses.begin());
        const FurnitureUpgrade* line = LineOf(*item);
        int level =
            line && inUse >= 0 && inUse < (int)line->List.size() ? line->List[inUse].Level : 0;
        if (Object* notBuilt = o->Find("NotBuilt")) notBuilt->SetActive(level <= 0);
        Object* stars = o->Find("Stars");
        if (!stars) continue;
        stars->SetActive(level > 0);
        // Child i stands for level i + 1: at level 2 children 0 and 1 are lit and the later ones
        // dimmed. Children without an image are passed over but still count as a position.
        for (int i = 0; i < stars->ChildCount(); ++i)
            if (auto* img = stars->Child(i)->GetComponent<UIImage>())
                img->color = i < level ? kStarOn : kStarOff;
    }
}

}  // namespace pond
