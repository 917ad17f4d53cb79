/*
 * Plays partners fishing in the whole game scene and checks each stage: sent, walking, seated,
 * fishing, tired and gone. SetUp writes seat and partner levels to the store before OpenGame(), so
 * the game starts with them. Send() then stands in for the picker, and Run() moves time on between
 * checks of the controls, seats, drops and saved values. Further tests compare the partners'
 * cooldowns and names with the seat, fish and furniture tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../core/RealGameFixture.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DebugState.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/Seat.h"
#include "fish/Drop.h"
#include "fish/FishInfo.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerTable.h"
#include "scenes/GameData.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace pond;

namespace {

// The whole game scene from the real data, with built seats and owned partners.
struct PartnersAtSeatsTest : test::RealGameFixture {
    struct Sent {
        const char* partner;
        int level;
        int seat;
        int seatLevel;  // index into the seat line
        Vec2 start;     // where the picker puts it, in the partner container
    };
    // Two on the shore, one by boat.
    const std::vector<Sent> sent = {
        {"Ava", 1, 0, 3, {-3, 10}}, {"Chloe", 2, 8, 0, {-13, 0}}, {"Leo", 1, 10, 1, {8.3f, 1.75f}}};

    void SetUp() override {
        RealGameFixture::SetUp();
        // Every seat starts at -1, and those listed in sent get their level index: seat 0 gets 3,
        // seat 8 gets 0 and seat 10 gets 1.
        std::vector<int> seats(SaveKeys::SeatCount, -1);
        for (const Sent& s : sent) {
            seats[s.seat] = s.seatLevel;
            // The partner's name itself is the key for its level.
            store->SetInt(s.partner, s.level);
        }
        SaveValues::SetIntArray(SaveKeys::FishSeatsArray, seats);
        OpenGame();
        Run(0.1);
    }
    Seat* SeatAt(int i) { return FishSeatsManager::Instance()->seatList[i].get(); }
    PartnerControl* Control(const char* name) { return FishPartnersMrg::Instance()->Find(name); }
    // What the partner picker does when a row is pressed for a seat.
    void Send(const Sent& s) {
        Seat* seat = SeatAt(s.seat);
        // Marks the seat as taken for the length of the walk. The mark is gone once the partner
        // sits, when isUsed takes over.
        seat->isSelected = true;
        Object* o = GameManager::Instance()->FindPartner(s.partner);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(o, nullptr);
        // The position is set before the object becomes active, so the partner first appears at
        // its starting point.
        o->localPosition = {s.start.x, s.start.y, 0};
        o->SetActive(true);
        PartnerControl* c = o->GetComponent<PartnerControl>();
        c->partnerData = FishPartnersMrg::Instance()->Find(s.partner)->partnerData;
        c->MoveToSeat(seat);
    }
    // Leaves out z, so a difference in depth does not count as distance.
    float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

}  // namespace

TEST_F(PartnersAtSeatsTest, PartnersWalkFishDropTireAndLeave) {
    std::map<std::string, int> catches;
    for (const Sent& s : sent) {
        PartnerControl* c = Control(s.partner);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->GetObject()->ActiveSelf());
        // Registered before Send so that the first catch is counted too. The handler outlives this
        // loop, so s is captured by copy, while catches is shared by reference.
        c->ani->OnEvent("FishingCompleted", [&catches, s] { ++catches[s.partner]; });
        Send(s);
        EXPECT_EQ(c->partnerData->Status, Status::Working) << "working from the moment it is sent";
        // The boat shows exactly when the catalogue puts the seat on water.
        EXPECT_EQ(c->boat->ActiveSelf(), FurnitureCatalogue::Get().seats[s.seat].onWater)
            << s.partner;
    }

    // Walking: closer to the seat each second, at one unit a second.
    std::map<std::string, float> before;
    for (const Sent& s : sent)
        before[s.partner] = Distance(Control(s.partner)->GetObject()->Position(),
                                     SeatAt(s.seat)->GetObject()->Position());
    Run(2);
    for (const Sent& s : sent) {
        PartnerControl* c = Control(s.partner);
        float now = Distance(c->GetObject()->Position(), SeatAt(s.seat)->GetObject()->Position());
        // Two seconds at one unit a second bring the partner 2 units closer. The distance shrinks
        // by the full amount only on a straight way to the seat, so a detour would fail here as
        // well.
        EXPECT_NEAR(before[s.partner] - now, 2.0f, 0.05f) << s.partner;
        EXPECT_TRUE(c->isWalk);
        EXPECT_EQ(c->aniNum, 0);
        EXPECT_EQ(c->ani->CurrentState(), "Walk");
        // On the way the seat is reserved but not yet in use.
        EXPECT_TRUE(SeatAt(s.seat)->isSelected);
        EXPECT_FALSE(SeatAt(s.seat)->isUsed);
        c->Selected();  // a tap does not stop the walk
        EXPECT_TRUE(c->isWalk);
    }

    // Seated: each in the pose of its seat, at the sit point, on a cooldown cut by the seat.
    Run(25);
    const FurnitureUpgrade& line = FurnitureCatalogue::Get().seatLine;
    struct Pose {
        int aniNum;
        bool flipped;
    };
    const std::map<std::string, Pose> poses = {
        {"Ava", {3, false}}, {"Chloe", {1, false}}, {"Leo", {1, true}}};
    for (const Sent& s : sent) {
        SCOPED_TRACE(s.partner);
        PartnerControl* c = Control(s.partner);
        Seat* seat = SeatAt(s.seat);
        EXPECT_FALSE(c->isWalk);
        EXPECT_TRUE(seat->isUsed);
        EXPECT_FALSE(seat->isSelected);
        EXPECT_FALSE(c->boat->ActiveSelf());
        EXPECT_LT(Distance(c->GetObject()->Position(), seat->SitPoint()), 1e-4);
        int pose = c->aniNum;
        // Waiting poses are odd and the catch that follows is one higher, so 4 counts as 3 and 2
        // as 1. The run may stop in either.
        if (pose % 2 == 0) pose -= 1;  // caught in the middle of a catch
        EXPECT_EQ(pose, poses.at(s.partner).aniNum);
        EXPECT_EQ(c->spriteRenderer->flipX, poses.at(s.partner).flipped);
        // addTimer is the reciprocal of the shortened cooldown: a CD of 10 on a seat that takes 2
        // off gives 1 / 8 = 0.125.
        EXPECT_FLOAT_EQ(c->addTimer, 1 / (c->partnerData->CD - line.List[s.seatLevel].ReduceCD));
    }

    // Several minutes of fishing: each catches its vitality plus one, then leaves.
    Run(9 * 60);
    int fishDrops = 0, ticketDrops = 0;
    std::set<std::string> kinds;
    for (Drop* d : SceneManager::Current()->FindAll<Drop>()) {
        // Inactive drops are left out, so the counts cover just those still lying in the scene.
        if (!d->GetObject()->ActiveInHierarchy()) continue;
        if (d->IsTicket()) {
            ++ticketDrops;
        } else {
            ++fishDrops;
            kinds.insert(d->GetObject()->name);
        }
    }
    int totalCatches = 0;
    for (const Sent& s : sent) {
        SCOPED_TRACE(s.partner);
        PartnerControl* c = Control(s.partner);
        const Partner& p = *c->partnerData;
        int vitality = FishPartnersMrg::UpgradeMaxVP(p.Level, p.MaxVP);
        // The partner leaves one catch after its vitality is used up: a vitality of 20 means 21
        // catches.
        EXPECT_EQ(catches[s.partner], vitality + 1);
        totalCatches += catches[s.partner];
        // NowVP counts up to the vitality. The saved copy checked below can lag behind it: with a
        // base of 20, a vitality of 23 leaves 20 in the store and one of 26 leaves 25.
        EXPECT_EQ(p.NowVP, vitality);
        EXPECT_EQ(p.Status, Status::Free);
        EXPECT_FALSE(c->GetObject()->ActiveSelf());
        EXPECT_FALSE(c->spriteRenderer->flipX);
        EXPECT_FALSE(SeatAt(s.seat)->isUsed);
        EXPECT_FALSE(SeatAt(s.seat)->isSelected);
        // Stored at every multiple of five and at the base vitality: the later of the two.
        EXPECT_EQ(SaveValues::GetInt(SaveKeys::PartnerVP(p.Name_en)),
                  std::max(vitality - vitality % 5, p.MaxVP));
    }
    EXPECT_EQ(fishDrops, totalCatches) << "every catch drops a fish, the last one too";
    // Tickets come at random, so only a range is checked, in whole numbers: 70 catches must give
    // from 2 to 7 tickets.
    EXPECT_GE(ticketDrops, totalCatches / 29);
    EXPECT_LE(ticketDrops, totalCatches / 10);
    // fishCount covers both kinds of drop.
    EXPECT_EQ(GameManager::fishCount, fishDrops + ticketDrops);
    // The best catch level here is Leo's: skill 5 + level 1 draws among the first six fish.
    const auto& table = FishInfo::Instance()->fishList;
    std::set<std::string> allowed;
    for (int i = 0; i < 6; ++i) allowed.insert(table[i].fishName);
    for (const auto& k : kinds) EXPECT_EQ(allowed.count(k), 1u) << k;
    // A draw that always gave the same fish would pass the check above, so at least two kinds must
    // turn up.
    EXPECT_GE(kinds.size(), 2u);

    // The debug dump has to tell the same ending as the records. The level filter leaves out
    // partners that are not owned.
    auto dump = DebugState::Dump()["partners"];
    for (const auto& row : dump)
        if (row["level"].get<int>() > 0) {
            EXPECT_EQ(row["status"], "Free");
            EXPECT_EQ(row["vp"], row["maxVp"]);
        }
}

TEST_F(PartnersAtSeatsTest, EveryCooldownIsAboveTheSeatLinesLargestReduction) {
    float largest = 0;
    for (const auto& level : FurnitureCatalogue::Get().seatLine.List)
        largest = std::max(largest, level.ReduceCD);
    // An empty seat line would leave largest at 0 and make the next check nearly meaningless.
    EXPECT_GT(largest, 0);
    // The comparison is strict because equal values would leave a cooldown of 0, and addTimer is
    // its reciprocal.
    for (const Partner& p : PartnerTable::All()) EXPECT_GT(p.CD, largest) << p.Name_en;
}

TEST_F(PartnersAtSeatsTest, PartnerNamesShareNoKeyWithFishOrFurniture) {
    std::set<std::string> others;
    for (const auto& f : FishInfo::LoadedTable()) others.insert(f.fishName);
    for (const auto& n : FurnitureCatalogue::Get().KeyNames()) others.insert(n);
    // With an empty set the loop below would pass without comparing anything.
    EXPECT_FALSE(others.empty());
    for (const Partner& p : PartnerTable::All())
        EXPECT_EQ(others.count(p.Name_en), 0u) << p.Name_en;
}

TEST_F(PartnersAtSeatsTest, ACooldownOfTenOnASeatTakingTwoOffCatchesEveryEightTicks) {
    // Ava's CD is 10 and level index 2 of the seat line takes 2 s off.
    ASSERT_FLOAT_EQ(Control("Ava")->partnerData->CD, 10);
    ASSERT_FLOAT_EQ(FurnitureCatalogue::Get().seatLine.List[2].ReduceCD, 2);
    Seat* seat = SeatAt(0);
    // SetUp built seat 0 at level index 3, so it is switched to index 2 before the partner arrives
    // and takes its cooldown from it.
    seat->UpdateData(FurnitureCatalogue::Get().seatLine.List[2]);
    PartnerControl* ava = Control("Ava");
    Send(sent[0]);
    // Putting the partner on the seat skips the walk, so a single frame is enough for it to sit
    // down.
    ava->GetObject()->SetPosition(seat->GetObject()->Position());
    Run(1 / 60.0);
    ASSERT_TRUE(seat->isUsed);
    EXPECT_FLOAT_EQ(ava->fishCD, 8);
    // The taps shorten the first wait from eight ticks to two. After one second the pose is still
    // 3, Ava's waiting pose, and after the next it is 4, the catch. The extra 0.05 s carries each
    // run safely past its tick.
    for (int i = 0; i < 8; ++i) ava->Selected();
    Run(1.05);
    EXPECT_EQ(ava->aniNum, 3);
    Run(1.05);
    EXPECT_EQ(ava->aniNum, 4) << "eight taps leave two ticks";
}
