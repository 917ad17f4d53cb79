/*
 * Restores a decor line from its saved level statuses and shows the level in use. FurnitureInit
 * reads the statuses under the object's name and passes the matching record to UpdateInfo, which
 * swaps the sprite and triggers the cloud event. Renaming the object would therefore detach it
 * from both its save and its line.
 */
#include "facilities/Furniture.h"

#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/render/SpriteRenderer.h"
#include "facilities/FurnitureItem.h"
#include "facilities/FurnitureManager.h"

namespace pond {

using namespace engine;

const TapHandlers::Selects<Furniture> kFurnitureTaps{"Furniture"};

void Furniture::Awake() {
    if (!spriteRenderer)
        spriteRenderer = Ref<SpriteRenderer>(GetObject()->GetComponent<SpriteRenderer>());
}

void Furniture::FurnitureInit() {
    const std::string& key = GetObject()->name;
    if (!SaveValues::HasKey(key)) {
        // A line with no save starts with all levels locked, is stored at once and adds no income.
        upgradeArray.assign(SaveKeys::LevelsPerLine, (int)FurnitureStatus::Lock);
        SaveValues::SetIntArray(key, upgradeArray);
        return;
    }
    upgradeArray = SaveValues::GetIntArray(key);
    auto* mgr = FurnitureManager::Instance();
    const FurnitureUpgrade* line = mgr ? mgr->Line(key) : nullptr;
    for (int i = 0; i < (int)upgradeArray.size(); ++i)
        if (upgradeArray[i] == (int)FurnitureStatus::Use && line) UpdateInfo(line->At(i));
    // Income is counted once after the loop, from the record finally in use, so several levels
    // marked as in use would not add up.
    if (furnitureData.Income > 0) GameManager::IncomeCount(furnitureData.Income);
}

void Furniture::UpdateInfo(const FurnitureData* data) {
    if (!data) return;
    furnitureData = *data;
    // The record is already replaced by now, but a Level 0 placeholder leaves the object's
    // visibility and sprite as they were.
    if (data->Level <= 0) return;
    GetObject()->SetActive(true);
    if (spriteRenderer) spriteRenderer->sprite = data->Sprite;
    Tool::EventManager::TriggerEvent(Tool::PlayCloudEvent{GetObject()->Position(), true});
}

void Furniture::Selected() {
    if (item) item->PosShowDetail();
}

}  // namespace pond
