/*
 * Checks how the partner roster is built from stored figures and how hiring changes it, together
 * with the arithmetic for vitality and income. A roster test writes levels and used vitality to
 * the store, launches the scene, runs it for a moment so that the start-up reads them, then
 * compares the records, the list of owned partners, the shared income per minute and the store.
 * The seeding has to come before Launch, because the roster takes its levels from the store at
 * start. Restart repeats that reading, which shows what survives and what is rebuilt.
 */
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/scene/DebugState.h"

using namespace engine;
using namespace pond;

namespace {

struct RosterTest : test::PartnerFixture {
    void SetUp() override {
        PartnerFixture::SetUp();
        // The third figure is the base vitality, the fifth the income per level and the last the
        // cooldown. Ben's base of 7 does not divide by ten, so his upgrades show the rounding.
        UseCast({test::MakePartner(1, "Ava", 20, 1, 40, 10),
                 test::MakePartner(2, "Ben", 7, 0, 15, 12),
                 test::MakePartner(3, "Chloe", 16, 2, 35, 8)});
    }
    // The fallback of -99 is no level or count used here, so a key that was not written cannot
    // pass for a stored 0.
    int Stored(const std::string& key) { return SaveValues::GetInt(key, -99); }
};

}  // namespace

TEST(UpgradeMaxVP, GrowsByATenthOfTheBasePerLevelFromLevelTwo) {
    struct Case {
        int level, base, expected;
    };
    // The bonus is level times base over ten, cut to a whole number, and starts at level 2 with
    // two tenths: base 20 goes from 20 straight to 24. At level 11 base 7 gains 7.7, cut to 7,
    // giving 14.
    for (auto c :
         {Case{0, 20, 20}, Case{1, 20, 20}, Case{2, 20, 24}, Case{3, 20, 26}, Case{10, 20, 40},
          Case{11, 20, 42}, Case{2, 5, 6}, Case{11, 7, 14}, Case{3, 7, 9}})
        EXPECT_EQ(FishPartnersMrg::UpgradeMaxVP(c.level, c.base), c.expected)
            << c.level << " " << c.base;
    EXPECT_EQ(FishPartnersMrg::UpgradeIncome(3, 40), 120);
    EXPECT_EQ(FishPartnersMrg::UpgradeIncome(0, 40), 0);
}

// An unowned partner still has a record and a hidden object that can be found by name; what it
// lacks is a place in PartnerList and a share of the income.
TEST_F(RosterTest, FirstStartOwnsNobodyAndAddsNoIncome) {
    Launch(build);
    Run(0.1);
    EXPECT_TRUE(Roster()->fishPartners.PartnerList.empty());
    EXPECT_EQ(GameManager::incomeMinute, 0);
    EXPECT_EQ(Roster()->MaxLevel, 0);
    ASSERT_EQ(Roster()->partnerDictionary.size(), 3u);
    auto* gm = GameManager::Instance();
    for (const char* name : {"Ava", "Ben", "Chloe"}) {
        Object* o = gm->FindPartner(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_FALSE(o->ActiveSelf()) << name << " is shown before it is sent anywhere";
        EXPECT_EQ(o->tag, "Partner");
        EXPECT_EQ(Control(name)->GetObject(), o);
        EXPECT_EQ(Record(name).Level, 0);
        EXPECT_EQ(Record(name).Status, Status::Free);
    }
}

TEST_F(RosterTest, StoredLevelsAndVitalityComeBackAndIncomeIsRebuiltOncePerStart) {
    store->SetInt("Ava", 3);
    store->SetInt(SaveKeys::PartnerVP("Ava"), 12);
    store->SetInt(SaveKeys::PartnerVP("Ben"), 5);  // not owned: its used vitality is not read
    store->SetInt("Chloe", 1);
    Launch(build);
    Run(0.1);
    EXPECT_EQ(Record("Ava").Level, 3);
    EXPECT_EQ(Record("Ava").NowVP, 12);
    EXPECT_EQ(Record("Ben").NowVP, 0);
    EXPECT_EQ(Roster()->MaxLevel, 3);
    EXPECT_EQ(GameManager::incomeMinute, 3 * 40 + 35);
    ASSERT_EQ(Roster()->fishPartners.PartnerList.size(), 2u);
    EXPECT_EQ(Roster()->fishPartners.PartnerList[0]->Name_en, "Ava");  // roster order
    EXPECT_EQ(Roster()->fishPartners.PartnerList[1]->Name_en, "Chloe");

    Object* ava = GameManager::Instance()->FindPartner("Ava");
    // Switching the object on and off would rerun any loading tied to its activation, and Ava's
    // 120 would then be added to the 155 again.
    for (int i = 0; i < 3; ++i) {
        ava->SetActive(true);
        Run(0.2);
        ava->SetActive(false);
        Run(0.2);
    }
    EXPECT_EQ(GameManager::incomeMinute, 155) << "showing a partner must not read it again";

    // incomeMinute is static and outlives the scene, so a start that added to it without a reset
    // would give 310 here.
    Restart(60, build);
    Run(0.1);
    EXPECT_EQ(GameManager::incomeMinute, 155) << "income per minute is rebuilt, not added to";
}

// Level 50 is cut to the top level, 11, and a vitality of -100 is raised to 0. Ava's 12 stays as
// it is, since it lies below the 42 that level 11 allows.
TEST_F(RosterTest, StoredFiguresNoPlayCanMakeAreReadAsTheNearestPlayable) {
    store->SetInt("Ava", 50);
    store->SetInt(SaveKeys::PartnerVP("Ava"), 12);
    store->SetInt("Chloe", 1);
    store->SetInt(SaveKeys::PartnerVP("Chloe"), -100);
    Launch(build);
    Run(0.1);
    EXPECT_EQ(Record("Ava").Level, FishPartnersMrg::kTopLevel);
    EXPECT_EQ(Record("Ava").NowVP, 12);
    EXPECT_EQ(Record("Chloe").Level, 1);
    EXPECT_EQ(Record("Chloe").NowVP, 0);
    EXPECT_EQ(Roster()->MaxLevel, FishPartnersMrg::kTopLevel);
    EXPECT_EQ(GameManager::incomeMinute, 11 * 40 + 35);
}

TEST_F(RosterTest, HiringAddsAPartnerAtLevelOneAndHiringAgainLevelsItUp) {
    Launch(build);
    Run(0.1);
    Partner* ben = &Record("Ben");
    Roster()->CreateNewPartner(ben);
    EXPECT_EQ(ben->Level, 1);
    EXPECT_EQ(Stored("Ben"), 1);
    EXPECT_EQ(GameManager::incomeMinute, 15);
    EXPECT_EQ(Stored(SaveKeys::RecordCount(RecordType::PartnerRecord)), 1);
    ASSERT_EQ(Roster()->fishPartners.PartnerList.size(), 1u);
    // The same pointer is expected: the list refers to the roster's record, so later level changes
    // show in both.
    EXPECT_EQ(Roster()->fishPartners.PartnerList[0], ben);

    for (int i = 0; i < 3; ++i) Roster()->CreateNewPartner(ben);  // level 4
    Roster()->CreateNewPartner(ben);
    EXPECT_EQ(ben->Level, 5);
    EXPECT_EQ(Stored("Ben"), 5);
    EXPECT_EQ(GameManager::incomeMinute, 5 * 15);
    EXPECT_EQ(Roster()->MaxLevel, 5);
    EXPECT_EQ(Roster()->fishPartners.PartnerList.size(), 1u)
        << "a second hire is no second partner";
    // Five hires make one new partner and four upgrades; the two counters do not overlap.
    EXPECT_EQ(Stored(SaveKeys::RecordCount(RecordType::UpgradeRecord)), 4);
    EXPECT_EQ(Stored(SaveKeys::RecordCount(RecordType::PartnerRecord)), 1);
}

TEST_F(RosterTest, LevelElevenIsTheTop) {
    store->SetInt("Ava", 10);
    Launch(build);
    Run(0.1);
    Partner* ava = &Record("Ava");
    Roster()->LevelUp(ava);
    EXPECT_EQ(ava->Level, 11);
    // Taken once level 11 is reached, so both ways of raising a level must leave the income alone.
    // The upgrade counter stays at 1, as refused upgrades are not counted.
    int income = GameManager::incomeMinute;
    Roster()->CreateNewPartner(ava);
    Roster()->LevelUp(ava);
    EXPECT_EQ(ava->Level, 11);
    EXPECT_EQ(Stored("Ava"), 11);
    EXPECT_EQ(GameManager::incomeMinute, income);
    EXPECT_EQ(Stored(SaveKeys::RecordCount(RecordType::UpgradeRecord)), 1);
}

TEST_F(RosterTest, ATravelKeyMakesThePartnerTravelAndWorkingIsForgottenAtStart) {
    std::vector<Partner> cast = PartnerTable::All();
    cast[2].Status = Status::Working;  // a designer record saying Working
    cast[1].Status = Status::Rest;
    UseCast(cast);
    store->SetInt("Ava", 2);
    store->SetInt("Ben", 1);
    store->SetInt("Chloe", 1);
    SaveValues::SetStringArray(SaveKeys::PartnerTravel("Ben"), {"a", "b"});
    Launch(build);
    Run(0.1);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_EQ(Record("Ben").Status, Status::Travel) << "travel wins over whatever it did before";
    EXPECT_EQ(Record("Chloe").Status, Status::Free);

    // A partner sent fishing is free again after a restart.
    Control("Ava")->GetObject()->SetActive(true);
    // The status is set on the record in memory and the object is shown, so the restart has to
    // undo both.
    Record("Ava").Status = Status::Working;
    Restart(10, build);
    Run(0.1);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_FALSE(Control("Ava")->GetObject()->ActiveSelf());
}

TEST_F(RosterTest, DumpListsEveryPartnerOfTheRoster) {
    store->SetInt("Ben", 11);
    store->SetInt(SaveKeys::PartnerVP("Ben"), 9);
    Launch(build);
    Run(0.1);
    auto dump = DebugState::Dump();
    ASSERT_TRUE(dump.contains("partners"));
    const auto& list = dump["partners"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["name"], "Ava");
    EXPECT_EQ(list[0]["level"], 0);
    EXPECT_EQ(list[0]["status"], "Free");
    EXPECT_EQ(list[1]["name"], "Ben");
    EXPECT_EQ(list[1]["level"], 11);
    EXPECT_EQ(list[1]["vp"], 9);
    EXPECT_EQ(list[1]["maxVp"], 14);
    // The exact text also fixes the order of the keys, which the lookups by name above would not
    // notice. The maxVp of 14 is 7 plus 7.7 cut to 7.
    EXPECT_EQ(list[1].dump(), R"({"name":"Ben","level":11,"vp":9,"maxVp":14,"status":"Free"})");
}
