#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/SaveStore.h"

using namespace engine;
namespace fs = std::filesystem;
using Notice = SaveStore::Notice;
using Kind = SaveStore::Kind;

namespace {

std::string Key(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

struct SaveStoreFixture : ::testing::Test {
    std::string dir, path;
    void SetUp() override {
        char tmpl[] = "/tmp/pond-savestore-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<SaveStore> OpenOk() {
        std::string error;
        auto s = SaveStore::Open(path, &error);
        EXPECT_NE(s, nullptr) << error;
        return s;
    }
    static int Mode(const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    void Overwrite(std::streamoff offset, std::streamoff length) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f);
        f.seekp(offset);
        for (std::streamoff i = 0; i < length; ++i) f.put(char(0xA5 ^ (i * 37)));
    }
};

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
        auto s = OpenOk();
        for (auto& [k, v] : ints) s->SetInt(k, v);
        for (auto& [k, v] : strings) s->SetString(k, v);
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
    EXPECT_EQ(keys.size(), ints.size() + strings.size() + 1);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(s->TakeNotice(), Notice::None);
}

TEST_F(SaveStoreFixture, DeleteOneAndDeleteAllPersistAndKeepMeta) {
    {
        auto s = OpenOk();
        s->SetInt("b", 2);
        s->SetInt("a", 1);
        s->SetString("c", "three");
        s->SetMeta("clock", "123 45 boot");
        s->DeleteKey("b");
        s->DeleteKey("never-there");
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
    }
    {
        auto s = OpenOk();
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
        s->DeleteAll();
        EXPECT_TRUE(s->Keys().empty());
        EXPECT_EQ(s->GetMeta("clock"), "123 45 boot");
        s->SetInt("after", 5);
    }
    auto s = OpenOk();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(s->GetMeta("clock"), "123 45 boot");
    EXPECT_EQ(s->GetMeta("missing", "d"), "d");
}

TEST_F(SaveStoreFixture, CreatesMissingFoldersAndFilesOwnerOnly) {
    path = dir + "/data/pondkeeper/save.db";
    auto s = OpenOk();
    s->SetInt("k", 1);
    EXPECT_EQ(Mode(dir + "/data"), 0700);
    EXPECT_EQ(Mode(dir + "/data/pondkeeper"), 0700);
    EXPECT_EQ(Mode(path), 0600);
    EXPECT_EQ(Mode(path + "-wal"), 0600);
    s.reset();
    OpenOk().reset();  // the second close keeps the first copy as the older generation
    EXPECT_EQ(Mode(path + ".good"), 0600);
    EXPECT_EQ(Mode(path + ".good-1"), 0600);
}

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
    for (const std::string& bad : {dir + "/folder", dir + "/plainfile/save.db"}) {
        std::string error;
        EXPECT_EQ(SaveStore::Open(bad, &error), nullptr) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST_F(SaveStoreFixture, KilledWriterLosesNoWriteThatReturned) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        std::string error;
        auto s = SaveStore::Open(path, &error);
        if (!s) _exit(3);
        for (int32_t i = 0; i < 10000000; ++i) {
            s->SetInt(Key("k", i), i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    close(fds[1]);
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
    ASSERT_EQ(last, 3000) << "the writer stopped early";
    kill(pid, SIGKILL);
    while (readIndex(i)) last = i;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto s = OpenOk();
    EXPECT_EQ(s->CheckIntegrity(), "ok");
    int missing = 0;
    for (int32_t k = 0; k <= last; ++k)
        if (s->GetInt(Key("k", k), -1) != k) ++missing;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
    EXPECT_EQ(s->TakeNotice(), Notice::None);
}

struct Damage {
    const char* name;
    std::streamoff offset, length;  // length -1: the whole file
};

struct SaveStoreDamage : SaveStoreFixture, ::testing::WithParamInterface<Damage> {};

TEST_P(SaveStoreDamage, DamagedFileIsMovedAsideAndRestoredFromTheGoodCopy) {
    const std::string filler(100, 'f');
    {
        auto s = OpenOk();
        for (int i = 0; i < 300; ++i) s->SetString(Key("key", i), filler);
        s->SetMeta("m", "kept");
    }
    {
        auto s = OpenOk();
        s->SetInt("late", 1);  // the close takes a good copy with it
    }
    std::streamoff length =
        GetParam().length < 0 ? std::streamoff(fs::file_size(path)) : GetParam().length;
    Overwrite(GetParam().offset, length);

    {
        auto s = OpenOk();
        EXPECT_EQ(s->TakeNotice(), Notice::Restored);
        EXPECT_EQ(s->TakeNotice(), Notice::None);
        EXPECT_EQ(s->Keys().size(), 301u);
        EXPECT_EQ(s->GetString("key299"), filler);
        EXPECT_EQ(s->GetMeta("m"), "kept");
        EXPECT_EQ(s->GetInt("late"), 1) << "written in the last session";
        EXPECT_EQ(s->CheckIntegrity(), "ok");
        EXPECT_TRUE(fs::exists(path + ".damaged-1"));
        s->SetInt("afterRestore", 9);
    }
    auto s = OpenOk();
    EXPECT_EQ(s->TakeNotice(), Notice::None);
    EXPECT_EQ(s->GetInt("afterRestore"), 9);
    EXPECT_EQ(s->Keys().size(), 302u);
}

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
    fs::remove(path + ".good-1");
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
    const bool recoverByRetry = GetParam();
    {
        auto s = OpenOk();
        s->SetInt("saved", 1);
        s->SetInt("doomed", 2);
        s->SetString("wiped", "x");

        s->SimulateReadOnlyForTest(true);
        s->SetInt("new", 3);
        EXPECT_EQ(s->TakeNotice(), Notice::WriteFailed);
        s->SetString("text", "während");
        s->DeleteKey("doomed");
        s->SetMeta("meta", "m");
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
        s->DeleteKey("wiped");
    }
    auto s = OpenOk();
    EXPECT_EQ(s->GetInt("saved"), 1);
    EXPECT_EQ(s->GetInt("new"), 3);
    EXPECT_EQ(s->GetString("text"), "während");
    EXPECT_FALSE(s->HasKey("doomed"));
    EXPECT_FALSE(s->HasKey("wiped"));
    EXPECT_EQ(s->GetMeta("meta"), "m");
    EXPECT_EQ(s->HasKey("trigger"), !recoverByRetry);
    EXPECT_EQ(s->CheckIntegrity(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveStoreWriteFailure, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Retry" : "NextWrite"; });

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
    for (int i = 0; i < 6000; ++i) s->SetString(Key("k", i % 1500), filler);
    for (int wait = 0; wait < 200 && s->CheckpointsRun() == 0; ++wait) usleep(10000);
    EXPECT_GT(s->CheckpointsRun(), 0);
    // Once the checkpointer has caught up, a later write starts the WAL over and trims it.
    bool trimmed = false;
    for (int i = 0; i < 100 && !trimmed; ++i) {
        s->SetInt("probe", i);
        trimmed = fs::file_size(path + "-wal") <= (2u << 20);
        if (!trimmed) usleep(20000);
    }
    EXPECT_TRUE(trimmed) << fs::file_size(path + "-wal");
    EXPECT_EQ(s->CheckIntegrity(), "ok");
    s.reset();
    EXPECT_EQ(OpenOk()->Keys().size(), 1501u);
}

}  // namespace
