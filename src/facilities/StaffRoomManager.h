#pragma once
// The staff room's 4 rest places with the rest line and its prices, and the saved level in
// use of each place ("RestsArray": a line index, or -1 while the place is not built).
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "facilities/FurnitureData.h"
#include "facilities/Rest.h"

namespace pond {

class StaffRoomManager : public Singleton<StaffRoomManager> {
  public:
    FurnitureUpgrade furnitureUpgrade;  // the rest line
    FurniturePrice furniturePrice;      // one entry per place, named like its building entry
    // Place i is entry i of the saved array, the i-th rest entry of the building panel and
    // the i-th among its siblings.
    std::vector<engine::Ref<Rest>> reatList;
    std::vector<int> restsArray;
    engine::Ref<Rest> selectedRest;  // the place last tapped to pick a partner for

    // Restores every place and its resting partner; once, before the first frame.
    void RestInit();
    void SaveRests();
    // The price list of the building entry of that name, or none.
    const PriceData* GetFurniturePrice(const std::string& name) const;
    // The level record at an index of the rest line, or none outside it.
    const FurnitureData* LevelAt(int index) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace pond
