/*
 * Keeps the room's unlocked state and one bought flag per place, each kind's flags saved as a
 * whole array. Awake reads the room's state, then Start shows the board or the display and, in an
 * unlocked room only, restores the places. A purchase comes back through MarkUnlocked, which
 * updates the flag and saves its array.
 */
#include "travel/CollectionManager.h"

#include <nlohmann/json.hpp>

#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/scene/DebugState.h"

namespace pond {

using namespace engine;

namespace {
constexpr char kDumpField[] = "collection";
}  // namespace

void CollectionManager::Awake() {
    if (!_instance) _instance = Ref<CollectionManager>(this);
    isUnlock = SaveValues::HasKey(SaveKeys::CollectionRoom);
    // Looks the instance up on each call; without one it reports a locked room and no places.
    DebugState::Register(kDumpField, [] {
        nlohmann::ordered_json out;
        CollectionManager* m = _instance.get();
        out["unlocked"] = m && m->isUnlock;
        nlohmann::ordered_json places = nlohmann::ordered_json::array();
        if (m)
            for (const auto* list : {&m->foodList, &m->mementoList})
                for (const auto& p : *list) {
                    if (!p) continue;
                    nlohmann::ordered_json e;
                    e["name"] = p->GetObject()->name;
                    e["unlocked"] = p->IsUnlock();
                    e["item"] = p->ItemName();
                    places.push_back(e);
                }
        out["places"] = places;
        return out;
    });
}

void CollectionManager::OnDestroy() {
    // Only the instance in use removes the entry, so destroying a duplicate leaves the dump
    // working.
    if (_instance.get() == this) DebugState::Unregister(kDumpField);
}

void CollectionManager::Start() {
    RoomDisplay();
    CollectionInit();
}

void CollectionManager::RoomDisplay() {
    if (display) display->SetActive(isUnlock);
    if (board) board->SetActive(!isUnlock);
}

void CollectionManager::CollectionInit() {
    if (!isUnlock) return;
    FoodInit();
    MementoInit();
}

// Without a saved array, all places start locked and that state is saved. A shorter saved array
// leaves the remaining flags false, and extra entries are ignored: with count 6 and 4 stored,
// places 4 and 5 stay locked. Places whose flag is false are not touched.
void CollectionManager::PlacesInit(const char* key, std::vector<bool>& flags,
                                   const std::vector<Ref<Collection>>& places, size_t count) {
    flags.assign(count, false);
    if (!SaveValues::HasKey(key)) {
        SaveValues::SetBoolArray(key, flags);
        return;
    }
    std::vector<bool> stored = SaveValues::GetBoolArray(key);
    for (size_t i = 0; i < count && i < stored.size(); ++i) flags[i] = stored[i];
    for (size_t i = 0; i < count && i < places.size(); ++i)
        if (flags[i] && places[i]) places[i]->CollectionInit();
}

void CollectionManager::FoodInit() {
    PlacesInit(SaveKeys::FoodsArray, foodsArray, foodList, SaveKeys::FoodPlaceCount);
}

void CollectionManager::MementoInit() {
    PlacesInit(SaveKeys::MementosArray, mementosArray, mementoList, SaveKeys::MementoPlaceCount);
}

void CollectionManager::SaveFoods() {
    SaveValues::SetBoolArray(SaveKeys::FoodsArray, foodsArray);
}

void CollectionManager::SaveMementos() {
    SaveValues::SetBoolArray(SaveKeys::MementosArray, mementosArray);
}

void CollectionManager::MarkUnlocked(CollectionType type, int index) {
    bool food = type == CollectionType::Food;
    std::vector<bool>& flags = food ? foodsArray : mementosArray;
    // The flags are empty until PlacesInit has run, and the range check below needs their full
    // size.
    if (flags.empty())
        flags.assign(food ? SaveKeys::FoodPlaceCount : SaveKeys::MementoPlaceCount, false);
    // An index outside the list changes nothing and saves nothing.
    if (index < 0 || index >= (int)flags.size()) return;
    flags[index] = true;
    food ? SaveFoods() : SaveMementos();
}

void CollectionManager::UnlockCollection() {
    // Set first, because RoomDisplay and CollectionInit both read it. Awake tests only that the
    // saved key exists, not its value.
    isUnlock = true;
    SaveValues::SetInt(SaveKeys::CollectionRoom, 1);
    RoomDisplay();
    CollectionInit();
}

}  // namespace pond
