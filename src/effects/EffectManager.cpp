/*
 * Moves one of two particle effects to a requested point and plays it, by direct call or through a
 * PlayCloudEvent, and reports their state to the debug dump. Awake starts the listening and
 * registers the dump; OnDestroy undoes both.
 */
#include "effects/EffectManager.h"

#include "effects/CoinAnimation.h"
#include "engine/scene/DebugState.h"

namespace pond {

using namespace engine;

namespace {
constexpr char kDumpField[] = "effects";

// A null entry in the dump means the cloud is unset or idle.
nlohmann::ordered_json CloudState(const ParticlePuff* cloud) {
    if (!cloud || !cloud->IsPlaying()) return nullptr;
    return DebugState::Pair(cloud->GetObject()->Position().xy());
}
}  // namespace

// An unset cloud is skipped, and the point's z is replaced by 0.
void EffectManager::PlayAt(ParticlePuff* cloud, Vec3 point) {
    if (!cloud) return;
    cloud->GetObject()->SetPosition({point.x, point.y, 0});
    cloud->Play();
}

void EffectManager::PlaySmallCloud(Vec3 point) {
    PlayAt(smallCloud.get(), point);
}

void EffectManager::PlayBigCloud(Vec3 point) {
    PlayAt(bigCloud.get(), point);
}

void EffectManager::Awake() {
    if (!_instance) _instance = Ref<EffectManager>(this);
    Tool::EventRegister::EventStartListening<Tool::PlayCloudEvent>(this);
    // Captures nothing and looks up _instance on each dump, so it copes with there being none.
    DebugState::Register(kDumpField, [] {
        nlohmann::ordered_json out;
        EffectManager* m = _instance.get();
        out["coins"] = CoinAnimation::LiveCount();
        out["smallCloud"] = CloudState(m ? m->smallCloud.get() : nullptr);
        out["bigCloud"] = CloudState(m ? m->bigCloud.get() : nullptr);
        return out;
    });
}

void EffectManager::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::PlayCloudEvent>(this);
    DebugState::Unregister(kDumpField);
}

void EffectManager::OnEvent(Tool::PlayCloudEvent e) {
    if (e.small)
        PlaySmallCloud(e.position);
    else
        PlayBigCloud(e.position);
}

}  // namespace pond
