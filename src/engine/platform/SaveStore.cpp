#include "engine/platform/SaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// WAL frames after which the background connection copies them back into the file. A WAL
// that grew during a burst of writes is cut back to 2 MB when it starts over.
constexpr int kCheckpointFrames = 256;

SaveStore* gMain = nullptr;

bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Creates every missing folder of dir, owner-only.
bool MakeFolders(const std::string& dir, std::string* why) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        *why = dir + " is not a folder";
        return false;
    }
    std::string parent = ParentOf(dir);
    if (parent != dir && !MakeFolders(parent, why)) return false;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = "cannot create folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    ::chmod(dir.c_str(), 0700);
    return true;
}

void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates (or empties) a file with owner-only permissions.
bool CreateEmpty(const std::string& p) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

bool CopyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    ::fchmod(out, 0600);
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    ok = ::close(out) == 0 && ok;
    return ok;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Runs sql, calling row for each result row; returns SQLITE_DONE or the error code, whose
// message goes to *message.
template <class F>
int ForEachRow(sqlite3* db, const char* sql, F&& row, std::string* message) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    }
    if (rc != SQLITE_DONE && message) *message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

SaveStore* SaveStore::Main() {
    return gMain;
}
void SaveStore::SetMain(SaveStore* store) {
    gMain = store;
}

SaveStore::SaveStore(std::string path) : path_(std::move(path)) {}

std::unique_ptr<SaveStore> SaveStore::Open(const std::string& path, std::string* error) {
    std::unique_ptr<SaveStore> store(new SaveStore(path));
    std::string why;
    if (!store->Start(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    return store;
}

bool SaveStore::Start(std::string* error) {
    if (path_.empty()) {
        *error = "cannot open save file: empty path";
        return false;
    }
    std::string why;
    if (!MakeFolders(ParentOf(path_), &why)) {
        *error = "cannot open save file " + path_ + ": " + why;
        return false;
    }
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *error = "cannot open save file " + path_ + ": not a regular file";
            return false;
        }
        int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            *error = "cannot open save file " + path_ + ": " + std::strerror(errno);
            return false;
        }
        ::fchmod(fd, 0600);
        ::close(fd);
    } else if (!CreateEmpty(path_)) {
        *error = "cannot create save file " + path_ + ": " + std::strerror(errno);
        return false;
    }

    Notice damage = Notice::None;
    for (int attempt = 0;; ++attempt) {
        Health h = CheckAndLoad(&why);
        if (h == Health::Ok) break;
        Disconnect();
        if (h == Health::Fatal || attempt >= 2) {
            *error = "cannot open save file " + path_ + ": " + why;
            return false;
        }
        values_.clear();
        meta_.clear();
        MoveAside();
        if (attempt == 0 && RestoreGoodCopy()) {
            damage = Notice::Restored;
        } else {
            CreateEmpty(path_);
            damage = Notice::Reset;
        }
    }
    if (damage != Notice::None) notices_.push_back(damage);
    MakeGoodCopy();

    if (sqlite3_open_v2(path_.c_str(), &checkpointDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(checkpointDb_, 1000);
        // A connection only knows the file is in WAL mode once it has read it.
        sqlite3_exec(checkpointDb_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        checkpointer_ = std::thread([this] { CheckpointLoop(); });
    } else {
        sqlite3_close(checkpointDb_);
        checkpointDb_ = nullptr;
    }
    return true;
}

SaveStore::~SaveStore() {
    if (gMain == this) gMain = nullptr;
    if (HasUnsavedWrites()) Flush();
    if (checkpointer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(checkpointMutex_);
            stopCheckpointer_ = true;
        }
        checkpointWake_.notify_one();
        checkpointer_.join();
    }
    sqlite3_close(checkpointDb_);
    Disconnect();
}

SaveStore::Health SaveStore::Connect(bool readOnly, std::string* error) {
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return Health::Fatal;
    }
    sqlite3_busy_timeout(db_, 1000);
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
        "PRAGMA journal_size_limit=2097152;";
    const char* schema =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);"
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !readOnly) rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Health::Damaged : Health::Fatal;
    }
    sqlite3_wal_hook(db_, &SaveStore::WalHook, this);
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&upsertKv_,
         "INSERT INTO kv(key, ival, sval) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval"},
        {&deleteKv_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAllKv_, "DELETE FROM kv"},
        {&upsertMeta_,
         "INSERT INTO meta(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return IsDamage(rc) ? Health::Damaged : Health::Fatal;
        }
    }
    return Health::Ok;
}

void SaveStore::Disconnect() {
    for (sqlite3_stmt** s :
         {&upsertKv_, &deleteKv_, &deleteAllKv_, &upsertMeta_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

SaveStore::Health SaveStore::CheckAndLoad(std::string* error) {
    Health h = Connect(false, error);
    if (h != Health::Ok) return h;

    std::string problems;
    int rc = ForEachRow(
        db_, "PRAGMA quick_check",
        [&](sqlite3_stmt* stmt) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string line = text ? text : "";
            if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        },
        error);
    if (rc == SQLITE_DONE && !problems.empty()) {
        *error = problems;
        return Health::Damaged;
    }
    if (rc == SQLITE_DONE) {
        rc = ForEachRow(
            db_, "SELECT key, ival, sval FROM kv",
            [&](sqlite3_stmt* stmt) {
                auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (!key) return;
                Value v;
                if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
                    v.kind = Kind::String;
                    v.s.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                               sqlite3_column_bytes(stmt, 2));
                } else {
                    v.kind = Kind::Int;
                    v.i = static_cast<int32_t>(std::clamp<int64_t>(
                        sqlite3_column_int64(stmt, 1), std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()));
                }
                values_[key] = std::move(v);
            },
            error);
    }
    if (rc == SQLITE_DONE) {
        rc = ForEachRow(
            db_, "SELECT key, value FROM meta",
            [&](sqlite3_stmt* stmt) {
                auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                auto value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                if (key) meta_[key] = value ? value : "";
            },
            error);
    }
    if (rc != SQLITE_DONE) return IsDamage(rc) ? Health::Damaged : Health::Fatal;
    return Health::Ok;
}

void SaveStore::MoveAside() {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!Exists(aside)) break;
    }
    ::rename(path_.c_str(), aside.c_str());
    // The WAL belongs to the damaged file: it must not be replayed onto the restored one.
    if (Exists(path_ + "-wal")) ::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
    ::unlink((path_ + "-journal").c_str());
}

bool SaveStore::RestoreGoodCopy() {
    std::string good = path_ + ".good", temp = path_ + ".restoring";
    if (!Exists(good) || !CopyFile(good, temp)) return false;
    if (::rename(temp.c_str(), path_.c_str()) != 0) return false;
    SyncFolder(ParentOf(path_));
    return true;
}

void SaveStore::MakeGoodCopy() {
    // Written beside and renamed over, so a crash here never loses the previous copy.
    std::string good = path_ + ".good", temp = path_ + ".good-new";
    if (!CreateEmpty(temp)) return;
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(stmt, 1, temp.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (ok) {
        int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    if (ok && ::rename(temp.c_str(), good.c_str()) == 0) {
        SyncFolder(ParentOf(path_));
    } else {
        ::unlink(temp.c_str());
    }
}

bool SaveStore::Step(sqlite3_stmt* stmt) {
    if (!stmt) return false;
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    lastError_ = rc;
    return false;
}

bool SaveStore::WriteRow(Table table, const std::string& key) {
    if (!db_) return false;
    if (table == Table::Meta) {
        auto it = meta_.find(key);
        if (it == meta_.end()) return true;
        sqlite3_bind_text(upsertMeta_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsertMeta_, 2, it->second.data(), static_cast<int>(it->second.size()),
                          SQLITE_STATIC);
        return Step(upsertMeta_);
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        sqlite3_bind_text(deleteKv_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(deleteKv_);
    }
    const Value& v = it->second;
    sqlite3_bind_text(upsertKv_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (v.kind == Kind::Int) {
        sqlite3_bind_int(upsertKv_, 2, v.i);
        sqlite3_bind_null(upsertKv_, 3);
    } else {
        sqlite3_bind_null(upsertKv_, 2);
        sqlite3_bind_text(upsertKv_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
    }
    return Step(upsertKv_);
}

void SaveStore::Persist(Table table, const std::string& key) {
    if (HasUnsavedWrites()) {
        (table == Table::Kv ? dirtyKv_ : dirtyMeta_).insert(key);
        Flush();
        return;
    }
    if (WriteRow(table, key)) {
        NoteSuccess();
    } else {
        (table == Table::Kv ? dirtyKv_ : dirtyMeta_).insert(key);
        NoteFailure();
    }
}

bool SaveStore::Flush() {
    int primary = lastError_ & 0xff;
    if (db_ && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
                lastError_ == SQLITE_READONLY_DBMOVED)) {
        Disconnect();  // the file went away or the connection broke: open it afresh
    }
    if (!db_) {
        std::string why;
        if (Connect(false, &why) != Health::Ok) {
            Disconnect();
            NoteFailure();
            return false;
        }
    }
    lastError_ = 0;
    bool ok = Step(begin_);
    if (ok && pendingDeleteAll_) ok = Step(deleteAllKv_);
    for (auto it = dirtyKv_.begin(); ok && it != dirtyKv_.end(); ++it)
        ok = WriteRow(Table::Kv, *it);
    for (auto it = dirtyMeta_.begin(); ok && it != dirtyMeta_.end(); ++it)
        ok = WriteRow(Table::Meta, *it);
    ok = ok && Step(commit_);
    if (!ok) {
        if (db_ && !sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        NoteFailure();
        return false;
    }
    dirtyKv_.clear();
    dirtyMeta_.clear();
    pendingDeleteAll_ = false;
    NoteSuccess();
    return true;
}

void SaveStore::NoteFailure() {
    if (failing_) return;
    failing_ = true;
    notices_.push_back(Notice::WriteFailed);
}

void SaveStore::NoteSuccess() {
    if (!failing_) return;
    failing_ = false;
    notices_.push_back(Notice::WriteRecovered);
}

void SaveStore::Retry() {
    if (HasUnsavedWrites()) Flush();
}

void SaveStore::SetInt(const std::string& key, int32_t value) {
    Value& v = values_[key];
    v.kind = Kind::Int;
    v.i = value;
    v.s.clear();
    Persist(Table::Kv, key);
}

void SaveStore::SetString(const std::string& key, const std::string& value) {
    Value& v = values_[key];
    v.kind = Kind::String;
    v.i = 0;
    v.s = value;
    Persist(Table::Kv, key);
}

int32_t SaveStore::GetInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.i : def;
}

std::string SaveStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::String ? it->second.s : def;
}

bool SaveStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

SaveStore::Kind SaveStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? Kind::Missing : it->second.kind;
}

void SaveStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0 && !dirtyKv_.count(key)) return;
    Persist(Table::Kv, key);
}

void SaveStore::DeleteAll() {
    values_.clear();
    dirtyKv_.clear();
    if (HasUnsavedWrites()) {
        pendingDeleteAll_ = true;
        Flush();
    } else if (Step(deleteAllKv_)) {
        NoteSuccess();
    } else {
        pendingDeleteAll_ = true;
        NoteFailure();
    }
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SaveStore::SetMeta(const std::string& key, const std::string& value) {
    meta_[key] = value;
    Persist(Table::Meta, key);
}

std::string SaveStore::GetMeta(const std::string& key, const std::string& def) const {
    auto it = meta_.find(key);
    return it == meta_.end() ? def : it->second;
}

SaveStore::Notice SaveStore::TakeNotice() {
    if (notices_.empty()) return Notice::None;
    Notice n = notices_.front();
    notices_.pop_front();
    return n;
}

const char* SaveStore::NoticeText(Notice notice) {
    switch (notice) {
        case Notice::Restored:
            return "The save was damaged; it has been restored from the last good copy.";
        case Notice::Reset:
            return "The save was damaged and no good copy was found; starting anew.";
        case Notice::WriteFailed:
            return "Progress cannot be saved right now; it will be saved when possible.";
        case Notice::WriteRecovered:
            return "Saving works again; all progress is saved.";
        case Notice::None:
            break;
    }
    return "";
}

std::string SaveStore::CheckIntegrity() {
    if (!db_) return "no connection";
    std::string out, error;
    int rc = ForEachRow(
        db_, "PRAGMA integrity_check",
        [&](sqlite3_stmt* stmt) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out += (out.empty() ? "" : "; ") + std::string(text ? text : "");
        },
        &error);
    return rc == SQLITE_DONE ? out : error;
}

void SaveStore::SimulateReadOnlyForTest(bool readOnly) {
    Disconnect();
    std::string why;
    if (Connect(readOnly, &why) != Health::Ok) Disconnect();
    lastError_ = 0;
}

int SaveStore::WalHook(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointFrames) static_cast<SaveStore*>(self)->RequestCheckpoint();
    return SQLITE_OK;
}

void SaveStore::RequestCheckpoint() {
    if (!checkpointDb_ || checkpointRequested_.load(std::memory_order_relaxed)) return;
    {
        std::lock_guard<std::mutex> lock(checkpointMutex_);
        checkpointRequested_ = true;
    }
    checkpointWake_.notify_one();
}

void SaveStore::CheckpointLoop() {
    std::unique_lock<std::mutex> lock(checkpointMutex_);
    for (;;) {
        checkpointWake_.wait(lock, [this] { return stopCheckpointer_ || checkpointRequested_; });
        if (stopCheckpointer_) return;
        lock.unlock();
        // Passive: copies what it can without taking the write lock, so writes go on.
        sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
        checkpoints_.fetch_add(1);
        lock.lock();
        checkpointRequested_ = false;
    }
}

}  // namespace engine
