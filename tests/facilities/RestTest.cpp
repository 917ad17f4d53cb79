// The staff room's rest places: building them, taking tired partners in through
// the trigger, the countdown, and rests that run on while the game is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../partners/PartnerFixture.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/DebugState.h"
#include "engine/text/TextTables.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/Rest.h"
#include "facilities/StaffRoomManager.h"
#include "scenes/StaffRoomScene.h"

namespace pond::test {
namespace {

using engine::DateTime;
using engine::Vec3;

const std::string kData = std::string(POND_SOURCE_DIR) + "/data";
constexpr int kRestMinutes = 5;  // the first level of the rest line, in these tests
// Away from the origin, so a place that ignored its room's offset would fail the position test.
const Vec3 kRoomCentre{20, 0, 0};

// The usual course of a test is to write saved values, call Start(), lay a partner down with
// PutOn() and let time pass with Run(). Two clocks matter: the end of a rest is measured on the
// trusted clock, while the daily rest task is filed under the device's date. Values that a launch
// should restore have to be stored before Start().
class RestTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        std::string error;
        ASSERT_TRUE(LoadFacilitiesData(kData, &error)) << error;
        ASSERT_TRUE(LoadStaffRoomData(kData, &error)) << error;
        // FreeBird is in the cast because its name contains "Free", the word stored when nobody
        // rests; the holder test depends on it.
        UseCast({MakePartner(1, "Ava", 20, 1, 10, 8), MakePartner(2, "Ben", 20, 1, 10, 8),
                 MakePartner(3, "FreeBird", 20, 1, 10, 8)});
        for (auto* name : {"Ava", "Ben", "FreeBird"}) SaveValues::SetInt(name, 1);
        SaveValues::SetMark(SaveKeys::Guide);  // a player past the tutorial, unless a test says
        extra = [](engine::Scene& s, engine::Object* world) {
            // The room object comes first, as the places built next stand relative to it.
            world->CreateChild("StaffRoom")->localPosition = kRoomCentre;
            BuildStaffRoom(s, world);
            // A rest line whose first level is short enough to watch.
            auto* mgr = s.FindAll<StaffRoomManager>().at(0);
            // Done inside the build step, so every restart shortens the first level again before
            // the scene runs. The other levels keep the designers' times.
            mgr->furnitureUpgrade.List.at(0).RestTime = kRestMinutes;
        };
    }

    void Start() {
        Launch(build);
        Run(0.1);
    }
    // The seconds pass while no scene is running, so only stored end times can account for them.
    void RestartAfter(double seconds) {
        Restart(seconds, build);
        Run(0.1);
    }
    StaffRoomManager& Mgr() { return *StaffRoomManager::Instance(); }
    Rest& Place(int i) { return *Mgr().reatList.at(i); }

    // What the partner picker does: shows the partner on the place; the trigger
    // does the rest.
    void PutOn(const std::string& name, int place) {
        PartnerControl* c = Control(name);
        // Moved before being shown, so the partner's collider first appears already on the place.
        // The short run afterwards gives the trigger its frames; without it the place would still
        // be free when PutOn() returns.
        c->GetObject()->SetPosition(Place(place).GetObject()->Position());
        c->GetObject()->SetActive(true);
        Run(0.1);
    }
    // The text sits inside a timer box and it is the box that is shown or hidden, so the parent is
    // asked.
    bool TimerShown(int i) { return Place(i).timeText->GetObject()->Parent()->ActiveSelf(); }
    DateTime TrustedNow() { return trusted->Now(); }
    // The key contains the device's day, so a test that moves the device date reads a different
    // counter afterwards.
    int RestTaskToday() {
        return SaveValues::GetInt(SaveKeys::DayKey(SaveKeys::RestTask, device->Now()));
    }
};

TEST_F(RestTest, FreshStartWritesFourUnbuiltPlacesAndChangesNone) {
    Start();
    EXPECT_EQ(SaveValues::GetString(SaveKeys::RestsArray), "-1|-1|-1|-1");
    ASSERT_EQ(Mgr().reatList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        Rest& r = Place(i);
        // isUnlock is true for a place that is not built yet, the reverse of what the name
        // suggests.
        EXPECT_TRUE(r.isUnlock) << i;
        EXPECT_EQ(r.restData.Level, 0) << i;
        EXPECT_EQ(r.spriteRenderer->sprite, FurnitureCatalogue::Get().restPlaceholder.Sprite) << i;
        // Order among siblings matches the order in the stored array, so place i is read from and
        // saved to entry i.
        EXPECT_EQ(r.GetObject()->SiblingIndex(), i);
        EXPECT_FALSE(TimerShown(i)) << i;
    }
}

TEST_F(RestTest, PlacesStandAroundTheStaffRoomCentre) {
    Start();
    // Two columns and two rows, left before right and top row first. Place 0 stands at 20 - 2.2 =
    // 17.8 across and 2.5 up.
    const float x[] = {-2.2f, 2.2f, -2.2f, 2.2f}, y[] = {2.5f, 2.5f, -2.5f, -2.5f};
    for (int i = 0; i < 4; ++i) {
        Vec3 p = Place(i).GetObject()->Position();
        EXPECT_NEAR(p.x, kRoomCentre.x + x[i], 1e-4) << i;
        EXPECT_NEAR(p.y, kRoomCentre.y + y[i], 1e-4) << i;
        auto* box = Place(i).GetObject()->GetComponent<engine::Collider2D>();
        ASSERT_TRUE(box);
        // A trigger reports a partner standing on it, and PutOn() relies on that to begin a rest.
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(Place(i).GetObject()->tag, Rest::kTag);
    }
}

// Two numberings meet here. The stored value is an index into the level list, with -1 for not
// built, while the record's Level is one higher and 0 means the placeholder. So "0|-1|3|1" gives
// levels 1, 0, 4 and 2. A short array such as "2|0" leaves the remaining places unbuilt, and the
// next save pads it to "2|0|-1|-1".
TEST_F(RestTest, StoredLevelsAreRestored) {
    struct Case {
        const char* stored;
        std::vector<int> levels;  // the record's Level per place, 0 = not built
        const char* savedAfter;   // the array stored at the next save
    } cases[] = {
        {"0|-1|3|1", {1, 0, 4, 2}, "0|-1|3|1"},
        {"2|0", {3, 1, 0, 0}, "2|0|-1|-1"},
        {"-1|-1|-1|-1", {0, 0, 0, 0}, "-1|-1|-1|-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveValues::SetString(SaveKeys::RestsArray, c.stored);
        Start();
        const auto& line = Mgr().furnitureUpgrade.List;
        for (int i = 0; i < 4; ++i) {
            Rest& r = Place(i);
            EXPECT_EQ(r.restData.Level, c.levels[i]) << i;
            EXPECT_EQ(r.isUnlock, c.levels[i] == 0) << i;
            if (c.levels[i] > 0) {
                EXPECT_EQ(r.spriteRenderer->sprite, line[c.levels[i] - 1].Sprite) << i;
            }
        }
        // Saved explicitly because starting alone is not expected to rewrite a short array.
        Mgr().SaveRests();
        EXPECT_EQ(SaveValues::GetString(SaveKeys::RestsArray), c.savedAfter);
        // The scene is closed before the next case stores its own array and launches again.
        engine::SceneManager::Unload();
    }
}

TEST_F(RestTest, APartnerPutOnABuiltPlaceIsTakenInThroughTheTrigger) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    SaveValues::SetInt("AvaVP", 20);
    Start();
    // Taken before the partner lies down, so the stored end can be measured against it.
    DateTime before = TrustedNow();
    PutOn("Ava", 0);

    Rest& r = Place(0);
    PartnerControl* ava = Control("Ava");
    EXPECT_TRUE(r.isUsed);
    EXPECT_EQ(r.partnerControl.get(), ava);
    // Place and partner point at each other; ending a rest has to release both sides.
    EXPECT_EQ(ava->sitRest.get(), &r);
    EXPECT_EQ(Record("Ava").Status, Status::Rest);
    EXPECT_EQ(ava->aniNum, 7);
    // The collider takes a special width while the partner rests, which changes the area that
    // answers a tap.
    EXPECT_EQ(ava->boxCollider->size.x, PartnerControl::kRestTapArea);
    EXPECT_EQ(r.Holder(), "Ava");
    // The end of the rest is stored, not its start: 5 minutes put it 300 seconds after the time
    // noted above. A restart can then work out the remainder by subtracting the current time.
    auto end = SaveValues::GetDateTime(SaveKeys::PartnerRest("Ava"), DateTime());
    EXPECT_EQ(end - before, kRestMinutes * 60);
    EXPECT_EQ(r.SecondsLeft(), kRestMinutes * 60);
    EXPECT_TRUE(TimerShown(0));
    EXPECT_EQ(RestTaskToday(), 1);
    Vec3 at = ava->GetObject()->Position(), centre = r.GetObject()->Position();
    EXPECT_NEAR(at.x, centre.x, 1e-4);
    EXPECT_NEAR(at.y, centre.y, 1e-4);

    // A second partner on the taken place is not taken in.
    PutOn("Ben", 0);
    // Ben stands inside the same trigger, yet the holder, his own status and the task count must
    // all stay as they were.
    EXPECT_EQ(r.partnerControl.get(), ava);
    EXPECT_EQ(Record("Ben").Status, Status::Free);
    EXPECT_EQ(RestTaskToday(), 1);
}

TEST_F(RestTest, OnlyPartnersAreTakenIn) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    Start();
    // Placed under the partners' own parent and on the same spot, so the crate differs from a
    // partner only in what it is.
    engine::Object* crate = Control("Ava")->GetObject()->Parent()->CreateChild("Crate");
    crate->AddComponent<engine::Collider2D>();
    crate->SetPosition(Place(0).GetObject()->Position());
    Run(0.1);
    EXPECT_FALSE(Place(0).isUsed);
    // A place without a holder reports the word for nobody, not an empty text.
    EXPECT_EQ(Place(0).Holder(), SaveKeys::NobodyResting);
}

TEST_F(RestTest, TheCountdownTicksOnceASecondAndEndsTheRest) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    SaveValues::SetInt("AvaVP", 20);
    Start();
    PutOn("Ava", 0);
    Rest& r = Place(0);
    Run(60);
    // 300 - 60 = 240, with one second of tolerance because the countdown moves in whole ticks.
    EXPECT_NEAR(r.SecondsLeft(), 240, 1);
    EXPECT_EQ(r.timeText->Text(), Rest::TimeText(r.SecondsLeft()));

    // A tick drops the frame time past the whole second, so the countdown runs a
    // little slow.
    Run(250);
    // The two runs add up to 310 seconds for a rest of 300, which leaves ten seconds for that
    // drift.
    EXPECT_FALSE(r.isUsed);
    EXPECT_FALSE(r.IsCounting());
    EXPECT_FALSE(TimerShown(0));
    EXPECT_EQ(Record("Ava").NowVP, 0);
    // The fallback of -1 tells a stored 0 from a missing key: the finished rest must have written
    // the value.
    EXPECT_EQ(SaveValues::GetInt("AvaVP", -1), 0);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_FALSE(Control("Ava")->GetObject()->ActiveSelf());
    // The place's holder key is what marks a rest as open, so it has to go. A partner's end time
    // on its own does not mean that the partner is resting.
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::RestPlacePartner("Rest0")));
    EXPECT_TRUE(SaveValues::HasKey(SaveKeys::PartnerRest("Ava")));  // left behind

    // The place takes the next partner.
    PutOn("Ben", 0);
    EXPECT_TRUE(r.isUsed);
    EXPECT_EQ(r.Holder(), "Ben");
    // Each partner taken in counts once towards the day's task, so Ben's rest makes it two.
    EXPECT_EQ(RestTaskToday(), 2);
}

// Whole hours are dropped: 3725 seconds are 62 minutes and 5 seconds and read "02m 05s", and 3600
// reads as zero. Negative values are shown as zero, which covers a rest whose end has already
// passed.
TEST_F(RestTest, TimeTextShowsMinutesWithinTheHourAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {300, "05m 00s"},  {299, "04m 59s"},  {59, "00m 59s"},   {0, "00m 00s"},
        {3599, "59m 59s"}, {3600, "00m 00s"}, {3725, "02m 05s"}, {-3, "00m 00s"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(Rest::TimeText(seconds), text) << seconds;
    // The units are the language's own.
    const std::pair<const char*, const char*> languages[] = {
        {"Chinese", "02分05秒"}, {"Arabic", "02 د 05 ث"}, {"Portuguese", "02min 05s"}};
    for (auto [language, text] : languages) {
        ASSERT_TRUE(engine::TextTables::SetLanguage(language));
        EXPECT_EQ(Rest::TimeText(125), text) << language;
    }
    // The language is shared by the whole process, so it is set back for the tests that compare
    // texts afterwards.
    engine::TextTables::SetLanguage("English");
}

// A rest of 5 minutes started, then the game closed for a while.
TEST_F(RestTest, ARestRunsOnWhileTheGameIsClosed) {
    struct Case {
        const char* what;
        int trustedSeconds, deviceSeconds;
        int left;  // at the next start; 0 = the rest is over
    } cases[] = {
        {"closed 2 minutes", 120, 120, 180},           {"closed 10 minutes", 600, 600, 0},
        {"closed to the second", 300, 300, 0},         {"a second before the end", 299, 299, 1},
        {"device date moved a day on", 0, 86400, 300}, {"device date moved back", 120, -86400, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveValues::DeleteAll();
        SaveValues::SetString(SaveKeys::RestsArray, "-1|0|-1|-1");
        // DeleteAll also removed the partner values stored by SetUp, so they are written again for
        // each case.
        for (auto* name : {"Ava", "Ben", "FreeBird"}) SaveValues::SetInt(name, 1);
        SaveValues::SetInt("AvaVP", 21);
        Start();
        PutOn("Ava", 1);
        ASSERT_TRUE(Place(1).isUsed);
        // Closed before the clocks move, so the running countdown cannot use up the time itself.
        engine::SceneManager::Unload();
        trusted->Advance(c.trustedSeconds);
        device->Advance(c.deviceSeconds);
        Start();

        Rest& r = Place(1);
        Partner& ava = Record("Ava");
        if (c.left > 0) {
            EXPECT_TRUE(r.isUsed);
            EXPECT_TRUE(r.IsCounting());
            EXPECT_EQ(r.SecondsLeft(), c.left);
            EXPECT_EQ(ava.Status, Status::Rest);
            // Resting changes this value only at the end: with time still left it keeps the 21 it
            // started from.
            EXPECT_EQ(ava.NowVP, 21);
            EXPECT_TRUE(Control("Ava")->GetObject()->ActiveSelf());
            EXPECT_EQ(Control("Ava")->aniNum, 7);
            Vec3 at = Control("Ava")->GetObject()->Position(), centre = r.GetObject()->Position();
            EXPECT_NEAR(at.x, centre.x, 1e-4);
            EXPECT_NEAR(at.y, centre.y, 1e-4);
            EXPECT_TRUE(TimerShown(1));
            EXPECT_EQ(r.Holder(), "Ava");
        } else {
            EXPECT_FALSE(r.isUsed);
            EXPECT_FALSE(r.IsCounting());
            EXPECT_EQ(ava.Status, Status::Free);
            // A rest that ended while the game was closed is settled at the next start, with the
            // same outcome as one that ran out on screen.
            EXPECT_EQ(ava.NowVP, 0);
            EXPECT_EQ(SaveValues::GetInt("AvaVP", -1), 0);
            EXPECT_FALSE(Control("Ava")->GetObject()->ActiveSelf());
            EXPECT_FALSE(SaveValues::HasKey(SaveKeys::RestPlacePartner("Rest1")));
        }
        engine::SceneManager::Unload();
    }
}

TEST_F(RestTest, ARestoredRestCountsOnAndEnds) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    Start();
    PutOn("Ava", 0);
    RestartAfter(120);
    // 300 seconds less the 120 that passed while closed.
    EXPECT_EQ(Place(0).SecondsLeft(), 180);
    // The place's trigger sees the restored partner, but a taken place keeps its
    // rest.
    EXPECT_EQ(RestTaskToday(), 1);
    // Ten seconds more than the 180 left, again to cover the slow countdown.
    Run(190);
    EXPECT_FALSE(Place(0).isUsed);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
}

TEST_F(RestTest, ARestAcrossMidnightResumes) {
    // Both clocks are set alike, because the rest is timed on one and the task's day is taken from
    // the other.
    trusted->Set(DateTime::FromCivil(2026, 3, 1, 23, 58, 0));
    device->Set(DateTime::FromCivil(2026, 3, 1, 23, 58, 0));
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    Start();
    PutOn("Ava", 0);
    RestartAfter(150);
    // 23:58:00 plus 150 seconds is 00:00:30 on the next day. The stored end includes the date, so
    // 00:03:00 still lies 150 seconds ahead; a bare time of day would seem long past.
    EXPECT_EQ(Place(0).SecondsLeft(), 150);
    EXPECT_EQ(Record("Ava").Status, Status::Rest);
    // The task counted on the day the partner lay down.
    EXPECT_EQ(
        SaveValues::GetInt(SaveKeys::DayKey(SaveKeys::RestTask, DateTime::FromCivil(2026, 3, 1))),
        1);
}

// A stored holder is restored only if the name does not contain the word for nobody and belongs to
// the cast. Names with that word are passed over and their key stays, even for FreeBird, who is in
// the cast. An unknown name such as Ghost has its key removed.
TEST_F(RestTest, HoldersThatCannotBeRestoredLeaveThePlaceFree) {
    struct Case {
        const char* holder;
        bool keyKept;
    } cases[] = {
        {"FreeBird", true},  // a name with the word for nobody in it is never restored
        {"Free", true},
        {"Ghost", false},  // not in the cast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
        SaveValues::SetString(SaveKeys::RestPlacePartner("Rest0"), c.holder);
        // The end lies 200 seconds ahead, so the rest is not refused for being over and the name
        // alone decides.
        SaveValues::SetDateTime(SaveKeys::PartnerRest(c.holder), trusted->Now().AddSeconds(200));
        Start();
        EXPECT_FALSE(Place(0).isUsed);
        EXPECT_FALSE(Place(0).IsCounting());
        EXPECT_EQ(SaveValues::HasKey(SaveKeys::RestPlacePartner("Rest0")), c.keyKept);
        EXPECT_FALSE(Control("FreeBird")->GetObject()->ActiveSelf());
        EXPECT_EQ(Record("FreeBird").Status, Status::Free);
        engine::SceneManager::Unload();
    }
}

TEST_F(RestTest, AStaleHolderRefusesTheNewcomerSilently) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    Start();
    // Written after the start, so the launch has not restored it: the place is free in memory
    // while the store already names Ben.
    SaveValues::SetString(SaveKeys::RestPlacePartner("Rest0"), "Ben");
    PutOn("Ava", 0);
    EXPECT_TRUE(Place(0).isUsed);
    EXPECT_EQ(Control("Ava")->aniNum, 7);
    // The place is marked as used and Ava takes the resting pose, but no countdown starts and no
    // end time is stored for her. isUsed alone therefore does not prove that a rest is running;
    // IsCounting() does.
    EXPECT_FALSE(Place(0).IsCounting());
    EXPECT_EQ(Place(0).Holder(), "Ben");
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::PartnerRest("Ava")));
    EXPECT_NE(Record("Ava").Status, Status::Rest);
}

// The stored array gives one unbuilt place and two built ones, so the taps below can meet a place
// in each of its three states: not built, free and taken.
TEST_F(RestTest, TapsOnAPlace) {
    SaveValues::SetString(SaveKeys::RestsArray, "-1|0|0|-1");
    Start();
    Place(0).Selected();  // not built: the building detail, nothing chosen
    EXPECT_FALSE(Mgr().selectedRest);
    Place(1).Selected();  // built and free: the picker for it
    EXPECT_EQ(Mgr().selectedRest.get(), &Place(1));
    PutOn("Ava", 2);
    Place(2).Selected();  // taken: handed to the resting partner
    // Still the place chosen by the tap before, which shows that a taken place does not become the
    // selected one.
    EXPECT_EQ(Mgr().selectedRest.get(), &Place(1));
}

TEST_F(RestTest, ATutorialRestThatRunsOutWaitsToBeEndedAndEndsOnceTheTutorialIsOver) {
    // Takes back the mark set in SetUp, so this launch starts with the tutorial unfinished.
    SaveValues::DeleteKey(SaveKeys::Guide);
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    SaveValues::SetInt("AvaVP", 20);
    Start();
    ASSERT_FALSE(GameManager::isCompletedGuide);
    PutOn("Ava", 0);
    Rest& r = Place(0);
    // A full minute past the end. During the tutorial the timer stops at zero and the partner
    // stays, instead of being released by the countdown.
    Run(kRestMinutes * 60 + 60);
    EXPECT_TRUE(r.isUsed);
    EXPECT_EQ(Record("Ava").Status, Status::Rest);
    EXPECT_EQ(r.timeText->Text(), Rest::TimeText(0));

    GameManager::isCompletedGuide = true;
    // The countdown acts once a second, so a second and a half contains at least one tick that
    // sees the changed flag.
    Run(1.5);
    EXPECT_FALSE(r.isUsed);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_EQ(Record("Ava").NowVP, 0);
}

TEST_F(RestTest, EndingARestAtOnceFreesThePartner) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    SaveValues::SetInt("AvaVP", 21);
    Start();
    PutOn("Ava", 0);
    Run(5);
    // Ends the rest with about 295 seconds to go and must leave the same state as a countdown that
    // ran out: value at zero, partner free, timer hidden.
    Place(0).CompletedRest();
    EXPECT_FALSE(Place(0).isUsed);
    EXPECT_EQ(Record("Ava").NowVP, 0);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_FALSE(TimerShown(0));
    // 5 + 400 seconds is well beyond the original 300, so a countdown left running would have
    // fired by now.
    Run(400);  // nothing more happens when the old end passes
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_FALSE(Place(0).isUsed);
}

TEST_F(RestTest, BuildingCountsARecordOnlyTheFirstTime) {
    Start();
    const auto& line = Mgr().furnitureUpgrade.List;
    // The place goes from unbuilt to built here, and that step adds to the record. The second
    // UpdateData() finds it built and changes only its level and picture.
    Place(3).UpdateData(line[0]);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::RecordCount(RecordType::RestRecord)), 1);
    EXPECT_FALSE(Place(3).isUnlock);
    EXPECT_EQ(Place(3).spriteRenderer->sprite, line[0].Sprite);
    Place(3).UpdateData(line[2]);
    EXPECT_EQ(SaveValues::GetInt(SaveKeys::RecordCount(RecordType::RestRecord)), 1);
    EXPECT_EQ(Place(3).restData.Level, line[2].Level);
    EXPECT_EQ(Place(3).spriteRenderer->sprite, line[2].Sprite);
}

TEST_F(RestTest, ANewLevelAppliesFromTheNextRest) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|-1|-1|-1");
    Start();
    PutOn("Ava", 0);
    Run(10);
    const auto& line = Mgr().furnitureUpgrade.List;
    // The length of a rest is fixed when the partner lies down, so the upgrade leaves Ava's
    // countdown at about 290 seconds.
    Place(0).UpdateData(line[3]);
    EXPECT_NEAR(Place(0).SecondsLeft(), kRestMinutes * 60 - 10, 1);
    // Together with the ten seconds above this makes 320, enough for the old rest to finish
    // despite the drift.
    Run(kRestMinutes * 60 + 10);
    ASSERT_FALSE(Place(0).isUsed);
    PutOn("Ben", 0);
    // RestTime is in minutes and the countdown in seconds. Ben lies down after the upgrade, so the
    // fourth level's time applies to him.
    EXPECT_EQ(Place(0).SecondsLeft(), (int)(line[3].RestTime * 60));
}

TEST_F(RestTest, DumpShowsEveryPlace) {
    SaveValues::SetString(SaveKeys::RestsArray, "0|2|-1|-1");
    Start();
    PutOn("Ava", 1);
    auto rests = engine::DebugState::Dump()["rests"];
    ASSERT_EQ(rests.size(), 4u);
    // The dump gives the level as the stored index, with -1 for not built, not the record's Level,
    // which is one higher.
    EXPECT_EQ(rests[0]["level"], 0);
    EXPECT_EQ(rests[1]["level"], 2);
    EXPECT_EQ(rests[2]["level"], -1);
    EXPECT_EQ(rests[1]["used"], true);
    EXPECT_EQ(rests[0]["used"], false);
    EXPECT_EQ(rests[1]["holder"], "Ava");
    EXPECT_EQ(rests[0]["holder"], "Free");
    // Exact, although a moment has passed since the partner lay down, because the countdown has
    // not reached its first whole second.
    EXPECT_EQ(rests[1]["left"], (int)(Mgr().furnitureUpgrade.List[2].RestTime * 60));
    EXPECT_EQ(rests[0]["left"], 0);
}

// The layout file: the real one fits the rest line's prices and the key space;
// bad ones are refused with the file and the field named.
TEST(StaffRoomData, TheGamesLayoutFitsTheCatalogue) {
    // These tests use no fixture, so they set the picture folder themselves and load the
    // facilities before the layout.
    engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(LoadFacilitiesData(kData, &error)) << error;
    ASSERT_TRUE(LoadStaffRoomData(kData, &error)) << error;
    std::ifstream in(kData + "/staffroom.json");
    auto doc = nlohmann::json::parse(in);
    const auto& cat = FurnitureCatalogue::Get();
    // Every place in the layout needs a price entry of its own.
    EXPECT_EQ(cat.restPrices.List.size(), doc["places"].size());
    EXPECT_EQ(cat.restLine.List.size(), 4u);
    auto names = cat.KeyNames();
    for (const auto& p : doc["places"]) {
        // Both the key composed from a place's name and the bare name are compared with the
        // facilities' names, since all of them would share one key space in the saved state.
        std::string key = SaveKeys::RestPlacePartner(p["name"].get<std::string>());
        EXPECT_EQ(std::count(names.begin(), names.end(), key), 0) << key;
        EXPECT_EQ(std::count(names.begin(), names.end(), p["name"].get<std::string>()), 0);
    }
    for (const auto& level : cat.restLine.List) {
        EXPECT_GT(level.RestTime, 0) << level.Name_en;
        EXPECT_LT(level.RestTime, 60) << level.Name_en;  // the countdown has no hours
    }
}

// Works like the catalogue's refusal cases, except that each damaged layout is written to a
// temporary folder, because the loader is given a folder and reads the file itself.
TEST(StaffRoomData, BadLayoutsNameTheFileAndField) {
    engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    std::ifstream in(kData + "/staffroom.json");
    const auto good = nlohmann::json::parse(in);
    // The process id keeps test runs at the same time from writing to one another's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("pond-staffroom-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        const char* field;
    } cases[] = {
        {[](auto& d) { d.erase("room"); }, "room: missing"},
        {[](auto& d) { d["places"].erase(3); }, "places: must hold exactly 4 entries"},
        {[](auto& d) { d["places"][2]["position"] = {1}; }, "places[2].position: must be a point"},
        {[](auto& d) { d["places"][1]["name"] = "Rest0"; },
         "places[1].name: 'Rest0' is used twice"},
        {[](auto& d) { d["places"][0]["name"] = ""; }, "places[0].name: must be a non-empty text"},
        {[](auto& d) { d["timer"]["sprite"] = "Sprites/Nowhere"; }, "timer.sprite: picture"},
        {[](auto& d) {
             // A width of 0 is just below the lower limit of 1, so the error names index 0; the
             // height of 40 is within range.
             d["timer"]["size"] = {0, 40};
         },
         "timer.size[0]: must be from 1 to 4096"},
        {[](auto& d) { d["timer"]["textColor"] = "white"; }, "timer.textColor: must be a colour"},
        {[](auto& d) { d["timer"]["textSize"] = 1.5; }, "timer.textSize: must be a whole number"},
    };
    for (const Case& c : cases) {
        auto doc = good;
        c.spoil(doc);
        // The stream is a temporary, closed and flushed at the end of this statement, so the
        // loader on the next lines reads a complete file.
        std::ofstream(dir / "staffroom.json") << doc.dump();
        std::string error;
        EXPECT_FALSE(LoadStaffRoomData(dir.string(), &error)) << c.field;
        // File and field are searched for separately, because the temporary folder's path may
        // stand in front of the file name.
        EXPECT_NE(error.find("staffroom.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(LoadStaffRoomData((dir / "none").string(), &error));
    EXPECT_NE(error.find("staffroom.json: missing"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
    // The layout outlives this test, so the real one is loaded again after the refused ones. This
    // also shows that a failed load does not prevent a later good one.
    EXPECT_TRUE(LoadStaffRoomData(kData, &error)) << error;
}

}  // namespace
}  // namespace pond::test
