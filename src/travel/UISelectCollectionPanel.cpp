/*
 * Fills the picker for the place that CollectionManager holds as selected, so that must be set
 * before Active is called. SelectListInit refreshes the rows and records the item on show in
 * oldSelectedName and selectedItem. CollectionSelectItem::UseCollection reads both when it puts
 * the replaced item back into the stock.
 */
#include "travel/UISelectCollectionPanel.h"

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/PanelAnim.h"
#include "core/SaveValues.h"
#include "travel/CollectionManager.h"

namespace pond {

using namespace engine;

const LayoutBinding<UISelectCollectionPanel>& UISelectCollectionPanel::Binding() {
    static const auto b =
        LayoutBinding<UISelectCollectionPanel>("UISelectCollectionPanel")
            .Field("Win", &UISelectCollectionPanel::win)
            .Field("Win/Header/FoodTitle", &UISelectCollectionPanel::foodTitle)
            .Field("Win/Header/MementoTitle", &UISelectCollectionPanel::mementoTitle)
            .Field("Win/Nothing", &UISelectCollectionPanel::nothing)
            .Field("Win/List/Content", &UISelectCollectionPanel::content)
            .Button("Win/UnActive", &UISelectCollectionPanel::UnActive)
            .Button("Win/Nothing/ToTravel", &UISelectCollectionPanel::ToTravel);
    return b;
}

void UISelectCollectionPanel::Awake() {
    if (!_instance) _instance = Ref<UISelectCollectionPanel>(this);
}

void UISelectCollectionPanel::Active() {
    PanelAnim::Open(GetObject(), win.get(), GameManager::isCompletedGuide);
    SelectListInit();
}

void UISelectCollectionPanel::UnActive() {
    PanelAnim::Close(GetObject(), win.get());
}

void UISelectCollectionPanel::HideNow() {
    GetObject()->SetActive(false);
}

void UISelectCollectionPanel::SelectListInit() {
    CollectionManager* m = CollectionManager::Instance();
    Collection* place = m ? m->selectedCollection.get() : nullptr;
    if (!place) return;
    // Switched on ahead of the loop, since a row that has something to show turns it off again.
    if (nothing) nothing->SetActive(true);
    bool memento = place->collectionType == CollectionType::Memento;
    if (mementoTitle) mementoTitle->SetActive(memento);
    if (foodTitle) foodTitle->SetActive(!memento);
    oldSelectedName = place->ItemName();
    // If no row matches the place's item, the row from an earlier opening must not remain here.
    selectedItem = {};
    for (auto& row : selectCollectionList) {
        if (!row) continue;
        // Init hides a row whose count is 0, so the match is tested afterwards. When the last
        // piece of an item stands on the place, its row is hidden here and shown again below, with
        // the button to take it off.
        row->Init();
        if (row->Name() == oldSelectedName) {
            // The item on show has its row even when none is left in stock.
            if (nothing) nothing->SetActive(false);
            selectedItem = row;
            row->ChangeBtn(true);
            row->GetObject()->SetActive(true);
        } else {
            row->ChangeBtn(false);
        }
    }
    // The rows' visibility is final only after the loop, so the grid is laid out last.
    if (content) grid.Lay(selectCollectionList, content.get());
}

void UISelectCollectionPanel::ToTravel() {
    Tool::EventManager::TriggerEvent(Tool::OpenSelectPartnerEvent{nullptr, SelectedType::Travel});
    UnActive();
}

}  // namespace pond
