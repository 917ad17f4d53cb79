/*
 * Drives the seats through a stored level string, a start and direct calls, then compares the seat
 * array, the pictures, the flags and the store. The string joins one level per seat with '|': -1
 * stands for a seat that is not built, and 0 and up index seatLine.List. A test that wants built
 * seats writes the string before Start(), because the seats are expected to have restored
 * themselves from it when Start() returns. Where a seat has to pose and seat somebody, a recording
 * partner takes the place of a real one.
 */
#include <gtest/gtest.h>

#include "FacilitiesFixture.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DebugState.h"

using namespace engine;
using namespace pond;

namespace {

// Records what a seat asks of the partner that sits on it.
struct FakePartner {
    // Keeps the calls in the order they came, so a test can tell a pose before sitting from a pose
    // after it.
    std::vector<std::string> calls;
    Seat* seat = nullptr;
    void SetLeftSideFishingIdle() { calls.push_back("LeftIdle"); }
    void SetRightSideFishingIdle() { calls.push_back("RightIdle"); }
    void SetFrontFishingIdle() { calls.push_back("FrontIdle"); }
    void SetBackFishingIdle() { calls.push_back("BackIdle"); }
    void SitSeat(Seat* s) {
        calls.push_back("SitSeat");
        seat = s;
    }
};

struct SeatTest : test::FacilitiesFixture {
    // Follows two pointers without a check, so it may be called only once the seat has a picture,
    // which means after Start().
    std::string Picture(int i) { return SeatAt(i).spriteRenderer->sprite->Name(); }
    bool BucketShown(int i) { return SeatAt(i).GetObject()->Find("Bucket")->ActiveSelf(); }
    std::string LevelPicture(int level) { return Data().seatLine.List[level].Sprite->Name(); }
    std::string LockedPicture() { return Data().seatPlaceholder.Sprite->Name(); }
};

}  // namespace

TEST_F(SeatTest, NoStoredArrayWritesTwelveEmptySeatsAndLeavesTheSeatsLocked) {
    Start();
    EXPECT_EQ(store->GetString(SaveKeys::FishSeatsArray), "-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1");
    ASSERT_EQ(Seats().seatList.size(), 12u);
    EXPECT_EQ(Seats().fishSeatsArray, std::vector<int>(12, -1));
    for (int i = 0; i < 12; ++i) {
        // True marks a seat still to be built. Seats restored with a level expect false here in
        // the other tests.
        EXPECT_TRUE(SeatAt(i).isUnlock) << i;
        EXPECT_FALSE(BucketShown(i)) << i;
        EXPECT_EQ(Picture(i), LockedPicture()) << i;
        // The -1 stays in fishSeatsArray. The seatData of an unbuilt seat reads level 0, so it is
        // no sign of a built seat.
        EXPECT_EQ(SeatAt(i).seatData.Level, 0) << i;
    }
}

TEST_F(SeatTest, StoredLevelsRebuildTheSeatsWithTheirPicturesAndBuckets) {
    store->SetString(SaveKeys::FishSeatsArray, "0|-1|3|-1|-1|-1|-1|-1|-1|-1|-1|2");
    Start();
    EXPECT_EQ(Seats().fishSeatsArray,
              (std::vector<int>{0, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, 2}));
    // Each pair is a seat index and its stored level: entries 0, 2 and 11 of the string hold 0, 3
    // and 2. Level 0 is included because it already counts as built.
    for (auto [seat, level] : std::vector<std::pair<int, int>>{{0, 0}, {2, 3}, {11, 2}}) {
        EXPECT_FALSE(SeatAt(seat).isUnlock) << seat;
        EXPECT_TRUE(BucketShown(seat)) << seat;
        EXPECT_EQ(Picture(seat), LevelPicture(level)) << seat;
        EXPECT_EQ(SeatAt(seat).seatData.Level, Data().seatLine.List[level].Level) << seat;
    }
    EXPECT_TRUE(SeatAt(1).isUnlock);
    EXPECT_FALSE(BucketShown(1));
    EXPECT_EQ(Picture(1), LockedPicture());
}

TEST_F(SeatTest, AShortStoredArrayRestoresItsSeatsAndPadsTheRestUnbuilt) {
    store->SetString(SaveKeys::FishSeatsArray, "0|1|2|3|0|1|2|3|0|1");
    Start();
    EXPECT_EQ(Seats().fishSeatsArray, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, -1, -1}));
    // The stored levels repeat 0 to 3, so seat i holds i % 4; seat 6, for example, holds 2.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Picture(i), LevelPicture(i % 4)) << i;
    EXPECT_TRUE(SeatAt(10).isUnlock);
    EXPECT_TRUE(SeatAt(11).isUnlock);
    // The longer array waits for the next save.
    EXPECT_EQ(store->GetString(SaveKeys::FishSeatsArray), "0|1|2|3|0|1|2|3|0|1");
    Seats().SaveFishSeats();
    EXPECT_EQ(store->GetString(SaveKeys::FishSeatsArray), "0|1|2|3|0|1|2|3|0|1|-1|-1");
}

TEST_F(SeatTest, AStoredLevelOutsideTheLineLeavesThatSeatUnbuilt) {
    // Relies on seatLine.List having exactly the levels 0 to 3; a fifth level would make 4 valid
    // and seat 0 built. Seat 1 shows that one bad entry does not spoil its neighbours.
    store->SetString(SaveKeys::FishSeatsArray, "4|1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1");
    Start();
    EXPECT_TRUE(SeatAt(0).isUnlock);
    EXPECT_EQ(Picture(0), LockedPicture());
    EXPECT_FALSE(SeatAt(1).isUnlock);
}

TEST_F(SeatTest, TapsPickTheSeatOnlyWhenItIsBuiltAndFree) {
    store->SetString(SaveKeys::FishSeatsArray, "0|0|0|-1|-1|-1|-1|-1|-1|-1|-1|-1");
    Start();
    struct Case {
        int seat;
        bool selected, used;
        bool picked;
    };
    // In order: not built, built but reserved, built but occupied, built and free. Only the last
    // may be picked.
    for (Case c : {Case{3, false, false, false}, Case{1, true, false, false},
                   Case{2, false, true, false}, Case{0, false, false, true}}) {
        // Each round starts without a selection, so null afterwards means that this very tap
        // picked nothing.
        Seats().selectedSeat = nullptr;
        SeatAt(c.seat).isSelected = c.selected;
        SeatAt(c.seat).isUsed = c.used;
        SeatAt(c.seat).Selected();
        EXPECT_EQ(Seats().selectedSeat.get(), c.picked ? &SeatAt(c.seat) : nullptr) << c.seat;
        EXPECT_EQ(SeatAt(c.seat).isSelected, c.selected)
            << "a tap does not reserve seat " << c.seat;
    }
}

TEST_F(SeatTest, SitDownTakesThePoseOfTheSeatsDirectionThenSeatsThePartner) {
    Start();
    struct Case {
        SeatDirection direction;
        const char* pose;
    };
    // Up goes with the front pose and Down with the back pose.
    for (Case c : {Case{SeatDirection::Left, "LeftIdle"}, Case{SeatDirection::Right, "RightIdle"},
                   Case{SeatDirection::Up, "FrontIdle"}, Case{SeatDirection::Down, "BackIdle"}}) {
        Seat& seat = SeatAt(4);
        seat.seatDirection = c.direction;
        // The seat starts out reserved, so SitDown has to do both halves of the change: drop the
        // reservation and mark the seat occupied.
        seat.isSelected = true;
        seat.isUsed = false;
        FakePartner partner;
        seat.SitDown(partner);
        EXPECT_EQ(partner.calls, (std::vector<std::string>{c.pose, "SitSeat"})) << c.pose;
        EXPECT_EQ(partner.seat, &seat);
        EXPECT_FALSE(seat.isSelected);
        EXPECT_TRUE(seat.isUsed);

        // SeatSwitch gives the pose alone, without SitSeat. The fresh partner keeps its calls
        // apart from those of SitDown.
        FakePartner again;
        seat.SeatSwitch(again);
        EXPECT_EQ(again.calls, std::vector<std::string>{c.pose});
    }
}

TEST_F(SeatTest, BuildingASeatCountsARecordStepButSwitchingItsLevelDoesNot) {
    Start();
    // The record counts seats built, not levels reached: seat 5 at level 0 makes it 1, its switch
    // to level 2 leaves it at 1, and seat 6, built straight at level 1, makes it 2.
    const std::string record = SaveKeys::RecordCount(RecordType::SeatRecord);
    SeatAt(5).UpdateData(Data().seatLine.List[0]);
    EXPECT_EQ(store->GetInt(record, 0), 1);
    EXPECT_FALSE(SeatAt(5).isUnlock);
    EXPECT_TRUE(BucketShown(5));
    EXPECT_EQ(Picture(5), LevelPicture(0));
    SeatAt(5).UpdateData(Data().seatLine.List[2]);
    EXPECT_EQ(store->GetInt(record, 0), 1);
    EXPECT_EQ(Picture(5), LevelPicture(2));
    EXPECT_FLOAT_EQ(SeatAt(5).seatData.ReduceCD, Data().seatLine.List[2].ReduceCD);
    SeatAt(6).UpdateData(Data().seatLine.List[1]);
    EXPECT_EQ(store->GetInt(record, 0), 2);
}

TEST_F(SeatTest, SeatsAreTaggedTappableBoxesInTheirFixedOrder) {
    Start();
    Scene& scene = *SceneManager::Current();
    for (int i = 0; i < 12; ++i) {
        Seat& seat = SeatAt(i);
        EXPECT_EQ(seat.Index(), i);
        EXPECT_EQ(seat.GetObject()->tag, Seat::kTag);
        Vec3 at = seat.GetObject()->Position();
        // A tap finds its seat by collider, so the box must cover the seat's own position and no
        // other box may win there.
        Collider2D* hit = Physics2D::OverlapPoint(scene, {at.x, at.y});
        ASSERT_NE(hit, nullptr) << i;
        EXPECT_EQ(hit->GetObject(), seat.GetObject()) << i;
        // Being on water follows from the index: seats 0 to 9 are not, 10 and 11 are. Reordering
        // the seats in the data would therefore change which ones count.
        EXPECT_EQ(seat.OnWater(), i >= 10) << i;
        EXPECT_EQ(seat.seatDirection, Data().seats[i].direction) << i;
        Vec3 sit = seat.SitPoint();
        EXPECT_FLOAT_EQ(sit.x, Data().seats[i].position.x + Data().seats[i].sitOffset.x) << i;
        EXPECT_FLOAT_EQ(sit.y, Data().seats[i].position.y + Data().seats[i].sitOffset.y) << i;
    }
}

TEST_F(SeatTest, DumpListsEverySeatsLevelAndOccupation) {
    store->SetString(SaveKeys::FishSeatsArray, "2|0|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1");
    Start();
    SeatAt(0).isUsed = true;
    SeatAt(1).isSelected = true;
    auto seats = DebugState::Dump()["seats"];
    ASSERT_EQ(seats.size(), 12u);
    // Comparing the text also fixes the order of the keys, which a plain nlohmann::json object
    // would sort by name.
    EXPECT_EQ(seats[0].dump(), R"({"level":2,"used":true,"selected":false})");
    EXPECT_EQ(seats[1].dump(), R"({"level":0,"used":false,"selected":true})");
    EXPECT_EQ(seats[11].dump(), R"({"level":-1,"used":false,"selected":false})");
}

TEST_F(SeatTest, SeatPricesAreFoundByTheirEntrysExactName) {
    Start();
    // An unknown name gives null and not some default price, so callers have to test the pointer
    // before they read PriceList.
    const PriceData* p = Seats().GetFurniturePrice(Data().seatPrices.List[3].Name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PriceList, Data().seatPrices.List[3].PriceList);
    EXPECT_EQ(Seats().GetFurniturePrice(""), nullptr);
    EXPECT_EQ(Seats().GetFurniturePrice("NoSuchSeat"), nullptr);
}
