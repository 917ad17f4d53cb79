/*
 * Checks that the ad buttons and their spinners follow the load state of the rewarded ad. Outcomes
 * of coming loads are steered in advance, and frames then run on the simulated network until each
 * outcome shows.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace engine;
using namespace pond;

namespace {

struct AdButtonsTest : test::AdsFixture {
    // Both buttons agree, and say whether they are usable with the spinner hidden.
    void ExpectUsable(bool usable) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->interactable, usable) << "button " << i;
            EXPECT_EQ(spinners[i]->ActiveSelf(), !usable) << "button " << i;
        }
    }
};

TEST_F(AdButtonsTest, TheButtonsAreUsableExactlyWhileARewardedAdIsLoaded) {
    // Outcomes are used in order, one per load: the first ad arrives, the one after the showing
    // fails, and its retry succeeds.
    for (bool ok : {true, false, true}) AdNetwork::SteerNextLoad(ok);
    Open();
    Frame();
    ASSERT_FALSE(ads->AdIsLoaded());
    ExpectUsable(false);
    Loaded();
    ExpectUsable(true);

    // Shown and closed: the next ad fails, the buttons wait until the retry brings one.
    ads->ShowRewardAd(AdType::AddCoin);
    AdNetwork::DriverClose();
    Frame();
    ExpectUsable(false);
    ASSERT_TRUE(RunUntil([&] { return ads->requestCount == 1; }));
    ExpectUsable(false);
    // One second at 60 frames a second, well inside the five-second wait after a first failure.
    Frames(60);
    ExpectUsable(false);
    Loaded();
    ExpectUsable(true);
    EXPECT_EQ(ads->requestCount, 0);
}

TEST_F(AdButtonsTest, TheSpinnerTurnsTwoDegreesAFrameOnlyWhileShown) {
    AdNetwork::SteerNextLoad(false);
    Open();
    ASSERT_TRUE(RunUntil([&] { return spinners[0]->ActiveSelf(); }));
    const float start = spinners[0]->localRotation;
    Frames(30);
    EXPECT_FLOAT_EQ(spinners[0]->localRotation, start + 60);
    Frames(180);  // a full turn and more stays within one turn
    // 30 + 180 frames at 2 degrees make 420, which wraps to 60 past the start. The tolerance
    // covers float rounding over the many steps.
    EXPECT_NEAR(spinners[0]->localRotation, std::fmod(start + 420, 360.f), 1e-3);
    Loaded();
    const float stopped = spinners[0]->localRotation;
    Frames(30);
    EXPECT_EQ(spinners[0]->localRotation, stopped);
}

TEST_F(AdButtonsTest, AButtonGoneFromTheScreenIsSkippedAndAnEmptyListChangesNothing) {
    Open();
    Object::Destroy(buttons[0]->GetObject());
    Loaded();
    EXPECT_TRUE(buttons[1]->interactable);
    EXPECT_FALSE(spinners[1]->ActiveSelf());

    AdBtnManager::Instance()->BtnList.clear();
    // Set by hand against the coming load: with the list empty nothing turns it back on, so it
    // must still be false at the end.
    buttons[1]->interactable = false;
    ads->ShowRewardAd(AdType::AddCoin);
    AdNetwork::DriverClose();
    Loaded();
    EXPECT_FALSE(buttons[1]->interactable);
}

}  // namespace
