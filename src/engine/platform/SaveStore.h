#pragma once
// The game's save: integers and strings by key, kept in memory for reads and written
// through at once to an SQLite file (WAL, one row per key). It survives a killed process,
// restores a damaged file from the last good copy, keeps playing when the disk refuses
// writes (and saves everything once it accepts them again), and checkpoints the WAL on a
// thread of its own so that no write waits for it. A separate meta table holds engine
// data that deleting the game's keys must keep.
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
        return pendingDeleteAll_ || !dirtyKv_.empty() || !dirtyMeta_.empty();
    }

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

    explicit SaveStore(std::string path);
    bool Start(std::string* error);
    Health Connect(bool readOnly, std::string* error);
    void Disconnect();
    Health CheckAndLoad(std::string* error);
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
    void CheckpointLoop();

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
    bool failing_ = false;
    std::deque<Notice> notices_;

    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    std::atomic<bool> checkpointRequested_{false};
    bool stopCheckpointer_ = false;
    std::atomic<long> checkpoints_{0};
};

}  // namespace engine
