/*
 * Checks what the player sees when saving goes wrong, at two levels. The fixture test builds a
 * small scene with the notice and switches the store to read-only in process, while the recovery
 * test runs the real game binary on a save file that is damaged between runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GameFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"
#include "ui/SaveNotice.h"

using namespace engine;
using namespace pond;

namespace {

// Runs the game to its end on a script and returns its output, with stderr merged in. If the
// process cannot be started the result is empty.
std::string RunPond(const std::string& script, const std::string& save) {
    std::string path = save + ".pond";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(path) << script;
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                      POND_BINARY + " --headless --script " + path + " --save " + save + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

struct SaveNoticeTest : test::GameFixture {
    SaveNotice* notice = nullptr;
    std::function<void(Scene&)> build = [this](Scene& s) {
        Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        Object* box = canvas->CreateChild("SaveNotice");
        box->AddComponent<RectTransform>();
        Object* text = box->CreateChild("Text");
        text->AddComponent<RectTransform>();
        notice = canvas->AddComponent<SaveNotice>();
        notice->box = Ref<Object>(box);
        notice->label = Ref<UILabel>(text->AddComponent<UILabel>());
        box->SetActive(false);
    };
};

}  // namespace

TEST_F(SaveNoticeTest, AnUnwritableSaveIsToldOnceAndTheGameGoesOn) {
    Launch(build);
    Run(1);
    EXPECT_FALSE(notice->box->ActiveSelf());
    store->SimulateReadOnlyForTest(true);
    store->SetInt("TotalCoin", 5);
    // Two writes fail before the next frame, yet they lead to a single notice.
    store->SetInt("TotalCoin", 6);
    Run(1);
    EXPECT_TRUE(notice->box->ActiveSelf());
    EXPECT_EQ(notice->label->Key(), "SaveWriteFailed");
    Run(6);
    EXPECT_FALSE(notice->box->ActiveSelf());  // once, not at every failed write
    store->SetInt("TotalCoin", 7);
    Run(1);
    EXPECT_FALSE(notice->box->ActiveSelf());
    store->SimulateReadOnlyForTest(false);
    store->Retry();
    Run(1);
    EXPECT_EQ(notice->label->Key(), "SaveWriteRecovered");
    // The value set while the store was read-only was not lost.
    EXPECT_EQ(store->GetInt("TotalCoin"), 7);
}

TEST(SaveRecovery, ADamagedSaveIsSetAsideTheGoodCopyRestoredAndThePlayerTold) {
    std::string save = "/tmp/pond-recovery-" + std::to_string(getpid()) + ".db";
    for (const char* s : {"", "-wal", "-shm", ".good", ".damaged-1", ".pond"})
        std::remove((save + s).c_str());
    RunPond("set Guide int 1\nset TotalCoin int 77\nwait 3s\n", save);
    // The order matters: the first run creates the values, and this one must start on a sound
    // file.
    RunPond("wait 3s\n", save);  // this start makes the good copy
    {
        // Opening for both reading and writing keeps the file's length; only its first 4096 bytes
        // are overwritten.
        std::fstream f(save, std::ios::in | std::ios::out | std::ios::binary);
        std::string junk(4096, '\x5a');
        f.write(junk.data(), (std::streamsize)junk.size());
    }
    std::string out = RunPond("wait 3s\nshow SaveNotice/Text\nget TotalCoin\n", save);
    EXPECT_NE(out.find("last good copy has been restored"), std::string::npos) << out;
    EXPECT_NE(out.find("TotalCoin=int 77"), std::string::npos) << out;
    std::ifstream aside(save + ".damaged-1");
    EXPECT_TRUE(aside.good());
    for (const char* s : {"", "-wal", "-shm", ".good", ".damaged-1", ".pond"})
        std::remove((save + s).c_str());
}
