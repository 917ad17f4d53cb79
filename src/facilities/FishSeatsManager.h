#pragma once
// The pond's 12 seats with the seat line and its prices, and the saved level in use of
// each seat ("FishSeatsArray": a line index, or -1 while the seat is not built).
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "facilities/FurnitureData.h"
#include "facilities/Seat.h"

namespace pond {

class FishSeatsManager : public Singleton<FishSeatsManager> {
  public:
    FurnitureUpgrade furnitureUpgrade;  // the seat line
    FurniturePrice furniturePrice;      // one entry per seat, named like its building entry
    std::vector<engine::Ref<Seat>> seatList;
    std::vector<int> fishSeatsArray;
    engine::Ref<Seat> selectedSeat;

    // Restores every seat from the saved array; once, before the first frame.
    void FishSeatsInit();
    void SaveFishSeats();
    // The price list of the building entry of that name, or none.
    const PriceData* GetFurniturePrice(const std::string& name) const;
    // The level record at an index of the seat line, or none outside it.
    const FurnitureData* LevelAt(int index) const;

    void Awake() override;
    void Start() override;
};

}  // namespace pond
