/*
 * Plays the pond's fishing mini-game in the real game scene, one sixtieth of a second at a time,
 * and checks its states, payout, timing and pooling. A test first calls Open, which launches the
 * game and fetches the manager. StartRun then takes it from the start window into a run, and
 * EndRunWith or the passing of time brings the result. State moves from "begin" through "run" to
 * "result" and "hidden", with "guide" in between for a newcomer. The save store, the ad network
 * and the input are shared state, so set-up and tear-down put them back between tests.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "ads/GoogleAdManager.h"
#include "core/FishPools.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "fish/Drop.h"
#include "fish/FishInfo.h"
#include "ui/FishGameMrg.h"
#include "ui/LittleFish.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

struct FishGameTest : test::RealGameFixture {
    FishGameMrg* game = nullptr;

    void SetUp() override {
        RealGameFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        RealGameFixture::TearDown();
        AdNetwork::Shutdown();
    }
    // The guide mark and the ad network must be in place before OpenGame, since the launched game
    // works with both. The assertion ends this helper alone, not the calling test, so a failure
    // here is followed by others.
    void Open(bool guideSeen = true) {
        if (guideSeen) store->SetInt(SaveKeys::FishGameGuide, 1);
        AdNetwork::Init();
        OpenGame();
        Frames(1);
        game = FishGameMrg::Instance();
        ASSERT_NE(game, nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The ad network advances before the scene, so a scene frame meets ad state of the
            // same moment. Input::BeginFrame comes last, which leaves a press made between two
            // calls in place for the next scene frame.
            AdNetwork::Tick(1 / 60.f);
            SceneManager::Frame(1 / 60.f);
            Input::BeginFrame();
        }
    }
    // Rounding matters because a product such as 0.7 * 60 may fall just below 42, and plain
    // truncation would then lose a frame. Seconds(1.9) gives 114 frames.
    static void Seconds(double s) { Frames((int)std::llround(s * 60)); }
    // Opens the mini-game from the main screen, as its button does, and starts a run.
    void StartRun() {
        UIMain::Instance()->OpenFishGame();
        Seconds(2);
        // The interstitial that comes with the opening.
        ASSERT_TRUE(AdNetwork::DriverClose());
        Frames(1);
        ASSERT_EQ(game->State(), "begin");
        // Confirming leads straight to "run" only when the guide mark is stored. After Open(false)
        // it would lead to "guide" instead, and the state check below would fail.
        game->ConfirmBegin();
        Frames(1);
        ASSERT_EQ(game->State(), "run");
    }
    // Scores through the manager directly, so the result doesn't depend on catching fish. A score
    // of 0 skips the loop and settles an empty run.
    void EndRunWith(int score) {
        for (int i = 0; i < score; ++i) game->AddScore();
        game->isEnd = true;
        game->OpenSettlePanel();
        Frames(1);
    }
    // A press stays down until Release is called, and takes effect in the frames that run after
    // it.
    static void Press() { Input::PointerDown({270, 700}); }
    static void Release() { Input::PointerUp({270, 700}); }
    int Sounds(const std::string& name) {
        int n = 0;
        // Reading the log also empties it, so a second call counts only newer sounds. A match must
        // start at position 0, and the space after the name keeps "Cheers" from matching a longer
        // name that begins the same way.
        for (const auto& l : Audio::TakeLog())
            n += l.rfind(std::string("sound ").append(name).append(" "), 0) == 0;
        return n;
    }
    std::vector<Object*> ShoalFish() {
        std::vector<Object*> out;
        for (Object* o : game->shoal->Children())
            if (o->ActiveSelf() && o->tag == LittleFish::kTag) out.push_back(o);
        return out;
    }
};

TEST_F(FishGameTest, HalfTheScoreIsPaidOutAsFishAndTheAdDoublesTheScoreFirst) {
    const struct {
        int score;
        bool ad;
        int fish;
    } cases[] = {{1, false, 0}, {7, false, 3}, {1, true, 1}, {7, true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "score " << c.score << (c.ad ? " with the ad" : ""));
        Open();
        StartRun();
        EndRunWith(c.score);
        // This is read before the ad is watched, so the plain half is expected in the ad cases
        // too.
        EXPECT_EQ(game->rewardFishText->Text(),
                  std::string("x").append(std::to_string(c.score / 2)));
        if (c.ad) {
            // Loading takes some frames, so the wait allows up to 600 of them, ten seconds, and
            // stops as soon as an ad is ready.
            for (int i = 0; i < 600 && !GoogleAdManager::Instance()->AdIsLoaded(); ++i) Frames(1);
            game->ViewAd();
            ASSERT_TRUE(AdNetwork::DriverReward());
        } else {
            game->CloseAllPanel();
        }
        Seconds(3);
        EXPECT_EQ(game->State(), "hidden");
        EXPECT_EQ(Drop::LyingCount(*SceneManager::Current()), c.fish);
        // The next entry waits 40 to 69 bag changes past the paid amount.
        EXPECT_GE(FishInfo::Instance()->FishGameBeginNum(), c.fish + 40);
        EXPECT_LT(FishInfo::Instance()->FishGameBeginNum(), c.fish + 70);
        // The best score keeps the score played, not the doubled one.
        EXPECT_EQ(SaveValues::GetInt(SaveKeys::FishGameScore, 0), c.score);
        // Each case needs a fresh store and scene, or the best score of one would carry into the
        // next. The framework's own tear-down then matches the last SetUp made here.
        TearDown();
        SetUp();
    }
}

TEST_F(FishGameTest, AnAdThatIsNotLoadedLeavesTheResultOpenAndCollectStillPays) {
    // The failing load is arranged before Open starts the ad network, so it is in place when the
    // first request comes.
    AdNetwork::SteerNextLoad(false);
    Open();
    StartRun();
    EndRunWith(4);
    game->ViewAd();
    Seconds(1);
    EXPECT_EQ(game->State(), "result");
    game->CloseAllPanel();
    game->CloseAllPanel();  // a second tap while the window shrinks pays nothing more
    Seconds(3);
    // A score of 4 pays 2 fish. A second payout would leave 4 lying.
    EXPECT_EQ(Drop::LyingCount(*SceneManager::Current()), 2);
}

TEST_F(FishGameTest, HoldingThePressEmptiesTheVitalityAndEndsTheRunAfterTwoSeconds) {
    Open();
    StartRun();
    Press();
    Seconds(1.9);
    EXPECT_EQ(game->State(), "run");
    // A full bar lasts two seconds of holding, so after 1.9 s about 1 - 1.9 / 2 = 0.05 is left.
    // The next 0.2 s crosses the limit.
    EXPECT_NEAR(game->vitalitySlider->Value(), 0.05f, 0.02f);
    Seconds(0.2);
    EXPECT_EQ(game->State(), "result");
    EXPECT_GT(game->GameTime(), 25);  // ended with time left
    Release();
}

TEST_F(FishGameTest, ReleasingRefillsTheBarAtAThirdOfTheDrainAndRaisesTheNet) {
    Open();
    StartRun();
    auto* net = game->net->GetComponent<RectTransform>();
    // The net's height is compared exactly, here and below, because its movement stops at the
    // tuned limits and doesn't overshoot them.
    EXPECT_EQ(net->anchoredPosition.y, game->tuning.netUp);
    Press();
    Seconds(1);
    EXPECT_EQ(net->anchoredPosition.y, game->tuning.netDown);  // 500 a second reaches the bottom
    const float drained = game->vitalitySlider->Value();
    EXPECT_NEAR(drained, 0.5f, 0.02f);
    Release();
    Seconds(1);
    // One second of rest gives back about 0.175, so a bar drained to 0.5 should stand near 0.675.
    EXPECT_NEAR(game->vitalitySlider->Value(), drained + 0.175f, 0.02f);
    EXPECT_EQ(net->anchoredPosition.y, game->tuning.netUp);  // 300 a second, back up in 1 s
}

TEST_F(FishGameTest, ARunWithoutPressingEndsAtThirtySecondsAndPaysNothingForNoCatch) {
    Open();
    StartRun();
    Seconds(29.9);
    EXPECT_EQ(game->State(), "run");
    // With 0.1 s to go the clock still reads 1, so a part of a second counts as a whole one.
    EXPECT_EQ(game->timeText->Text(), "1");
    Seconds(0.2);
    EXPECT_EQ(game->State(), "result");
    EXPECT_FALSE(game->timeText->GetObject()->ActiveSelf());
    EXPECT_EQ(game->rewardFishText->Text(), "x0");
    // A run without a catch writes no best score at all, not even a zero.
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::FishGameScore));
}

TEST_F(FishGameTest, TheBestScoreIsStoredOnlyWhenItIsBeaten) {
    const struct {
        int score;
        int best;
        // A tie counts as not beaten: 5 against 5 keeps the record and plays no cheer, while 6
        // replaces it and cheers once.
        int cheers;
    } cases[] = {{3, 5, 0}, {5, 5, 0}, {6, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        store->SetInt(SaveKeys::FishGameScore, 5);
        Open();
        StartRun();
        // Sounds from the launch and the start of the run are thrown away, so the count covers the
        // settlement alone.
        Audio::TakeLog();
        EndRunWith(c.score);
        EXPECT_EQ(Sounds("Cheers"), c.cheers);
        EXPECT_EQ(SaveValues::GetInt(SaveKeys::FishGameScore, 0), c.best);
        EXPECT_EQ(game->highestScoreText->Text(), std::to_string(c.best));
        TearDown();
        SetUp();
    }
}

TEST_F(FishGameTest, TheHowToWindowShowsBeforeTheFirstRunOnly) {
    Open(false);
    UIMain::Instance()->OpenFishGame();
    Seconds(2);
    ASSERT_TRUE(AdNetwork::DriverClose());
    game->ConfirmBegin();
    Seconds(0.6);
    EXPECT_EQ(game->State(), "guide");
    EXPECT_FALSE(game->IsStart());
    game->CloseGuide();
    Seconds(0.6);
    EXPECT_TRUE(SaveValues::HasMark(SaveKeys::FishGameGuide));
    EXPECT_EQ(game->State(), "run");
    EndRunWith(0);
    game->CloseAllPanel();
    Seconds(1);
    // Next time, and after a restart, confirming starts the run at once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StartRun();
        EXPECT_FALSE(game->guideWin->ActiveSelf());
        EndRunWith(0);
        game->CloseAllPanel();
        Seconds(1);
        // The first round runs in the same launch as the guide, the second after this reload. The
        // old manager goes with the scene, so the pointer has to be fetched again.
        SceneManager::Unload();
        OpenGame();
        Frames(1);
        game = FishGameMrg::Instance();
    }
}

TEST_F(FishGameTest, TappingTheSplashInThePondOpensTheStartWindowAndHidesTheSplash) {
    Open();
    Object* splash = FishInfo::Instance()->gameFish.get();
    splash->SetActive(true);
    Frames(1);
    Vec3 sp = Camera::main()->WorldToScreenPoint(splash->Position());
    // The splash lies in the world while the pointer works in screen points, hence the conversion
    // above. Press and release get a frame each, so the scene sees both.
    Input::PointerMove({sp.x, sp.y});
    Input::PointerDown({sp.x, sp.y});
    Frames(1);
    Input::PointerUp({sp.x, sp.y});
    Frames(1);
    EXPECT_EQ(game->State(), "begin");
    EXPECT_FALSE(splash->ActiveSelf());
}

TEST_F(FishGameTest, CancellingHidesTheGameAndRestartsTheEntryCount) {
    Open();
    FishInfo* fi = FishInfo::Instance();
    fi->gameFish->SetActive(true);
    UIMain::Instance()->OpenFishGame();
    Frames(1);
    EXPECT_FALSE(fi->gameFish->ActiveSelf());  // the splash goes when the game opens
    // A count of 12 stands for progress already made. Cancelling must bring it to 0 and draw a new
    // threshold from 40 to 69, with no paid fish added.
    fi->fishGameNum = 12;
    game->CancelBegin();
    Seconds(0.6);
    EXPECT_EQ(game->State(), "hidden");
    EXPECT_EQ(fi->fishGameNum, 0);
    EXPECT_GE(fi->FishGameBeginNum(), 40);
    EXPECT_LT(fi->FishGameBeginNum(), 70);
}

TEST_F(FishGameTest, FishEnterAtTheRightAndLeaveAtTheLeftEdgeBackIntoThePool) {
    Open();
    StartRun();
    std::vector<Object*> fish = ShoalFish();
    ASSERT_EQ(fish.size(), 1u);
    const float width = game->StripWidth();
    Rect start = RectTransform::CanvasRectOf(fish[0]);
    EXPECT_GE(start.x, width);  // just off the right of the screen
    Seconds(0.5);
    EXPECT_LT(RectTransform::CanvasRectOf(fish[0]).x, start.x);
    // 400 a second at least: across the screen within 3 s, then back in the pool at the
    // left edge (where a later spawn may take it again).
    Object* pool = FishPools::Instance()->GetObject();
    Rect last = start;
    int frames = 0;
    for (; frames < 180 && fish[0]->Parent() != pool; ++frames) {
        // The place is noted before each frame, so the last value kept is from just before the
        // fish went back to the pool, where its position no longer tells where it left the screen.
        last = RectTransform::CanvasRectOf(fish[0]);
        Frames(1);
    }
    EXPECT_EQ(fish[0]->Parent(), pool);
    EXPECT_LT(last.x + last.w, 0);  // it left past the left edge of the screen
}

TEST_F(FishGameTest, AFishInTheLoweredNetScoresOnceAndDissolvesBackToThePool) {
    Open();
    StartRun();
    Press();
    Seconds(0.7);  // the net is at the bottom
    Object* fish = ShoalFish().back();
    auto* lf = fish->GetComponent<LittleFish>();
    // Put the fish under the net's catch area, in the net's own canvas place.
    Object* area = game->net->Find("CatchArea");
    const Rect a = RectTransform::CanvasRectOf(area);
    const Rect f = RectTransform::CanvasRectOf(fish);
    // Adding the difference between the two centres puts the fish's centre exactly on that of the
    // catch area, whatever anchors the fish uses.
    fish->GetComponent<RectTransform>()->anchoredPosition +=
        Vec2{a.Center().x - f.Center().x, a.Center().y - f.Center().y};
    const int before = game->NowScore();
    Frames(1);
    EXPECT_TRUE(lf->isCatch);
    EXPECT_FALSE(lf->isMove);
    EXPECT_EQ(game->NowScore(), before + 1);
    // The fish still overlaps the net, so isCatch has to stop a second point. The press has lasted
    // 63 frames by now, about 1.05 s, well short of the two seconds that would end the run.
    Frames(20);  // still touching the net
    EXPECT_EQ(game->NowScore(), before + 1);
    EXPECT_EQ(game->scoreText->Text(), std::to_string(before + 1));
    Seconds(1);
    EXPECT_FALSE(fish->ActiveSelf());
    Release();
}

TEST_F(FishGameTest, EveryLookIsDrawnWithItsOwnPicture) {
    Open();
    StartRun();
    auto* lf = ShoalFish().front()->GetComponent<LittleFish>();
    ASSERT_EQ(lf->looks.size(), 3u);
    for (int look = 0; look < 3; ++look) {
        lf->SetColor(look);
        auto* img = lf->GetObject()->GetComponent<UIImage>();
        ASSERT_TRUE(img->sprite);
        EXPECT_EQ(img->sprite->Name(),
                  std::string("Sprites/FishGame/Fish").append(std::to_string(look)));
    }
}

}  // namespace
