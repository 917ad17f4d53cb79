/*
 * Loads the saved level index of each seat and hands the matching level record to the seat
 * objects, and answers price and level lookups. Awake publishes the instance and a debug report;
 * Start then restores the seats. The saved array and the seat list are matched by position, so
 * reordering the list would give seats each other's levels.
 */
#include "facilities/FishSeatsManager.h"

#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/scene/DebugState.h"

namespace pond {

using namespace engine;

void FishSeatsManager::Awake() {
    // The first manager to wake stays the instance; a later one does not replace it.
    if (!_instance) _instance = Ref<FishSeatsManager>(this);
    DebugState::Register("seats", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        // The instance is looked up at each report instead of capturing this, so the report
        // outlives the manager. It then lists every seat with level -1 and both flags false.
        auto* mgr = _instance.get();
        for (int i = 0; i < SaveKeys::SeatCount; ++i) {
            nlohmann::ordered_json s;
            Seat* seat = mgr && i < (int)mgr->seatList.size() ? mgr->seatList[i].get() : nullptr;
            s["level"] = mgr && i < (int)mgr->fishSeatsArray.size() ? mgr->fishSeatsArray[i] : -1;
            s["used"] = seat ? seat->isUsed : false;
            s["selected"] = seat ? seat->isSelected : false;
            out.push_back(s);
        }
        return out;
    });
}

void FishSeatsManager::Start() {
    FishSeatsInit();
}

void FishSeatsManager::FishSeatsInit() {
    if (!SaveValues::HasKey(SaveKeys::FishSeatsArray)) {
        // With nothing saved, every seat starts unbuilt and that state is stored at once.
        fishSeatsArray.assign(SaveKeys::SeatCount, -1);
        SaveFishSeats();
        return;
    }
    // A shorter stored array leaves the remaining seats unbuilt; it grows at the next save.
    fishSeatsArray = SaveValues::GetIntArray(SaveKeys::FishSeatsArray, SaveKeys::SeatCount, -1);
    // The loop stops at the shorter of the two lists. An unbuilt seat's -1 yields no level record,
    // so its SeatInit is not called.
    for (int i = 0; i < (int)fishSeatsArray.size() && i < (int)seatList.size(); ++i) {
        const FurnitureData* level = LevelAt(fishSeatsArray[i]);
        if (level && seatList[i]) seatList[i]->SeatInit(*level);
    }
}

void FishSeatsManager::SaveFishSeats() {
    SaveValues::SetIntArray(SaveKeys::FishSeatsArray, fishSeatsArray);
}

const PriceData* FishSeatsManager::GetFurniturePrice(const std::string& name) const {
    if (name.empty()) return nullptr;
    return furniturePrice.Find(name);
}

const FurnitureData* FishSeatsManager::LevelAt(int index) const {
    return furnitureUpgrade.At(index);
}

}  // namespace pond
