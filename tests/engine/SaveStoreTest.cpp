/*
 * Runs a SaveStore against real files in a temporary folder. The usual pattern is to open a store,
 * write to it, close it by letting its pointer go out of scope, change or inspect the files on
 * disk, and open it again to see what survived. A store open at the end of a scope is closed
 * there, and that close also makes the good copy later starts restore from, so the inner braces in
 * the tests matter. TakeNotice reports what a start or a failed write led to and is cleared by
 * reading. Tests that need a crash fork a child and end it with SIGKILL, so no destructor runs.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/SaveStore.h"

using namespace engine;
namespace fs = std::filesystem;
using Notice = SaveStore::Notice;
using Kind = SaveStore::Kind;

namespace {

// Key("key", 299) gives "key299", a name the damage test also looks up as a literal.
std::string Key(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// Binary mode keeps the bytes exact for rewriting a database file. A file that cannot be opened
// reads as an empty string.
std::string ReadAllOf(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own folder, so the fixed file names cannot clash between tests or parallel
// runs. A store held in a test body is destroyed before TearDown, so the files its close writes
// are removed too.
struct SaveStoreFixture : ::testing::Test {
    std::string dir, path;
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/pond-savestore-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The caller owns the store, and dropping the pointer closes it. ASSERT cannot be used in a
    // function that returns a value, so a failed open records the error and returns null.
    std::unique_ptr<SaveStore> OpenOk() {
        std::string error;
        auto s = SaveStore::Open(path, &error);
        EXPECT_NE(s, nullptr) << error;
        return s;
    }
    // Keeps only the permission bits. A file that cannot be examined gives -1, which equals no
    // real mode, so a missing file fails the comparison.
    static int Mode(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    // Opening for both reading and writing keeps the existing bytes, so only the given range
    // changes. The pattern is the same on every run: i = 0 writes 0xA5, i = 1 writes 0xA5 ^ 0x25 =
    // 0x80. The ASSERT leaves only this helper, not the calling test.
    void Overwrite(std::streamoff offset, std::streamoff length) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f);
        f.seekp(offset);
        for (std::streamoff i = 0; i < length; ++i) f.put(char(0xA5 ^ (i * 37)));
    }
};

// Reads of the wrong kind must give the caller's default. The defaults 12345, -9 and "def" are not
// among the stored values, so a fallback cannot pass for a successful read.
TEST_F(SaveStoreFixture, ValuesRoundTripThroughTheFileWithTheirKinds) {
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"zero", 0}, {"one", 1}, {"minusOne", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"plain", "Pond 01/01/2021"},
        {"unicode", "鱼 Peixe سمكة 🐟"},
        {"quotes", "it's \"quoted\"; DROP TABLE kv;"},
        {"long", std::string(5000, 'x')},
        {"", "empty key"}};
    {
        // This store is closed before the checks, so they read what reached the file and not what
        // was held in memory.
        auto s = OpenOk();
        for (auto& [k, v] : ints) s->SetInt(k, v);
        for (auto& [k, v] : strings) s->SetString(k, v);
        // The second write changes the kind of an existing key. It must replace the string,
        // leaving one entry that is an integer.
        s->SetString("flip", "was a string");
        s->SetInt("flip", 7);
    }
    auto s = OpenOk();
    for (auto& [k, v] : ints) {
        EXPECT_EQ(s->KindOf(k), Kind::Int) << k;
        EXPECT_EQ(s->GetInt(k, 12345), v) << k;
        EXPECT_EQ(s->GetString(k, "def"), "def") << k;
    }
    for (auto& [k, v] : strings) {
        EXPECT_EQ(s->KindOf(k), Kind::String) << k;
        EXPECT_EQ(s->GetString(k, "def"), v) << k;
        EXPECT_EQ(s->GetInt(k, -9), -9) << k;
    }
    EXPECT_EQ(s->KindOf("flip"), Kind::Int);
    EXPECT_EQ(s->GetInt("flip"), 7);
    EXPECT_EQ(s->KindOf("absent"), Kind::Missing);
    EXPECT_FALSE(s->HasKey("absent"));
    EXPECT_EQ(s->GetInt("absent", 42), 42);
    EXPECT_EQ(s->GetString("absent", "d"), "d");
    std::vector<std::string> keys = s->Keys();
    // Five integers, six strings and "flip" make 12. A lookup of "absent" that created an entry,
    // or a "flip" stored once per kind, would raise the count.
    EXPECT_EQ(keys.size(), ints.size() + strings.size() + 1);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(s->TakeNotice(), Notice::None);
}

// Meta entries are kept apart from the keys: Keys does not list them and DeleteAll leaves them in
// place.
TEST_F(SaveStoreFixture, DeleteOneAndDeleteAllPersistAndKeepMeta) {
    {
        auto s = OpenOk();
        s->SetInt("b", 2);
        s->SetInt("a", 1);
        s->SetString("c", "three");
        s->SetMeta("clock", "123 45 boot");
        s->DeleteKey("b");
        // Deleting an unknown key must leave the other entries as they are.
        s->DeleteKey("never-there");
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
    }
    {
        auto s = OpenOk();
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
        s->DeleteAll();
        EXPECT_TRUE(s->Keys().empty());
        EXPECT_EQ(s->GetMeta("clock"), "123 45 boot");
        // Written after the wipe in the same session, so the next open shows both that the wipe
        // was saved and that it did not take this later write with it.
        s->SetInt("after", 5);
    }
    auto s = OpenOk();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(s->GetMeta("clock"), "123 45 boot");
    EXPECT_EQ(s->GetMeta("missing", "d"), "d");
}

TEST_F(SaveStoreFixture, CreatesMissingFoldersAndFilesOwnerOnly) {
    // Two folder levels are missing here, and both have to be created with owner-only access, not
    // just the last one.
    path = dir + "/data/pondkeeper/save.db";
    auto s = OpenOk();
    s->SetInt("k", 1);
    EXPECT_EQ(Mode(dir + "/data"), 0700);
    EXPECT_EQ(Mode(dir + "/data/pondkeeper"), 0700);
    EXPECT_EQ(Mode(path), 0600);
    // Checked while the store is open, because SQLite normally removes the WAL when the last
    // connection closes.
    EXPECT_EQ(Mode(path + "-wal"), 0600);
    s.reset();
    OpenOk().reset();  // the second close keeps the first copy as the older generation
    EXPECT_EQ(Mode(path + ".good"), 0600);
    EXPECT_EQ(Mode(path + ".good-1"), 0600);
}

// SetMain takes a plain pointer and the test keeps ownership. Destroying the store has to clear
// Main, or it would be left pointing at freed memory.
TEST_F(SaveStoreFixture, MainIsSetAndClearedWithTheStore) {
    auto s = OpenOk();
    SaveStore::SetMain(s.get());
    EXPECT_EQ(SaveStore::Main(), s.get());
    s.reset();
    EXPECT_EQ(SaveStore::Main(), nullptr);
}

TEST_F(SaveStoreFixture, PathsThatCannotBeOpenedFailNamingTheFile) {
    fs::create_directory(dir + "/folder");
    std::ofstream(dir + "/plainfile") << "x";
    // Two different obstacles: the path itself is a folder, or a parent of the path is an ordinary
    // file, so no folder can be created there.
    for (const std::string& bad : {dir + "/folder", dir + "/plainfile/save.db"}) {
        std::string error;
        EXPECT_EQ(SaveStore::Open(bad, &error), nullptr) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

// The child reports an index through the pipe only after SetInt for it has returned, so each index
// the parent reads is a write that must survive the kill. This covers the death of the process,
// not a power loss, since the kernel keeps data already handed to it.
TEST_F(SaveStoreFixture, KilledWriterLosesNoWriteThatReturned) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit in every branch, so it never runs the fixture's TearDown,
    // which would delete the folder under the parent.
    if (pid == 0) {
        close(fds[0]);
        std::string error;
        auto s = SaveStore::Open(path, &error);
        if (!s) _exit(3);
        // The bound is far beyond what the parent waits for, so the kill is meant to land in the
        // middle of the loop. A child that finished by itself would fail the WIFSIGNALED check.
        for (int32_t i = 0; i < 10000000; ++i) {
            s->SetInt(Key("k", i), i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    // The parent has to drop its own write end. Otherwise the pipe would never reach end of file
    // after the child dies, and the draining loop below would block for good.
    close(fds[1]);
    // A read may deliver fewer than four bytes, so it continues until the integer is complete. End
    // of file or an error gives false, even after a partial value.
    auto readIndex = [&](int32_t& out) {
        size_t got = 0;
        while (got < sizeof out) {
            ssize_t n = read(fds[0], reinterpret_cast<char*>(&out) + got, sizeof out - got);
            if (n <= 0) return false;
            got += size_t(n);
        }
        return true;
    };
    int32_t last = -1, i;
    // Far enough to cross several background checkpoints before the kill.
    while (last < 3000 && readIndex(i)) last = i;
    // Indexes arrive in order from 0 and the loop stops once last reaches 3000, so any other value
    // means the pipe ended early.
    ASSERT_EQ(last, 3000) << "the writer stopped early";
    // Reports sent before the kill took effect may still sit in the pipe. Those writes returned as
    // well, so the next loop drains them and raises last.
    kill(pid, SIGKILL);
    while (readIndex(i)) last = i;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto s = OpenOk();
    EXPECT_EQ(s->CheckIntegrity(), "ok");
    // Only reported writes are counted. One more may have been stored without its report getting
    // out, and that is not an error. The default -1 matches no k, so an absent key counts as
    // missing.
    int missing = 0;
    for (int32_t k = 0; k <= last; ++k)
        if (s->GetInt(Key("k", k), -1) != k) ++missing;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
    // A kill is not damage: the next start has to take up the leftover WAL quietly, without
    // restoring anything.
    EXPECT_EQ(s->TakeNotice(), Notice::None);
}

struct Damage {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::streamoff offset, length;  // length -1: the whole file
};

struct SaveStoreDamage : SaveStoreFixture, ::testing::WithParamInterface<Damage> {};

TEST_P(SaveStoreDamage, DamagedFileIsMovedAsideAndRestoredFromTheGoodCopy) {
    const std::string filler(100, 'f');
    {
        auto s = OpenOk();
        // About 30,000 bytes of text, enough to spread the table over several pages, so the damage
        // placed past the first page hits data in use.
        for (int i = 0; i < 300; ++i) s->SetString(Key("key", i), filler);
        s->SetMeta("m", "kept");
    }
    {
        auto s = OpenOk();
        // This key exists only in the second session. Finding it after the restore shows that the
        // newest copy was used and not the one from the first close.
        s->SetInt("late", 1);  // the close takes a good copy with it
    }
    std::streamoff length =
        GetParam().length < 0 ? std::streamoff(fs::file_size(path)) : GetParam().length;
    Overwrite(GetParam().offset, length);

    {
        auto s = OpenOk();
        EXPECT_EQ(s->TakeNotice(), Notice::Restored);
        EXPECT_EQ(s->TakeNotice(), Notice::None);
        // 300 filler keys and "late". The write of "afterRestore" below brings the count to 302.
        EXPECT_EQ(s->Keys().size(), 301u);
        EXPECT_EQ(s->GetString("key299"), filler);
        EXPECT_EQ(s->GetMeta("m"), "kept");
        EXPECT_EQ(s->GetInt("late"), 1) << "written in the last session";
        EXPECT_EQ(s->CheckIntegrity(), "ok");
        EXPECT_TRUE(fs::exists(path + ".damaged-1"));
        // Has to land in the restored file. The next open finds it and gives no notice, so the
        // restore is not repeated and does not roll this write back.
        s->SetInt("afterRestore", 9);
    }
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::None);
    EXPECT_EQ(s->GetInt("afterRestore"), 9);
    EXPECT_EQ(s->Keys().size(), 302u);
}

// The cases differ in how early the damage shows. The first two spoil the 100-byte SQLite header,
// so the file no longer looks like a database. The last leaves the first 4096 bytes intact and
// spoils bytes 4096 to 12287, so the header alone does not give it away.
INSTANTIATE_TEST_SUITE_P(Kinds, SaveStoreDamage,
                         ::testing::Values(Damage{"WholeFileGarbage", 0, -1},
                                           Damage{"HeaderGarbage", 0, 100},
                                           Damage{"TablePagesGarbage", 4096, 2 * 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreFixture, DamagedFileWithNoGoodCopyStartsEmptyAndSaysSo) {
    {
        auto s = OpenOk();
        s->SetInt("k", 1);
    }
    fs::remove(path + ".good");
    // Both generations have to go, or the start would restore from the one left. Removing a file
    // that does not exist is not an error here.
    fs::remove(path + ".good-1");
    // Takes the first name for damaged files. The start has to pick the next free number,
    // .damaged-2, and leave this file's content alone.
    std::ofstream(path + ".damaged-1") << "an earlier damaged file";
    std::ofstream(path, std::ios::trunc) << std::string(8192, 'G');

    {
        auto s = OpenOk();
        EXPECT_EQ(s->TakeNotice(), Notice::Reset);
        EXPECT_EQ(s->TakeNotice(), Notice::None);
        EXPECT_TRUE(s->Keys().empty());
        EXPECT_EQ(s->CheckIntegrity(), "ok");
        s->SetInt("fresh", 2);
    }
    EXPECT_TRUE(fs::exists(path + ".damaged-2"));
    std::ifstream kept(path + ".damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an earlier damaged file");
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::None);
    EXPECT_EQ(s->GetInt("fresh"), 2);
}

// Recovery happens either from the loop's Retry or from the next write.
class SaveStoreWriteFailure : public SaveStoreFixture,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(SaveStoreWriteFailure, FailedWritesStayInMemoryAndAreSavedOnceWritesWork) {
    // The parameter picks the way back: true calls Retry, false relies on the next SetInt to carry
    // the waiting changes along.
    const bool recoverByRetry = GetParam();
    {
        auto s = OpenOk();
        s->SetInt("saved", 1);
        s->SetInt("doomed", 2);
        s->SetString("wiped", "x");

        // Writes to the file fail from here on. Reads have to show the pending changes all the
        // same, including the deletion of "doomed", which is still present in the file.
        s->SimulateReadOnlyForTest(true);
        s->SetInt("new", 3);
        EXPECT_EQ(s->TakeNotice(), Notice::WriteFailed);
        s->SetString("text", "während");
        s->DeleteKey("doomed");
        s->SetMeta("meta", "m");
        // Another failed attempt must not raise a second notice, since the first one has already
        // been taken.
        s->Retry();
        EXPECT_EQ(s->TakeNotice(), Notice::None) << "the failure is reported once";
        EXPECT_TRUE(s->HasUnsavedWrites());
        EXPECT_EQ(s->GetInt("new"), 3);
        EXPECT_EQ(s->GetString("text"), "während");
        EXPECT_FALSE(s->HasKey("doomed"));

        s->SimulateReadOnlyForTest(false);
        if (recoverByRetry) {
            s->Retry();
        } else {
            s->SetInt("trigger", 4);
        }
        EXPECT_EQ(s->TakeNotice(), Notice::WriteRecovered);
        EXPECT_FALSE(s->HasUnsavedWrites());
        // An ordinary change after the recovery, to show that the store writes to the file again
        // and is not still collecting changes in memory.
        s->DeleteKey("wiped");
    }
    auto s = OpenOk();
    EXPECT_EQ(s->GetInt("saved"), 1);
    EXPECT_EQ(s->GetInt("new"), 3);
    EXPECT_EQ(s->GetString("text"), "während");
    EXPECT_FALSE(s->HasKey("doomed"));
    EXPECT_FALSE(s->HasKey("wiped"));
    EXPECT_EQ(s->GetMeta("meta"), "m");
    // "trigger" is written only in the NextWrite run, so it must exist exactly when recoverByRetry
    // is false.
    EXPECT_EQ(s->HasKey("trigger"), !recoverByRetry);
    EXPECT_EQ(s->CheckIntegrity(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveStoreWriteFailure, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Retry" : "NextWrite"; });

// The order of pending changes matters. The wipe has to reach the file before "afterWipe": applied
// the other way round it would delete the new key, and left out it would let old1 and old2 come
// back.
TEST_F(SaveStoreFixture, DeleteAllDuringAFailureIsAppliedOnRecovery) {
    {
        auto s = OpenOk();
        s->SetInt("old1", 1);
        s->SetInt("old2", 2);
        s->SetMeta("meta", "kept");
        s->SimulateReadOnlyForTest(true);
        s->DeleteAll();
        s->SetInt("afterWipe", 3);
        EXPECT_EQ(s->TakeNotice(), Notice::WriteFailed);
        s->SimulateReadOnlyForTest(false);
        s->Retry();
        EXPECT_EQ(s->TakeNotice(), Notice::WriteRecovered);
    }
    auto s = OpenOk();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"afterWipe"}));
    EXPECT_EQ(s->GetMeta("meta"), "kept");
}

TEST_F(SaveStoreFixture, WalIsCheckpointedInTheBackgroundAndCutBackAfterABurst) {
    auto s = OpenOk();
    const std::string filler(200, 'w');
    // 1500 keys are each written four times, so the WAL receives much more than the database
    // finally holds.
    for (int i = 0; i < 6000; ++i) s->SetString(Key("k", i % 1500), filler);
    // Checkpoints run in the background, so this polls for up to 200 waits of 10 ms, about two
    // seconds, and does not expect one at once.
    for (int wait = 0; wait < 200 && s->CheckpointsRun() == 0; ++wait) usleep(10000);
    EXPECT_GT(s->CheckpointsRun(), 0);
    // Once the checkpointer has caught up, a later write starts the WAL over and trims it.
    bool trimmed = false;
    // Each round makes a small write, because the WAL shrinks on a write and not by waiting alone.
    // The limit is 2 MiB, with up to 100 pauses of 20 ms.
    for (int i = 0; i < 100 && !trimmed; ++i) {
        s->SetInt("probe", i);
        trimmed = fs::file_size(path + "-wal") <= (2u << 20);
        if (!trimmed) usleep(20000);
    }
    EXPECT_TRUE(trimmed) << fs::file_size(path + "-wal");
    EXPECT_EQ(s->CheckIntegrity(), "ok");
    s.reset();
    // The 1500 distinct keys and "probe".
    EXPECT_EQ(OpenOk()->Keys().size(), 1501u);
}

// Runs sql on the file directly, as another program (or damage) would.
void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opening creates a missing file, which the test of the older format uses to build its save
    // from nothing.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Gives -1 when the file, table, column or row cannot be read, so callers can tell that from a
// stored value. A NULL column reads as 0.
int64_t SqlInt(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int64_t v = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        v = sqlite3_column_int64(stmt, 0);
    // The statement has to be finalized before the close, because sqlite3_close refuses while one
    // is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return v;
}

// Two closed sessions: the copies hold coins 1 (older) and coins 2 (newer).
void TwoSessions(SaveStoreFixture& f) {
    {
        auto s = f.OpenOk();
        s->SetInt("coins", 1);
        s->SetString("name", std::string(3000, 'n'));
    }
    auto s = f.OpenOk();
    s->SetInt("coins", 2);
}

struct Loss {
    const char* name;
    // A plain function pointer, so the lambdas that fill it cannot capture anything and get the
    // save's path as their argument.
    void (*make)(const std::string& path);
};

struct SaveStoreLoss : SaveStoreFixture, ::testing::WithParamInterface<Loss> {};

// A start never takes an empty or missing save over a good copy, and finishes a restore
// that a kill cut short.
TEST_P(SaveStoreLoss, AnEmptyOrMissingSaveIsRestoredFromTheGoodCopyAndSaysSoOnce) {
    TwoSessions(*this);
    GetParam().make(path);
    {
        auto s = OpenOk();
        EXPECT_EQ(s->TakeNotice(), Notice::Restored);
        EXPECT_EQ(s->TakeNotice(), Notice::None);
        EXPECT_EQ(s->GetInt("coins"), 2);
        EXPECT_EQ(s->GetString("name"), std::string(3000, 'n'));
    }
    EXPECT_FALSE(fs::exists(path + ".restoring"));
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::None);
    EXPECT_EQ(s->GetInt("coins"), 2);
    // The sessions after the loss have closed by now or are open again. The good copy still has to
    // hold 2, not the empty state the start was met with.
    EXPECT_EQ(SqlInt(path + ".good", "SELECT ival FROM kv WHERE key = 'coins'"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveStoreLoss,
    ::testing::Values(
        Loss{"Missing", [](const std::string& p) { fs::remove(p); }},
        Loss{"ZeroBytes", [](const std::string& p) { fs::resize_file(p, 0); }},
        Loss{"OneByte", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << 'x'; }},
        // Killed during a restore: the damaged file moved aside, the copy half written.
        Loss{"KilledWhileRestoring",
             [](const std::string& p) {
                 fs::rename(p, p + ".damaged-1");
                 fs::copy_file(p + ".good", p + ".restoring");
                 // Cuts the temporary copy to its first 4096 bytes. The start must not take this
                 // fragment for a finished restore and has to begin again from .good.
                 fs::resize_file(p + ".restoring", 4096);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreFixture, TheNewestGoodCopyThatPassesItsChecksIsUsed) {
    TwoSessions(*this);
    ASSERT_TRUE(fs::exists(path + ".good-1"));
    Overwrite(0, 100);                                                   // the save
    // The change leaves the stored checksum as it was, so the copy is still a well-formed database
    // but its value no longer matches. The start has to pass over it and take .good-1, which gives
    // coins 1 rather than 99 or 2.
    Sql(path + ".good", "UPDATE kv SET ival = 99 WHERE key = 'coins'");  // the newer copy
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::Restored);
    EXPECT_EQ(s->GetInt("coins"), 1);
    EXPECT_EQ(s->CheckIntegrity(), "ok");
}

TEST_F(SaveStoreFixture, AMissingSaveWhoseCopiesAllFailStartsAnewAndSaysSo) {
    TwoSessions(*this);
    for (const char* copy : {".good", ".good-1"})
        Sql(path + copy, "UPDATE kv SET ival = 99 WHERE key = 'coins'");
    fs::remove(path);
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::Reset);
    EXPECT_FALSE(s->HasKey("coins"));
    // Closes the store before its files are examined. SqlInt gives -1 for a missing copy or a
    // missing row, so the check below only demands that 99 is gone.
    s.reset();
    for (const char* copy : {".good", ".good-1"})  // the failing copies are gone for good
        EXPECT_NE(SqlInt(path + copy, "SELECT ival FROM kv WHERE key = 'coins'"), 99) << copy;
}

struct SilentDamage {
    const char* name;
    void (*make)(const std::string& path);
};

struct SaveStoreSilent : SaveStoreFixture, ::testing::WithParamInterface<SilentDamage> {};

// Damage the integrity check passes: a value fails its checksum, reads as missing, and the
// start restores the last good copy instead of taking the damage into it.
TEST_P(SaveStoreSilent, AValueThatFailsItsChecksumIsRestoredFromTheGoodCopy) {
    {
        auto s = OpenOk();
        s->SetInt("coins", 4321);
        // Longer than a 4096-byte page, so the string continues on further pages that hold nothing
        // but its text.
        s->SetString("text", std::string(6000, 'q'));  // its tail fills the last page
    }
    GetParam().make(path);
    {
        auto s = OpenOk();
        EXPECT_EQ(s->TakeNotice(), Notice::Restored);
        EXPECT_EQ(s->GetInt("coins"), 4321);
        EXPECT_EQ(s->GetString("text"), std::string(6000, 'q'));
    }
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(SqlInt(path + ".good", "SELECT ival FROM kv WHERE key = 'coins'"), 4321);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveStoreSilent,
    ::testing::Values(
        SilentDamage{"BytesInsideAString",
                     [](const std::string& p) {
                         std::string bytes = ReadAllOf(p);
                         size_t at = bytes.find(std::string(64, 'q'));
                         ASSERT_NE(at, std::string::npos);
                         // One letter changes inside the run, while the length and the page
                         // structure stay the same. Only a check of the value itself can notice
                         // this.
                         bytes[at + 10] = 'Z';
                         std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
                     }},
        SilentDamage{"ZeroedLastPage",
                     [](const std::string& p) {
                         auto size = fs::file_size(p);
                         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                         f.seekp(std::streamoff(size - 4096));
                         f << std::string(4096, '\0');
                     }},
        SilentDamage{"ChangedInteger",
                     [](const std::string& p) {
                         // The sum column is left alone, so it still belongs to 4321 and no longer
                         // fits the new value.
                         Sql(p, "UPDATE kv SET ival = 999999 WHERE key = 'coins'");
                     }},
        SilentDamage{"ChecksumGone",
                     [](const std::string& p) {
                         // A row without a checksum has to count as damage when the table has a
                         // sum column. Otherwise clearing the sum would be enough to get a changed
                         // value accepted.
                         Sql(p, "UPDATE kv SET ival = 999999, sum = NULL WHERE key = 'coins'");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreFixture, DamageDuringASessionIsNeverCopiedIntoTheGoodCopy) {
    {
        auto s = OpenOk();
        s->SetInt("coins", 10);
    }
    {
        auto s = OpenOk();
        // Changes the row through a second connection while the store is open. The copy from the
        // first session, with 10, has to stay in place and not be replaced by one holding 666.
        Sql(path, "UPDATE kv SET ival = 666 WHERE key = 'coins'");
    }  // the close tries a copy; the copy fails its checks and is dropped
    EXPECT_EQ(SqlInt(path + ".good", "SELECT ival FROM kv WHERE key = 'coins'"), 10);
    EXPECT_FALSE(fs::exists(path + ".good-new"));
}

TEST_F(SaveStoreFixture, ASaveOfTheVersionBeforeChecksumsReadsAndGetsThem) {
    // In this layout neither table has a sum column. The start has to accept such rows as they
    // are, then add the column and fill it.
    Sql(path,
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);"
        "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);"
        "INSERT INTO kv VALUES('coins', 250, NULL), ('name', NULL, 'Pond');"
        "INSERT INTO meta VALUES('m', 'kept');");
    {
        auto s = OpenOk();
        EXPECT_EQ(s->TakeNotice(), Notice::None);
        EXPECT_EQ(s->GetInt("coins"), 250);
        EXPECT_EQ(s->GetString("name"), "Pond");
        EXPECT_EQ(s->GetMeta("m"), "kept");
        EXPECT_FALSE(s->HasUnsavedWrites()) << "the checksums were written at the start";
    }
    // A zero also proves that the column was added, since SqlInt would give -1 if the query could
    // not be prepared.
    EXPECT_EQ(SqlInt(path, "SELECT count(*) FROM kv WHERE sum IS NULL"), 0);
    EXPECT_EQ(SqlInt(path, "SELECT count(*) FROM meta WHERE sum IS NULL"), 0);
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::None);
    EXPECT_EQ(s->GetInt("coins"), 250);
}

TEST_F(SaveStoreFixture, AGoodCopyAskedForDuringPlaySurvivesAKill) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string error;
        auto s = SaveStore::Open(path, &error);
        if (!s) _exit(3);
        while (s->GoodCopiesMade() < 1) usleep(1000);  // the first start's copy
        // Set after the start's own copy was counted, so the wait for a count of 2 below is for a
        // copy that can contain 800.
        s->SetInt("coins", 800);
        s->RequestGoodCopy();
        while (s->GoodCopiesMade() < 2) usleep(1000);
        s->SetInt("coins", 900);  // after the copy: lost with the file
        // Ends the child without running the store's destructor, so no closing copy is made that
        // would include 900.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Overwrite(0, std::streamoff(fs::file_size(path)));
    // The kill leaves a WAL behind that may still hold the last writes. With it gone and the main
    // file overwritten, the good copy is the only source, so 800 is expected.
    fs::remove(path + "-wal");
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::Restored);
    EXPECT_EQ(s->GetInt("coins"), 800);
}

// Killed at spread moments of the restore of a damaged file: every next start has the
// progress of the last session.
TEST_F(SaveStoreFixture, AKillAnywhereInARestoreNeverLosesTheProgress) {
    TwoSessions(*this);
    // Holds an untouched set of the three files, so each run starts from the same state whatever
    // the previous run left behind.
    const std::string pristine = dir + "/pristine";
    fs::create_directory(pristine);
    for (const char* suffix : {"", ".good", ".good-1"})
        fs::copy_file(path + suffix, pristine + "/save.db" + suffix);
    int lost = 0;
    for (int run = 0; run < 40; ++run) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != pristine) fs::remove_all(e.path());
        for (const char* suffix : {"", ".good", ".good-1"})
            fs::copy_file(pristine + "/save.db" + suffix, path + suffix);
        Overwrite(0, 100);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::string error;
            auto s = SaveStore::Open(path, &error);
            _exit(s ? 0 : 3);
        }
        // Moves the kill later by 60 microseconds a run, from 0 up to 2340, to hit different steps
        // of the restore.
        usleep(useconds_t(run * 60));
        // A child that has already finished stays a zombie until waitpid, so its process id cannot
        // belong to another process yet.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        auto s = OpenOk();
        // Adds 1 for a run whose progress is not the newest value. The store closes at the end of
        // the loop body, before the next run clears the folder.
        lost += s->GetInt("coins") != 2;
    }
    EXPECT_EQ(lost, 0) << "of 40 runs";
}

// The flush comes before the result because the stream buffers the text. A refusal by a file under
// /proc shows only when the bytes are really written.
bool WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return bool(out.flush());
}

// In a child of its own user and mount namespace, the save's folder is a file system that
// can be made read-only and writable again.
TEST_F(SaveStoreFixture, AStartOnAFolderThatRefusesWritesReadsTheSaveAndWritesItAllLater) {
    {
        auto s = OpenOk();
        s->SetInt("coins", 640);
        s->SetMeta("m", "kept");
    }
    const std::string mnt = dir + "/mnt";
    fs::create_directory(mnt);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Taken before the new namespace, where the outer owner has no name.
        const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
        const std::string bytes = ReadAllOf(path);
        // Exit code 77 tells the parent that the system does not allow this setup, and the test is
        // then skipped instead of failed.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
        // Linux wants this before an unprivileged process may write its gid_map. The result is not
        // checked, since a refusal would show up in that later write.
        WriteText("/proc/self/setgroups", "deny");
        // Each map line covers one id: with user 1000, "0 1000 1" makes that user id 0 inside.
        // Making the mounts private keeps the tmpfs from spreading outside the child's namespace.
        if (!WriteText("/proc/self/uid_map", "0 " + uid + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + gid + " 1") ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=2m") != 0)
            _exit(77);
        const std::string inner = mnt + "/save.db";
        // The temporary stream closes at the end of this statement. A file still open for writing
        // would make the read-only remount fail.
        std::ofstream(inner, std::ios::binary) << bytes;
        int failed = 0;
        // Test assertions recorded in the child would not reach the parent's results, so failures
        // are printed to stderr and counted for the exit code.
        auto check = [&](bool ok, const char* what) {
            if (!ok) fprintf(stderr, "failed: %s\n", what);
            failed += !ok;
        };
        mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        {
            std::string error;
            auto s = SaveStore::Open(inner, &error);
            check(s != nullptr, "opens read-only");
            if (!s) _exit(1);
            check(s->GetInt("coins") == 640 && s->GetMeta("m") == "kept", "reads the save");
            check(s->TakeNotice() == Notice::WriteFailed, "tells once");
            check(s->TakeNotice() == Notice::None, "only once");
            s->SetInt("coins", 650);
            s->SetInt("new", 1);
            check(s->HasUnsavedWrites(), "keeps the writes");
            // Remounting without the read-only flag lets writes through again. The store is not
            // told, so Retry has to find out by trying.
            mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT, nullptr);
            s->Retry();
            check(s->TakeNotice() == Notice::WriteRecovered, "writes when it can");
            check(!s->HasUnsavedWrites(), "everything written");
        }
        // The second start also has to run in the child, because the tmpfs exists only in its
        // mount namespace.
        std::string error;
        auto s = SaveStore::Open(inner, &error);
        check(s && s->GetInt("coins") == 650 && s->GetInt("new") == 1 &&
                  s->GetMeta("m") == "kept" && s->TakeNotice() == Notice::None,
              "the next start has it all");
        // At most eight checks can fail, so the count cannot be mistaken for the skip code 77.
        _exit(failed);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no user and mount namespaces here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
