#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// One frame of the tween service with 1,000 endless tweens, one per object; the time
// reported per iteration is the cost of one Tick.
static void BM_TweenTick1000(benchmark::State& state) {
    Tweens::Clear();
    Scene scene("bench");
    for (int i = 0; i < 1000; ++i) {
        Object* o = scene.CreateObject("Mover");
        switch (i % 4) {
            case 0:
                Tweens::LocalMove(o, {5, 3, 0}, 0.5f + i * 0.001f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(o, 2, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::LocalJump(o, {1, 0, 0}, 1, 2, 0.9f).SetLoops(-1);
                break;
            default:
                Tweens::PunchScale(o, {0.2f, 0.2f, 0}, 0.6f, 4, 1).SetLoops(-1);
                break;
        }
    }
    Tweens::Tick(1 / 60.f);
    for (auto _ : state) Tweens::Tick(1 / 60.f);
    state.counters["tweens"] = Tweens::ActiveCount();
    Tweens::Clear();
}
BENCHMARK(BM_TweenTick1000)->Unit(benchmark::kNanosecond);

// Making and finishing short tweens every frame, as a camera glide does.
static void BM_TweenShortLived(benchmark::State& state) {
    Tweens::Clear();
    Scene scene("bench");
    Object* cam = scene.CreateObject("Camera");
    for (auto _ : state) {
        Tweens::Move(cam, {1, 2, 0}, 0.01f).SetEase(Ease::Linear);
        Tweens::Tick(1 / 60.f);
    }
    Tweens::Clear();
}
BENCHMARK(BM_TweenShortLived)->Unit(benchmark::kNanosecond);
