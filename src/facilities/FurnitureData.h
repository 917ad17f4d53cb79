#pragma once
// The designers' records of everything that can be built: one level of a line
// (FurnitureData), a line of four levels (FurnitureUpgrade), the coin prices of one
// building entry (PriceData) and a list of those (FurniturePrice).
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/render/Texture.h"

namespace pond {

// One level of a seat, rest or decor line. Level 0 or less marks the placeholder of a place
// where nothing is built yet.
struct FurnitureData {
    std::string Name_en, Name_cn, Name_cntr, Name_ar, Name_pt, Name_id;
    int Level = 0;
    engine::TextureRef Icon;
    engine::TextureRef Sprite;
    std::string Des_en, Des_cn, Des_cntr, Des_ar, Des_pt, Des_id;
    float ReduceCD = 0;  // seconds off a seated partner's fishing cooldown
    int Income = 0;      // coins per minute while in use
    float ReduceRestTime = 0;
    FurnitureType type = FurnitureType::Furniture;
    float RestTime = 0;  // minutes of a rest
    FurnitureStatus status = FurnitureStatus::Lock;

    // Asset names of the two pictures, kept for checks and read-outs.
    std::string iconName, spriteName;
};

// A line of four levels; its name is the line's name.
struct FurnitureUpgrade {
    std::string name;
    std::vector<FurnitureData> List;
    // Level `index`, or nullptr outside the line.
    const FurnitureData* At(int index) const {
        return index >= 0 && index < (int)List.size() ? &List[index] : nullptr;
    }
};

// The prices of one building entry, one per level.
struct PriceData {
    std::string Name;
    std::vector<int> PriceList;
};

struct FurniturePrice {
    std::vector<PriceData> List;

    // The first entry whose Name equals `name` exactly.
    const PriceData* Find(const std::string& name) const {
        for (const auto& p : List)
            if (p.Name == name) return &p;
        return nullptr;
    }
};

}  // namespace pond
