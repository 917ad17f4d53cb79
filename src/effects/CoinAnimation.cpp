/*
 * Launches bursts of pooled pictures from a source point and flies them into a target. Play hands
 * a request to the live instance, which steps the new burst at once and keeps it in bursts_;
 * Update then steps each burst once per frame until its batches are all made and its last picture
 * has landed. Step makes a batch when the timer allows, then places, turns and advances the
 * pictures and gives landed ones back to the pool.
 */
#include "effects/CoinAnimation.h"

#include <algorithm>
#include <cmath>

#include "core/FishPools.h"
#include "effects/Scenery.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pond {

using namespace engine;

namespace {
float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
float Spread(float range) {
    return Scenery::Random().Range(-range, range);
}
}  // namespace

float CoinAnimation::Play(int type, Vec3 source, Vec3 target, int count) {
    return Instance ? Instance->BeginAnimation(type, source, target, count) : 0.f;
}

float CoinAnimation::BeginAnimation(int type, Vec3 source, Vec3 target, int count) {
    float f = mMoveSpeed > 0 ? Length(target - source) / mMoveSpeed : 0.f;
    Burst b;
    b.type = type;
    b.factor = f;
    b.start = source;
    b.target = target;
    b.count = std::clamp(count, 1, kMostBatches);
    // The first batch springs up at once, as the gain happens.
    if (Step(b, Time::deltaTime)) {
        // Marks the frame as done, so that an Update later in this same frame does not advance the
        // burst a second time.
        b.steppedFrame = Time::frameCount;
        bursts_.push_back(std::move(b));
    }
    return f;
}

void CoinAnimation::BtnPlay() {
    float w = (float)Camera::screenWidth, h = (float)Camera::screenHeight;
    Play(0, {w / 2, h / 2, 0}, {w - 200, h - 150, 0}, 10);
}

// For count 10, h is 5 and the sizes run 1, 2, 3, 4, 5, 6, 5, 4, 3, 2: 35 pictures in all. Count 1
// gives a single picture.
int CoinAnimation::BatchSize(int g, int count) {
    // Rising by one to the middle batch and falling again.
    int h = count / 2;
    return (g < h ? g : 2 * h - g) + 1;
}

// Finds the first key at or past progress and interpolates from the one before it, so keys must be
// in ascending x. With keys (0, 1) and (1, 3), progress 0.25 gives t = 0.25 and a speed of 1.5.
float CoinAnimation::SpeedAt(float progress) const {
    float v = 1;
    const auto& k = mMoveSpeedCurve;
    if (!k.empty()) {
        if (progress <= k.front().x)
            v = k.front().y;
        else if (progress >= k.back().x)
            v = k.back().y;
        else
            for (size_t i = 1; i < k.size(); ++i)
                if (progress <= k[i].x) {
                    float span = k[i].x - k[i - 1].x;
                    float t = span > 0 ? (progress - k[i - 1].x) / span : 1.f;
                    v = Lerp(k[i - 1].y, k[i].y, t);
                    break;
                }
    }
    // The floor keeps a curve that dips to zero from stalling a picture in mid-air.
    return std::max(v, kSlowest);
}

int CoinAnimation::Flying() const {
    int n = 0;
    for (const auto& b : bursts_) n += (int)b.coins.size();
    return n;
}

// Needs a non-empty list, which MakeBatch checks before it makes a picture. A type past the end
// takes the last path.
const std::string& CoinAnimation::Template(int type) const {
    return mCoinPrefab.at(std::clamp(type, 0, (int)mCoinPrefab.size() - 1));
}

float CoinAnimation::PixelsPerUnit() const {
    const Canvas* c = GetObject()->GetComponentInParent<Canvas>();
    float s = c ? c->ScaleFactor() : 1.f;
    return s > 0 ? s : 1.f;
}

void CoinAnimation::Place(const Coin& c, float t, float ppu) const {
    Object* o = c.mTransform.get();
    if (!o) return;
    Vec3 p = c.startIn + (c.targetIn - c.startIn) * t;
    if (auto* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition = p.xy() / ppu;
    // A flat picture turned in space: its turn about z stays a turn, those about x and y
    // narrow it as it flips.
    o->localRotation = c.angles.z;
    const float rad = 3.14159265f / 180.f;
    // A turn of 60 degrees about y halves the width, and 180 gives -1, the picture mirrored.
    o->localScale = {std::cos(c.angles.y * rad), std::cos(c.angles.x * rad), 1};
}

// Without templates or a pool this makes nothing, yet Step still counts the batch, so the burst
// runs out by itself.
void CoinAnimation::MakeBatch(Burst& b) {
    auto* pools = FishPools::Instance();
    if (mCoinPrefab.empty() || !pools) return;
    Random& r = Scenery::Random();
    for (int i = BatchSize(b.made, b.count); i > 0; --i) {
        Coin c;
        c.mRotateSpeed = Vec3{360 * r.Value(), 360 * r.Value(), 360 * r.Value()} * mRotateSpeed;
        c.angles = {r.Rotation(), r.Rotation(), r.Rotation()};
        Object* o = pools->GetObject(Template(b.type), GetObject());
        c.mTransform = Ref<Object>(o);
        c.startIn = b.start + Vec3{Spread(startRangeOffect), Spread(startRangeOffect),
                                   Spread(startRangeOffect)};
        c.targetIn = b.target;
        Place(c, 0, PixelsPerUnit());
        b.coins.push_back(c);
    }
}

bool CoinAnimation::Step(Burst& b, float dt) {
    // At most one batch per call: batchTimer starts at 0, so the first call makes batch 0, and
    // each batch resets the wait to mRate.
    if (b.made < b.count && b.batchTimer <= 0) {
        MakeBatch(b);
        b.made += 1;
        b.batchTimer = mRate;
    } else {
        b.batchTimer -= dt;
    }
    auto* pools = FishPools::Instance();
    const float ppu = PixelsPerUnit();
    // Backwards, so erasing a landed picture does not shift those still to be visited.
    for (int i = (int)b.coins.size() - 1; i >= 0; --i) {
        Coin& c = b.coins[(size_t)i];
        Place(c, Clamp01(c.mMoveProgress), ppu);
        c.angles = c.angles + c.mRotateSpeed * dt;
        c.mMoveProgress += SpeedAt(c.mMoveProgress) * b.factor * dt;
        if (c.mMoveProgress < 1) continue;
        if (b.type == 0)
            Audio::PlaySound("CollectCoin", 0.1f);
        else
            Audio::PlaySound("CollectMoney", 0.8f);
        if (Object* o = c.mTransform.get()) {
            Place(c, 1, ppu);
            if (pools)
                pools->PushObject(Template(b.type), o);
            else
                Object::Destroy(o);
        }
        b.coins.erase(b.coins.begin() + i);
    }
    return b.made < b.count || !b.coins.empty();
}

void CoinAnimation::Awake() {
    Instance = this;
    Tool::EventRegister::EventStartListening<Tool::CoinFlightEvent>(this);
}

void CoinAnimation::Update() {
    float dt = Time::deltaTime;
    for (size_t i = 0; i < bursts_.size();) {
        Burst& b = bursts_[i];
        bool stepped = b.steppedFrame == Time::frameCount;
        b.steppedFrame = Time::frameCount;
        if (stepped || Step(b, dt))
            ++i;
        else
            bursts_.erase(bursts_.begin() + (long)i);
    }
}

void CoinAnimation::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::CoinFlightEvent>(this);
    // A newer instance may have taken over in Awake, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void CoinAnimation::OnEvent(Tool::CoinFlightEvent e) {
    Play(e.type, e.source, e.target, e.count);
}

}  // namespace pond
