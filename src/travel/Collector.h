#pragma once
// The collector: a visitor who walks into the pond at every start of the game, waits with
// his bubble for the player to sell him the day's wanted item, and walks off after a sale.
#include "core/Singleton.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/Object.h"

namespace pond {

class UICollectorSell;

class Collector : public Singleton<Collector> {
  public:
    static constexpr float kWalkSeconds = 10;
    static constexpr float kArriveX = 0;
    static constexpr float kLeaveX = -8;
    static constexpr char kWalkParameter[] = "Walk";

    // Scene objects, set by the scene builder: his waiting bubble and his walk.
    engine::Ref<engine::Object> canvas;
    engine::Ref<engine::SpriteAnimator> ani;
    engine::Ref<UICollectorSell> sellPanel;

    void Init();
    void Move(bool isLeave);
    void Selected();
    bool IsWalking() const { return isWalk; }
    bool HasLeft() const { return left; }

    // Whether he already bought today (trusted clock) and stays away until tomorrow.
    static bool CameToday();
    static void MarkToday();

    void Start() override { Init(); }

  private:
    void SetTappable(bool on);
    bool isWalk = false;
    bool left = false;
    float moveX = 0;
};

}  // namespace pond
