/*
 * Checks what UIHoleMask darkens and which presses it takes. For drawing, UIRenderer::Draw sends
 * the scene to a FillTarget, which records the filled rectangles so that tests can count how many
 * cover a point and add up their area. For presses, UIEventSystem::RaycastAll reports the objects
 * under a screen point. The screen size is static in Camera, so the fixture saves it, sets its own
 * and puts it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIHoleMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

// Keeps the filled rectangles of a frame.
struct FillTarget : RenderTarget {
    std::vector<Rect> fills;
    int Width() const override { return Camera::screenWidth; }
    int Height() const override { return Camera::screenHeight; }
    void Clear(Color) override {}
    void Draw(const Texture&, const DrawParams&) override {}
    // The place is kept and the colour dropped, so these tests say nothing about how dark the mask
    // is.
    void FillRect(Rect dst, Color) override { fills.push_back(dst); }
    void SetClip(const Rect*) override {}
    // The comparisons are strict, so a point on the edge shared by two strips would count for
    // neither. The test points therefore lie at half pixels.
    int Covering(Vec2 p) const {
        int n = 0;
        for (const Rect& r : fills)
            if (p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h) ++n;
        return n;
    }
    // Overlaps are counted twice, so an overlap makes the sum too large and a gap makes it too
    // small.
    float Area() const {
        float a = 0;
        for (const Rect& r : fills) a += r.w * r.h;
        return a;
    }
};

struct HoleMaskTest : ::testing::Test {
    Scene scene{"mask"};
    UIHoleMask* mask = nullptr;
    Object* below = nullptr;
    // Member initialisers run before SetUp, so these hold the size from before the fixture changes
    // it.
    int savedW = Camera::screenWidth, savedH = Camera::screenHeight;

    // A 540x960 screen over a 1080x1920 canvas: half a screen pixel per canvas unit.
    void SetUp() override {
        Camera::screenWidth = 540;
        Camera::screenHeight = 960;
        Object* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        below = canvas->CreateChild("Below");
        below->AddComponent<RectTransform>()->Stretch();
        below->AddComponent<UIImage>();
        // Made after Below, so as the later sibling the mask lies over it for drawing and for
        // presses.
        Object* o = canvas->CreateChild("Mask");
        o->AddComponent<RectTransform>()->Stretch();
        mask = o->AddComponent<UIHoleMask>();
        // Canvas units count from the middle with y up, screen pixels from the top left with y
        // down: x = 270 + 100 / 2 = 320, y = 480 + 200 / 2 = 580.
        mask->center = {100, -200};  // screen (320, 580)
    }
    void TearDown() override {
        scene.DestroyNow();
        Camera::screenWidth = savedW;
        Camera::screenHeight = savedH;
    }
    // The mask's own strips, without the picture below.
    FillTarget Drawn() {
        // Below is a full-screen image whose own fill could be counted too. It is switched on
        // again because the press tests expect to hit it.
        below->SetActive(false);
        FillTarget t;
        UIRenderer::Draw(scene, t);
        below->SetActive(true);
        return t;
    }
    Object* Top(Vec2 screen) {
        auto hits = UIEventSystem::RaycastAll(scene, screen);
        return hits.empty() ? nullptr : hits.front();
    }
};

TEST_F(HoleMaskTest, EverythingOutsideTheHoleIsDarkenedOnceAndTheHoleNotAtAll) {
    const float screen = 540.f * 960.f;
    struct Case {
        UIHoleMask::Shape shape;
        std::vector<Vec2> inside, outside;  // screen points
        float holeArea;                     // screen pixels
    } cases[] = {
        // radius 160 canvas units: 80 pixels around (320, 580)
        {UIHoleMask::Shape::Circle,
         {{320.5f, 580.5f}, {395.5f, 580.5f}, {320.5f, 505.5f}, {370.5f, 630.5f}},
         {{405.5f, 580.5f}, {320.5f, 665.5f}, {390.5f, 650.5f}, {5.5f, 5.5f}, {535.5f, 955.5f}},
         3.14159265f * 80 * 80},
        // half size 200 x 60 canvas units: 200 x 60 pixels
        {UIHoleMask::Shape::Rect,
         {{320.5f, 580.5f}, {415.5f, 605.5f}, {225.5f, 555.5f}},
         {{425.5f, 580.5f}, {320.5f, 615.5f}, {215.5f, 545.5f}, {5.5f, 5.5f}},
         200.f * 60.f},
    };
    // The points test the edge closely: (395.5, 580.5) is 75.5 pixels from the circle's centre and
    // inside 80, (405.5, 580.5) is 85.5 away and outside. The area may differ by 0.2 % of 518400,
    // about 1037 pixels, as rectangles can only approximate a circle of 20106.
    for (const Case& c : cases) {
        mask->shape = c.shape;
        mask->radius = 160;
        mask->halfSize = {200, 60};
        FillTarget t = Drawn();
        for (Vec2 p : c.inside) EXPECT_EQ(t.Covering(p), 0) << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_EQ(t.Covering(p), 1) << p.x << "," << p.y;
        // No strip overlaps another: the darkened area is the screen less the hole.
        EXPECT_NEAR(t.Area(), screen - c.holeArea, screen * 0.002f);
    }
}

TEST_F(HoleMaskTest, AHoleLargerThanTheScreenDarkensNothing) {
    // 2828 units are 1414 pixels, and the farthest corner, the top left, is about 662 from the
    // centre. The rectangle below reaches 1000 pixels each way, also past all four edges.
    mask->radius = 2828;
    EXPECT_TRUE(Drawn().fills.empty());
    mask->shape = UIHoleMask::Shape::Rect;
    mask->halfSize = {2000, 2000};
    EXPECT_TRUE(Drawn().fills.empty());
}

TEST_F(HoleMaskTest, WhileBlockingItTakesPressesOutsideThePassRectangleOnly) {
    // x and y give the lower left corner with y up: -300 is screen 480 + 150 = 630, and the upper
    // edge at -100 is 530.
    mask->passRect = {0, -300, 200, 200};  // screen x 270..370, y 530..630
    EXPECT_EQ(Top({300, 600}), below);     // not blocking: every press goes through
    EXPECT_EQ(Top({10, 10}), below);
    mask->blocking = true;
    EXPECT_EQ(Top({300, 600}), below);
    EXPECT_EQ(Top({360, 540}), below);
    // Ten pixels past the right edge of the rectangle, then ten below its bottom: the mask itself
    // is hit, so Below no longer comes first.
    EXPECT_EQ(Top({380, 600}), mask->GetObject());
    EXPECT_EQ(Top({300, 640}), mask->GetObject());
    EXPECT_EQ(Top({10, 10}), mask->GetObject());
}

}  // namespace
