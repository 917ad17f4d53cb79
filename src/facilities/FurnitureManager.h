#pragma once
// The decor: every furniture line by name, every decor object of the world and the decor
// price list. Builds its map on creation and restores the decor before the first frame.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "facilities/Furniture.h"
#include "facilities/FurnitureData.h"

namespace pond {

class FurnitureManager : public Singleton<FurnitureManager> {
  public:
    std::vector<FurnitureUpgrade> furnitureInfoList;
    std::map<std::string, FurnitureUpgrade> furnitureDictionary;
    std::vector<engine::Ref<Furniture>> furnitureList;
    FurniturePrice furniturePrice;

    // Fills the map from the list; a name that repeats keeps its first line.
    void DictionaryInit();
    // Sets up every decor object, in list order.
    void furnitureListInit();
    // The price list of that exact name, or none.
    const PriceData* GetFurniturePrice(const std::string& name) const;
    // The line of that name, or none.
    const FurnitureUpgrade* Line(const std::string& name) const;

    void Awake() override;
    void Start() override;
};

}  // namespace pond
