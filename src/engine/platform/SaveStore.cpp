/*
 * Holds a key/value save in memory and mirrors changes to an SQLite file whose rows carry
 * checksums. Open runs Start, which checks and loads the file, or puts a good copy in its place,
 * before the worker thread exists. Setters change the maps first, then Persist writes one row, or
 * Flush writes the whole backlog in one transaction. The maps, dirty sets and db_ have no lock, so
 * calls must come from one thread at a time; the worker checkpoints and makes copies through
 * workerDb_, and is asked to by flags set under workerMutex_.
 */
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

// Set in a file once every row carries its checksum; a row without one is damage from then
// on. Rows of an older save are trusted once and given their checksums at the first start.
constexpr int kSealedVersion = 1;
// SQLite pages are at least 512 bytes, so a database that holds anything in its main file is at
// least this long.
constexpr off_t kSmallestPage = 512;

// Not owned: SetMain stores the pointer and the destructor clears it if it still names the store
// being destroyed.
SaveStore* gMain = nullptr;

// Hashes the parts byte by byte, xor then multiply, wrapping modulo 2^64. The results are stored
// in the file, so a change to the constants, the part order or the separator makes the rows of
// sealed saves fail their checksums and count as damage.
int64_t Fnv(std::initializer_list<std::pair<const void*, size_t>> parts) {
    uint64_t h = 1469598103934665603ull;
    for (auto [data, size] : parts) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;  // keeps "ab"+"c" apart from "a"+"bc"
    }
    // SQLite integers are signed 64-bit, so the same bits are kept as a signed value and compared
    // that way in ReadRows.
    return static_cast<int64_t>(h);
}

// Gives -1 when the file cannot be examined, so a test for <= 0 covers both a missing and an empty
// file.
off_t SizeOf(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_size : -1;
}

// Follows symbolic links, and is true for folders as well; a failed stat counts as absent.
bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// "save.db" gives ".", "/save.db" gives "/" and "/a/b" gives "/a". Both "." and "/" are their own
// parents, which is what ends the recursion in MakeFolders.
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
    // Parents come first, since mkdir makes only the last part of a path.
    std::string parent = ParentOf(dir);
    if (parent != dir && !MakeFolders(parent, why)) return false;
    // EEXIST is no failure: another process may have made the folder between the stat above and
    // this call.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *why = "cannot create folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    ::chmod(dir.c_str(), 0700);
    return true;
}

// A rename survives a power cut only once the folder that holds the name is synced too. This is
// best effort: a failure is not reported.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates (or empties) a file with owner-only permissions.
bool CreateEmpty(const std::string& p) {
    // The mode given to open applies only to a file it creates, and the umask can narrow it; the
    // fchmod that follows also covers a file that was already there.
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

// Returns true only if the bytes were read to the end, written, synced and closed without error.
// On failure a partial target may remain, which the caller has to remove.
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
        // A signal interrupted the call before it moved data; that is not an error, so the read is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file; a negative count is a real read error and fails the
            // copy.
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than offered. With n = 65536 and a first write of 40000, the
        // next round offers the remaining 25536 from buf + 40000.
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
    // Synced before the caller renames it over the save, so that the new name cannot outlive a
    // power cut with contents that never reached the disk.
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    // close stands on the left of && so that it runs even when ok is already false; otherwise a
    // failed copy would leak the descriptor.
    ok = ::close(out) == 0 && ok;
    return ok;
}

// MakeGoodCopy uses it on a file that SQLite wrote and closed, so the contents are on disk before
// the renames give it a lasting name.
bool FsyncFile(const std::string& p) {
    int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Codes outside these three mean the file could not be used, not
// that its contents are bad.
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
    // Fetched before the finalize, because the message belongs to the latest call on the
    // connection. A null message pointer means the caller only wants the code.
    if (rc != SQLITE_DONE && message) *message = sqlite3_errmsg(db);
    // Finalizing null does nothing, so this also covers a failed prepare.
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

// The constructor touches no file; what can fail happens in Start. A failed start destroys the
// store and gives null, so a caller never holds a half-opened one. The error pointer may be null.
std::unique_ptr<SaveStore> SaveStore::Open(const std::string& path, std::string* error) {
    std::unique_ptr<SaveStore> store(new SaveStore(path));
    std::string why;
    if (!store->Start(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    return store;
}

// Settles which file to use, loads it, and starts the worker last, so nothing before that point
// shares state with another thread. A refused write does not fail the start as long as some source
// can be read or there was nothing to read; StartWithoutWrites then takes over.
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
    bool present = ::stat(path_.c_str(), &st) == 0;
    if (present && !S_ISREG(st.st_mode)) {
        *error = "cannot open save file " + path_ + ": not a regular file";
        return false;
    }
    // Leftovers of a copy or a restore that was cut short; the restore is done again below.
    ::unlink((path_ + ".restoring").c_str());
    ::unlink((path_ + ".good-new").c_str());

    // Keeps only the latest outcome, so several rounds of repair still queue a single notice.
    Notice damage = Notice::None;
    // Smaller than the smallest page: SQLite would take it for a new, empty database.
    bool empty = !present || (st.st_size < kSmallestPage && SizeOf(path_ + "-wal") <= 0);
    if (empty && !GoodCopyPaths().empty()) {
        // A save that vanished or was emptied is never the newer state: a good copy is.
        if (present) MoveAside();
        // RestoreGoodCopy unlinks the copies that fail their checks. That is why a copy still
        // listed after it returned false can be taken for one that passed but could not be put in
        // place.
        bool restored = RestoreGoodCopy();
        // Copies that pass but could not be put in place: play on them, in memory.
        if (!restored && !GoodCopyPaths().empty()) return StartWithoutWrites(error);
        damage = restored ? Notice::Restored : Notice::Reset;
    }
    if (!Exists(path_) && !CreateEmpty(path_)) return StartWithoutWrites(error);
    ::chmod(path_.c_str(), 0600);

    // Attempts 0 and 1 may each replace a damaged file and go round again; damage on attempt 2
    // gives up with an error, so the loop cannot go on moving files aside for ever.
    for (int attempt = 0;; ++attempt) {
        Health h = CheckAndLoad(&why);
        if (h == Health::Ok) break;
        // The file must be closed before MoveAside renames it, and Connect may have stopped
        // halfway with db_ and some statements open.
        Disconnect();
        values_.clear();
        meta_.clear();
        dirtyKv_.clear();
        dirtyMeta_.clear();
        // Fatal says the file could not be opened, read or written, not that its contents are bad,
        // so it stays where it is instead of being moved aside.
        if (h == Health::Fatal) return StartWithoutWrites(error);
        if (attempt >= 2) {
            *error = "cannot open save file " + path_ + ": " + why;
            return false;
        }
        MoveAside();
        if (RestoreGoodCopy()) {
            damage = Notice::Restored;
        } else if (!GoodCopyPaths().empty()) {
            return StartWithoutWrites(error);  // copies that pass, but no room to restore one
        } else {
            CreateEmpty(path_);
            damage = Notice::Reset;
        }
    }
    if (damage != Notice::None) notices_.push_back(damage);
    // Writes the missing checksums and the sealed mark now, before the worker runs: MakeGoodCopy
    // rejects an unsealed copy, so the first copy requested below depends on it.
    if (pendingSeal_) Flush();

    worker_ = std::thread([this] { WorkerLoop(); });
    if (GoodCopyPaths().empty()) RequestGoodCopy();
    return true;
}

// The folder or the disk refuses writes: read what can be read, keep it in memory and
// write it all once a connection opens.
bool SaveStore::StartWithoutWrites(std::string* error) {
    // Start may arrive here with a connection or loaded rows left over, so everything is cleared
    // before reading again.
    Disconnect();
    values_.clear();
    meta_.clear();
    dirtyKv_.clear();
    dirtyMeta_.clear();
    std::string why = "cannot be written";
    bool empty = SizeOf(path_) < kSmallestPage && SizeOf(path_ + "-wal") <= 0;
    std::vector<std::string> sources = GoodCopyPaths();
    // The save itself is tried first because it is newer than its copies; after it come the
    // copies, newest first.
    if (!empty) sources.insert(sources.begin(), path_);
    Rows rows;
    bool loaded = false;
    for (const std::string& source : sources) {
        // Emptied for each source, so that rows read from one that failed do not mix with those of
        // the next.
        rows = Rows{};
        if (ReadCopy(source, &rows, &why) != Health::Ok) continue;
        loaded = true;
        if (source != path_) notices_.push_back(Notice::Restored);
        break;
    }
    // With no file contents and no readable copy the store starts empty and succeeds; only
    // contents that exist but cannot be read are an error.
    if (!loaded && !empty) {
        *error = "cannot open save file " + path_ + ": " + why;
        return false;
    }
    values_ = std::move(rows.values);
    meta_ = std::move(rows.meta);
    // Makes the first Flush that gets a connection replace the whole kv table with what memory
    // holds, rather than write single changed rows.
    rewriteAll_ = true;
    NoteFailure();
    worker_ = std::thread([this] { WorkerLoop(); });
    return true;
}

// Order matters here: pending writes go out first so the closing copy contains them, the worker is
// joined before its connection is closed, and db_ is closed last.
SaveStore::~SaveStore() {
    if (gMain == this) gMain = nullptr;
    if (HasUnsavedWrites()) Flush();
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(workerMutex_);
            // A clean close leaves a fresh good copy; a store that cannot write has none to give.
            copyRequested_ = copyRequested_ || (db_ && !failing_);
            stopWorker_ = true;
        }
        workerWake_.notify_one();
        worker_.join();
    }
    sqlite3_close(workerDb_);
    Disconnect();
}

// Opens db_, brings the schema up to date and prepares the statements. A failure after the open
// leaves db_ and perhaps some statements set, so callers must run Disconnect on anything but Ok.
SaveStore::Health SaveStore::Connect(bool readOnly, std::string* error) {
    // NOMUTEX drops SQLite's own locking on the connection, so db_ must not be used by two threads
    // at once; the worker has its own connection for that reason.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // The open flags do not include CREATE; the file is made here so that it gets owner-only
    // permissions.
    if (!readOnly && !Exists(path_)) CreateEmpty(path_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    // A failed open can still hand back a connection, which carries the message and has to be
    // closed.
    if (rc != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        return Health::Fatal;
    }
    // Waits up to 1000 ms for a lock held by another connection, such as the worker's, before
    // reporting busy.
    sqlite3_busy_timeout(db_, 1000);
    // Automatic checkpoints are off because the worker does them. In WAL mode, synchronous=NORMAL
    // does not sync at each commit: a power cut may lose the latest commits but leaves the
    // database consistent.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
        "PRAGMA journal_size_limit=2097152;";
    const char* schema =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT, sum INTEGER);"
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT, sum INTEGER);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !readOnly) rc = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr);
    // A save of an older version has no checksum column; its rows get one at the first start.
    for (const char* table : {"kv", "meta"}) {
        bool hasSum = false;
        std::string sql = std::string("PRAGMA table_info(") + table + ")";
        if (rc == SQLITE_OK)
            rc = ForEachRow(
                db_, sql.c_str(),
                [&](sqlite3_stmt* st) {
                    // Column 1 of table_info is the column's name.
                    auto name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    hasSum |= name && std::strcmp(name, "sum") == 0;
                },
                nullptr);
        // ForEachRow ends with DONE where sqlite3_exec ends with OK; they are made equal so that
        // the tests that follow, and the next table, see success.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // Existing rows get NULL in the new column, which ReadRows accepts only while the file is
        // not sealed.
        if (rc == SQLITE_OK && !hasSum && !readOnly) {
            sql = std::string("ALTER TABLE ") + table + " ADD COLUMN sum INTEGER";
            rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Health::Damaged : Health::Fatal;
    }
    sqlite3_wal_hook(db_, &SaveStore::WalHook, this);
    // Each member statement is prepared once per connection and reused. BEGIN IMMEDIATE takes the
    // write lock at once, so a busy file stops Flush at its first step and not in the middle of
    // its rows.
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&upsertKv_,
         "INSERT INTO kv(key, ival, sval, sum) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) "
         "DO UPDATE SET ival = excluded.ival, sval = excluded.sval, sum = excluded.sum"},
        {&deleteKv_, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAllKv_, "DELETE FROM kv"},
        {&upsertMeta_,
         "INSERT INTO meta(key, value, sum) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum"},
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

// Statements go first, since sqlite3_close refuses a connection that still has some. Null
// statements and a null connection are accepted, so this may run twice or after a Connect that
// stopped halfway.
void SaveStore::Disconnect() {
    for (sqlite3_stmt** s :
         {&upsertKv_, &deleteKv_, &deleteAllKv_, &upsertMeta_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// The maps are replaced only once the whole file has passed, so a damaged file leaves no rows in
// them.
SaveStore::Health SaveStore::CheckAndLoad(std::string* error) {
    Health h = Connect(false, error);
    if (h != Health::Ok) return h;
    Rows rows;
    h = ReadRows(db_, false, &rows, error);
    if (h != Health::Ok) return h;
    values_ = std::move(rows.values);
    meta_ = std::move(rows.meta);
    // Marking the loaded keys dirty makes the Flush in Start write each row again with its
    // checksum, and the seal in the same transaction.
    if (!rows.sealed) {
        // Trusted once: the rows of an older save, or none at all in a new file.
        for (const auto& [k, v] : values_) dirtyKv_.insert(k);
        for (const auto& [k, v] : meta_) dirtyMeta_.insert(k);
        pendingSeal_ = true;
    }
    return Health::Ok;
}

// Checks the structure, then the version, the columns and the rows, each step running only if the
// one before succeeded. It adds to *rows, so the caller passes an empty one, and uses it only on
// Ok: after Damaged it may hold just the rows that passed.
SaveStore::Health SaveStore::ReadRows(sqlite3* db, bool full, Rows* rows, std::string* error) {
    std::string problems;
    int rc = ForEachRow(
        db, full ? "PRAGMA integrity_check" : "PRAGMA quick_check",
        [&](sqlite3_stmt* stmt) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string line = text ? text : "";
            // A sound database answers with the single row "ok"; other rows each describe a
            // problem and are joined with "; ".
            if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        },
        error);
    if (rc == SQLITE_DONE && !problems.empty()) {
        *error = problems;
        return Health::Damaged;
    }
    int version = 0;
    // Holds names such as "kv.sum". A copy is opened read-only and cannot be given a missing
    // column, so the queries below select NULL in its place, and a missing table is skipped.
    std::set<std::string> columns;
    if (rc == SQLITE_DONE)
        rc = ForEachRow(
            db, "PRAGMA user_version",
            [&](sqlite3_stmt* stmt) { version = sqlite3_column_int(stmt, 0); }, error);
    if (rc == SQLITE_DONE)
        rc = ForEachRow(
            db,
            "SELECT m.name || '.' || p.name FROM sqlite_schema m, pragma_table_info(m.name) p "
            "WHERE m.type = 'table'",
            [&](sqlite3_stmt* stmt) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (text) columns.insert(text);
            },
            error);
    rows->sealed = version >= kSealedVersion;
    int failed = 0;
    // A missing checksum is trusted only in a save from before checksums.
    auto passes = [&](sqlite3_stmt* stmt, int column, int64_t expected) {
        bool ok = sqlite3_column_type(stmt, column) == SQLITE_NULL
                      ? !rows->sealed
                      : sqlite3_column_int64(stmt, column) == expected;
        // Adds 1 for a failed row and 0 for a good one. Reading goes on after a failure so that
        // the error can give the full count.
        failed += !ok;
        return ok;
    };
    if (rc == SQLITE_DONE && columns.count("kv.key")) {
        const char* sql = columns.count("kv.sum") ? "SELECT key, ival, sval, sum FROM kv"
                                                  : "SELECT key, ival, sval, NULL FROM kv";
        rc = ForEachRow(
            db, sql,
            [&](sqlite3_stmt* stmt) {
                auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (!key) return;
                Value v;
                int64_t sum;
                // The stored type decides the kind: an empty string is still TEXT and stays a
                // string, while NULL here means the value is in ival.
                if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
                    v.kind = Kind::String;
                    v.s.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)),
                               sqlite3_column_bytes(stmt, 2));
                    sum = StringSum(key, v.s);
                } else {
                    v.kind = Kind::Int;
                    // Clamped before the sum is taken, so the checksum covers the value that is
                    // kept: a stored 3000000000 is read as 2147483647.
                    v.i = static_cast<int32_t>(std::clamp<int64_t>(
                        sqlite3_column_int64(stmt, 1), std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()));
                    sum = IntSum(key, v.i);
                }
                if (passes(stmt, 3, sum)) rows->values[key] = std::move(v);
            },
            error);
    }
    if (rc == SQLITE_DONE && columns.count("meta.key")) {
        const char* sql = columns.count("meta.sum") ? "SELECT key, value, sum FROM meta"
                                                    : "SELECT key, value, NULL FROM meta";
        rc = ForEachRow(
            db, sql,
            [&](sqlite3_stmt* stmt) {
                auto key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                auto value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                if (!key) return;
                std::string v = value ? value : "";
                if (passes(stmt, 2, MetaSum(key, v))) rows->meta[key] = std::move(v);
            },
            error);
    }
    // Codes that do not point to damage, such as busy or an I/O error, give Fatal, so that the
    // caller does not discard a file that may be sound.
    if (rc != SQLITE_DONE) return IsDamage(rc) ? Health::Damaged : Health::Fatal;
    if (failed > 0) {
        *error = std::to_string(failed) + " stored values fail their checksums";
        return Health::Damaged;
    }
    return Health::Ok;
}

// Reads a file without writing beside it (no WAL or lock files appear next to a copy).
SaveStore::Health SaveStore::ReadCopy(const std::string& file, Rows* rows, std::string* error) {
    // Stays Fatal unless one of the modes gets as far as a verdict from ReadRows.
    Health h = Health::Fatal;
    // A plain read-only open can fail on a WAL-mode file when the folder refuses the shared-memory
    // file beside it. The immutable mode needs no such file, but it ignores locks and the WAL.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        std::string uri = "file:" + file + "?" + mode;
        // A WAL beside the file holds its newest writes: only an immutable read may skip it.
        if (std::strcmp(mode, "immutable=1") == 0 && SizeOf(file + "-wal") > 0) break;
        int rc =
            sqlite3_open_v2(uri.c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            // Copies get the full integrity_check, slower than the quick_check of a normal start,
            // because a copy that passes may replace the save.
            h = ReadRows(db, true, rows, error);
        } else {
            *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        sqlite3_close(db);
        // A result of Ok or Damaged is final; only a file that could not be read is tried in the
        // other mode.
        if (h != Health::Fatal) break;
    }
    return h;
}

// The caller must have closed db_ first. Taking the first free number keeps earlier damaged files:
// if .damaged-1 exists, this one becomes .damaged-2. The WAL gets the matching name, so SQLite
// still pairs it with its database.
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

// Newest first, an order that RestoreGoodCopy and StartWithoutWrites rely on. It tests only that
// the files exist, not that they can be read.
std::vector<std::string> SaveStore::GoodCopyPaths() const {
    std::vector<std::string> found;
    for (const char* suffix : {".good", ".good-1"})
        if (Exists(path_ + suffix)) found.push_back(path_ + suffix);
    return found;
}

// False means either that no copy passed or that a good one could not be put in place; callers
// tell these apart by asking GoodCopyPaths again. The copy used stays where it is, so it can serve
// another time.
bool SaveStore::RestoreGoodCopy() {
    std::string temp = path_ + ".restoring", why;
    for (const std::string& good : GoodCopyPaths()) {
        Rows rows;
        if (ReadCopy(good, &rows, &why) != Health::Ok) {
            ::unlink(good.c_str());  // fails its own checks: worth nothing to a later start
            continue;
        }
        // Copied beside and renamed over: a kill here leaves the save missing, which the
        // next start restores again.
        if (!CopyFile(good, temp) || ::rename(temp.c_str(), path_.c_str()) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
        SyncFolder(ParentOf(path_));
        return true;
    }
    return false;
}

// Runs on the worker thread, from its own connection.
void SaveStore::MakeGoodCopy() {
    // Written beside, checked, then renamed over: a kill here never loses the previous copy.
    std::string good = path_ + ".good", older = path_ + ".good-1", temp = path_ + ".good-new";
    ::unlink(temp.c_str());
    // VACUUM INTO accepts an existing target only if it is empty; making it here first gives the
    // copy owner-only permissions from the start.
    if (!workerDb_ || !CreateEmpty(temp)) return;
    sqlite3_stmt* stmt = nullptr;
    // Writes a compact snapshot of the committed data, including what is still in the WAL, and
    // leaves the source unchanged.
    bool ok = sqlite3_prepare_v2(workerDb_, "VACUUM INTO ?1", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(stmt, 1, temp.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    Rows rows;
    std::string why;
    // An unsealed file is refused because its rows were accepted without checksums, so passing the
    // check would prove too little.
    ok = ok && ReadCopy(temp, &rows, &why) == Health::Ok && rows.sealed && FsyncFile(temp);
    // The previous copy becomes .good-1 before the new one takes its name. A kill between the two
    // renames leaves only .good-1, which GoodCopyPaths also finds.
    if (ok && Exists(good)) ok = ::rename(good.c_str(), older.c_str()) == 0;
    if (ok && ::rename(temp.c_str(), good.c_str()) == 0) {
        SyncFolder(ParentOf(path_));
        copies_.fetch_add(1);
    } else {
        ::unlink(temp.c_str());
    }
}

// Runs a statement that returns no rows. It is reset at once, so it holds no locks and can be
// bound again. The error code is kept in lastError_, from which Flush decides whether to reopen
// the file; a null statement fails without changing it.
bool SaveStore::Step(sqlite3_stmt* stmt) {
    if (!stmt) return false;
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    lastError_ = rc;
    return false;
}

// Makes the stored row match memory, whatever the change was: a kv key no longer in the map is
// deleted from the table. Meta keys have no removal, so an absent one needs no work.
bool SaveStore::WriteRow(Table table, const std::string& key) {
    if (!db_) return false;
    if (table == Table::Meta) {
        auto it = meta_.find(key);
        if (it == meta_.end()) return true;
        // SQLITE_STATIC lets SQLite read the strings in place, so key and the map entry must stay
        // unchanged until Step returns. Bindings survive a reset, which is why each use binds all
        // of its parameters again.
        sqlite3_bind_text(upsertMeta_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsertMeta_, 2, it->second.data(), static_cast<int>(it->second.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int64(upsertMeta_, 3, MetaSum(key, it->second));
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
        // Bound to null explicitly: otherwise text from an earlier use would remain, and ReadRows
        // would take the row for a string.
        sqlite3_bind_null(upsertKv_, 3);
        sqlite3_bind_int64(upsertKv_, 4, IntSum(key, v.i));
    } else {
        sqlite3_bind_null(upsertKv_, 2);
        sqlite3_bind_text(upsertKv_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsertKv_, 4, StringSum(key, v.s));
    }
    return Step(upsertKv_);
}

// The caller has already changed the map. With a backlog the key joins it and all goes out in one
// transaction, so a later change does not reach the file ahead of an earlier one that failed;
// without one, the single row commits on its own.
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

// Writes the whole backlog or nothing. The dirty sets and pending flags are cleared only after the
// commit, so after a failure the same work is still there for the next call.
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
        rewriteAll_ = true;  // a file opened afresh may have lost what memory holds
    }
    lastError_ = 0;
    if (rewriteAll_) {
        // Emptying kv and writing the keys from memory again, inside one transaction, also removes
        // rows that the file has but memory does not.
        pendingDeleteAll_ = true;
        for (const auto& [k, v] : values_) dirtyKv_.insert(k);
        for (const auto& [k, v] : meta_) dirtyMeta_.insert(k);
        pendingSeal_ = true;
    }
    bool ok = Step(begin_);
    if (ok && pendingDeleteAll_) ok = Step(deleteAllKv_);
    for (auto it = dirtyKv_.begin(); ok && it != dirtyKv_.end(); ++it)
        ok = WriteRow(Table::Kv, *it);
    for (auto it = dirtyMeta_.begin(); ok && it != dirtyMeta_.end(); ++it)
        ok = WriteRow(Table::Meta, *it);
    // user_version is part of the transaction, so the file cannot be marked sealed without the
    // checksums written beside it.
    if (ok && pendingSeal_) {
        std::string seal = "PRAGMA user_version = " + std::to_string(kSealedVersion);
        ok = sqlite3_exec(db_, seal.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ok = ok && Step(commit_);
    if (!ok) {
        // SQLite rolls back by itself after some errors; autocommit is off only while a
        // transaction is still open. The rollback bypasses Step so that lastError_ keeps the code
        // of the original failure.
        if (db_ && !sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        NoteFailure();
        return false;
    }
    dirtyKv_.clear();
    dirtyMeta_.clear();
    pendingDeleteAll_ = pendingSeal_ = rewriteAll_ = false;
    NoteSuccess();
    return true;
}

// Only the change from working to failing queues a notice, so ten failed writes in a row tell the
// player once. NoteSuccess does the same for the way back.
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

// Memory changes before the write, so reads give the new value even if the disk refuses it. The
// old string is cleared because a key has one kind at a time.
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

// A key of the other kind gives the default; nothing is converted, so the string "5" is not read
// as 5.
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
    // An absent key normally needs no write. If it is dirty, an earlier write of it has not
    // reached the file, so the row may still be there and the deletion is tried again.
    if (values_.erase(key) == 0 && !dirtyKv_.count(key)) return;
    Persist(Table::Kv, key);
}

// Clears kv only and leaves meta alone. Single dirty keys are dropped because the table-wide
// delete covers them. If it fails, the flag makes a later Flush empty the table before it writes
// the keys set since then.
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
    // Sorted by bytes, so the result does not depend on the order of the map.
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

// Gives the oldest notice first and removes it; callers can repeat until None.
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

// Returns "ok" for a sound database, else the problems or the error text. It looks at SQLite's
// structures, not at the row checksums.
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
    // Forgets earlier errors so that the next Flush does not reopen the file because of them,
    // which would replace a read-only connection with a writable one.
    lastError_ = 0;
}

// Runs inside the commit on the writing thread, so it only asks the worker for the checkpoint. A
// WAL of 255 frames asks for nothing, one of 256 does. A code other than OK would be passed on as
// the result of the commit.
int SaveStore::WalHook(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointFrames) static_cast<SaveStore*>(self)->RequestCheckpoint();
    return SQLITE_OK;
}

void SaveStore::RequestCheckpoint() {
    // Commits on a long WAL come here each time; a request already waiting is enough, so the lock
    // is skipped.
    if (checkpointRequested_.load(std::memory_order_relaxed)) return;
    {
        // Set under the mutex so that the flag cannot change between the worker's test of its
        // condition and its going to sleep, when the wake-up would be lost.
        std::lock_guard<std::mutex> lock(workerMutex_);
        checkpointRequested_ = true;
    }
    workerWake_.notify_one();
}

void SaveStore::RequestGoodCopy() {
    {
        std::lock_guard<std::mutex> lock(workerMutex_);
        copyRequested_ = true;
    }
    workerWake_.notify_one();
}

// The lock is held only while waiting and reading the flags; the slow disk work runs without it,
// so requests do not block the writing thread.
void SaveStore::WorkerLoop() {
    std::unique_lock<std::mutex> lock(workerMutex_);
    for (;;) {
        workerWake_.wait(lock,
                         [this] { return stopWorker_ || checkpointRequested_ || copyRequested_; });
        bool checkpoint = checkpointRequested_, copy = copyRequested_;
        // A stop does not drop work: requests still pending are carried out first, and the next
        // round returns here.
        if (!checkpoint && !copy) return;  // stopping, with nothing left to do
        // Cleared before the copy is made, so a request that arrives meanwhile leads to another
        // copy with the newer data.
        copyRequested_ = false;
        lock.unlock();
        // Opened at the first request and kept. After a failure it stays null, and the next
        // request tries again.
        if (!workerDb_) {
            if (sqlite3_open_v2(path_.c_str(), &workerDb_,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(workerDb_, 1000);
                // A connection only knows the file is in WAL mode once it has read it.
                sqlite3_exec(workerDb_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            } else {
                sqlite3_close(workerDb_);
                workerDb_ = nullptr;
            }
        }
        if (checkpoint && workerDb_) {
            // Passive: copies what it can without taking the write lock, so writes go on.
            sqlite3_wal_checkpoint_v2(workerDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
            checkpoints_.fetch_add(1);
        }
        // Cleared after the checkpoint, so commits made during it do not queue another. If one is
        // still needed, the next commit over the limit asks again.
        if (checkpoint) checkpointRequested_ = false;
        if (copy) MakeGoodCopy();
        lock.lock();
    }
}

int64_t SaveStore::IntSum(const std::string& key, int32_t value) {
    char kind = 'i';
    auto u = static_cast<uint32_t>(value);
    // Split low byte first by shifts, so the sum is the same on machines of either byte order: 258
    // gives 2, 1, 0, 0.
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return Fnv({{key.data(), key.size()}, {&kind, 1}, {bytes, sizeof bytes}});
}

// The kind byte keeps a string apart from an integer whose four bytes happen to be the same.
int64_t SaveStore::StringSum(const std::string& key, const std::string& value) {
    char kind = 's';
    return Fnv({{key.data(), key.size()}, {&kind, 1}, {value.data(), value.size()}});
}

// Its own kind byte keeps a meta row from passing as a kv string with the same key and text.
int64_t SaveStore::MetaSum(const std::string& key, const std::string& value) {
    char kind = 'm';
    return Fnv({{key.data(), key.size()}, {&kind, 1}, {value.data(), value.size()}});
}

}  // namespace engine
