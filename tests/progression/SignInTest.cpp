/*
 * Checks the seven-slot daily sign-in: which slot can be claimed, what a claim pays and stores,
 * and when the next one is allowed. Two saved values carry the state over a restart, the number of
 * claims made and the date of the last one. The tests write these themselves or make a real claim,
 * then open the panel again at a chosen moment of the clock.
 */
#include "ProgressionFixture.h"

using namespace engine;
using namespace pond;

namespace {

struct SignInTest : test::ProgressionFixture {
    void Open() {
        daily->Active();
        Run(0.6);
    }
    // Closes the game and opens it again at a moment of the device clock.
    void ReopenAt(DateTime when) {
        // The old scene goes first, and both clocks are set before the launch, so that the new
        // scene sees the new moment from its start and the two clocks agree.
        SceneManager::Unload();
        device->Set(when);
        trusted->Set(when);
        Launch(build);
        Run(0.1);
        Open();
    }
    // Both the flag and the picture must agree for a slot to count as open for a claim.
    bool Claimable(int day) { return Slot(day)->isToday && Slot(day)->getBg->ActiveSelf(); }
    bool Claimed(int day) { return Slot(day)->gotBg->ActiveSelf(); }
};

// Three attempts pay 100 coins once. The last one calls the slot directly, so the refusal cannot
// rest on the button alone.
TEST_F(SignInTest, TheFirstClaimPaysOnceCountsTheDayAndMarksTheSlot) {
    Start();
    Open();
    ASSERT_TRUE(Claimable(1));
    int coins = GameManager::totalCoin;
    Slot(1)->button->Click();
    Slot(1)->button->Click();
    Slot(1)->GetReward();  // even past the button
    EXPECT_EQ(GameManager::totalCoin, coins + 100);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::SignNum), 1);
    EXPECT_EQ(SaveValues::GetString(SaveKeys::LastTime), device->Now().ToShortDate());
    EXPECT_EQ(SaveValues::GetInt(TodayKey(SaveKeys::LoginTask)), 1);
    EXPECT_EQ(SaveValues::GetInt("SignInRecord"), 1);
    Run(0.6);
    EXPECT_FALSE(daily->GetObject()->ActiveSelf());

    ReopenAt(device->Now().AddSeconds(600));
    EXPECT_TRUE(Claimed(1));
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Claimable(day)) << day;
}

// Seven claims fill the row, so the eighth falls on slot 1 and pays its 100 coins again. The saved
// number runs on to 8 and does not start over at 1.
TEST_F(SignInTest, TheEighthClaimIsMadeOnTheFirstSlotAgain) {
    SaveValues::SetInt(SaveKeys::SignNum, 7);
    SaveValues::SetShortDate(SaveKeys::LastTime, device->Now().AddSeconds(-24 * 3600));
    Start();
    Open();
    EXPECT_TRUE(Claimable(1));
    for (int day = 2; day <= 7; ++day) {
        EXPECT_FALSE(Claimed(day)) << day;  // left as designed
        EXPECT_FALSE(Claimable(day)) << day;
    }
    int coins = GameManager::totalCoin;
    Slot(1)->button->Click();
    EXPECT_EQ(GameManager::totalCoin, coins + 100);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::SignNum), 8);
}

// A claim at one moment, the game opened again at another: is a second claim allowed?
TEST_F(SignInTest, OnlyALaterCalendarDateAllowsTheNextClaim) {
    // The true cases go down in day or month number though the date is later, as from 31 January
    // to 1 February, so comparing those numbers alone would fail. The second is only 90 seconds
    // long, while the third lasts almost a day within one date: the date decides, not the time
    // passed.
    const struct {
        const char* name;
        DateTime claim, reopen;
        bool claimable;
    } cases[] = {
        {"last of a month, first of the next", DateTime::FromCivil(2026, 1, 31, 22, 0, 0),
         DateTime::FromCivil(2026, 2, 1, 0, 5, 0), true},
        {"last of a year, first of the next", DateTime::FromCivil(2026, 12, 31, 23, 59, 0),
         DateTime::FromCivil(2027, 1, 1, 0, 0, 30), true},
        {"later hour, same date", DateTime::FromCivil(2026, 3, 1, 0, 10, 0),
         DateTime::FromCivil(2026, 3, 1, 23, 59, 0), false},
        {"earlier hour, same date", DateTime::FromCivil(2026, 3, 1, 18, 0, 0),
         DateTime::FromCivil(2026, 3, 1, 1, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are cleared for each case. The second case ends in 2027 and the third claims
        // in March 2026, which would count as an earlier date if LastTime were kept.
        SaveValues::SetInt(SaveKeys::SignNum, 0);
        SaveValues::DeleteKey(SaveKeys::LastTime);
        ReopenAt(c.claim);
        ASSERT_TRUE(Claimable(1));
        Slot(1)->button->Click();
        Run(0.6);
        // Read after the first claim, so that the difference below holds only what slot 2 pays.
        int tickets = GameManager::totalTicket;
        ReopenAt(c.reopen);
        EXPECT_EQ(Claimable(2), c.claimable);
        Slot(2)->button->Click();
        EXPECT_EQ(GameManager::totalTicket - tickets, c.claimable ? 200 : 0);  // day 2: tickets
        EXPECT_EQ(SaveValues::GetInt(SaveKeys::SignNum), c.claimable ? 2 : 1);
        // A refused tap only shows the tip.
        EXPECT_EQ(daily->tips->ActiveSelf(), !c.claimable);
    }
}

}  // namespace
