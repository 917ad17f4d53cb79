// A long session of coin and ticket flights: a frame with bursts in the air should cost the
// same after an hour of them as at the start, and the scene should hold as many
// objects, since landed pictures go back to the pool.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "BenchOptions.h"
#include "app/Host.h"
#include "core/GameManager.h"
#include "effects/CoinAnimation.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"

namespace {

int CountObjects(const engine::Scene& s) {
    int n = 0;
    std::function<void(const engine::Object*)> walk = [&](const engine::Object* o) {
        ++n;
        for (const engine::Object* c : o->Children()) walk(c);
    };
    for (const engine::Object* r : s.Roots()) walk(r);
    return n;
}

// One second of play with a coin gain and a ticket gain at its start: two bursts of 35.
void PaidSecond(pond::Host& host) {
    pond::GameManager::CoinCount(10);
    pond::GameManager::TicketCount(6);
    for (int f = 0; f < 60; ++f) host.Step(1 / 60.f);
}

}  // namespace

static void BM_CoinBurstsAfterMinutes(benchmark::State& state) {
    std::string save = "/tmp/pond-bench-coins-" + std::to_string(getpid()) + ".db";
    {
        pond::Host host;
        std::string error;
        if (!host.Init(HeadlessOptions(save), &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        host.Store().SetInt("Guide", 1);
        host.StartGame();
        while (engine::SceneManager::CurrentIndex() != 1) host.Step(1 / 60.f);
        for (int f = 0; f < 60 * 3; ++f) host.Step(1 / 60.f);
        engine::Assets::WaitForPreload();
        for (int s = 0; s < 10; ++s) PaidSecond(host);  // the pool fills to the most in the air
        const int objectsAtStart = CountObjects(*engine::SceneManager::Current());
        const bool paid = state.range(0) >= 0;  // -1: the same pond without a single gain
        for (int s = 0; s < 60 * state.range(0); ++s) PaidSecond(host);
        for (int f = 0; !paid && f < 60 * 3; ++f) host.Step(1 / 60.f);

        int frame = 0;
        int most = 0;
        for (auto _ : state) {
            if (paid && frame++ % 60 == 0) {
                pond::GameManager::CoinCount(10);
                pond::GameManager::TicketCount(6);
            }
            host.Step(1 / 60.f);
            most = std::max(most, pond::CoinAnimation::LiveCount());
        }
        state.counters["objects_start"] = objectsAtStart;
        state.counters["objects_now"] = CountObjects(*engine::SceneManager::Current());
        state.counters["most_in_air"] = most;
    }
    for (const char* s : {"", "-wal", "-shm", ".good"}) std::filesystem::remove(save + s);
}
// A minute of frames timed, after 0 and after 60 minutes of a burst pair every second; -1
// times a minute with no gains.
BENCHMARK(BM_CoinBurstsAfterMinutes)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(60)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);
