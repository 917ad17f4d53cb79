/*
 * Shows the stock list with counts read afresh at each opening. Active opens the window and
 * MyCollectionInit then updates the rows, lays them out and restores the last tab. The tab
 * pictures, their sprites and the pages are parallel lists, so one index must mean the same kind
 * in all of them.
 */
#include "travel/UIMyCollectionPanel.h"

#include "core/PanelAnim.h"
#include "engine/platform/Audio.h"

namespace pond {

using namespace engine;

const LayoutBinding<UIMyCollectionPanel>& UIMyCollectionPanel::Binding() {
    static const auto b =
        LayoutBinding<UIMyCollectionPanel>("UIMyCollectionPanel")
            .Field("Win", &UIMyCollectionPanel::win)
            .Field("Win/Nothing", &UIMyCollectionPanel::nothing)
            .List({"Win/Tabs/SwitchTypeList0/TabImage", "Win/Tabs/SwitchTypeList1/TabImage"},
                  &UIMyCollectionPanel::tabImageList)
            .List({"Win/FoodList", "Win/MementoList"}, &UIMyCollectionPanel::collectionTypeList)
            .List({"Win/FoodList/Content", "Win/MementoList/Content"},
                  &UIMyCollectionPanel::contents)
            .Button("Win/UnActive", &UIMyCollectionPanel::UnActive)
            .Button("Win/Tabs/SwitchTypeList0", [](UIMyCollectionPanel& p) { p.SwitchTypeList(0); })
            .Button("Win/Tabs/SwitchTypeList1",
                    [](UIMyCollectionPanel& p) { p.SwitchTypeList(1); });
    return b;
}

void UIMyCollectionPanel::Awake() {
    if (!_instance) _instance = Ref<UIMyCollectionPanel>(this);
}

void UIMyCollectionPanel::Active() {
    PanelAnim::Open(GetObject(), win.get());
    MyCollectionInit();
}

void UIMyCollectionPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UIMyCollectionPanel::MyCollectionInit() {
    // The notice has to come on before the rows are read: the first row with stock turns it off,
    // and with no stock it stays.
    if (nothing) nothing->SetActive(true);
    for (auto& row : collectionList)
        if (row) row->Init();
    // Layout follows Init, because Init settles which rows are shown.
    for (auto& content : contents)
        if (content) grid.Lay(collectionList, content.get());
    // The tabs stay where the player left them.
    ShowTab(shownType);
}

// The click sounds here and not in ShowTab, so that restoring the tab on opening stays silent.
void UIMyCollectionPanel::SwitchTypeList(int value) {
    Audio::PlaySound("Click", 1);
    ShowTab(value);
}

// With two tabs, value 1 closes page 0 and opens page 1. A tab lacking an entry in either sprite
// list keeps its picture, but its page is still switched.
void UIMyCollectionPanel::ShowTab(int value) {
    shownType = value;
    for (size_t i = 0; i < tabImageList.size(); ++i) {
        bool open = (int)i == value;
        if (tabImageList[i] && i < openTabList.size() && i < closeTabList.size())
            tabImageList[i]->sprite = open ? openTabList[i] : closeTabList[i];
        if (i < collectionTypeList.size() && collectionTypeList[i])
            collectionTypeList[i]->SetActive(open);
    }
}

}  // namespace pond
