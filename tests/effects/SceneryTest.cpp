/*
 * Checks the moving scenery by building small scenes in code, stepping them at a fixed 1/60 s and
 * reading back what the components chose. The random generator gets the same seed before every
 * SceneryTest test, so the picks repeat from run to run. Tests that launch a scene run one frame
 * before they look at it, then check ranges or run on to see the values change. The last test
 * opens the real game instead and reads the effects through DebugState.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../core/RealGameFixture.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "effects/Butterfly.h"
#include "effects/Car.h"
#include "effects/CoinAnimation.h"
#include "effects/EffectManager.h"
#include "effects/Lotus.h"
#include "effects/Scenery.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/DebugState.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Seat.h"

using namespace engine;
using namespace pond;

namespace {

struct SceneryTest : test::GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        // Seeded before a scene is launched, so that picks drawn from this generator are the same
        // on each run.
        Scenery::Random().Seed(5);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) SceneManager::Frame(1 / 60.f);
    }
};

bool Inside(Rect r, Vec3 p) {
    return r.Contains(p.xy());
}

TEST_F(SceneryTest, ButterfliesShowTheirOwnLookAndWanderInsideTheirArea) {
    // Given as x, y, width, height: x runs from -7 to 7 and y from -10 to 6.
    const Rect area{-7, -10, 14, 16};
    // The objects belong to the scene, so these pointers hold only while it is loaded.
    std::vector<Butterfly*> flies;
    Launch([&](Scene& s) {
        Object* list = s.CreateObject("Butterflies");
        for (int i = 0; i < 3; ++i) {
            Object* o = list->CreateChild("Butterfly" + std::to_string(i));
            o->AddComponent<SpriteAnimator>();
            auto* b = o->AddComponent<Butterfly>();
            b->area = area;
            flies.push_back(b);
        }
    });
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Butterfly* b = flies[(size_t)i];
        EXPECT_EQ(b->GetObject()->GetComponent<SpriteAnimator>()->GetInteger("Index"), i);
        EXPECT_TRUE(Inside(area, b->GetObject()->localPosition));
        EXPECT_TRUE(Inside(area, b->Target()));
        EXPECT_GE(b->Speed(), 0.1f);
        EXPECT_LE(b->Speed(), 1.f);
        EXPECT_GE(b->MoveTime(), 20.f);
        EXPECT_LE(b->MoveTime(), 30.f);
    }
    // A leg lasts 21 to 31 steps of just over a second; by 35 s each has a new target.
    Vec3 first = flies[0]->Target();
    Frames(35 * 60);
    EXPECT_NE(flies[0]->Target(), first);
    for (Butterfly* b : flies) EXPECT_TRUE(Inside(area, b->GetObject()->localPosition));
}

TEST_F(SceneryTest, CarsCrossTheirLaneAndStartAgainOnArrival) {
    const struct {
        bool isLeft;
        Vec3 start, end;
        float scaleX;
    } cases[] = {{false, {9.5f, 10, 0}, {-9.5f, 10, 0}, 1},
                 {true, {-9.5f, 11, 0}, {9.5f, 11, 0}, -1}};
    for (const auto& c : cases) {
        Car* car = nullptr;
        Launch([&](Scene& s) {
            Object* o = s.CreateObject("Car");
            o->AddComponent<SpriteRenderer>();
            car = o->AddComponent<Car>();
            car->isLeft = c.isLeft;
            // Four sprites go with a skinCount of 5: the skins checked below run from 1 to 4, so
            // the count is one past the highest skin.
            car->skinSprite.resize(4);
            car->skinCount = 5;
            car->edgeX = 9.5f;
            car->leftwardLane = 10;
            car->rightwardLane = 11;
        });
        Frames(1);
        EXPECT_EQ(car->Target(), c.end);
        EXPECT_EQ(car->GetObject()->localScale.x, c.scaleX);
        // Lets one check serve both directions: going left, dir is -1, so a step from 9.5 to 9.4
        // gives -1 * -0.1, which is above 0.
        const float dir = c.end.x > c.start.x ? 1.f : -1.f;
        for (int trip = 0; trip < 4; ++trip) {
            // Read afresh for each trip, so the expected frame count holds even if the car changed
            // its speed on its return.
            float speed = car->Speed();
            EXPECT_EQ(speed, std::floor(speed));
            EXPECT_GE(speed, 3.f);
            EXPECT_LE(speed, 10.f);
            EXPECT_GE(car->Skin(), 1);
            EXPECT_LE(car->Skin(), 4);
            // Straight along the lane, then back at the start the frame it lands on the end.
            float prev = car->GetObject()->localPosition.x;
            int frames = 0;
            // 480 frames outlast the slowest trip: 19 units at speed 3 take 380 frames.
            while (frames < 60 * 8) {
                Frames(1);
                ++frames;
                Vec3 at = car->GetObject()->localPosition;
                EXPECT_EQ(at.y, c.start.y);
                // Comes before the direction check, because the jump back to the start goes
                // against the travel. The exact comparison needs the car to be put on the start
                // itself, not near it.
                if (at.x == c.start.x) break;
                EXPECT_GT(dir * (at.x - prev), 0);
                prev = at.x;
            }
            EXPECT_NEAR(frames, std::ceil(19 * 60 / speed), 1) << "trip " << trip;
        }
        SceneManager::Unload();
    }
}

TEST_F(SceneryTest, LotusPickOneOfTheirTwoSways) {
    std::vector<SpriteAnimator*> animators;
    Launch([&](Scene& s) {
        for (int i = 0; i < 12; ++i) {
            Object* o = s.CreateObject("Lotus" + std::to_string(i));
            animators.push_back(o->AddComponent<SpriteAnimator>());
            o->AddComponent<Lotus>();
        }
    });
    Frames(1);
    // With even odds, twelve picks would all agree about once in 2048 seeds; the fixed seed keeps
    // the outcome from varying between runs.
    std::set<int> seen;
    for (auto* a : animators) seen.insert(a->GetInteger("Action"));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(SceneryTest, TheCloudEventPuffsTheCloudOfItsSizeAtThePoint) {
    EffectManager* mgr = nullptr;
    Launch([&](Scene& s) {
        mgr = s.CreateObject("EffectManager")->AddComponent<EffectManager>();
        for (const char* n : {"SmallCloud", "BigCloud"}) {
            auto* p = s.CreateObject(n)->AddComponent<ParticlePuff>();
            // Otherwise a puff could already be playing when the first case asserts that both are
            // idle.
            p->playOnStart = false;
            (std::string(n) == "SmallCloud" ? mgr->smallCloud : mgr->bigCloud) =
                Ref<ParticlePuff>(p);
        }
    });
    Frames(1);
    const struct {
        bool small;
        Vec3 at;
    } cases[] = {{true, {3, -4, 0}}, {false, {-2, 5, 0}}};
    for (const auto& c : cases) {
        ASSERT_FALSE(mgr->smallCloud->IsPlaying() || mgr->bigCloud->IsPlaying());
        // No frame runs between the event and the checks, so the puff has to start inside
        // TriggerEvent.
        Tool::EventManager::TriggerEvent(Tool::PlayCloudEvent{c.at, c.small});
        ParticlePuff* puffed = c.small ? mgr->smallCloud.get() : mgr->bigCloud.get();
        ParticlePuff* other = c.small ? mgr->bigCloud.get() : mgr->smallCloud.get();
        EXPECT_TRUE(puffed->IsPlaying());
        EXPECT_FALSE(other->IsPlaying());
        EXPECT_EQ(puffed->GetObject()->Position(), c.at);
        // Two seconds let the puff end; the next case asserts that both clouds are idle again.
        Frames(120);
    }
}

struct SceneryInGameTest : test::RealGameFixture {};

// Building a seat puffs the small cloud on it; a coin gain sends pictures up; both show in
// the driver's read-out.
TEST_F(SceneryInGameTest, ABuiltSeatPuffsAndACoinGainFlies) {
    OpenGame();
    Run(0.5);
    auto* seats = FishSeatsManager::Instance();
    ASSERT_TRUE(seats);
    // With no seat in the scene, at(0) throws and fails the test instead of reading past the end.
    Seat* seat = SceneManager::Current()->FindAll<Seat>().at(0);
    seat->UpdateData(*seats->furnitureUpgrade.At(0));
    auto dump = DebugState::Field("effects");
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["smallCloud"], DebugState::Pair(seat->GetObject()->Position().xy()));
    EXPECT_TRUE((*dump)["bigCloud"].is_null());

    GameManager::CoinCount(100);
    Run(0.2);
    EXPECT_GT(CoinAnimation::LiveCount(), 0);
    // Reads the field anew, since dump was taken before the coin gain.
    EXPECT_GT((*DebugState::Field("effects"))["coins"].get<int>(), 0);
    Run(4);
    EXPECT_EQ(CoinAnimation::LiveCount(), 0);
}

}  // namespace
