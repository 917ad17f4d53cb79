#pragma once
// The burst of little coins (or tickets) that springs up on the screen and flies, spinning,
// into a counter, each clinking as it lands. Positions are screen pixels, y up from the
// bottom; the pictures are pooled, so a long session makes no more of them than the most
// that were ever in the air at once.
#include <string>
#include <vector>

#include "core/InterfaceEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace pond {

class CoinAnimation : public engine::Component, public Tool::IEventListener<Tool::CoinFlightEvent> {
  public:
    // Pool template paths by picture type: 0 a coin, 1 a ticket.
    std::vector<std::string> mCoinPrefab;
    float mRate = 0.03f;
    float mMoveSpeed = 10;
    // (progress, multiplier) keys, straight between them and flat beyond the ends.
    std::vector<engine::Vec2> mMoveSpeedCurve;
    float mRotateSpeed = 3;
    float startRangeOffect = 1;

    struct Coin {
        float mMoveProgress = 0;
        engine::Ref<engine::Object> mTransform;
        engine::Vec3 mRotateSpeed;  // degrees per second about x, y and z
        engine::Vec3 angles;        // the turn so far
        engine::Vec3 startIn, targetIn;
    };

    static constexpr int kMostBatches = 20;
    static constexpr float kSlowest = 0.1f;

    static float Play(int type, engine::Vec3 source, engine::Vec3 target, int count);
    float BeginAnimation(int type, engine::Vec3 source, engine::Vec3 target, int count);
    // The middle of the screen to the top right corner.
    void BtnPlay();

    // Pictures in batch g of a burst of `count` batches.
    static int BatchSize(int g, int count);
    float SpeedAt(float progress) const;
    int Flying() const;
    int Bursts() const { return (int)bursts_.size(); }
    // Pictures in the air on the live instance.
    static int LiveCount() { return Instance ? Instance->Flying() : 0; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(Tool::CoinFlightEvent e) override;

  private:
    struct Burst {
        int type = 0;
        float factor = 0;
        engine::Vec3 start, target;
        int count = 1;
        int made = 0;
        float batchTimer = 0;
        long steppedFrame = -1;
        std::vector<Coin> coins;
    };
    // One frame of a burst; false once it is over.
    bool Step(Burst& b, float dt);
    void MakeBatch(Burst& b);
    void Place(const Coin& c, float t, float ppu) const;
    const std::string& Template(int type) const;
    float PixelsPerUnit() const;

    std::vector<Burst> bursts_;
    static inline CoinAnimation* Instance = nullptr;
};

}  // namespace pond
