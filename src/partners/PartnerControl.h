#pragma once
// A partner in the world: walks to the seat it was sent to, fishes there on a cooldown
// that ticks once a second and shortens with taps, drops a fish (and now and then a
// ticket) at each catch, spends one point of vitality per catch and leaves when tired.
// Also carries its part of resting, and its animation and cooldown bar.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "facilities/RestGuest.h"
#include "partners/Partner.h"

namespace engine {
class SpriteRenderer;
class SpriteAnimator;
class Collider2D;
}  // namespace engine

namespace pond {

class Seat;
class Rest;
class WorldProgressBar;

class PartnerControl : public engine::Component, public RestGuest {
  public:
    // The animator's integer parameter; aniNum always holds the same number.
    static constexpr char kAnimationParameter[] = "Animation_Int";
    // Pixels of the partner's picture to world units, for the bar positions.
    static constexpr float kBarUnitsPerPixel = 0.008f;
    static constexpr float kTapSeconds = 0.8f;
    static constexpr float kTapArea = 1;      // side of the tap box, world units
    static constexpr float kRestTapArea = 2;  // while resting

    Partner* partnerData = nullptr;
    engine::Ref<engine::Object> target;
    engine::Ref<Seat> sitSeat;
    engine::Ref<Rest> sitRest;
    int aniNum = 0;
    engine::Ref<WorldProgressBar> sliderImage;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteAnimator> ani;
    engine::Ref<engine::Collider2D> boxCollider;
    float speed = 1;
    bool isWalk = false;
    engine::Ref<engine::Object> boat;
    float fishCD = 0;
    float timer = 0;
    float addTimer = 0;

    void InitPartnerData();

    void MoveToSeat(Seat* seat);
    void SitSeat(Seat* seat);
    void FishingBegin();
    void FishingCompleted();
    void ClickAddTimer();
    void Selected() override;
    void LeaveSeat();
    // The rest place has taken the partner in (called by the rest place).
    void SitRest(Rest& rest) override;
    void LeaveRest();
    void CompletedRest() override;
    void ActionChange();
    static std::string FishSound();

    void SetWalk();
    void SetLeftSideFishingIdle();
    void SetLeftSideFishing();
    void SetFrontFishingIdle();
    void SetFrontFishing();
    void SetBackFishingIdle();
    void SetBackFishing();
    void SetRightSideFishingIdle();
    void SetRest() override;

    engine::Object* GetObject() const override { return Component::GetObject(); }
    std::string GuestName() const override;
    void MarkResting(Rest& place) override;

    void Awake() override;
    void Update() override;

  private:
    void SetAnimation(int number);
    void SetTapArea(float side);
    void PlaceBar(float xPixels, float yPixels);
    void SetBarFill(float f);
    void AddBarFill(float f);
    void ShakeBar();
    // The seat's cooldown cut at its level in use.
    float SeatCooldown() const;
};

}  // namespace pond
