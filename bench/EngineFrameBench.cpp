// A headless engine frame with 1,000 objects, each with a sprite, a running tween and a
// repeating timed call: what the game's busiest pond asks of the engine.
#include <benchmark/benchmark.h>

#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
struct Ticker : Component {
    int calls = 0;
    void Start() override {
        InvokeRepeating(
            "Tick", [this] { ++calls; }, 0.5f, 1.0f);
    }
    void Update() override { GetObject()->localRotation += 0.1f; }
};
}  // namespace

static void BM_EngineFrame1000(benchmark::State& state) {
    Scene scene("bench");
    for (int i = 0; i < 1000; ++i) {
        std::string name = std::to_string(i);
        Object* o = scene.CreateObject(name);
        o->localPosition = {(float)(i % 40) * 0.3f, (float)(i / 40) * 0.3f, 0};
        o->AddComponent<SpriteRenderer>()->size = {0.5f, 0.5f};
        o->AddComponent<Ticker>();
    }
    scene.Activate();
    for (auto* o : scene.Roots())
        Tweens::LocalMoveY(o, o->localPosition.y + 1, 2.0f).SetLoops(-1, LoopType::Yoyo);
    Scene::afterUpdate = [](float dt) { Tweens::Tick(dt); };
    Scene::beforeUpdate = [](Scene& s) { Physics2D::Step(s); };
    for (auto _ : state) scene.Frame(1 / 60.f);
    Scene::afterUpdate = nullptr;
    Scene::beforeUpdate = nullptr;
    Tweens::Clear();
}
BENCHMARK(BM_EngineFrame1000)->Unit(benchmark::kMicrosecond);
