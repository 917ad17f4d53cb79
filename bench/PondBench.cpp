// The busiest pond: every seat built, twelve partners fishing, 200 drops lying about.
// One benchmark times the game-logic frame headless, one a frame drawn in a window at
// 540x960 with each renderer, and one the peak memory of the real program's window.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "BenchOptions.h"
#include "app/Host.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/Window.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Seat.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"

namespace {

const char* kCast[] = {"Ava",   "Ben",  "Chloe", "Diego", "Emma", "Farid",
                       "Grace", "Hiro", "Ines",  "Jamal", "Kira", "Leo"};
const char* kFish[] = {"Crucian", "Carp", "Perch", "Catfish", "Bass"};

// Every seat at its top level and the whole cast hired at level 11.
void FillBusySave(engine::SaveStore& st) {
    st.SetInt("Guide", 1);
    st.SetString("FishSeatsArray", "3|3|3|3|3|3|3|3|3|3|3|3");
    for (const char* name : kCast) st.SetInt(name, 11);
}

const char* RendererArg(int64_t i) {
    return i == 0 ? "opengl" : "software";
}

struct BusyPond {
    std::string save = "/tmp/pond-bench-busy-" + std::to_string(getpid()) + ".db";
    std::unique_ptr<pond::Host> host = std::make_unique<pond::Host>();
    bool ok = false;
    std::string error;

    BusyPond() {
        if (!host->Init(HeadlessOptions(save), &error)) return;
        FillBusySave(host->Store());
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
    engine::RendererKind kind{};
    engine::ParseRendererKind(RendererArg(state.range(0)), &kind);
    auto window = engine::Window::Open("bench", 540, 960, &err, kind);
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
BENCHMARK(BM_BusyPondRenderedFrame540x960)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The high-water mark of a process's own memory image, in kB. (A child's rusage would
// also count the pages it shared with this process before it ran the game.)
long PeakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// The real program in its window for 12 s with every seat built and the cast hired, then
// closed as a player closes it; reports its peak resident memory.
static void BM_WindowedPeakMemory(benchmark::State& state) {
    std::string dir = "/tmp/pond-bench-window-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string save = dir + "/save.db", err;
    if (auto st = engine::SaveStore::Open(save, &err)) {
        FillBusySave(*st);
    } else {
        state.SkipWithError(err.c_str());
        return;
    }
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            execl(POND_BINARY, "pond", "--save", save.c_str(), "--renderer",
                  RendererArg(state.range(0)), (char*)nullptr);
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::seconds(12));
        peakKb = PeakResidentKb(pid);
        kill(pid, SIGINT);  // SDL turns it into the window's close event
        int status = 0;
        for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peakKb == 0) {
            state.SkipWithError("the window did not run and close cleanly");
            break;
        }
    }
    state.counters["peak_MB"] = (double)peakKb / 1024.0;
    state.SetLabel(RendererArg(state.range(0)));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowedPeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
