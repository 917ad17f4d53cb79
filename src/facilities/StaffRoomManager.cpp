/*
 * Loads the saved line indexes at start, turns each into a level record through LevelAt and hands
 * it to the place at the same position in reatList. Later changes to restsArray reach the save
 * only through SaveRests, which writes the whole array.
 */
#include "facilities/StaffRoomManager.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/scene/DebugState.h"

namespace pond {

using namespace engine;

namespace {
constexpr char kDumpField[] = "rests";
}

void StaffRoomManager::Awake() {
    if (!_instance) _instance = Ref<StaffRoomManager>(this);
    // The callback captures nothing and reads _instance at each dump, so without a manager it
    // still yields RestCount entries, with level -1 and nobody resting.
    DebugState::Register(kDumpField, [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        auto* mgr = _instance.get();
        for (int i = 0; i < SaveKeys::RestCount; ++i) {
            Rest* rest = mgr && i < (int)mgr->reatList.size() ? mgr->reatList[i].get() : nullptr;
            nlohmann::ordered_json r;
            r["level"] = mgr && i < (int)mgr->restsArray.size() ? mgr->restsArray[i] : -1;
            r["used"] = rest ? rest->isUsed : false;
            r["holder"] = rest ? rest->Holder() : std::string(SaveKeys::NobodyResting);
            r["left"] = rest ? rest->SecondsLeft() : 0;
            out.push_back(r);
        }
        return out;
    });
}

void StaffRoomManager::OnDestroy() {
    // Destroying an instance that is not the registered one leaves the dump in place.
    if (_instance.get() == this) DebugState::Unregister(kDumpField);
}

void StaffRoomManager::Start() {
    RestInit();
}

void StaffRoomManager::RestInit() {
    if (!SaveValues::HasKey(SaveKeys::RestsArray)) {
        // On a first start every place is stored as -1, so there is no level to apply.
        restsArray.assign(SaveKeys::RestCount, -1);
        SaveRests();
        return;
    }
    // A shorter stored array leaves the remaining places unbuilt in memory, so that building
    // one of them later is kept too; the full array is stored at the next save.
    restsArray = SaveValues::GetIntArray(SaveKeys::RestsArray, SaveKeys::RestCount, -1);
    for (int i = 0; i < (int)restsArray.size() && i < (int)reatList.size(); ++i) {
        // An index of -1 gives no record, so RestInit is not called for that place.
        const FurnitureData* level = LevelAt(restsArray[i]);
        if (level && reatList[i]) reatList[i]->RestInit(*level);
    }
}

void StaffRoomManager::SaveRests() {
    SaveValues::SetIntArray(SaveKeys::RestsArray, restsArray);
}

const PriceData* StaffRoomManager::GetFurniturePrice(const std::string& name) const {
    if (name.empty()) return nullptr;
    return furniturePrice.Find(name);
}

const FurnitureData* StaffRoomManager::LevelAt(int index) const {
    return furnitureUpgrade.At(index);
}

}  // namespace pond
