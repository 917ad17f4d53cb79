/*
 * Draws a display place with two renderers, one for the badge and one for the item, and keeps its
 * item in the saved values under the object's name. CollectionInit picks the look from that stored
 * name, and Unlock runs it before the manager records the purchase. A tap leaves the place in the
 * manager's selectedCollection, then raises the event that opens the window.
 */
#include "travel/Collection.h"

#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/render/Assets.h"
#include "engine/render/WorldText.h"
#include "travel/CollectionInfoList.h"
#include "travel/CollectionManager.h"

namespace pond {

using namespace engine;

namespace {
const TapHandlers::Selects<Collection> kCollectionTaps{Collection::kTag};
}  // namespace

std::string Collection::ItemName() const {
    // A damaged name the catalogue lacks reads as none, so it is never counted as stock.
    std::string name = SaveValues::GetString(GetObject()->name, "");
    const CollectionInfoList* list = CollectionInfoList::Instance();
    return list && list->Find(name) ? name : std::string();
}

int Collection::Index() const {
    return GetObject()->SiblingIndex();
}

// Hides the badge, so a caller that wants both must show it again afterwards. With itemWidth 1, a
// picture of 200 by 100 gets the size 1 by 0.5; one without width keeps size zero, which avoids
// dividing by it.
void Collection::ShowItem(const TextureRef& picture, float scale) {
    if (spriteRenderer) spriteRenderer->visible = false;
    if (collectionItemImg) {
        collectionItemImg->sprite = picture;
        collectionItemImg->size = {};
        // Every item stands as wide as the place allows; its height follows the picture.
        if (picture && picture->Width() > 0)
            collectionItemImg->size = {itemWidth, itemWidth * picture->Height() / picture->Width()};
        collectionItemImg->GetObject()->localScale = {scale, scale, 1};
        collectionItemImg->visible = true;
    }
}

void Collection::ShowEmpty() {
    CollectionManager* m = CollectionManager::Instance();
    if (spriteRenderer && m) {
        spriteRenderer->sprite = m->addSprite;
        spriteRenderer->visible = true;
    }
    if (m) ShowItem(collectionType == CollectionType::Food ? m->nullFood : m->nullMemento, 1.0f);
    if (spriteRenderer) spriteRenderer->visible = true;  // the badge over the empty picture
}

void Collection::CollectionInit() {
    isUnlock = true;
    const CollectionInfoList* list = CollectionInfoList::Instance();
    const CollectionInfo* item = list ? list->Find(ItemName()) : nullptr;
    if (item)
        ShowItem(Assets::Sprite(item->Icon), kItemScale);
    else
        ShowEmpty();
    if (priceText) priceText->GetObject()->SetActive(false);
    if (frame) frame->SetActive(true);
    GetObject()->SetActive(true);
}

// The sibling index picks the flag to set, so the object's order under its parent must match its
// kind's list.
void Collection::Unlock() {
    // Bought again after its mark was lost, a place shows the item still stored for it.
    CollectionInit();
    if (CollectionManager* m = CollectionManager::Instance())
        m->MarkUnlocked(collectionType, Index());
    Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
}

// A locked room only gives a tip. In an open room a place not yet bought is selected too, and the
// event tells which case it is.
void Collection::Selected() {
    CollectionManager* m = CollectionManager::Instance();
    if (!m || !m->isUnlock) {
        Tool::EventManager::TriggerEvent(Tool::ShowTipsEvent{"LockCollection"});
        return;
    }
    m->selectedCollection = Ref<Collection>(this);
    Tool::EventManager::TriggerEvent(Tool::OpenCollectionEvent{isUnlock});
}

void Collection::ChangeItem(const std::string& name) {
    const CollectionInfoList* list = CollectionInfoList::Instance();
    const CollectionInfo* item = list ? list->Find(name) : nullptr;
    if (!item) return;
    ShowItem(Assets::Sprite(item->Icon), 1.0f);
    SaveValues::SetString(GetObject()->name, name);
}

// Changes the picture only: nothing is stored, so the next CollectionInit goes back to the saved
// item.
void Collection::ChangeIcon(const TextureRef& icon) {
    ShowItem(icon, kItemScale);
}

}  // namespace pond
