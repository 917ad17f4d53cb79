#pragma once
// The designer records of the fish table: one kind of fish, and where the table's objects
// and drops sit in the pond.
#include <string>

#include "engine/scene/Math.h"

namespace pond {

// One kind of fish. Its name is also the drop template's name ("Fish/" + name), the name
// of every drop of that kind, the key of its bag count and the name of its bag row.
struct FishData {
    std::string fishName;
    int price = 0;        // base sale price in coins; the day's price is drawn near it
    int probability = 0;  // weight in the catch draw
    std::string sprite;   // picture of the drop and of the bag row
};

// The look and place of the drops and of the fish table's own objects.
struct FishLayout {
    std::string ticketSprite;
    float dropWidth = 1;              // world units; the height follows the picture
    int dropOrder = 0;                // drawn above seats and partners
    engine::Vec2 fishInfoPosition{};  // where mini-game payouts appear
    engine::Vec2 gameFishPosition{};
    std::string gameFishSprite;
};

}  // namespace pond
