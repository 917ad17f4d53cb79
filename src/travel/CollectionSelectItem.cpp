/*
 * A row reads its count from the stock under its object's name and moves one item between the
 * stock and the selected place. The panel holding the rows calls Init on them; a tap then runs
 * UseCollection or RemoveCollection, which update the stored count and the place's stored item and
 * hide the picker. UseCollection depends on UISelectCollectionPanel::SelectListInit having run for
 * the current place, because the name and row of the item to be returned come from there.
 */
#include "travel/CollectionSelectItem.h"

#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/render/Assets.h"
#include "travel/CollectionInfoList.h"
#include "travel/CollectionManager.h"
#include "travel/CollectionStock.h"
#include "travel/UIMyCollectionPanel.h"
#include "travel/UISelectCollectionPanel.h"

namespace pond {

using namespace engine;

namespace {

void Show(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}

void PuffAt(Collection* place) {
    Tool::EventManager::TriggerEvent(Tool::PlayCloudEvent{place->GetObject()->Position(), true});
}

}  // namespace

const LayoutBinding<CollectionSelectItem>& CollectionSelectItem::Binding() {
    static const auto b = LayoutBinding<CollectionSelectItem>("CollectionSelectItem")
                              .Field("Slot/Icon", &CollectionSelectItem::icon)
                              .Field("NumText", &CollectionSelectItem::numText)
                              .Field("UseCollection", &CollectionSelectItem::useBtn)
                              .Field("RemoveCollection", &CollectionSelectItem::usedBtn)
                              .Button("UseCollection", &CollectionSelectItem::UseCollection)
                              .Button("RemoveCollection", &CollectionSelectItem::RemoveCollection);
    return b;
}

const std::string& CollectionSelectItem::Name() const {
    return GetObject()->name;
}

// The row is hidden first and shown again only with stock; a picker row must also match the kind
// of the selected place. A row that qualifies switches off its panel's notice, so the panel has to
// switch the notice on before it calls Init.
void CollectionSelectItem::Init() {
    GetObject()->SetActive(false);
    num = CollectionStock::Count(Name());
    if (numText) numText->SetText("x " + std::to_string(num));
    if (isItem) {
        if (num <= 0) return;
        Collection* place = CollectionManager::SelectedPlace();
        if (place && place->collectionType == collectionType) {
            GetObject()->SetActive(true);
            if (auto* picker = UISelectCollectionPanel::Instance()) Show(picker->nothing, false);
        }
        return;
    }
    if (useBtn) useBtn->GetObject()->SetActive(false);
    if (usedBtn) usedBtn->GetObject()->SetActive(false);
    if (num <= 0) return;
    GetObject()->SetActive(true);
    if (auto* list = UIMyCollectionPanel::Instance()) Show(list->nothing, false);
}

void CollectionSelectItem::ChangeBtn(bool use) {
    if (usedBtn) usedBtn->GetObject()->SetActive(use);
    if (useBtn) useBtn->GetObject()->SetActive(!use);
}

void CollectionSelectItem::UseCollection() {
    Collection* place = CollectionManager::SelectedPlace();
    auto* picker = UISelectCollectionPanel::Instance();
    const CollectionInfoList* list = CollectionInfoList::Instance();
    const CollectionInfo* item = list ? list->Find(Name()) : nullptr;
    if (!place || !picker || !item || num <= 0) return;
    ChangeBtn(true);
    place->ChangeIcon(Assets::Sprite(item->Icon));
    Audio::PlaySound(place->collectionType == CollectionType::Memento ? "PutDown" : "PutDown2", 1);
    // What stood there goes back to the stock.
    const std::string old = picker->oldSelectedName;
    // Swapping A (2 in stock) for this item B (3 in stock) leaves A at 3 and B at 2, and A's row
    // offers placing again. An empty old name means there is nothing to return.
    if (!old.empty() && old != Name()) {
        CollectionStock::Add(old, 1);
        if (picker->selectedItem) picker->selectedItem->ChangeBtn(false);
    }
    CollectionStock::Set(Name(), num - 1);
    // The place's object name is the key for the item standing there; RemoveCollection deletes the
    // same key.
    SaveValues::SetString(place->GetObject()->name, Name());
    picker->HideNow();
    PuffAt(place);
}

void CollectionSelectItem::RemoveCollection() {
    Collection* place = CollectionManager::SelectedPlace();
    auto* picker = UISelectCollectionPanel::Instance();
    if (!place || !picker) return;
    ChangeBtn(false);
    // The key goes before the place is set up again, so a set-up that reads it finds no item.
    SaveValues::DeleteKey(place->GetObject()->name);
    place->CollectionInit();
    // An item whose last piece stood on the place has num 0 here and goes back to 1.
    CollectionStock::Set(Name(), num + 1);
    picker->HideNow();
    PuffAt(place);
}

}  // namespace pond
