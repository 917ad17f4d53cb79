/*
 * Times the drawing of a crowded scene into an offscreen target, with no window involved. The
 * scene is built once, before the timed loop, from a fixed seed, so repeated runs with the same
 * argument draw the same layout. Each iteration draws one frame and reads one pixel back, so the
 * cost of that read is part of the reported time.
 */
#include <benchmark/benchmark.h>

#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderTarget.h"

using namespace engine;

namespace {

// 1,000 sprites of 64x64 px spread over a phone-sized 540x960 view, drawn by the software
// renderer; state.range(0) turns them (0: upright, 1: each at its own angle).
void BM_WorldRenderer1000Sprites(benchmark::State& state) {
    Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/tests/fixtures/render");
    TextureRef tex = Assets::Sprite("halves", 64, 64);
    auto target = SdlRenderTarget::Offscreen(540, 960);
    if (!tex || !target) {
        state.SkipWithError("no sprite or target");
        return;
    }
    Scene scene("bench");
    Camera* cam = scene.CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 4.8f;  // 100 px per unit
    uint32_t seed = 7;
    // Scales the upper 24 bits of the wrapping 32-bit state by 2^24, giving a float from 0 up to
    // but not including 1. (int)(next() * 4) below therefore yields 0 to 3.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / 16777216.f;
    };
    for (int i = 0; i < 1000; ++i) {
        Object* o = scene.CreateObject("S");
        o->localPosition = {(next() - 0.5f) * 5.4f, (next() - 0.5f) * 9.6f, 0};
        if (state.range(0)) o->localRotation = next() * 360;
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = tex;
        sr->sortingOrder = (int)(next() * 4);
    }
    WorldRenderer renderer;
    renderer.sortByY = true;
    for (auto _ : state) {
        renderer.Draw(scene, *cam, *target);
        benchmark::DoNotOptimize(target->PixelAt(270, 480));
    }
    state.counters["drawn"] = renderer.DrawnCount();
    scene.DestroyNow();
}
BENCHMARK(BM_WorldRenderer1000Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
