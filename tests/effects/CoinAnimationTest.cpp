/*
 * Tests the coins and tickets that fly across the canvas to a counter. A call to Play, or a flight
 * event from the game state, starts a burst; the burst releases pictures in batches, each picture
 * plays its sound on landing, and it is then parked in FishPools for reuse. The tests step frames
 * by hand and judge the outcome by the number of pictures in flight, the audio log, the positions
 * and the object count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../core/GameFixture.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "effects/CoinAnimation.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using namespace engine;
using namespace pond;

namespace {

constexpr char kCoin[] = "Effects/TestCoin";
constexpr char kTicket[] = "Effects/TestTicket";

// Counts the roots and all their descendants without looking at whether they are active, so
// pictures parked in the pool are included.
int CountObjects(const Scene& s) {
    int n = 0;
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<void(const Object*)> walk = [&](const Object* o) {
        ++n;
        for (const Object* c : o->Children()) walk(c);
    };
    for (const Object* r : s.Roots()) walk(r);
    return n;
}

// A canvas at one unit a pixel with the flight layer on it, the pool and two templates.
struct CoinAnimationTest : test::GameFixture {
    CoinAnimation* anim = nullptr;
    std::function<void(Scene&)> build = [this](Scene& s) {
        Camera::screenWidth = 540;
        Camera::screenHeight = 960;
        Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {540, 960};
        canvas->AddComponent<RectTransform>();
        s.CreateObject("FishPools")->AddComponent<FishPools>();
        for (const char* path : {kCoin, kTicket})
            Prefabs::Register(path, [](Object& o) {
                o.AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {32, 32});
                o.AddComponent<UIImage>()->raycastTarget = false;
            });
        Object* layer = canvas->CreateChild("CoinAnimation");
        layer->AddComponent<RectTransform>()->Stretch();
        anim = layer->AddComponent<CoinAnimation>();
        // The position in this list is the type given to Play: 0 for the coin, 1 for the ticket.
        anim->mCoinPrefab = {kCoin, kTicket};
    };

    void SetUp() override {
        GameFixture::SetUp();
        Audio::Init(true);
        // Taking the log also empties it, so the counts in a test start from nothing.
        Audio::TakeLog();
        Launch(build);
    }
    void TearDown() override {
        GameFixture::TearDown();
        Audio::Shutdown();
    }
    void Frame() { SceneManager::Frame(1 / 60.f); }
    // Frames until every burst is over; the number run.
    int RunOut(int most = 6000) {
        int n = 0;
        // The limit of 6000 frames is 100 seconds of game time at 1/60 s, so a burst that never
        // ends cannot hang the test.
        while (anim->Bursts() > 0 && n < most) {
            Frame();
            ++n;
        }
        return n;
    }
    static int Count(const std::vector<std::string>& log, const std::string& line) {
        return (int)std::count(log.begin(), log.end(), line);
    }
};

// Batches grow by one up to count / 2 + 1 and then shrink. Ten batches peak at 6 and stop at 2;
// seven peak at 4 and stop at 1. The count is held between 1 and 20, so 0 and -4 give a single
// picture and 25 gives twenty batches.
TEST_F(CoinAnimationTest, BatchesRiseToTheMiddleAndFallAndCountIsClamped) {
    const struct {
        int count;
        std::vector<int> batches;
    } cases[] = {
        {10, {1, 2, 3, 4, 5, 6, 5, 4, 3, 2}},
        {7, {1, 2, 3, 4, 3, 2, 1}},
        {1, {1}},
        {0, {1}},
        {-4, {1}},
        {25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
    };
    anim->mRate = 0;  // a batch every frame
    for (const auto& c : cases) {
        // Ten pixels at ten a unit of the flight factor: no picture lands within 20 frames.
        CoinAnimation::Play(0, {100, 100, 0}, {110, 100, 0}, c.count);
        // The first batch leaves inside Play itself, before any frame has run.
        std::vector<int> seen{anim->Flying()};
        while ((int)seen.size() < 25) {
            // The growth in one frame equals the batch size only while nothing lands. The first
            // frame without growth ends the series.
            int before = anim->Flying();
            Frame();
            if (anim->Flying() > before)
                seen.push_back(anim->Flying() - before);
            else
                break;
        }
        EXPECT_EQ(seen, c.batches) << "count " << c.count;
        RunOut();
        int total = 0;
        for (int b : c.batches) total += b;
        // One sound for each picture also proves that all of them landed, not just that they set
        // off.
        EXPECT_EQ(Count(Audio::TakeLog(), "sound CollectCoin 0.10"), total) << "count " << c.count;
    }
}

TEST_F(CoinAnimationTest, EveryPictureLandsOnceWithTheSoundOfItsType) {
    const struct {
        int type;
        const char *sound, *other;
    } cases[] = {{0, "sound CollectCoin 0.10", "sound CollectMoney 0.80"},
                 {1, "sound CollectMoney 0.80", "sound CollectCoin 0.10"}};
    for (const auto& c : cases) {
        float f = CoinAnimation::Play(c.type, {270, 288, 0}, {200, 860, 0}, 10);
        // Play returns the distance divided by the move speed: about 576 pixels at 10 gives 57.6.
        EXPECT_NEAR(f, Vec2::Distance({270, 288}, {200, 860}) / anim->mMoveSpeed, 1e-3);
        EXPECT_GT(anim->Flying(), 0);
        RunOut();
        auto log = Audio::TakeLog();
        // Ten batches hold 1+2+3+4+5+6+5+4+3+2 = 35 pictures.
        EXPECT_EQ(Count(log, c.sound), 35) << "type " << c.type;
        EXPECT_EQ(Count(log, c.other), 0) << "type " << c.type;
        EXPECT_EQ(anim->Flying(), 0);
    }
}

TEST_F(CoinAnimationTest, APictureFliesStraightToTheTargetEvenWhereTheCurveIsZero) {
    // Without the random spread the picture starts exactly at the source, which the line check
    // below needs.
    anim->startRangeOffect = 0;
    anim->mMoveSpeedCurve = {{0, 0}, {1, 0}};  // the floor alone: 0.1 of the factor
    const Vec2 from{100, 200}, to{400, 600};   // 500 pixels: a flight factor of 50
    Frame();                                   // a burst starts inside a frame
    CoinAnimation::Play(0, {from.x, from.y, 0}, {to.x, to.y, 0}, 1);
    ASSERT_EQ(anim->Flying(), 1);
    // The picture just launched is the last child of the layer.
    Object* coin = anim->GetObject()->Children().back();
    auto* rt = coin->GetComponent<RectTransform>();
    // Below zero, so the strict comparison also holds on the first pass, when the picture may not
    // have moved yet.
    float last = -1;
    int frames = 0;
    while (anim->Flying() > 0 && frames < 100) {
        Vec2 p = rt->anchoredPosition;
        // The two distances add up to the full 500 only for a point on the segment between both
        // ends; a detour makes the sum larger.
        EXPECT_NEAR(Vec2::Distance(from, p) + Vec2::Distance(p, to), 500, 0.05f) << "off the line";
        EXPECT_GT(Vec2::Distance(from, p), last);
        last = Vec2::Distance(from, p);
        Frame();
        ++frames;
    }
    // 0.1 x 50 a second: twelve steps of 1/60 s, the first taken when the burst starts.
    EXPECT_NEAR(frames, 11, 1);
    EXPECT_NEAR(rt->anchoredPosition.x, to.x, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition.y, to.y, 1e-3);
    EXPECT_FALSE(coin->ActiveSelf()) << "parked in the pool";
}

TEST_F(CoinAnimationTest, WithoutALiveInstanceNothingFlies) {
    SceneManager::Unload();
    // Emptied after the unload, so that the final check sees only what the two requests below
    // cause.
    Audio::TakeLog();
    EXPECT_EQ(CoinAnimation::Play(0, {0, 0, 0}, {300, 300, 0}, 10), 0.f);
    Tool::EventManager::TriggerEvent(Tool::CoinFlightEvent{0, {0, 0, 0}, {300, 300, 0}, 10});
    EXPECT_EQ(CoinAnimation::LiveCount(), 0);
    EXPECT_TRUE(Audio::TakeLog().empty());
}

TEST_F(CoinAnimationTest, PicturesAreReusedSoALongSessionMakesNoMoreObjects) {
    auto burst = [&] {
        CoinAnimation::Play(0, {270, 288, 0}, {200, 860, 0}, 10);
        CoinAnimation::Play(1, {270, 480, 0}, {200, 710, 0}, 10);
        RunOut();
    };
    // The first round creates the pictures that are needed; what exists after it is the baseline
    // for the next 40.
    burst();
    const int objects = CountObjects(*SceneManager::Current());
    const size_t parked =
        FishPools::Instance()->Parked(kCoin) + FishPools::Instance()->Parked(kTicket);
    EXPECT_GT(parked, 0u);
    // Two bursts of 35 would need 70 pictures if none were used twice.
    EXPECT_LE(parked, 70u) << "landed pictures are taken again by later batches";
    for (int i = 0; i < 40; ++i) burst();
    EXPECT_EQ(CountObjects(*SceneManager::Current()), objects);
    EXPECT_EQ(FishPools::Instance()->Parked(kCoin) + FishPools::Instance()->Parked(kTicket),
              parked);
    EXPECT_EQ(anim->Bursts(), 0);
}

// The game state asks for a flight on a coin gain and on a gain of more than five tickets.
TEST_F(CoinAnimationTest, GainsStartBurstsFromTheMiddleToTheirCounter) {
    // Records the events independently of the animation, so the request and the burst it starts
    // can be checked separately.
    struct Heard : Tool::IEventListener<Tool::CoinFlightEvent> {
        std::vector<Tool::CoinFlightEvent> events;
        void OnEvent(Tool::CoinFlightEvent e) override { events.push_back(e); }
    } heard;
    Tool::EventRegister::EventStartListening<Tool::CoinFlightEvent>(&heard);
    const struct {
        bool coin;
        int value;
        int bursts;
    } cases[] = {{true, 1, 1},  {true, 0, 0},  {true, -50, 0},
                 {false, 5, 0}, {false, 6, 1}, {false, -30, 0}};
    for (const auto& c : cases) {
        heard.events.clear();
        if (c.coin)
            GameManager::CoinCount(c.value);
        else
            GameManager::TicketCount(c.value);
        ASSERT_EQ((int)heard.events.size(), c.bursts)
            << (c.coin ? "coins " : "tickets ") << c.value;
        EXPECT_EQ(anim->Bursts(), c.bursts);
        // Finishing the flights here brings Bursts() back to zero, so the next case counts its own
        // burst alone.
        RunOut();
        if (!c.bursts) continue;
        const auto& e = heard.events[0];
        EXPECT_EQ(e.type, c.coin ? 0 : 1);
        EXPECT_EQ(e.count, 10);
        // x = 270 is half of the 540 wide canvas. Coins and tickets start at different heights,
        // and each goes to its own counter.
        EXPECT_EQ(e.source, (Vec3{270, c.coin ? 288.f : 480.f, 0}));
        EXPECT_EQ(e.target, (Vec3{200, c.coin ? 860.f : 710.f, 0}));
    }
    Tool::EventRegister::EventStopListening<Tool::CoinFlightEvent>(&heard);
}

}  // namespace
