/*
 * Makes decor lines and prices findable by name; furnitureInfoList must be filled before Awake,
 * which copies it into the map, and Start then sets up the decor objects.
 */
#include "facilities/FurnitureManager.h"

namespace pond {

using namespace engine;

void FurnitureManager::Awake() {
    if (!_instance) _instance = Ref<FurnitureManager>(this);
    DictionaryInit();
}

void FurnitureManager::Start() {
    furnitureListInit();
}

void FurnitureManager::DictionaryInit() {
    furnitureDictionary.clear();
    // The map holds copies, so later changes to the list reach Line only after another
    // DictionaryInit, which invalidates pointers returned earlier.
    for (const auto& line : furnitureInfoList) furnitureDictionary.emplace(line.name, line);
}

void FurnitureManager::furnitureListInit() {
    for (auto& f : furnitureList)
        if (f) f->FurnitureInit();
}

const PriceData* FurnitureManager::GetFurniturePrice(const std::string& name) const {
    return furniturePrice.Find(name);
}

const FurnitureUpgrade* FurnitureManager::Line(const std::string& name) const {
    auto it = furnitureDictionary.find(name);
    return it == furnitureDictionary.end() ? nullptr : &it->second;
}

}  // namespace pond
