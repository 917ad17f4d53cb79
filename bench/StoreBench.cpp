// Save store costs: a write against a bare SQLite upsert of the same row, write latency
// over a burst that spans several WAL checkpoints, and opening plus reading back.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SaveStore.h"

using engine::SaveStore;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A fresh directory for one run's databases. Declare it before the stores opened in it: locals are
// destroyed in reverse order, so the databases close before their files are removed.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the unique name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/pond-storebench-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~TempDir() { fs::remove_all(path); }
};

// The keys are all different, from Partner0Level up, so a store holds n rows however often a
// benchmark cycles through them.
std::vector<std::string> MakeKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("Partner" + std::to_string(i) + "Level");
    return keys;
}

std::unique_ptr<SaveStore> OpenStore(const std::string& path) {
    std::string error;
    auto s = SaveStore::Open(path, &error);
    if (!s) fprintf(stderr, "%s\n", error.c_str());
    return s;
}

// The same table and statement the store uses, on a connection of its own.
struct BareDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    BareDb(const std::string& path, bool autoCheckpoint) {
        sqlite3_open(path.c_str(), &db);
        std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
        // Zero stops SQLite from checkpointing inside a commit once the log has grown to its
        // threshold; the log then keeps growing until the connection closes.
        if (!autoCheckpoint) setup += "PRAGMA wal_autocheckpoint=0;";
        setup += "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);";
        sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
        // The table has to exist by now, because preparing a statement checks its names against
        // the schema. Compiling once here keeps SQL parsing out of the timed writes.
        sqlite3_prepare_v3(db,
                           "INSERT INTO kv(key, ival, sval) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                           "DO UPDATE SET ival = excluded.ival, sval = excluded.sval",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    }
    ~BareDb() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has an
        // unfinalized one.
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    void Set(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so `key` must stay
        // unchanged until the step below is done.
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        sqlite3_bind_null(upsert, 3);
        // With no transaction open, each step commits by itself, so one call costs one whole
        // write.
        sqlite3_step(upsert);
        // A stepped statement takes no new bindings until it is reset, so the next Set depends on
        // this.
        sqlite3_reset(upsert);
    }
};

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Store writes and bare upserts interleaved, so both see the same disk and cache state.
void BM_StoreWriteVersusBareUpsert(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path + "/store.db");
    // Automatic checkpoints are off here, so bare_us contains the upsert and its commit but no
    // checkpoint stall.
    BareDb bare(dir.path + "/bare.db", false);
    auto keys = MakeKeys(1000);
    Clock::duration storeTime{}, bareTime{};
    int i = 0;
    for (auto _ : state) {
        // The first 1,000 rounds insert new rows and the other 19,000 update them, so the averages
        // mostly describe updates.
        const std::string& key = keys[i % keys.size()];
        auto t0 = Clock::now();
        store->SetInt(key, i);
        // One reading both ends the store's share and starts the bare one, so no time falls
        // between the two.
        auto t1 = Clock::now();
        bare.Set(key, i);
        auto t2 = Clock::now();
        storeTime += t1 - t0;
        bareTime += t2 - t1;
        ++i;
    }
    state.counters["store_us"] = Micros(storeTime) / i;
    state.counters["bare_us"] = Micros(bareTime) / i;
    // A ratio of total times: 1 means the store costs the same as the bare upsert, 2 twice as
    // much.
    state.counters["overhead_x"] = Micros(storeTime) / Micros(bareTime);
}
BENCHMARK(BM_StoreWriteVersusBareUpsert)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Sorts the caller's samples in place and needs at least one. Three bursts of 10,000 give 30,000
// samples, so p50 is element 15,000, p99 is element 29,700 and the maximum is the last.
void ReportLatencies(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}

// 10,000 writes in a row; the WAL passes the checkpoint mark many times.
void BM_StoreWriteLatency10k(benchmark::State& state) {
    auto keys = MakeKeys(1000);
    // Samples from all iterations are pooled, so the percentiles describe the three bursts
    // together.
    std::vector<double> us;
    long checkpoints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        auto store = OpenStore(dir.path + "/store.db");
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            auto t0 = Clock::now();
            store->SetInt(keys[i % keys.size()], i);
            us.push_back(Micros(Clock::now() - t0));
        }
        state.PauseTiming();
        // The count has to be read while the store is still open; the total is averaged over the
        // iterations at the end.
        checkpoints += store->CheckpointsRun();
        // Closes the store while the timer is paused, and before `dir` removes the files under it.
        store.reset();
        state.ResumeTiming();
    }
    ReportLatencies(state, us);
    state.counters["checkpoints"] = double(checkpoints) / state.iterations();
}
BENCHMARK(BM_StoreWriteLatency10k)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same burst on a bare connection: with SQLite's own checkpoints in the writer (the
// stalls the background checkpointer avoids), and with none at all (the disk's floor).
void BareLatency10k(benchmark::State& state, bool autoCheckpoint) {
    auto keys = MakeKeys(1000);
    std::vector<double> us;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        {
            BareDb bare(dir.path + "/bare.db", autoCheckpoint);
            state.ResumeTiming();
            for (int i = 0; i < 10000; ++i) {
                auto t0 = Clock::now();
                bare.Set(keys[i % keys.size()], i);
                us.push_back(Micros(Clock::now() - t0));
            }
            // Paused before the inner block ends, because closing the last connection checkpoints
            // whatever the log still holds, and that work is not part of the burst.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    ReportLatencies(state, us);
}
void BM_BareAutoCheckpointLatency10k(benchmark::State& state) {
    BareLatency10k(state, true);
}
void BM_BareNoCheckpointLatency10k(benchmark::State& state) {
    BareLatency10k(state, false);
}
BENCHMARK(BM_BareAutoCheckpointLatency10k)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNoCheckpointLatency10k)->Iterations(3)->Unit(benchmark::kMillisecond);

// Open (check, good copy, checkpointer start), read 1,000 keys, close.
void BM_StoreOpenAndRead1000(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.path + "/store.db";
    auto keys = MakeKeys(1000);
    {
        // This block closes the filling store, so the first timed open starts from a file that no
        // other connection holds.
        auto store = OpenStore(path);
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], int(i));
    }
    for (auto _ : state) {
        auto store = OpenStore(path);
        int64_t sum = 0;
        // The sum gives the reads a visible result, so they cannot be dropped as unused. The store
        // closes at the end of the loop body, so closing is timed too.
        for (const auto& k : keys) sum += store->GetInt(k);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StoreOpenAndRead1000)->Unit(benchmark::kMillisecond);

void BM_StorePointRead(benchmark::State& state) {
    TempDir dir;
    auto store = OpenStore(dir.path + "/store.db");
    auto keys = MakeKeys(1000);
    // Fills every key first, so each timed read finds its row.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], int(i));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_StorePointRead);

}  // namespace
