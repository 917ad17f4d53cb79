// Every button and toggle of the whole game that can be pressed is heard, and only with
// sounds the game ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/RealGameFixture.h"
#include "engine/platform/Audio.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIToggle.h"

using namespace engine;
using namespace pond;

namespace {

struct ButtonSoundTest : test::RealGameFixture {
    void SetUp() override {
        RealGameFixture::SetUp();
        Audio::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
        // A player some days in: money for every price, a partner, the collection room, stock.
        store->SetInt("TotalCoin", 500000);
        store->SetInt("TotalTicket", 500);
        store->SetInt("Ava", 2);
        store->SetInt("CollectionRoom", 1);
        store->SetInt("Snowglobe", 1);
    }
    void Open() {
        SceneManager::Unload();
        store->SetInt(SaveKeys::Sound, 1);  // a press of the sound switch turns it off for good
        OpenGame();
        Run(1.5);
    }
};

void Pressable(Object* o, std::vector<std::string>& out) {
    if (auto* b = o->GetComponent<UIButton>(); b && b->interactable) out.push_back(o->Path());
    if (auto* t = o->GetComponent<UIToggle>(); t && t->interactable) out.push_back(o->Path());
    for (Object* c : o->Children()) Pressable(c, out);
}

}  // namespace

TEST_F(ButtonSoundTest, EveryPressableButtonOfEveryWindowIsHeardWithAShippedSound) {
    Open();
    std::vector<std::string> paths;
    for (Object* root : SceneManager::Current()->Roots()) Pressable(root, paths);
    ASSERT_GT(paths.size(), 150u);  // the windows are built at start, hidden
    for (const std::string& path : paths) {
        Open();  // each press from the same state
        Object* o = SceneManager::Current()->Find(path);
        ASSERT_TRUE(o) << path;
        for (Object* a = o; a; a = a->Parent()) a->SetActive(true);
        Run(0.1);
        Audio::TakeLog();
        const long before = Audio::SoundRequests();  // asked for, heard unless switched off
        if (auto* b = o->GetComponent<UIButton>())
            b->Click();
        else
            o->GetComponent<UIToggle>()->Click();
        EXPECT_GE(Audio::SoundRequests() - before, 1) << path << " makes no sound";
        for (const std::string& entry : Audio::TakeLog())
            EXPECT_EQ(entry.find(" missing"), std::string::npos) << path << ": " << entry;
    }
}

TEST_F(ButtonSoundTest, StoredSwitchesOffHoldFromTheFirstFrameOfALaunch) {
    store->SetInt(SaveKeys::Sound, 0);
    store->SetInt(SaveKeys::Music, 0);
    store->SetString(SaveKeys::LastTime, "");  // a new day: the sign-in window opens itself
    Audio::SetSoundsOn(true);                  // as a fresh process has it
    Audio::TakeLog();
    RegisterScenes();
    SceneManager::LoadScene(0);  // from the loading screen
    SceneManager::ApplyPending();
    Run(8);
    int volumes = 0;
    for (const std::string& entry : Audio::TakeLog()) {
        EXPECT_NE(entry.rfind("sound ", 0), 0u) << entry;
        if (entry.rfind("music volume", 0) == 0) {
            EXPECT_EQ(entry, "music volume 0.00");
            ++volumes;
        }
    }
    EXPECT_GT(volumes, 0);
    EXPECT_FALSE(Audio::SoundsOn());
}
