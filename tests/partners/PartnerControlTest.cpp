/*
 * Drives a fishing partner through its cycle: the cooldown ticks down, the catch animation starts,
 * and an event in that animation lands the fish and restarts the cooldown. NowVP counts vitality
 * used, so it rises with a catch and goes back to 0 after a rest. A catch that finds it at the
 * maximum sends the partner away instead. Most tests seed the store, launch through Start and let
 * frames run; those about vitality call the catch directly to skip the waiting. Vitality reaches
 * the store at certain values, so a restart can lose a little of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PartnerFixture.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "partners/WorldProgressBar.h"

using namespace engine;
using namespace pond;

namespace {

// A partner fishing on no seat at all: the cooldown is its own CD.
struct PartnerControlTest : test::PartnerFixture {
    // Holds whichever partner was seated last, so it can be Ben. Sit must set it again after a
    // launch or restart, because the scene's objects are new.
    PartnerControl* ava = nullptr;
    int catches = 0;
    std::vector<int> storedVP;

    void SetUp() override {
        PartnerFixture::SetUp();
        UseCast(
            {test::MakePartner(1, "Ava", 20, 1, 30, 8), test::MakePartner(2, "Ben", 7, 0, 15, 12)});
        // Marks the tutorial as done. Without this key the first catch sends the partner away, and
        // the tests that need several catches would end early.
        store->SetInt(SaveKeys::Guide, 1);
    }
    void Start(const std::string& name, int level) {
        store->SetInt(name, level);
        Launch(build);
        Run(0.1);
        Sit(name);
    }
    // Needs a launched scene. The status must be Working, or taps are ignored, and the pose gives
    // the animation number that the later switch to the catch starts from.
    void Sit(const std::string& name) {
        ava = Control(name);
        ava->ani->OnEvent("FishingCompleted", [this] { ++catches; });
        ava->GetObject()->SetActive(true);
        ava->partnerData->Status = Status::Working;
        ava->SetLeftSideFishingIdle();
        ava->SitSeat(nullptr);
    }
    float Fill() { return ava->sliderImage->fillAmount(); }
    // Catches one fish straight away, noting each new stored vitality.
    void CatchNow() {
        // Stores are noticed by comparing the key before and after the catch. A missing key reads
        // as -1, so the first write counts as a change too.
        int before = SaveValues::GetInt(SaveKeys::PartnerVP(ava->partnerData->Name_en), -1);
        ava->FishingCompleted();
        int after = SaveValues::GetInt(SaveKeys::PartnerVP(ava->partnerData->Name_en), -1);
        if (after != before) storedVP.push_back(after);
    }
};

}  // namespace

TEST_F(PartnerControlTest, TheCooldownTicksOnceASecondAndTheCatchLandsFromTheAnimation) {
    Start("Ava", 1);
    EXPECT_FLOAT_EQ(ava->fishCD, 8);
    EXPECT_FLOAT_EQ(ava->addTimer, 1.0f / 8);
    // Frame by frame: each tick takes a whole second of frames (the excess is dropped).
    std::vector<int> tickFrames;
    float last = ava->fishCD;
    // Eight ticks of at most 61 frames need 488 frames, so the limit of 540 leaves room and still
    // ends the loop if the ticks stop.
    for (int frame = 1; frame <= 60 * 9 && tickFrames.size() < 8; ++frame) {
        Run(1 / 60.0);
        if (ava->fishCD != last) {
            tickFrames.push_back(frame);
            EXPECT_FLOAT_EQ(ava->fishCD, last - 1);
            last = ava->fishCD;
            if (ava->fishCD > 0) {
                EXPECT_NEAR(Fill(), (8 - ava->fishCD) / 8, 1e-5);
                EXPECT_EQ(ava->aniNum, 1) << "waiting while the cooldown runs";
            }
        }
    }
    ASSERT_EQ(tickFrames.size(), 8u);
    for (size_t i = 0; i < tickFrames.size(); ++i) {
        // Sixty steps of 1/60 can add up to slightly less than a second, in which case the tick
        // falls on the 61st frame.
        int gap = tickFrames[i] - (i ? tickFrames[i - 1] : 0);
        EXPECT_GE(gap, 60) << "tick " << i;
        EXPECT_LE(gap, 61) << "tick " << i;
    }
    // The cooldown is over: the catch animation plays, the fish is not caught yet.
    EXPECT_LE(ava->fishCD, 0);
    EXPECT_EQ(ava->aniNum, 2);
    EXPECT_EQ(ava->ani->GetInteger(PartnerControl::kAnimationParameter), 2);
    EXPECT_EQ(catches, 0);
    EXPECT_EQ(ava->partnerData->NowVP, 0);
    Run(0.1);
    EXPECT_EQ(ava->ani->CurrentState(), "LeftCatch");
    EXPECT_EQ(catches, 0);
    Run(0.3);  // the catch frame comes a quarter second in
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(ava->partnerData->NowVP, 1);
    EXPECT_EQ(ava->aniNum, 1);
    EXPECT_FLOAT_EQ(ava->fishCD, 8);
    EXPECT_FLOAT_EQ(Fill(), 0);
    Run(0.2);
    EXPECT_EQ(ava->ani->CurrentState(), "LeftWait");
}

TEST_F(PartnerControlTest, EachTapTakesEightTenthsOfASecondOff) {
    Start("Ava", 1);
    for (int i = 0; i < 8; ++i) ava->Selected();
    // Eight taps take off 6.4 of the 8 seconds. The bar is nonetheless full with 1.6 s left: it
    // moves by addTimer, 1/8 a tap, and not by the share of time removed.
    EXPECT_NEAR(ava->fishCD, 1.6f, 1e-4);
    EXPECT_NEAR(Fill(), 1.0f, 1e-5);
    Run(1.05);
    EXPECT_EQ(ava->aniNum, 1) << "one tick: 0.6 s left";
    Run(1.05);
    EXPECT_EQ(ava->aniNum, 2) << "the second tick ends the cooldown";
    EXPECT_EQ(catches, 0);
    Run(0.4);
    EXPECT_EQ(catches, 1);

    // A tap that ends the cooldown starts the catch at once.
    ava->fishCD = 0.5f;
    // 0.5 less 0.8 falls below zero, and the catch must begin within this call, with no frame run
    // in between.
    ava->ClickAddTimer();
    EXPECT_EQ(ava->aniNum, 2);
    float cd = ava->fishCD;
    ava->ClickAddTimer();  // nothing left to take off
    EXPECT_FLOAT_EQ(ava->fishCD, cd);
}

TEST_F(PartnerControlTest, ATapShakesTheBarAndOnlyAWorkingPartnerTakesIt) {
    Start("Ava", 1);
    Object* bar = ava->sliderImage->GetObject();
    ava->Selected();
    // Keeps the largest departure from scale 1 over ten frames, since a single sample could hit
    // the moment when the shake passes through its normal size.
    float most = 0;
    for (int i = 0; i < 10; ++i) {
        Run(1 / 60.0);
        most = std::max({most, std::abs(bar->localScale.x - 1), std::abs(bar->localScale.y - 1)});
    }
    EXPECT_GT(most, 0.05f) << "the bar shakes";
    EXPECT_LE(most, 0.3f);
    Run(0.2);
    EXPECT_FLOAT_EQ(bar->localScale.x, 1);
    EXPECT_FLOAT_EQ(bar->localScale.y, 1);

    for (Status s : {Status::Free, Status::Travel, Status::Rest}) {
        ava->partnerData->Status = s;
        // No frames run between this reading and the check, so a tick cannot be mistaken for the
        // effect of the tap.
        float cd = ava->fishCD;
        ava->Selected();
        EXPECT_FLOAT_EQ(ava->fishCD, cd) << (int)s;
    }
}

TEST_F(PartnerControlTest, VitalityIsStoredAtMultiplesOfFiveAndAtTheBase) {
    struct Case {
        const char* name;
        int level;
        std::vector<int> stored;
        int catchesBeforeLeaving;  // UpgradeMaxVP + 1: the last one finds it tired
    };
    // Ava at level 3 has 20 + 6 = 26, and her base of 20 is itself a multiple of five, so it
    // appears once. Ben at level 11 has 7 + 7 = 14, and his base adds the 7 between 5 and 10.
    // Neither maximum is stored on the way out.
    for (const Case& c :
         {Case{"Ava", 3, {5, 10, 15, 20, 25}, 27}, Case{"Ben", 11, {5, 7, 10}, 15}}) {
        SCOPED_TRACE(c.name);
        store->SetInt(c.name, c.level);
        Launch(build);
        Run(0.1);
        Sit(c.name);
        storedVP.clear();
        int n = 0;
        // The limit of 100 ends the loop if the partner does not leave.
        while (ava->GetObject()->ActiveSelf() && n < 100) {
            CatchNow();
            ++n;
        }
        EXPECT_EQ(n, c.catchesBeforeLeaving);
        EXPECT_EQ(storedVP, c.stored);
        EXPECT_EQ(ava->partnerData->NowVP,
                  FishPartnersMrg::UpgradeMaxVP(c.level, ava->partnerData->MaxVP));
        EXPECT_EQ(ava->partnerData->Status, Status::Free);
        // Clears the scene so that the next case launches afresh and reads its own level from the
        // store.
        SceneManager::Unload();
    }
}

TEST_F(PartnerControlTest, ARestartResumesFromTheLastStoredMultipleOfFive) {
    Start("Ava", 3);  // vitality 26
    // The 26th catch uses up the vitality but leaves the partner seated; being tired is found at
    // the next one. Only 25 was stored, so after the restart one catch brings it to 26 again and
    // the second sends it away.
    for (int i = 0; i < 26; ++i) CatchNow();
    EXPECT_EQ(ava->partnerData->NowVP, 26);
    EXPECT_TRUE(ava->GetObject()->ActiveSelf());
    Restart(30, build);
    Run(0.1);
    EXPECT_EQ(Record("Ava").NowVP, 25);
    Sit("Ava");
    CatchNow();
    EXPECT_TRUE(ava->GetObject()->ActiveSelf());
    CatchNow();
    EXPECT_FALSE(ava->GetObject()->ActiveSelf()) << "tired after two more catches";
}

TEST_F(PartnerControlTest, AFreshPartnerFishesUntilTiredThenLeaves) {
    Start("Ava", 1);
    // Allows 8.5 s for each of 21 catches, eight ticks and the quarter second of animation, plus
    // 10 s in which a partner that failed to leave would catch more.
    Run(8.5 * 21 + 10);
    EXPECT_EQ(catches, FishPartnersMrg::UpgradeMaxVP(1, 20) + 1);
    EXPECT_FALSE(ava->GetObject()->ActiveSelf());
    EXPECT_EQ(ava->partnerData->Status, Status::Free);
    EXPECT_EQ(ava->partnerData->NowVP, 20);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::PartnerVP("Ava")), 20);
    EXPECT_EQ(ava->aniNum, 0);
    EXPECT_FALSE(ava->spriteRenderer->flipX);
}

TEST_F(PartnerControlTest, DuringTheTutorialTheFirstCatchSendsThePartnerAway) {
    // Removes the key set in SetUp, and must come before Start, since the launch decides whether
    // the tutorial counts as completed.
    store->DeleteKey(SaveKeys::Guide);
    Start("Ava", 1);
    ASSERT_FALSE(GameManager::isCompletedGuide);
    Run(9);
    EXPECT_EQ(catches, 1);
    EXPECT_EQ(ava->partnerData->NowVP, 1);
    EXPECT_FALSE(ava->GetObject()->ActiveSelf());
    EXPECT_EQ(ava->partnerData->Status, Status::Free);
}

TEST_F(PartnerControlTest, PosesSetTheAnimationNumberTheBarAndTheFlip) {
    Start("Ava", 1);
    struct Case {
        std::function<void(PartnerControl*)> pose;
        int number;
        float barX;  // pixels of the picture
        bool flipped;
        int afterActionChange;
    };
    const Case cases[] = {
        {[](PartnerControl* c) { c->SetLeftSideFishingIdle(); }, 1, -25, false, 2},
        {[](PartnerControl* c) { c->SetRightSideFishingIdle(); }, 1, 25, true, 2},
        {[](PartnerControl* c) { c->SetFrontFishingIdle(); }, 3, 10, false, 4},
        {[](PartnerControl* c) { c->SetBackFishingIdle(); }, 5, -10, false, 6},
    };
    for (const Case& c : cases) {
        // The right-side pose leaves the picture flipped, and the left-side pose does not undo
        // that, so each case starts unflipped.
        ava->spriteRenderer->flipX = false;
        c.pose(ava);
        EXPECT_EQ(ava->aniNum, c.number);
        EXPECT_EQ(ava->spriteRenderer->flipX, c.flipped);
        Vec3 bar = ava->sliderImage->GetObject()->localPosition;
        EXPECT_NEAR(bar.x, c.barX * PartnerControl::kBarUnitsPerPixel, 1e-6);
        EXPECT_NEAR(bar.y, 150 * PartnerControl::kBarUnitsPerPixel, 1e-6);
        // Waiting poses have odd numbers and their catch is the next even one: 3 goes to 4 and
        // back to 3. Left and right share 1 and 2 and differ by the flip.
        ava->ActionChange();
        EXPECT_EQ(ava->aniNum, c.afterActionChange);
        ava->FishingBegin();  // does the same as ActionChange: back to waiting
        EXPECT_EQ(ava->aniNum, c.number);
    }
    // A left-side pose on a picture already flipped keeps the bar on the flipped side.
    ava->spriteRenderer->flipX = true;
    ava->SetLeftSideFishingIdle();
    EXPECT_NEAR(ava->sliderImage->GetObject()->localPosition.x,
                25 * PartnerControl::kBarUnitsPerPixel, 1e-6);

    // Walking and resting have no catch.
    ava->SetWalk();
    ava->ActionChange();
    EXPECT_EQ(ava->aniNum, 0);
    ava->SetRest();
    ava->ActionChange();
    EXPECT_EQ(ava->aniNum, 7);
    Run(0.1);
    EXPECT_EQ(ava->ani->CurrentState(), "Rest");
}

TEST_F(PartnerControlTest, ARestingPartnersBarKeepsClearOfTheLyingFigure) {
    Start("Ava", 1);
    // Puts the bar at 10 pixels to the side first, so the check for x = 0 shows that resting moves
    // it back to the middle.
    ava->SetFrontFishingIdle();
    ava->SetRest();
    // The rest pictures (160 x 200) lie the figure across rows 78 to 146: from 0.22 above
    // the centre to 0.46 below it.
    Object* bar = ava->sliderImage->GetObject();
    // Half the bar's height is added or taken off, so the whole bar must clear the figure and not
    // just its centre.
    float half = bar->GetComponent<SpriteRenderer>()->size.y / 2;
    float y = bar->localPosition.y;
    EXPECT_TRUE(y + half < -0.46f || y - half > 0.22f) << "the bar at " << y << " crosses the face";
    EXPECT_NEAR(bar->localPosition.x, 0, 1e-6);
}

TEST_F(PartnerControlTest, AnEndedRestRestoresVitalityAndFreesThePartner) {
    // 20 is the full vitality at level 1, so Ava starts out tired and the reset to 0 is visible in
    // both the record and the store.
    store->SetInt(SaveKeys::PartnerVP("Ava"), 20);
    Start("Ava", 1);
    ava->partnerData->Status = Status::Rest;
    ava->SetRest();
    // Enlarged beforehand so that the return to 1 must come from CompletedRest.
    ava->boxCollider->size = {2, 2};
    ava->CompletedRest();
    EXPECT_EQ(ava->partnerData->NowVP, 0);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::PartnerVP("Ava"), -1), 0);
    EXPECT_EQ(ava->partnerData->Status, Status::Free);
    EXPECT_FALSE(ava->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(ava->boxCollider->size.x, 1);
    EXPECT_EQ(ava->aniNum, 0);
}
