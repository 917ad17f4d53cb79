// The save across the ways a run of the real program ends: closed, killed, stopped by a
// signal, started on a damaged file or on a folder that refuses writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "PondProcess.h"

using namespace pondtest;
namespace fs = std::filesystem;

namespace {

// A headless run fed its script line by line through a pipe, so that the test chooses the
// moment it ends.
class LiveRun {
  public:
    // Starts the program with a pipe as its standard input and a file in io as its output. When
    // the pipe cannot be made, pid_ and in_ stay at -1 and the destructor has nothing to do.
    LiveRun(const std::vector<std::string>& args, const TempDir& io,
            const std::string& tmpDir = "") {
        // Numbers the output files, so that two runs sharing a folder do not overwrite or read
        // each other's text.
        static int runs = 0;
        outPath_ = io / ("live-out-" + std::to_string(++runs));
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0) _exit(127);
            dup2(fds[0], 0);
            // Both streams go to one open file and share its offset, so errors land between the
            // printed lines instead of over them. WaitFor and Output therefore see both.
            dup2(out, 1);
            dup2(out, 2);
            // The child must not keep a writing end of its own input, or it would never see the
            // end of the script when the test closes the pipe.
            close(fds[1]);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!tmpDir.empty()) setenv("TMPDIR", tmpDir.c_str(), 1);
            std::string bin = POND_BINARY;
            std::vector<std::string> copy = args;
            std::vector<char*> argv{bin.data()};
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(bin.c_str(), argv.data());
            // Reached only when execv failed. _exit leaves at once, without running the exit
            // handlers and buffers copied from the test process.
            _exit(127);
        }
        close(fds[0]);
        in_ = fds[1];
    }
    ~LiveRun() {
        if (in_ >= 0) close(in_);
        // Covers a test that left early on a failed assert. After End the process has been reaped
        // and its number may belong to another, so it must not be signalled again.
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The ASSERT leaves only this method, not the test that called it.
    void Send(const std::string& lines) {
        ASSERT_EQ(write(in_, lines.data(), lines.size()), ssize_t(lines.size()));
    }
    // Waits until the program printed `marker` (it echoes it once the lines before ran).
    bool WaitFor(const std::string& marker) {
        // At least 3000 * 10 ms = 30 seconds of real time before giving up, whatever time the
        // script itself plays through.
        for (int i = 0; i < 3000; ++i) {
            if (ReadAll(outPath_).find(marker) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void CloseInput() {
        close(in_);
        // Keeps the destructor from closing the same number again, which could by then be another
        // file.
        in_ = -1;
    }
    // Ends the run: by the script's end (sig 0) or by a signal. The wait status.
    int End(int sig) {
        // With a signal the pipe stays open, so the run cannot reach the end of its script first
        // and close in the normal way.
        if (sig == 0)
            CloseInput();
        else
            kill(pid_, sig);
        int st = 0;
        waitpid(pid_, &st, 0);
        ended_ = true;
        return st;
    }
    std::string Output() const { return ReadAll(outPath_); }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    bool ended_ = false;
    std::string outPath_;
};

// The same save name, seed and clock as RunScript uses, so that a LiveRun and a RunScript can be
// compared and can follow each other on one save.
std::vector<std::string> SaveArgs(const TempDir& dir) {
    return {"--headless", "--script",           "-", "--save", dir / "save.db", "--seed", "7",
            "--now",      "2026-03-01T09:00:00"};
}

// The date of LastTime has to match the one given to --now. The coins start at 5000, which the
// test uses to tell whether anything was paid, and the last wait lets these values settle before
// the action starts.
const char* kSetUp =
    "set Guide int 1\n"
    "set LastTime str 03/01/2026\n"  // signed in today: no sign-in window in the way
    "set TotalCoin int 5000\n"
    "set Carp int 4\n"
    "wait 3s\n";
// Ends on the click that buys, with no wait after it: the test adds its own, 3s for the settled
// run and 500ms for the one cut short. kSell is built the same way.
const char* kBuy =
    "click OpenBuildingPanel\n"
    "wait 1s\n"
    "click FishSeat1/ShowDetail\n"
    "wait 1s\n"
    "click SelectUpgradeItem0\n"
    "click BuyFurniture\n";
const char* kSell =
    "click OpenBagPanel\n"
    "wait 1s\n"
    "click Carp/Body/ToMax\n"
    "click SellFish\n";
// Reads the coins together with both kinds of goods, so one script serves purchases and sales.
const char* kRead = "get TotalCoin\nget FishSeatsArray\nget Carp\n";

// One action and one way to end the run. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct Ending {
    const char* name;
    const char* action;
    int signal;  // 0: the script ends, the game closes
};

struct SaveLifeEnding : ::testing::TestWithParam<Ending> {};

// Half a second after a purchase or a sale, the coins and what was bought or sold agree
// after the restart with a run that waited long enough for everything to settle.
TEST_P(SaveLifeEnding, APurchaseOrSaleEndedInsideItsSecondKeepsCoinsAndGoodsTogether) {
    TempDir settled, cut;
    auto r = RunScript(std::string(kSetUp) + GetParam().action + "wait 3s\n", settled);
    ASSERT_EQ(r.status, 0) << r.err;
    // Read by a second process, so it shows what reached the disk and not what the first run had
    // in memory.
    std::string expected = RunScript(kRead, settled).out;
    // These two checks keep the comparison at the end from passing on nothing: a failed read or an
    // action that changed no coins would look the same in both folders.
    ASSERT_NE(expected.find("TotalCoin=int"), std::string::npos);
    ASSERT_EQ(expected.find("TotalCoin=int 5000"), std::string::npos) << "nothing was paid";

    {
        // The inner block makes sure that the run is over and reaped before the save is opened
        // again.
        LiveRun run(SaveArgs(cut), cut);
        run.Send(std::string(kSetUp) + GetParam().action + "wait 500ms\necho cut here\n");
        ASSERT_TRUE(run.WaitFor("cut here")) << run.Output();
        int st = run.End(GetParam().signal);
        // Only a kill shows up as death by a signal; at the end of the script the program has to
        // exit by itself.
        EXPECT_EQ(WIFSIGNALED(st), GetParam().signal == SIGKILL);
    }
    EXPECT_EQ(RunScript(kRead, cut).out, expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveLifeEnding,
                         ::testing::Values(Ending{"BuyThenClose", kBuy, 0},
                                           Ending{"BuyThenKill", kBuy, SIGKILL},
                                           Ending{"SellThenClose", kSell, 0},
                                           Ending{"SellThenKill", kSell, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveLife, ADamagedSaveStartsWithTheLastSessionsCoins) {
    TempDir dir;
    ASSERT_EQ(RunScript("set Guide int 1\nset TotalCoin int 100\nwait 1s\n", dir).status, 0);
    // The second session makes the age of the copy visible: 100 would mean that the coins came
    // from the session before the last.
    ASSERT_EQ(RunScript("set TotalCoin int 4321\nwait 1s\n", dir).status, 0);
    std::string save = dir / "save.db";
    // Overwrites the whole file with one letter at its old length, so no coins can be read from it
    // any more.
    WriteAll(save, std::string(fs::file_size(save), 'G'));
    auto r = RunScript("get TotalCoin\n", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "TotalCoin=int 4321\n");
}

// An empty script leaves the run waiting for input; the others put it in the middle of a long
// wait, with an echo behind it that must not be reached.
struct StopCase {
    const char* name;
    int signal;
    const char* script;  // what the run is busy with when the signal comes
};

struct SaveLifeStop : ::testing::TestWithParam<StopCase> {};

TEST_P(SaveLifeStop, ASignalEndsTheRunWithTheStoreClosedAndNoTemporarySaveLeft) {
    TempDir dir, tmp;
    {
        // With a save of its own: the store is closed as on a normal end (no WAL left).
        LiveRun run(SaveArgs(dir), dir);
        run.Send(std::string("set Guide int 1\nset TotalCoin int 77\necho busy\n") +
                 GetParam().script);
        ASSERT_TRUE(run.WaitFor("busy"));
        // The marker is printed before the script's next line starts, so this gives the run time
        // to get into its wait or its read.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int st = run.End(GetParam().signal);
        // The program has to die of the signal itself, even though it closes its store first; a
        // plain exit would fail here.
        ASSERT_TRUE(WIFSIGNALED(st)) << run.Output();
        EXPECT_EQ(WTERMSIG(st), GetParam().signal);
        EXPECT_EQ(run.Output().find("never"), std::string::npos);
    }
    // SQLite removes the WAL when the last connection closes properly, so a file left here would
    // mean that the store was still open at the end.
    EXPECT_FALSE(fs::exists(dir / "save.db-wal"));
    EXPECT_TRUE(fs::exists(dir / "save.db.good"));
    EXPECT_EQ(RunScript("get TotalCoin\n", dir).out, "TotalCoin=int 77\n");

    {
        // Without one: the temporary save goes with the run.
        LiveRun run({"--headless", "--script", "-"}, dir, tmp.Path().string());
        run.Send(std::string("echo busy\n") + GetParam().script);
        ASSERT_TRUE(run.WaitFor("busy"));
        // Shows that the run did put something there, without which the empty folder at the end
        // would prove nothing. Its output file lies in dir, so whatever is in tmp comes from the
        // program.
        EXPECT_FALSE(fs::is_empty(tmp.Path()));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int st = run.End(GetParam().signal);
        EXPECT_TRUE(WIFSIGNALED(st));
    }
    EXPECT_TRUE(fs::is_empty(tmp.Path()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SaveLifeStop,
    ::testing::Values(StopCase{"TermWhileReading", SIGTERM, ""},
                      StopCase{"IntWhileReading", SIGINT, ""},
                      StopCase{"TermWhilePlaying", SIGTERM, "wait 1d\necho never\n"},
                      StopCase{"IntWhilePlaying", SIGINT, "wait 1d\necho never\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The coins a good copy holds, or -1.
int CopiedCoins(const std::string& copy) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int v = -1;
    // With immutable=1 SQLite takes no locks and makes no side files, so looking at the copy does
    // not disturb it while the game runs.
    std::string uri = "file:" + copy + "?immutable=1";
    // The chain stops at the first failure and v stays -1, whether the file, the table or the row
    // is missing.
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT ival FROM kv WHERE key = 'TotalCoin'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        v = sqlite3_column_int(stmt, 0);
    // The statement goes before the connection, which would refuse to close with one still open.
    // Both calls accept a null pointer, so every way out of the chain can pass through here.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return v;
}

TEST(SaveLife, FiveMinutesOfPlayRefreshTheGoodCopyWithoutAClose) {
    TempDir dir;
    ASSERT_EQ(RunScript("set Guide int 1\nwait 1s\n", dir).status, 0);
    {
        LiveRun run(SaveArgs(dir), dir);
        // The wait stops one second short of five minutes; the 2s sent later bring it to 301 and
        // past the mark.
        run.Send("set TotalCoin int 5\nwait 299s\necho early\n");
        ASSERT_TRUE(run.WaitFor("early"));
        // Any copy from the first session has no TotalCoin row and so gives -1 as well.
        EXPECT_EQ(CopiedCoins(dir / "save.db.good"), -1) << "copied before its time";
        run.Send("wait 2s\n");
        bool copied = false;
        // No echo follows the wait, so the copy itself is polled, for at least 1000 * 10 ms = 10
        // seconds.
        for (int i = 0; i < 1000 && !copied; ++i) {
            copied = CopiedCoins(dir / "save.db.good") == 5;
            if (!copied) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(copied);
        // A kill leaves no chance for a copy at closing, so the one seen above has to come from
        // play.
        run.End(SIGKILL);
    }
    std::string save = dir / "save.db";
    WriteAll(save, std::string(fs::file_size(save), 'G'));
    // A killed run can leave its latest changes in the WAL. Without it and with the save
    // overwritten, the 5 can only come from the good copy.
    fs::remove(dir / "save.db-wal");
    EXPECT_EQ(RunScript("get TotalCoin\n", dir).out, "TotalCoin=int 5\n");
}

TEST(SaveLife, AWindowedRunStoppedByASignalClosesItsStore) {
    TempDir dir;
    ASSERT_EQ(RunScript("set Guide int 1\nset TotalCoin int 31\nwait 1s\n", dir).status, 0);
    // The first session's copies would already hold 31; with them gone, the check at the end
    // proves that this run wrote a new one.
    fs::remove(dir / "save.db.good");
    fs::remove(dir / "save.db.good-1");
    LiveRun run({"--save", dir / "save.db", "--renderer", "software"}, dir);
    // The WAL appears once the store is in use, and without a script there is no echo to wait for.
    // Gives up after about five seconds.
    for (int i = 0; i < 500 && !fs::exists(dir / "save.db-wal"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(dir / "save.db-wal")) << run.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int st = run.End(SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(st)) << run.Output();
    EXPECT_FALSE(fs::exists(dir / "save.db-wal")) << "closed as on a normal end";
    EXPECT_EQ(CopiedCoins(dir / "save.db.good"), 31);
}

// The shell text goes in front of the game's command and ends in "&&", so the game starts only
// when the spoiling worked. Filling the disk makes cat fail by design, hence the "true" behind it.
struct Refusal {
    const char* name;
    const char* spoil;  // shell lines run on the save's folder $D before the game starts
};

struct SaveLifeRefusal : ::testing::TestWithParam<Refusal> {};

// The folder is a small file system of its own, in a mount namespace of the test's own.
TEST_P(SaveLifeRefusal, AFolderThatRefusesWritesAtLaunchStillStartsWithTheSave) {
    // Tries the namespaces first, as some systems refuse them to ordinary users; the test is then
    // skipped and not failed.
    if (std::system("unshare -rm true 2>/dev/null") != 0)
        GTEST_SKIP() << "no user and mount namespaces here";
    TempDir dir;
    ASSERT_EQ(RunScript("set Guide int 1\nset TotalCoin int 777\nwait 1s\n", dir).status, 0);
    std::string d = dir / "mnt";
    fs::create_directory(d);
    std::string script = dir / "script";
    // Reads the coins and the notice first, then changes a value and waits, so the run also has to
    // get through a write the folder refuses.
    WriteAll(script, "wait 3s\nget TotalCoin\nshow SaveNotice\nset TotalCoin int 5\nwait 2s\n");
    // The single quotes leave $D to the inner shell. The output is redirected outside them and the
    // script lies beside the mount, so neither depends on the spoiled folder. The tmpfs goes away
    // with its namespace, leaving an empty directory for TempDir to remove.
    std::string cmd = "unshare -rm sh -c 'D=" + d +
                      " && mount -t tmpfs -o size=2m tmpfs $D && cp " + (dir / "save.db") +
                      " $D/ && " + GetParam().spoil +
                      " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + POND_BINARY +
                      " --headless --script " + script +
                      " --save $D/save.db --now 2026-03-01T09:00:00' >" + (dir / "out") + " 2>&1";
    int st = std::system(cmd.c_str());
    std::string out = ReadAll(dir / "out");
    ASSERT_TRUE(WIFEXITED(st)) << out;
    EXPECT_EQ(WEXITSTATUS(st), 0) << out;
    EXPECT_NE(out.find("TotalCoin=int 777"), std::string::npos) << out;
    EXPECT_NE(out.find("\"active\":true"), std::string::npos) << "the player is told: " << out;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveLifeRefusal,
    ::testing::Values(Refusal{"ReadOnlyFolder", "mount -o remount,ro $D &&"},
                      Refusal{"FullDisk", "(cat /dev/zero > $D/fill 2>/dev/null; true) &&"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
