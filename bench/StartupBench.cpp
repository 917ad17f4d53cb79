// Start-up: the services, the loading scene's first frame, then the game scene built and
// its first frame drawn, with the two-second loading bar itself left out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "BenchOptions.h"
#include "app/Host.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderTarget.h"
#include "engine/text/Text.h"

static void BM_StartupToFirstGameFrame(benchmark::State& state) {
    std::string save = "/tmp/pond-bench-startup-" + std::to_string(getpid()) + ".db";
    for (auto _ : state) {
        state.PauseTiming();
        // Caches would hide the cost of a cold start.
        engine::Assets::ClearCache();
        engine::TextRenderer::ClearCache();
        state.ResumeTiming();
        {
            pond::Host host;
            std::string err;
            if (!host.Init(HeadlessOptions(save), &err)) {
                state.SkipWithError(err.c_str());
                break;
            }
            host.Store().SetInt("Guide", 1);
            host.StartGame();
            host.Step(1 / 60.f);
            // The loading bar's two seconds, during which the game scene's big pictures
            // decode on the preloader; they are what the bar is for, so they are not timed.
            state.PauseTiming();
            engine::Assets::WaitForPreload();
            state.ResumeTiming();
            engine::SceneManager::LoadScene(1);
            host.Step(1 / 60.f);
            auto target = engine::SdlRenderTarget::Offscreen(540, 960);
            host.Render(*target);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    for (const char* s : {"", "-wal", "-shm", ".good"}) std::filesystem::remove(save + s);
}
BENCHMARK(BM_StartupToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
