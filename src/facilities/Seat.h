#pragma once
// One fishing seat of the pond: opens the partner picker when tapped, seats the partner
// that arrives, and takes the levels bought for it. Its object carries the tag "Seat" and a
// box for world taps; the child "Bucket" shows once the seat is built.
#include "core/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "facilities/FurnitureData.h"

namespace engine {
class SpriteRenderer;
}

namespace pond {

class FurnitureItem;

class Seat : public engine::Component {
  public:
    static constexpr char kTag[] = "Seat";

    FurnitureData seatData;  // the level in use; the placeholder (Level 0) until built
    SeatDirection seatDirection = SeatDirection::Up;
    engine::Ref<engine::Object> sitPosition;  // where the seated partner is put
    bool isUnlock = true;                     // not built yet
    bool isSelected = false;                  // a partner walks here
    bool isUsed = false;                      // a partner sits here
    bool onWater = false;                     // moored on the water: reached by boat
    engine::Ref<FurnitureItem> item;          // the seat's building entry
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // Applies a stored level at start.
    void SeatInit(const FurnitureData& data);
    // The tap on the seat.
    void Selected();
    // Nobody sits here or is on the way.
    bool IsFree() const { return !isSelected && !isUsed; }
    // Applies a level just bought or switched to.
    void UpdateData(const FurnitureData& data);

    // The partner has arrived: it takes its pose, sits down and the seat is taken. Written
    // over any partner type with the pose and sitting calls, so seats need no partner code.
    template <class Partner>
    void SitDown(Partner& partner);
    // The partner's waiting pose for this seat's direction.
    template <class Partner>
    void SeatSwitch(Partner& partner) const;

    // Position among the seats; the index into the saved seat array.
    int Index() const;
    // Where a partner sent here walks to, and where it sits.
    engine::Vec3 WalkTarget() const;
    engine::Vec3 SitPoint() const;
    bool OnWater() const;

    void Awake() override;

  private:
    void ShowLevel(const FurnitureData& data);
};

template <class Partner>
void Seat::SitDown(Partner& partner) {
    SeatSwitch(partner);
    partner.SitSeat(this);
    isSelected = false;
    isUsed = true;
}

template <class Partner>
void Seat::SeatSwitch(Partner& partner) const {
    switch (seatDirection) {
        case SeatDirection::Left:
            partner.SetLeftSideFishingIdle();
            break;
        case SeatDirection::Right:
            partner.SetRightSideFishingIdle();
            break;
        case SeatDirection::Up:
            partner.SetFrontFishingIdle();
            break;
        case SeatDirection::Down:
            partner.SetBackFishingIdle();
            break;
    }
}

}  // namespace pond
