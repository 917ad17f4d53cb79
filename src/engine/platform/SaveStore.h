#pragma once
// The game's save: integers and strings by key, kept in memory for reads and written
// through at once to an SQLite file (WAL, one row per key, each with a checksum). It
// survives a killed process, restores a damaged, empty or missing file from the newest
// good copy that passes its checks (two generations are kept, refreshed on a thread of
// their own on request and at every close), keeps playing when the disk refuses writes,
// even at the start (and saves everything once it accepts them again), and checkpoints
// the WAL on that same thread so that no write waits for it. A separate meta table holds
// engine data that deleting the game's keys must keep.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveStore {
  public:
    enum class Kind { Missing, Int, String };
    // Something the player should be told about, reported once each.
    enum class Notice { None, Restored, Reset, WriteFailed, WriteRecovered };

    // Opens or creates the store at path (folders made as needed, owner-only). Returns
    // nullptr with a message naming the file when it cannot be opened at all.
    static std::unique_ptr<SaveStore> Open(const std::string& path, std::string* error);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    static SaveStore* Main();
    static void SetMain(SaveStore* store);

    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;
    Kind KindOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();                       // the game's keys only; meta stays
    std::vector<std::string> Keys() const;  // sorted

    void SetMeta(const std::string& key, const std::string& value);
    std::string GetMeta(const std::string& key, const std::string& def = "") const;

    // The oldest notice not yet taken, or None.
    Notice TakeNotice();
    static const char* NoticeText(Notice notice);

    // Writes the keys that failed to save, if any; cheap when there are none. The loop
    // may call it about once a second.
    void Retry();
    bool HasUnsavedWrites() const {
        return pendingDeleteAll_ || pendingSeal_ || rewriteAll_ || !dirtyKv_.empty() ||
               !dirtyMeta_.empty();
    }

    // Asks for a fresh good copy, made and checked in the background; returns at once.
    void RequestGoodCopy();
    long GoodCopiesMade() const { return copies_.load(); }
    // The good copies, newest first.
    std::vector<std::string> GoodCopyPaths() const;

    // "ok", or what SQLite's integrity check found.
    std::string CheckIntegrity();
    const std::string& Path() const { return path_; }
    long CheckpointsRun() const { return checkpoints_.load(); }

    // Test hook: reopens the write connection read-only (or read-write again), so that
    // writes fail as in a read-only folder, even for root.
    void SimulateReadOnlyForTest(bool readOnly);

  private:
    struct Value {
        Kind kind = Kind::Missing;
        int32_t i = 0;
        std::string s;
    };
    enum class Table { Kv, Meta };
    enum class Health { Ok, Damaged, Fatal };

    // What a file holds, read and checked by ReadRows.
    struct Rows {
        std::unordered_map<std::string, Value> values;
        std::unordered_map<std::string, std::string> meta;
        bool sealed = false;  // every row carries its checksum
    };

    // The checksum stored beside a value; a row whose checksum does not match reads as damage.
    static int64_t IntSum(const std::string& key, int32_t value);
    static int64_t StringSum(const std::string& key, const std::string& value);
    static int64_t MetaSum(const std::string& key, const std::string& value);

    explicit SaveStore(std::string path);
    bool Start(std::string* error);
    bool StartWithoutWrites(std::string* error);
    Health Connect(bool readOnly, std::string* error);
    void Disconnect();
    Health CheckAndLoad(std::string* error);
    static Health ReadRows(sqlite3* db, bool full, Rows* rows, std::string* error);
    static Health ReadCopy(const std::string& file, Rows* rows, std::string* error);
    void MoveAside();
    bool RestoreGoodCopy();
    void MakeGoodCopy();

    void Persist(Table table, const std::string& key);
    bool WriteRow(Table table, const std::string& key);
    bool Step(sqlite3_stmt* stmt);
    bool Flush();
    void NoteFailure();
    void NoteSuccess();

    static int WalHook(void* self, sqlite3* db, const char* name, int pages);
    void RequestCheckpoint();
    void WorkerLoop();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsertKv_ = nullptr;
    sqlite3_stmt* deleteKv_ = nullptr;
    sqlite3_stmt* deleteAllKv_ = nullptr;
    sqlite3_stmt* upsertMeta_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int lastError_ = 0;

    std::unordered_map<std::string, Value> values_;
    std::unordered_map<std::string, std::string> meta_;
    std::set<std::string> dirtyKv_, dirtyMeta_;
    bool pendingDeleteAll_ = false;
    bool pendingSeal_ = false;  // rows of an older save still to get their checksums
    bool rewriteAll_ = false;   // the file may lack what memory holds: write it all
    bool failing_ = false;
    std::deque<Notice> notices_;

    // The background thread: checkpoints and good copies, on a connection of its own.
    sqlite3* workerDb_ = nullptr;
    std::thread worker_;
    std::mutex workerMutex_;
    std::condition_variable workerWake_;
    std::atomic<bool> checkpointRequested_{false};
    bool copyRequested_ = false;
    bool stopWorker_ = false;
    std::atomic<long> checkpoints_{0}, copies_{0};
};

}  // namespace engine
