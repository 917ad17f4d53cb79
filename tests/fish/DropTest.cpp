/*
 * Follows a drop from the moment the pool hands it out until it is parked again, in a small scene
 * built in code. Take() starts the jump, Run() moves time through jump, slide and flight, and
 * Selected() stands for the tap. The results are read from GameManager's statics, the store, the
 * sound log and the debug dump. What changes at the tap and what changes on arrival differ: the
 * records, the daily task and the tickets move at the tap, a fish's bag count only when it reaches
 * the bag.
 */
#include <gtest/gtest.h>

#include "../core/GameFixture.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Audio.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "fish/Drop.h"
#include "fish/FishInfo.h"
#include "scenes/Subsystems.h"

using namespace engine;
using namespace pond;

namespace {

// The real fish table and drop templates in a small pond: a seat in the world, the bag
// and the ticket counter on the screen.
struct DropTest : test::GameFixture {
    GameManager* gm = nullptr;
    FishInfo* fi = nullptr;
    Object* world = nullptr;
    Object* seat = nullptr;
    // Launch runs this to fill the scene, so gm, world, seat and fi are usable only after it. fi
    // is fetched last because nothing before BuildFish in here adds a FishInfo.
    std::function<void(Scene&)> build = [this](Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 9.6f;
        Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
        auto ui = [&](const char* name, Vec2 anchor, Vec2 pos) {
            Object* o = canvas->CreateChild(name);
            auto* rt = o->AddComponent<RectTransform>();
            // Equal anchors tie the widget to one point, so sizeDelta is its full size, 100 by
            // 100. The bag hangs on the middle of the bottom edge, the ticket counter on the top
            // left corner.
            rt->anchorMin = rt->anchorMax = anchor;
            rt->anchoredPosition = pos;
            rt->sizeDelta = {100, 100};
            return o;
        };
        gm->bag = Ref<Object>(ui("Bag", {0.5f, 0}, {-380, 130}));
        gm->ticketPos = Ref<Object>(ui("TicketPos", {0, 1}, {100, -250}));
        world = s.CreateObject("World");
        seat = world->CreateChild("Seat0");
        // Away from the origin, so that local and world positions differ; the tests below use the
        // 2 and the 3 directly.
        seat->localPosition = {2, 3, 0};
        seat->AddComponent<Collider2D>()->size = {1.4f, 1.2f};
        BuildFish(s, world, canvas);
        fi = FishInfo::Instance();
    };
    void SetUp() override {
        test::GameFixture::SetUp();
        // Has to come before the load, which looks up the fish pictures in the asset folder.
        Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
        std::string error;
        ASSERT_TRUE(FishInfo::Load(std::string(POND_SOURCE_DIR) + "/data", &error)) << error;
        Launch(build);
        Run(0.1);
        // Throws away the sounds of the start, so the tests count only their own.
        Audio::TakeLog();
    }
    void TearDown() override {
        // Static, so a test that switches it on would otherwise hand it to the next one.
        GameManager::isPickUp = false;
        Prefabs::Clear();
        test::GameFixture::TearDown();
    }
    // Without a parent the drop comes out of the seat. The pool keeps the drop and hands the same
    // one out again after it was parked, so the pointer does not stand for one catch.
    Drop* Take(const std::string& name, Object* parent = nullptr) {
        return FishPools::Instance()->GetObject(name, parent ? parent : seat)->GetComponent<Drop>();
    }
    // The space after the name keeps a longer sound name from matching. Taking the log empties it,
    // so a second call counts only what was played since the first.
    int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& l : Audio::TakeLog()) n += l.rfind("sound " + name + " ", 0) == 0;
        return n;
    }
    // Counts drops that have landed and wait for a tap; those still jumping and those already
    // flying are left out.
    int Lying() { return DebugState::Dump()["drops"].get<int>(); }
    int Stored(const std::string& key) { return store->GetInt(key, 0); }
    // The key contains the day, so it must be made from the same device clock that the game uses.
    int FishTask() { return Stored(SaveKeys::DayKey(SaveKeys::FishTask, device->Now())); }
    int Record(RecordType t) { return Stored(SaveKeys::RecordCount(t)); }
    // Compares x and y only; a difference in depth goes unnoticed.
    static bool Near(Vec3 a, Vec3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    }
};

}  // namespace

TEST_F(DropTest, TemplatesCarryTheTagAPictureAboveTheSeatsAndATapBox) {
    for (const auto& f : FishInfo::LoadedTable()) {
        ASSERT_TRUE(Prefabs::Has("Fish/" + f.fishName)) << f.fishName;
    }
    Drop* d = Take("Koi");
    Drop* t = Take("Ticket");
    for (Drop* x : {d, t}) {
        Object* o = x->GetObject();
        EXPECT_EQ(o->tag, "Fish");
        auto* sr = o->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        EXPECT_EQ(sr->sortingOrder, FishInfo::LoadedLayout().dropOrder);
        EXPECT_FLOAT_EQ(sr->DrawSize().x, FishInfo::LoadedLayout().dropWidth);
        ASSERT_NE(o->GetComponent<Collider2D>(), nullptr);
    }
    EXPECT_FALSE(d->IsTicket());
    EXPECT_TRUE(t->IsTicket());
    EXPECT_EQ(t->GetObject()->name, "Ticket");
}

TEST_F(DropTest, AFishJumpsOutLiesThereIsTappedFliesToTheBagAndIsParked) {
    Drop* d = Take("Carp");
    Object* o = d->GetObject();
    EXPECT_EQ(o->Parent(), seat);
    // It lies just clear of the seat's tap box, above it.
    const float restY = 0.6f + o->GetComponent<Collider2D>()->size.y / 2;
    // The height is right before any time has passed. It is local to the seat at y 3, hence the 3
    // + restY in world terms further down.
    EXPECT_TRUE(Near(o->localPosition, {0, restY, 0}));
    EXPECT_FALSE(d->IsClick());

    d->Selected();  // during the jump: nothing
    EXPECT_EQ(Sounds("Pickup"), 0);
    EXPECT_EQ(Lying(), 0);
    EXPECT_EQ(GameManager::fishCount, 0);

    // Landing and leaving the seat are separate moments: by 0.55 s the drop can be tapped, and by
    // 0.95 s it has also moved from the seat to the world.
    Run(0.55);  // landed
    EXPECT_TRUE(d->IsClick());
    EXPECT_EQ(GameManager::fishCount, 1);
    EXPECT_EQ(Lying(), 1);
    Run(0.4);  // slid on and left the seat
    EXPECT_EQ(o->Parent(), world);
    Vec3 at = o->Position();
    EXPECT_NEAR(at.y, 3 + restY, 1e-3f);
    // The drop ends 0.2 to 1.2 to either side of the seat's x of 2, so between 0.8 and 1.8 or
    // between 2.2 and 3.2.
    EXPECT_LE(std::abs(at.x - 2), 1.2f + 1e-3f);
    EXPECT_GE(std::abs(at.x - 2), 0.2f - 1e-3f);
    Collider2D* hit = Physics2D::OverlapPoint(*SceneManager::Current(), at.xy());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetObject(), o);

    d->Selected();
    d->Selected();  // a second tap changes nothing
    EXPECT_EQ(Sounds("Pickup"), 1);
    EXPECT_EQ(GameManager::fishCount, 0);
    EXPECT_EQ(Lying(), 0);
    EXPECT_EQ(FishTask(), 1);
    EXPECT_EQ(Record(RecordType::FishRecord), 1);
    EXPECT_EQ(Stored("Carp"), 0);  // counted when it arrives
    Vec3 bag = gm->BagPosition();
    // The flight is still going after 0.5 s and over by 1.05 s, which is why other tests wait 1.05
    // s after a tap.
    Run(0.5);
    EXPECT_TRUE(o->ActiveSelf());
    Run(0.55);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_TRUE(Near(o->Position(), bag));
    EXPECT_EQ(o->Parent(), FishPools::Instance()->GetObject());
    EXPECT_EQ(FishPools::Instance()->Parked("Carp"), 1u);
    EXPECT_EQ(Stored("Carp"), 1);
    EXPECT_EQ(fi->fishCountDictionary.at("Carp"), 1);
    EXPECT_EQ(fi->fishGameNum, 1);
    EXPECT_EQ(DebugState::Dump()["bag"]["Carp"], 1);

    // Taken again: the parked one, jumping anew from its new seat.
    Drop* again = Take("Carp");
    // Since the pool reuses the object, taking it must reset the click state, the parent and the
    // position; leftovers of the flight to the bag would fail the checks below.
    EXPECT_EQ(again, d);
    EXPECT_EQ(FishPools::Instance()->Parked("Carp"), 0u);
    EXPECT_FALSE(again->IsClick());
    EXPECT_TRUE(Near(o->Position(), {2, 3 + restY, 0}));
}

TEST_F(DropTest, ATicketFliesToTheCounterAndCountsATicketButNoCatch) {
    Drop* t = Take("Ticket");
    Run(1);
    ASSERT_TRUE(t->IsClick());
    t->Selected();
    // A new game holds 100 tickets, so 101 is this one.
    EXPECT_EQ(GameManager::totalTicket, 101);       // at once
    EXPECT_EQ(Stored(SaveKeys::TotalTicket), 101);  // stored at once too
    Vec3 counter = gm->TicketPosition();
    Run(1.05);
    EXPECT_FALSE(t->GetObject()->ActiveSelf());
    EXPECT_TRUE(Near(t->GetObject()->Position(), counter));
    EXPECT_EQ(FishPools::Instance()->Parked("Ticket"), 1u);
    EXPECT_EQ(FishTask(), 0);
    EXPECT_EQ(Record(RecordType::FishRecord), 0);
    EXPECT_EQ(fi->fishGameNum, 0);
}

TEST_F(DropTest, OutsideThePondADropReachesTheBagAtOnce) {
    Drop* d = Take("Perch");
    Drop* t = Take("Ticket");
    Run(1);
    // Changed only after the landing. No time runs between the tap and the checks, so the drop
    // must arrive within the Selected() call itself.
    gm->nowRoomType = RoomType::StaffRoom;
    d->Selected();
    EXPECT_FALSE(d->GetObject()->ActiveSelf());
    EXPECT_EQ(Stored("Perch"), 1);
    EXPECT_EQ(FishPools::Instance()->Parked("Perch"), 1u);
    gm->nowRoomType = RoomType::Collection;
    t->Selected();
    EXPECT_FALSE(t->GetObject()->ActiveSelf());
    EXPECT_EQ(GameManager::totalTicket, 101);
    EXPECT_EQ(GameManager::fishCount, 0);
}

TEST_F(DropTest, AutomaticPickUpTakesADropTheMomentItIsShown) {
    // Must be set before Take(), because the drop acts on it while it is being shown.
    GameManager::isPickUp = true;
    Drop* d = Take("Bass");
    EXPECT_FALSE(d->IsClick());
    EXPECT_EQ(Sounds("Pickup"), 1);
    EXPECT_EQ(FishTask(), 1);
    EXPECT_EQ(GameManager::fishCount, 0);  // pick-up mode does not count drops
    EXPECT_EQ(Lying(), 0);
    Run(1.05);
    EXPECT_FALSE(d->GetObject()->ActiveSelf());
    EXPECT_TRUE(Near(d->GetObject()->Position(), gm->BagPosition()));
    EXPECT_EQ(Stored("Bass"), 1);
}

TEST_F(DropTest, RareFishCountForTheirOwnRecords) {
    struct Case {
        const char* name;
        int tiger, arowana;
    } cases[] = {{"TigerFish", 1, 0}, {"Osteoglossid", 1, 1}, {"Eel", 1, 1}};
    // All cases share one store, so the expected numbers are running totals: the tiger fish gives
    // 1 and 0, the next fish adds to the second record, and the eel adds to neither.
    for (auto c : cases) {
        Drop* d = Take(c.name);
        Run(1);
        d->Selected();
        EXPECT_EQ(Record(RecordType::TigerFishRecord), c.tiger) << c.name;
        EXPECT_EQ(Record(RecordType::OsteoglossidRecord), c.arowana) << c.name;
    }
    EXPECT_EQ(Record(RecordType::FishRecord), 3);
}

TEST_F(DropTest, TappedWhileSlidingItFinishesLandingThenFlies) {
    Drop* d = Take("Trout");
    // Falls between the landing, before 0.55 s, and the move to the world, before 0.95 s.
    Run(0.6);  // landed, still sliding
    ASSERT_TRUE(d->IsClick());
    ASSERT_EQ(d->GetObject()->Parent(), seat);
    d->Selected();
    // The tap ends the slide on the spot: the drop goes to the world at full scale, so the flight
    // does not start from a half-finished pose.
    EXPECT_EQ(d->GetObject()->Parent(), world);
    EXPECT_TRUE(Near(d->GetObject()->localScale, Vec3::One()));
    Run(1.05);
    EXPECT_FALSE(d->GetObject()->ActiveSelf());
    EXPECT_TRUE(Near(d->GetObject()->Position(), gm->BagPosition()));
    EXPECT_EQ(Stored("Trout"), 1);
}

TEST_F(DropTest, DropsLandOnBothSidesWithinReach) {
    int left = 0, right = 0;
    std::vector<Drop*> drops;
    for (int i = 0; i < 40; ++i) drops.push_back(Take("Crucian"));
    Run(1);
    EXPECT_EQ(Lying(), 40);
    EXPECT_EQ(GameManager::fishCount, 40);
    for (Drop* d : drops) {
        float dx = d->GetObject()->Position().x - 2;
        EXPECT_LE(std::abs(dx), 1.2f + 1e-3f);
        EXPECT_GE(std::abs(dx), 0.2f - 1e-3f);
        (dx < 0 ? left : right) += 1;
    }
    // With even chances about 20 of the 40 would fall on each side. Asking for more than 5 leaves
    // wide room for chance but still catches drops that favour one side.
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}
