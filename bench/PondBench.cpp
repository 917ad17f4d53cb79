// The busiest pond: every seat built, twelve partners fishing, 200 drops lying about.
// One benchmark times the game-logic frame headless, one a frame drawn in a window with
// SDL's accelerated (OpenGL) renderer at 540x960.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Host.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "engine/Window.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Seat.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"

namespace {

const char* kCast[] = {"Ava",   "Ben",  "Chloe", "Diego", "Emma", "Farid",
                       "Grace", "Hiro", "Ines",  "Jamal", "Kira", "Leo"};
const char* kFish[] = {"Crucian", "Carp", "Perch", "Catfish", "Bass"};

struct BusyPond {
    std::string save = "/tmp/pond-bench-busy-" + std::to_string(getpid()) + ".db";
    std::unique_ptr<pond::Host> host = std::make_unique<pond::Host>();
    bool ok = false;
    std::string error;

    BusyPond() {
        pond::Options o;
        o.headless = true;
        o.savePath = save;
        o.dataDir = std::string(POND_SOURCE_DIR) + "/data";
        o.assetDir = std::string(POND_SOURCE_DIR) + "/assets";
        o.screenW = 540;
        o.screenH = 960;
        if (!host->Init(o, &error)) return;
        auto& st = host->Store();
        st.SetInt("Guide", 1);
        st.SetString("FishSeatsArray", "3|3|3|3|3|3|3|3|3|3|3|3");
        for (const char* name : kCast) st.SetInt(name, 11);
        host->StartGame();
        while (engine::SceneManager::CurrentIndex() != 1) host->Step(1 / 60.f);
        host->Step(1 / 60.f);
        auto* seats = pond::FishSeatsManager::Instance();
        auto* roster = pond::FishPartnersMrg::Instance();
        for (int i = 0; i < 12; ++i) {
            // What the partner picker does for a pressed row.
            pond::Seat* seat = seats->seatList[i].get();
            seat->isSelected = true;
            engine::Object* p = pond::GameManager::Instance()->FindPartner(kCast[i]);
            p->localPosition = {0, 0, 0};
            p->SetActive(true);
            auto* c = p->GetComponent<pond::PartnerControl>();
            c->partnerData = roster->Find(kCast[i])->partnerData;
            c->MoveToSeat(seat);
        }
        for (int f = 0; f < 60 * 20; ++f) host->Step(1 / 60.f);  // they reach their seats
        for (int i = 0; i < 200; ++i)
            pond::FishPools::Instance()->GetObject(kFish[i % 5],
                                                   seats->seatList[i % 12]->GetObject());
        for (int f = 0; f < 60 * 3; ++f) host->Step(1 / 60.f);  // the drops land
        ok = true;
    }
    ~BusyPond() {
        host.reset();
        for (const char* s : {"", "-wal", "-shm", ".good"}) std::filesystem::remove(save + s);
    }
};

}  // namespace

static void BM_BusyPondLogicFrame(benchmark::State& state) {
    BusyPond pond;
    if (!pond.ok) {
        state.SkipWithError(pond.error.c_str());
        return;
    }
    for (auto _ : state) pond.host->Step(1 / 60.f);
}
BENCHMARK(BM_BusyPondLogicFrame)->Unit(benchmark::kMicrosecond);

static void BM_BusyPondRenderedFrame540x960(benchmark::State& state) {
    BusyPond pond;
    if (!pond.ok) {
        state.SkipWithError(pond.error.c_str());
        return;
    }
    std::string err;
    auto window = engine::Window::Open("bench", 540, 960, &err);
    if (!window) {
        state.SkipWithError(err.c_str());
        return;
    }
    state.SetLabel(window->RendererName());
    for (auto _ : state) {
        pond.host->Step(1 / 60.f);
        pond.host->Render(window->Target());
        window->Present();
    }
}
BENCHMARK(BM_BusyPondRenderedFrame540x960)->Unit(benchmark::kMillisecond);
