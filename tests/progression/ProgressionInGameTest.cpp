/*
 * Plays the sign-in, task and record windows in the whole game by pressing the buttons a player
 * would press. Each test prepares the store, calls Start() and then alternates Click() with checks
 * of the open windows and the badges on the main screen. Paths start at the canvas, which is
 * reached through UIMain, so the helpers need a started game.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/Common.h"
#include "core/SaveValues.h"
#include "engine/ui/UIButton.h"
#include "progression/UIDailyPanel.h"
#include "progression/UITaskRecordPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

using namespace engine;
using namespace pond;

namespace {

struct ProgressionInGameTest : test::RealGameFixture {
    void Start() {
        OpenGame();
        Run(1.5);
    }
    UIMain* Main() { return UIMain::Instance(); }
    Object* Canvas() { return Main()->GetObject()->Parent(); }
    void Click(const std::string& path) {
        Object* o = Canvas()->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<UIButton>()->Click();
        // Gives the window time to open or close before the next check.
        Run(0.6);
    }
    // Looks at the panel's own flag, so a panel inside a closed window can still count as shown.
    bool Shown(const std::string& panel) { return Canvas()->Find(panel)->ActiveSelf(); }
};

TEST_F(ProgressionInGameTest, TheSignInOpensOnANewDayAndItsClaimLightsTheTaskBadge) {
    // Without a saved last day the start counts as a new day, which opens the sign-in window.
    store->DeleteKey(SaveKeys::LastTime);
    Start();
    ASSERT_TRUE(Shown("UIDailyPanel"));
    // The badge is dark before the claim, so the claim must be what lights it.
    EXPECT_FALSE(Main()->taskTips->ActiveSelf());
    Click("UIDailyPanel/Win/Days/Day1");
    EXPECT_FALSE(Shown("UIDailyPanel"));
    EXPECT_TRUE(Main()->taskTips->ActiveSelf());
    EXPECT_TRUE(Main()->outTips->ActiveSelf());

    Click("UIMain/OpenTaskPanel");
    ASSERT_TRUE(Shown("UITaskRecordPanel"));
    EXPECT_TRUE(Shown("UITaskRecordPanel/Win/TaskPanel"));
    EXPECT_FALSE(Shown("UITaskRecordPanel/Win/RecordPanel"));
    Click("UITaskRecordPanel/Win/TaskPanel/List/Content/LoginTask/Body/RewardBtn");
    EXPECT_FALSE(Main()->taskTips->ActiveSelf());
    Click("UITaskRecordPanel/Win/UnActive");
    EXPECT_FALSE(Shown("UITaskRecordPanel"));
    EXPECT_FALSE(Main()->outTips->ActiveSelf());

    // The same day the next start leaves the window shut, and the sign-in button opens it.
    SceneManager::Unload();
    // Both clocks move by the same hour so that they stay in step, and the date remains the same.
    device->Advance(3600);
    trusted->Advance(3600);
    Start();
    EXPECT_FALSE(Shown("UIDailyPanel"));
    Click("UIMain/OpenDailyPanel");
    EXPECT_TRUE(Shown("UIDailyPanel"));
}

TEST_F(ProgressionInGameTest, TheRecordBadgeLightsAtAMilestoneAndTheDrawerOpensTheRecordTab) {
    // One short of the first fish target of 300, so a single step of progress reaches it.
    store->SetInt("FishRecord", 299);
    // With today already saved as the last day, the sign-in window stays shut at the start.
    store->SetString(SaveKeys::LastTime, device->Now().ToShortDate());
    Start();
    EXPECT_FALSE(Main()->recordTips->ActiveSelf());
    Common::AddRecordProgress(RecordType::FishRecord);
    EXPECT_TRUE(Main()->recordTips->ActiveSelf());

    Main()->OpenMorePanel();
    // The drawer is opened by a direct call rather than Click(), so the wait has to be made here.
    Run(0.6);
    Click("UIMain/MorePanel/MoreWin/OpenRecordPanel");
    ASSERT_TRUE(Shown("UITaskRecordPanel"));
    EXPECT_TRUE(Shown("UITaskRecordPanel/Win/RecordPanel"));
    EXPECT_FALSE(Shown("UITaskRecordPanel/Win/TaskPanel"));
    Click("UITaskRecordPanel/Win/RecordPanel/List/Content/FishRecord/Body/RewardBtn");
    // The count stands at 300 and the next target is 500, so nothing is left to claim and the
    // badge goes out.
    EXPECT_FALSE(Main()->recordTips->ActiveSelf());
    // The record's first target is behind it: its saved ladder stands at the next level.
    EXPECT_NE(SaveValues::GetString("FishRecordData").find("\"curLevel\":1"), std::string::npos);
}

}  // namespace
