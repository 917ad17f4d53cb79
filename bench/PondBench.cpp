// The busiest pond: every seat built, twelve partners fishing, drops lying about.
// Benchmarks time the game-logic frame headless (200 and 1,000 drops), a frame drawn in a
// window at 540x960 with each renderer, an hour of that pond left alone against an idle
// hour, and the peak memory of the real program's window.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "BenchOptions.h"
#include "app/Driver.h"
#include "app/Host.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/Window.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Seat.h"
#include "fish/Drop.h"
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

    explicit BusyPond(int drops = 200) {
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
        for (int i = 0; i < drops; ++i)
            pond::FishPools::Instance()->GetObject(kFish[i % 5],
                                                   seats->seatList[i % 12]->GetObject());
        for (int f = 0; f < 60 * 3; ++f) host->Step(1 / 60.f);  // the drops land
        engine::Assets::WaitForPreload();  // no picture decodes beside the timed frames
        ok = true;
    }
    ~BusyPond() {
        host.reset();
        for (const char* s : {"", "-wal", "-shm", ".good"}) std::filesystem::remove(save + s);
    }
};

}  // namespace

static void BM_BusyPondLogicFrame(benchmark::State& state) {
    BusyPond pond((int)state.range(0));
    if (!pond.ok) {
        state.SkipWithError(pond.error.c_str());
        return;
    }
    for (auto _ : state) pond.host->Step(1 / 60.f);
    state.counters["drops"] = pond::Drop::LyingCount(*engine::SceneManager::Current());
}
// The partners go on fishing while timed: a fixed 50 s of play keeps the pile near its size.
BENCHMARK(BM_BusyPondLogicFrame)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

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

// A headless hour run by the driver after `setup`; returns its seconds and the drops left.
double TimedHour(const std::string& setup, int* drops, std::string* error) {
    std::string save = "/tmp/pond-bench-hour-" + std::to_string(getpid()) + ".db";
    double seconds = -1;
    {
        pond::Host host;
        std::ostringstream out;
        pond::Driver driver(host, out);
        std::istringstream script(setup);
        if (host.Init(HeadlessOptions(save), error) && driver.Run(script, error)) {
            auto t0 = std::chrono::steady_clock::now();
            if (driver.Execute("wait 1h", error)) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                *drops = pond::Drop::LyingCount(*engine::SceneManager::Current());
            }
        }
    }
    for (const char* s : {"", "-wal", "-shm", ".good"}) std::filesystem::remove(save + s);
    return seconds;
}

// Every seat built and the cast hired; each partner sent to a seat through taps and
// clicks, as a player would.
std::string BusySetup() {
    // Tutorial done and signed in today (headless runs start on 2026-01-01), so no window
    // stands between the taps and the seats.
    std::string s =
        "set Guide int 1\nset LastTime str 01/01/2026\n"
        "set FishSeatsArray str 3|3|3|3|3|3|3|3|3|3|3|3\n";
    for (const char* name : kCast) s += std::string("set ") + name + " int 11\n";
    s += "wait 3s\n";
    for (int i = 0; i < 12; ++i) {
        std::string seat = "Seat" + std::to_string(i);
        s += "view " + seat + "\ntap " + seat + "\nwait 1s\nclick " + kCast[i] + "/Move\nwait 1s\n";
    }
    return s;
}

// The busiest pond left alone for an hour piles up drops; its hour should cost about what
// an idle pond's hour costs. Both run here, one after the other.
static void BM_BusyHourVsIdleHour(benchmark::State& state) {
    double idle = 0, busy = 0;
    int idleDrops = 0, busyDrops = 0;
    std::string err;
    for (auto _ : state) {
        idle =
            TimedHour("set Guide int 1\nset LastTime str 01/01/2026\nwait 3s\n", &idleDrops, &err);
        if (idle >= 0) busy = TimedHour(BusySetup(), &busyDrops, &err);
        if (idle < 0 || busy < 0) {
            state.SkipWithError(err.c_str());
            return;
        }
    }
    state.counters["idle_s"] = idle;
    state.counters["busy_s"] = busy;
    state.counters["ratio"] = busy / idle;
    state.counters["drops"] = busyDrops;
}
BENCHMARK(BM_BusyHourVsIdleHour)->Iterations(1)->Unit(benchmark::kSecond);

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
