#pragma once
// The facilities' designer data of data/furniture.json: the seat line, the rest line and the
// decor lines with their placeholders, the three price lists, and where the seats and the
// decor stand in the world. Read and checked once at start.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/scene/Math.h"
#include "facilities/FurnitureData.h"

namespace pond {

// One of the 12 seats of the pond.
struct SeatPlace {
    std::string name;       // the seat's object name
    engine::Vec2 position;  // world
    SeatDirection direction = SeatDirection::Up;
    engine::Vec2 sitOffset;     // the seated partner, from the seat
    engine::Vec2 bucketOffset;  // the bucket beside a built seat, from the seat
    bool onWater = false;       // moored on a boat, reached by boat
};

// A decor line with its world object.
struct DecorLine {
    FurnitureUpgrade line;      // name = the decor object's name and its saved key
    FurnitureData placeholder;  // Level 0: the locked look
    RoomType room = RoomType::Pond;
    engine::Vec2 position;  // world
};

class FurnitureCatalogue {
  public:
    static constexpr char kFile[] = "furniture.json";

    // Reads <dataDir>/furniture.json. On failure `error` names the file and the field.
    static bool Load(const std::string& dataDir, std::string* error);
    // Checks and keeps an already parsed document; `file` only names it in errors.
    static bool LoadDocument(const nlohmann::json& doc, const std::string& file,
                             std::string* error);
    static const FurnitureCatalogue& Get();

    FurnitureUpgrade seatLine, restLine;
    FurnitureData seatPlaceholder, restPlaceholder;
    FurniturePrice seatPrices, restPrices, furniturePrices;
    std::vector<DecorLine> decor;
    std::vector<SeatPlace> seats;
    std::string bucketSprite, boatSprite;

    // Every name the facilities put into the saved state's shared key space: decor line
    // names and the seat and rest entry names.
    std::vector<std::string> KeyNames() const;
};

}  // namespace pond
