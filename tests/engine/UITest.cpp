/*
 * Checks the UI without a window: a test builds a canvas and elements in a Scene, feeds pointer
 * events through Input, lets UIEventSystem::Process turn them into clicks and drags, and draws
 * with UIRenderer into a target that only writes down the calls. Layout is compared in canvas
 * units, y up from the bottom left, and drawing and hits in screen pixels, y down from the top
 * left. Screen size, input, event state and the label hooks are static, so the base fixture sets
 * and restores them and the derived fixtures build on it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/Input.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIScrollList.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIToggleGroup.h"

using namespace engine;

namespace {

// Records what the renderer asks for instead of drawing it.
struct RecordingTarget : RenderTarget {
    // One recorded request. Fields that a kind does not use keep their defaults: a Fill has no
    // source, angle or texture, and an Unclip has an empty rect. The order of the calls is the
    // drawing order, and several tests depend on it.
    struct Call {
        enum Kind { Fill, Draw, Clip, Unclip } kind;
        Rect rect{};
        Rect src{};
        float angle = 0;
        Color color{};
        const Texture* texture = nullptr;
    };
    std::vector<Call> calls;
    // Read from Camera at each call, so a target made earlier follows when a test changes the
    // screen size.
    int Width() const override { return Camera::screenWidth; }
    int Height() const override { return Camera::screenHeight; }
    void Clear(Color) override {}
    void Draw(const Texture& t, const DrawParams& p) override {
        // Keeps only the address of the texture, so a test that looks at it has to hold on to the
        // texture until then.
        calls.push_back({Call::Draw, p.dst, p.src, p.angle, p.tint, &t});
    }
    void FillRect(Rect dst, Color c) override { calls.push_back({Call::Fill, dst, {}, 0, c}); }
    void SetClip(const Rect* r) override {
        // A null rectangle means the clip is taken off, which is recorded as a kind of its own so
        // that tests can see where clipping ends.
        calls.push_back(r ? Call{Call::Clip, *r} : Call{Call::Unclip});
    }
    // Returns copies in their original order, so the first and last entries still mean drawn first
    // and drawn last, even after calls is cleared.
    std::vector<Call> Of(Call::Kind k) const {
        std::vector<Call> out;
        for (auto& c : calls)
            if (c.kind == k) out.push_back(c);
        return out;
    }
};

// Only the size of a texture matters to the recording target.
struct SizedTexture : Texture {
    int w, h;
    SizedTexture(int w_, int h_) : w(w_), h(h_) {}
    int Width() const override { return w; }
    int Height() const override { return h; }
};
std::shared_ptr<SizedTexture> MakeTexture(int w, int h) {
    return std::make_shared<SizedTexture>(w, h);
}

// Failures are reported at these lines and not at the caller, which is why the loop over layout
// cases names its case with SCOPED_TRACE.
void ExpectRect(Rect got, Rect want, float eps = 0.01f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.w, want.w, eps);
    EXPECT_NEAR(got.h, want.h, eps);
}

struct UIFixture : ::testing::Test {
    Scene scene{"ui"};
    Object* canvas = nullptr;
    // Saved when the fixture is constructed, before SetUp changes them. The size is static and
    // other tests share it.
    int savedW = Camera::screenWidth, savedH = Camera::screenHeight;

    void SetUp() override {
        // At this size one canvas unit is one screen pixel, so positions can be read straight
        // across; only the direction of y differs.
        Camera::screenWidth = 1080;
        Camera::screenHeight = 1920;
        Input::Reset();
        UIEventSystem::Reset();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    void TearDown() override {
        // The event system may still refer to a pressed object, so it is reset before the scene
        // destroys its objects.
        UIEventSystem::Reset();
        Input::Reset();
        scene.DestroyNow();
        Camera::screenWidth = savedW;
        Camera::screenHeight = savedH;
        // A derived fixture installs hooks that capture itself. They have to go before the fixture
        // does, or the next label to be used would call into a dead object.
        UILabel::renderHook = nullptr;
        UILabel::measureHook = nullptr;
        UILabel::lookupHook = nullptr;
        UILabel::versionHook = nullptr;
    }

    // A fixed-size element at the centre anchor of its parent, with a picture.
    Object* Box(Object* parent, const std::string& name, Vec2 pos, Vec2 size,
                Color c = Color::Hex(0x336699)) {
        Object* o = parent->CreateChild(name);
        // pos is the offset of the box's centre from the centre of its parent, with y up. On the
        // default screen a 300x150 box at {0, 0} covers x 390..690 and y 885..1035.
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, size);
        o->AddComponent<UIImage>()->color = c;
        return o;
    }
    Rect ScreenRectOf(Object* o) {
        // The elements are collected afresh on each call, so the result reflects the current
        // layout and screen size. For a rotated element it is the upright box around it. An object
        // that is not drawn fails the test but lets it run on.
        for (auto& e : Canvas::CollectElements(scene))
            if (e.object == o) return ScreenBounds(e.toScreen, e.local);
        ADD_FAILURE() << o->name << " is not drawn";
        return {};
    }
    std::vector<Object*> Hits(Vec2 p) { return UIEventSystem::RaycastAll(scene, p); }

    // One frame of pointer input, as the platform loop would feed it.
    void Press(Vec2 p) {
        // Press, Move and Release each take up a whole frame. To put two events into the same
        // frame, call Step directly.
        Step([&] { Input::PointerDown(p); });
    }
    void Move(Vec2 p) {
        Step([&] { Input::PointerMove(p); });
    }
    void Release(Vec2 p) {
        Step([&] { Input::PointerUp(p); });
    }
    void Wheel(Vec2 p, float d) {
        // The pointer is moved first, since the wheel acts on what lies under it.
        Step([&] {
            Input::PointerMove(p);
            Input::Wheel(d);
        });
    }
    // The order is fixed: open the input frame, feed the events into it, then let the UI process
    // them. Events fed before BeginFrame would not belong to the frame being processed.
    template <class F>
    void Step(F feed) {
        Input::BeginFrame();
        feed();
        UIEventSystem::Process(scene);
    }
};

// Layout -------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect want;
};

TEST(UILayout, RectInParentFollowsAnchorsPivotAndOffsets) {
    const Rect parent{0, 0, 1000, 2000};
    // The centre row, worked through: the anchor point is (500, 1000), the offset moves the pivot
    // to (510, 1020), and half the size taken off gives (460, 995). In the stretch row the anchors
    // span the whole parent and a negative sizeDelta shrinks it: 1000 - 40 = 960 wide, with 20
    // left on either side.
    const LayoutCase cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {460, 995, 100, 50}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -60},
         {20, 30, 960, 1940}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {30, 1860, 200, 100}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 120}, {0, 10, 1000, 120}},
        {"right edge", {1, .5f}, {1, .5f}, {1, .5f}, {-10, 0}, {300, 100}, {690, 950, 300, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        ExpectRect(rt.RectIn(parent), c.want);
    }
    RectTransform inset;
    // An uneven pivot set before Stretch, so the margins only come out right if the position
    // allows for the pivot. They are given as left, bottom, right, top: 1000 - 10 - 30 = 960 wide
    // and 2000 - 20 - 40 = 1940 high.
    inset.pivot = {0.25f, 0.75f};
    inset.Stretch(10, 20, 30, 40);
    ExpectRect(inset.RectIn(parent), {10, 20, 960, 1940});
}

struct ScreenCase {
    int w, h;
    float match;
    float scale;
    Vec2 size;
};

TEST_F(UIFixture, CanvasScalesToTheScreenByHeightWidthOrABlend) {
    // The design size is 1080x1920. Match 1 scales by height, so 1440 / 1920 = 0.75, and the
    // canvas becomes 1080 / 0.75 = 1440 wide. Match 0 scales by width. Match 0.5 takes the
    // geometric mean of both ratios: sqrt(0.5 * 1) = 0.70711.
    const ScreenCase cases[] = {
        {1080, 1920, 1, 1, {1080, 1920}},     {540, 960, 1, 0.5f, {1080, 1920}},
        {1080, 1440, 1, 0.75f, {1440, 1920}}, {1440, 1920, 1, 1, {1440, 1920}},
        {540, 1920, 0, 0.5f, {1080, 3840}},   {540, 1920, 0.5f, 0.70711f, {763.68f, 2715.29f}},
    };
    auto* c = canvas->GetComponent<Canvas>();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        Camera::screenWidth = k.w;
        Camera::screenHeight = k.h;
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ScaleFactor(), k.scale, 1e-4f);
        EXPECT_NEAR(c->Size().x, k.size.x, 0.05f);
        EXPECT_NEAR(c->Size().y, k.size.y, 0.05f);
        // Canvas is y up from the bottom left, the screen y down from the top left.
        Vec2 origin = c->CanvasToScreen({0, 0});
        EXPECT_NEAR(origin.x, 0, 1e-3f);
        EXPECT_NEAR(origin.y, (float)k.h, 1e-3f);
        // There and back has to give the same point, since hit testing and drawing go through the
        // canvas in opposite directions.
        Vec2 back = c->ScreenToCanvas(c->CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-2f);
        EXPECT_NEAR(back.y, 456, 1e-2f);
    }
}

TEST_F(UIFixture, NestedRectsKeepTheirLayoutAtHalfScaleAndStretchOnWiderScreens) {
    Object* bar = canvas->CreateChild("Bar");
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {-40, 200};  // 20 units of margin each side
    rt->anchoredPosition = {0, 50};
    bar->AddComponent<UIImage>();
    Object* button = Box(bar, "Button", {0, 0}, {300, 100});

    // The bar spans the 1080 units less 40 and sits 50 above the bottom. The button is centred in
    // it at (540, 150), so its corner is at (390, 100). On screen the top edge is 1920 less the
    // canvas top, 1920 - 250 for the bar.
    ExpectRect(rt->CanvasRect(), {20, 50, 1040, 200});
    ExpectRect(button->GetComponent<RectTransform>()->CanvasRect(), {390, 100, 300, 100});
    ExpectRect(ScreenRectOf(bar), {20, 1920 - 250, 1040, 200});
    ExpectRect(ScreenRectOf(button), {390, 1920 - 200, 300, 100});

    Camera::screenWidth = 540;
    Camera::screenHeight = 960;
    // The canvas still measures 1080x1920 units on a screen half the size, so the layout is
    // unchanged and only the screen rectangles are halved.
    ExpectRect(button->GetComponent<RectTransform>()->CanvasRect(), {390, 100, 300, 100});
    ExpectRect(ScreenRectOf(bar), {10, 960 - 125, 520, 100});
    ExpectRect(ScreenRectOf(button), {195, 960 - 100, 150, 50});

    // A wider window: the bar stretches, the centred button keeps its size.
    Camera::screenWidth = 1440;
    Camera::screenHeight = 1920;
    // The canvas is now 1440 units wide. The bar grows to 1440 - 40 = 1400, and the button only
    // shifts with the new centre: 720 - 150 = 570.
    ExpectRect(ScreenRectOf(bar), {20, 1920 - 250, 1400, 200});
    ExpectRect(ScreenRectOf(button), {570, 1920 - 200, 300, 100});
}

TEST_F(UIFixture, ScaleAndRotationActAroundThePivot) {
    Object* panel = Box(canvas, "Panel", {0, 0}, {400, 200});
    panel->GetComponent<RectTransform>()->pivot = {0, 0};  // bottom left corner
    // Pivot at canvas (540, 960) = screen (540, 960).
    panel->localScale = {0.5f, 0.5f, 1};
    // The pivot stays put at (540, 960) and the panel shrinks towards it: 200x100, reaching up to
    // screen y 860.
    ExpectRect(ScreenRectOf(panel), {540, 860, 200, 100});
    panel->localScale = Vec3::One();
    panel->localRotation = 90;  // counter-clockwise: the panel now stands left of the pivot
    // The 400 long side now points up from the pivot and the 200 side points left, so the bounds
    // run from x 340 to 540 and from y 560 to 960.
    ExpectRect(ScreenRectOf(panel), {340, 560, 200, 400});

    RecordingTarget t;
    auto tex = MakeTexture(4, 4);
    panel->GetComponent<UIImage>()->sprite = tex;
    // The target gets the unrotated rectangle and an angle apart, while ScreenRectOf gives bounds
    // with the rotation worked in. The sign flips because y points down on the screen.
    UIRenderer::Draw(scene, t);
    auto draws = t.Of(RecordingTarget::Call::Draw);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].angle, -90, 1e-3f);  // clockwise on screen
    // Unrotated placement: the pivot is the bottom left corner of dst.
    ExpectRect(draws[0].rect, {540, 760, 400, 200});

    // A panel opening from scale 0 is neither drawn nor hit.
    panel->localRotation = 0;
    // A transform with zero scale has no inverse, so a screen point cannot be taken back into the
    // panel. The hit test has to leave such an element out, even right at its pivot.
    panel->localScale = {0, 0, 1};
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    EXPECT_TRUE(t.calls.empty());
    EXPECT_TRUE(Hits({540, 960}).empty());
    EXPECT_TRUE(Hits({100, 100}).empty());
}

// Hit test -------------------------------------------------------------------------------

TEST_F(UIFixture, RaycastReturnsTopMostFirstAndSkipsHiddenAndNonTargets) {
    Object* a = Box(canvas, "A", {0, 0}, {400, 400});
    Object* b = Box(canvas, "B", {100, 0}, {400, 400});
    Object* child = Box(a, "AChild", {0, 0}, {100, 100});
    // This point lies in all three boxes: A covers x 340..740, B 440..840 and the child 490..590.
    // Drawing goes parent, children, next sibling, and the hits come back in the reverse of that.
    Vec2 mid{560, 960};
    EXPECT_EQ(Hits(mid), (std::vector<Object*>{b, child, a}));

    a->SetAsLastSibling();
    EXPECT_EQ(Hits(mid), (std::vector<Object*>{child, a, b}));

    // Two ways of dropping out of the hits: B is still drawn but no longer a target, and the child
    // is not active at all.
    b->GetComponent<UIImage>()->raycastTarget = false;
    child->SetActive(false);
    EXPECT_EQ(Hits(mid), (std::vector<Object*>{a}));

    a->GetComponent<UIImage>()->SetEnabled(false);
    EXPECT_TRUE(Hits(mid).empty());
    // The bare canvas has no picture, so it is not a hit itself.
    EXPECT_TRUE(Hits({20, 20}).empty());
}

TEST_F(UIFixture, ACanvasWithAHigherSortingOrderIsDrawnAndHitAboveLaterSiblings) {
    Object* popup = canvas->CreateChild("Popup");
    popup->AddComponent<RectTransform>()->Stretch();
    auto* nested = popup->AddComponent<Canvas>();
    Object* dialog = Box(popup, "Dialog", {0, 0}, {200, 200});
    Object* later = Box(canvas, "Later", {0, 0}, {200, 200});
    EXPECT_EQ(Hits({540, 960}).front(), later);

    // Before this the nested canvas simply took its place in the tree, and the later sibling lay
    // on top. With overrideSorting its order counts instead and lifts the whole popup above the
    // siblings.
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    EXPECT_EQ(Hits({540, 960}).front(), dialog);
    RecordingTarget t;
    UIRenderer::Draw(scene, t);
    auto fills = t.Of(RecordingTarget::Call::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills.back().color, dialog->GetComponent<UIImage>()->color);
}

TEST_F(UIFixture, PointerIsOverUIOnAPanelAndNotOnEmptyCanvas) {
    Box(canvas, "Panel", {0, 0}, {400, 400});
    // Only the position is set, without a processed frame: the query looks at where the pointer is
    // now and at the scene as it stands.
    Input::PointerMove({540, 960});
    EXPECT_TRUE(UIEventSystem::IsPointerOverUI(scene));
    Input::PointerMove({50, 50});
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI(scene));

    // The plain form asks the current scene.
    SceneManager::Register(0, "ui", [this](Scene& s) {
        Object* c = s.CreateObject("Canvas");
        c->AddComponent<Canvas>();
        Box(c, "Panel", {0, 0}, {400, 400});
    });
    // LoadScene is followed by ApplyPending because the change of scene is applied as a separate
    // step; the plain query is made only after both.
    SceneManager::LoadScene(0);
    SceneManager::ApplyPending();
    Input::PointerMove({540, 960});
    EXPECT_TRUE(UIEventSystem::IsPointerOverUI());
    Input::PointerMove({50, 50});
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI());
    // With no current scene the plain form answers false. The registered builder captured this
    // fixture, so the manager must not keep it beyond the test.
    SceneManager::Clear();
    EXPECT_FALSE(UIEventSystem::IsPointerOverUI());
}

// Buttons --------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    Vec2 press, release;
    bool interactable;
    bool sameFrame;
    int clicks;
};

TEST_F(UIFixture, AClickFiresOnceOnReleaseOverTheSameButton) {
    // The button covers x 390..690 and y 885..1035, so onEdge is still inside it. The other button
    // is centred 540 units lower, at screen y 1500, and off lies on neither.
    const Vec2 on{540, 960}, onEdge{640, 1000}, off{540, 500}, other{540, 1500};
    const ClickCase cases[] = {
        {"press and release on it", on, onEdge, true, false, 1},
        {"both in one frame", on, on, true, true, 1},
        {"released elsewhere", on, off, true, false, 0},
        {"released over another button", on, other, true, false, 0},
        {"pressed elsewhere", other, on, true, false, 0},
        {"not interactable", on, on, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A press left over from the case before must not be paired with a release in this one.
        UIEventSystem::Reset();
        Object* o = Box(canvas, "Button", {0, 0}, {300, 150});
        Object* second = Box(canvas, "Other", {0, -540}, {300, 150});
        auto* b = o->AddComponent<UIButton>();
        second->AddComponent<UIButton>();
        b->interactable = c.interactable;
        int clicks = 0;
        b->AddListener([&] { ++clicks; });
        if (c.sameFrame) {
            Step([&] {
                Input::PointerDown(c.press);
                Input::PointerUp(c.release);
            });
        } else {
            Press(c.press);
            // Skipped for the case that presses elsewhere. A button that is not interactable still
            // becomes the pressed object, so the press does not fall through to what lies behind,
            // but it does not look pressed.
            if (c.press == on) {
                EXPECT_EQ(UIEventSystem::PressedObject(), o);  // disabled ones eat it too
                EXPECT_EQ(b->IsPressed(), c.interactable);
            }
            // The pointer travels in a frame of its own before the release. A move within the
            // button, such as on to onEdge, does not cancel the click here, because no scroll list
            // takes it as a drag.
            Move(c.release);
            Release(c.release);
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(b->IsPressed());
        // Nothing more fires on later frames.
        Move(c.release);
        EXPECT_EQ(clicks, c.clicks);
        Object::Destroy(o);
        Object::Destroy(second);
        // Destroy takes effect at the end of a frame, so one is run here; otherwise the old
        // buttons would still lie under those of the next case.
        scene.Frame(1 / 60.f);
    }
}

TEST_F(UIFixture, ButtonsTintWhenPressedAndGreyTheirChildrenWhenDisabled) {
    // Both pictures are white, so the recorded colour is the tint alone and can be compared with
    // it directly.
    Object* o = Box(canvas, "Button", {0, 0}, {300, 150}, Color{1, 1, 1, 1});
    Object* icon = Box(o, "Icon", {0, 0}, {50, 50}, Color{1, 1, 1, 1});
    auto* b = o->AddComponent<UIButton>();
    RecordingTarget t;
    Press({540, 960});
    UIRenderer::Draw(scene, t);
    auto fills = t.Of(RecordingTarget::Call::Fill);
    ASSERT_EQ(fills.size(), 2u);
    // Parents draw before their children, so the first fill is the button and the second the icon.
    // The pressed tint stays on the button itself, while the disabled one further down reaches the
    // icon as well.
    EXPECT_EQ(fills[0].color, b->pressedTint);
    EXPECT_EQ(fills[1].color, (Color{1, 1, 1, 1}));
    // Sliding off the button while held lifts the pressed look.
    Move({100, 100});
    EXPECT_FALSE(b->IsPressed());
    Release({100, 100});

    b->interactable = false;
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    fills = t.Of(RecordingTarget::Call::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, b->disabledTint);
    EXPECT_EQ(fills[1].color, b->disabledTint);
    (void)icon;
}

// Toggles --------------------------------------------------------------------------------

TEST_F(UIFixture, AToggleGroupKeepsExactlyOneOn) {
    Object* g = canvas->CreateChild("Tabs");
    g->AddComponent<RectTransform>()->Stretch();
    auto* group = g->AddComponent<UIToggleGroup>();
    std::vector<UIToggle*> toggles;
    std::vector<Object*> checks;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at screen x 240, 540 and 840, so the press at x 840 below lands on
        // the third one.
        Object* o = Box(g, "Tab" + std::to_string(i), {-300.f + 300 * i, 0}, {200, 100});
        Object* check = Box(o, "Check", {0, 0}, {20, 20});
        auto* t = o->AddComponent<UIToggle>();
        t->graphic = check;
        t->SetGroup(group);
        // i is captured by value since the loop variable is gone when the callback runs; the log
        // is shared by reference.
        t->onValueChanged.push_back(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
        checks.push_back(check);
    }
    scene.Activate();
    scene.Frame(1 / 60.f);  // the group's Start turns the first one on
    auto onCount = [&] {
        int n = 0;
        for (auto* t : toggles) n += t->IsOn();
        return n;
    };
    EXPECT_EQ(onCount(), 1);
    EXPECT_EQ(group->ActiveToggle(), toggles[0]);

    Press({840, 960});
    Release({840, 960});
    EXPECT_EQ(onCount(), 1);
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_TRUE(checks[2]->ActiveSelf());
    EXPECT_FALSE(checks[0]->ActiveSelf());

    // Clicking the one that is on keeps it on; turning it off directly is refused.
    toggles[2]->Click();
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(onCount(), 1);
    // The toggle being turned on reports before the one it replaces, so for a moment during the
    // callbacks the old one has not reported yet. The click on the active tab and the refused
    // SetIsOn(false) leave no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "2+", "0-", "1+", "2-"}));

    // Only with this flag may the group be left with none on; the same click was without effect
    // before.
    group->allowSwitchOff = true;
    toggles[1]->Click();
    EXPECT_EQ(onCount(), 0);
}

// Scroll lists ---------------------------------------------------------------------------

struct ScrollFixture : UIFixture {
    Object* list = nullptr;
    Object* content = nullptr;
    UIScrollList* scroll = nullptr;
    std::vector<Object*> rows;
    int clicks = 0;

    void SetUp() override {
        UIFixture::SetUp();
        // A 400x400 viewport at the screen centre: screen x 340..740, y 760..1160.
        list = Box(canvas, "List", {0, 0}, {400, 400});
        scroll = list->AddComponent<UIScrollList>();
        // The content is 1000 units high in a 400 unit viewport, so the scroll offset runs from 0
        // to 600.
        content = scroll->CreateContent(1000)->GetObject();
        for (int i = 0; i < 10; ++i) {
            Object* row = content->CreateChild("Row" + std::to_string(i));
            auto* rt = row->AddComponent<RectTransform>();
            // Each row is anchored to the top edge of the content and stretched across its width,
            // so sizeDelta.x is 0. Row i covers depths 100 * i to 100 * i + 100 from the top.
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            rt->anchoredPosition = {0, -100.f * i};
            rt->sizeDelta = {0, 100};
            row->AddComponent<UIImage>();
            row->AddComponent<UIButton>()->AddListener([this] { ++clicks; });
            rows.push_back(row);
        }
    }
    // 0 at the top of the list, growing as the content is pushed up to show later rows.
    float Offset() { return content->GetComponent<RectTransform>()->anchoredPosition.y; }
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        // Moves in four equal steps, one frame each. The last step already reaches the end point,
        // so the release adds no further movement.
        for (int i = 1; i <= 4; ++i) Move(Vec2::Lerp(from, to, i / 4.f));
        Release(to);
    }
};

TEST_F(ScrollFixture, ShowGivesARowsScreenRectAndWhetherTheViewShowsIt) {
    auto shown = [&](int i) { return DebugState::Show(*rows[i]); };
    struct Case {
        float scrolled;  // 0 the top, 1 the end
        int row;
        float top;
        bool inView;
    };
    // A row's screen top is 760 + 100 * row - offset, with offset 600 at the end: row 0 then lies
    // at 160 and row 6 at 760. Row 4 at the start begins at 1160, just where the viewport ends,
    // and touching the edge does not count as in view.
    const Case cases[] = {
        {0, 0, 760, true},  {0, 3, 1060, true}, {0, 4, 1160, false},
        {1, 0, 160, false}, {1, 6, 760, true},  {1, 9, 1060, true},
    };
    for (const Case& c : cases) {
        scroll->ScrollTo(c.scrolled);
        auto j = shown(c.row);
        SCOPED_TRACE(j.dump());
        EXPECT_EQ(j["rect"], nlohmann::ordered_json::array({340.0, c.top, 400.0, 100.0}));
        EXPECT_EQ(j["inView"], c.inView);
    }
    // Outside any scroll view an element is in view; hidden it has no rectangle.
    EXPECT_EQ(DebugState::Show(*list)["inView"], true);
    list->SetActive(false);
    EXPECT_TRUE(DebugState::Show(*rows[0])["rect"].is_null());
    EXPECT_EQ(DebugState::Show(*rows[0])["inView"], false);
    // The fields come in one order whatever order the components were added in.
    list->SetActive(true);
    rows[1]->AddComponent<UILabel>()->SetText("Koi");
    std::vector<std::string> keys;
    // Kept in a variable because items() only refers to the json it is called on, and a temporary
    // could be gone before the loop runs.
    auto labelled = shown(1);
    for (auto& [k, v] : labelled.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "active", "tag", "pos", "scale", "text",
                                              "interactable", "rect", "inView"}));
    EXPECT_EQ(shown(1)["text"], "Koi");
}

TEST_F(ScrollFixture, DraggingScrollsWithClampingAndCancelsTheClick) {
    Drag({540, 1100}, {540, 800});  // up by 300 px at scale 1
    EXPECT_NEAR(Offset(), 300, 0.01f);
    EXPECT_EQ(clicks, 0);
    // Adds 800 to the 300 already scrolled, which is far over the limit, so the offset stops at
    // 600. Most of the drag runs outside the viewport, yet the list goes on following the pointer
    // it was pressed with.
    Drag({540, 1100}, {540, 300});  // far beyond the end
    EXPECT_NEAR(Offset(), 600, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);
    Drag({540, 800}, {540, 1900});
    EXPECT_NEAR(Offset(), 0, 0.01f);

    // A drag that comes back to where it started still is no click.
    // (Held at the top going down, it then travels up the way back.)
    Press({540, 1130});
    Move({540, 1190});
    Move({540, 1130});
    Release({540, 1130});
    // Each move applies the change since the last one. The 60 downwards were lost at the top edge
    // and are not remembered, so the way back scrolls by 60 although the pointer ends where it
    // began.
    EXPECT_NEAR(Offset(), 60, 0.01f);
    EXPECT_EQ(clicks, 0);
    scroll->ScrollTo(0);

    // A small wobble stays a click.
    Press({540, 1130});
    Move({543, 1125});
    // The pointer moved less than 6 pixels, too little to count as a drag, so the release still
    // clicks row 3, which lies under it.
    Release({543, 1125});
    EXPECT_EQ(clicks, 1);

    // Half scale: screen pixels become twice as many canvas units.
    Camera::screenWidth = 540;
    Camera::screenHeight = 960;
    Drag({270, 550}, {270, 450});
    // 100 pixels up at scale 0.5 are 200 canvas units. Without the division by the scale the
    // content would lag behind the finger.
    EXPECT_NEAR(Offset(), 200, 0.01f);

    // A negative wheel step moves on towards the end of the list, by wheelStep units a notch.
    Wheel({270, 480}, -1);
    EXPECT_NEAR(Offset(), 200 + scroll->wheelStep, 0.01f);
    Wheel({20, 20}, 5);  // outside the list: nothing moves
    EXPECT_NEAR(Offset(), 200 + scroll->wheelStep, 0.01f);
}

TEST_F(ScrollFixture, ChildrenOutsideTheViewportAreClippedAndNotHittable) {
    // Row 5 lies at canvas y 460..560 below the viewport: screen y 1360..1460.
    Vec2 belowView{540, 1400};
    Box(canvas, "Behind", {0, -440}, {400, 100});  // later sibling, under row 5's spot
    auto hits = Hits(belowView);
    EXPECT_EQ(std::find(hits.begin(), hits.end(), rows[5]), hits.end());
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->name, "Behind");

    Vec2 inView{540, 800};
    EXPECT_EQ(Hits(inView).front(), rows[0]);
    // Puts the row at the top of the viewport, so the offset is 5 * 100 = 500. ScrollTo takes a
    // fraction of the 600 unit range instead: 0.5 gives 300.
    scroll->ScrollToIndex(5);
    EXPECT_NEAR(Offset(), 500, 0.01f);
    EXPECT_EQ(Hits(inView).front(), rows[5]);
    scroll->ScrollTo(0);
    EXPECT_NEAR(Offset(), 0, 0.01f);
    scroll->ScrollTo(0.5f);
    EXPECT_NEAR(Offset(), 300, 0.01f);

    RecordingTarget t;
    UIRenderer::Draw(scene, t);
    // The list draws, then the clip goes on for its rows, then comes off again.
    ASSERT_GE(t.calls.size(), 3u);
    EXPECT_EQ(t.calls[0].kind, RecordingTarget::Call::Fill);
    EXPECT_EQ(t.calls[1].kind, RecordingTarget::Call::Clip);
    ExpectRect(t.calls[1].rect, {340, 760, 400, 400});
    // One fill for the list, ten for the rows and one for the box behind. The rows out of view are
    // sent to the target as well and are left for the clip to cut off.
    EXPECT_EQ(t.Of(RecordingTarget::Call::Fill).size(), 1u + 10u + 1u);
    EXPECT_EQ(t.calls.back().kind, RecordingTarget::Call::Fill);  // "Behind", unclipped
    EXPECT_EQ(t.calls[t.calls.size() - 2].kind, RecordingTarget::Call::Unclip);
}

// Images ---------------------------------------------------------------------------------

TEST_F(UIFixture, FillAmountShapesTheRecordedDraw) {
    Object* o = Box(canvas, "Fill", {0, 0}, {400, 200});  // screen 340..740, 860..1060
    auto* img = o->GetComponent<UIImage>();
    img->filled = true;
    RecordingTarget t;

    struct FillCase {
        UIImage::FillMethod method;
        float amount;
        Rect want;
    };
    // Horizontal grows from the left and vertical from the bottom. A quarter of the 200 height is
    // 50, so the rectangle starts at screen y 1060 - 50 = 1010.
    const FillCase flat[] = {
        {UIImage::FillMethod::Horizontal, 0.5f, {340, 860, 200, 200}},
        {UIImage::FillMethod::Horizontal, 1.0f, {340, 860, 400, 200}},
        {UIImage::FillMethod::Vertical, 0.25f, {340, 1010, 400, 50}},
    };
    for (const auto& c : flat) {
        img->fillMethod = c.method;
        img->SetFillAmount(c.amount);
        t.calls.clear();
        UIRenderer::Draw(scene, t);
        ASSERT_EQ(t.calls.size(), 1u);
        ExpectRect(t.calls[0].rect, c.want);
    }
    img->SetFillAmount(0);
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    // An empty fill makes no call whatsoever, not even one with a rectangle of zero width.
    EXPECT_TRUE(t.calls.empty());

    // A texture fills by showing the matching part of its pixels.
    auto tex = MakeTexture(40, 20);
    img->sprite = tex;
    img->color = {1, 0.5f, 0.5f, 1};
    img->fillMethod = UIImage::FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    ASSERT_EQ(t.calls.size(), 1u);
    EXPECT_EQ(t.calls[0].texture, tex.get());
    ExpectRect(t.calls[0].rect, {340, 860, 200, 200});
    // Source and destination are cut by the same share, 20 of 40 texture pixels and 200 of 400 on
    // screen, so the picture is revealed and not squeezed.
    ExpectRect(t.calls[0].src, {0, 0, 20, 20});
    EXPECT_EQ(t.calls[0].color, img->color);
    img->fillMethod = UIImage::FillMethod::Vertical;
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    ExpectRect(t.calls[0].src, {0, 10, 40, 10});  // bottom rows of the texture

    // Radial: a textured quarter is the top right quarter of the picture.
    img->fillMethod = UIImage::FillMethod::Radial360;
    img->SetFillAmount(0.25f);
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    ASSERT_EQ(t.calls.size(), 1u);
    // The quarter runs clockwise from the top, from the centre (540, 960) to the top right corner.
    // The source is the matching quarter of the 40x20 texture, whose y points down.
    ExpectRect(t.calls[0].rect, {540, 860, 200, 100});
    ExpectRect(t.calls[0].src, {20, 0, 20, 10});

    // Flat radial: rotated wedges inside a clip of the element.
    img->sprite = nullptr;
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    ASSERT_FALSE(t.calls.empty());
    EXPECT_EQ(t.calls.front().kind, RecordingTarget::Call::Clip);
    ExpectRect(t.calls.front().rect, {340, 860, 400, 200});
    // The wedges come through Draw although the element has no sprite, because FillRect has no
    // angle to pass on.
    auto wedges = t.Of(RecordingTarget::Call::Draw);
    EXPECT_EQ(wedges.size(), 18u);  // 90 degrees in 5 degree steps
    for (auto& w : wedges) {
        EXPECT_GE(w.angle, -90.f);  // from the top, clockwise towards three o'clock
        EXPECT_LE(w.angle, 0.f);
    }
}

TEST_F(UIFixture, PreserveAspectAndProgressBars) {
    Object* o = Box(canvas, "Icon", {0, 0}, {200, 200});
    auto* img = o->GetComponent<UIImage>();
    auto tex = MakeTexture(20, 10);
    img->sprite = tex;
    img->preserveAspect = true;
    RecordingTarget t;
    UIRenderer::Draw(scene, t);
    ASSERT_EQ(t.calls.size(), 1u);
    // The texture is twice as wide as it is high, so in a 200x200 box it becomes 200x100, centred
    // with 50 free above and below: 860 + 50 = 910.
    ExpectRect(t.calls[0].rect, {440, 910, 200, 100});

    Object* barObj = Box(canvas, "Bar", {0, -300}, {500, 50});
    Object* fillObj = Box(barObj, "Fill", {0, 0}, {500, 50});
    auto* bar = barObj->AddComponent<UIProgressBar>();
    bar->fill = fillObj->GetComponent<UIImage>();
    // Values outside 0..1 are clamped before they are stored, so Value() gives back 1 and not 1.5.
    bar->SetValue(1.5f);
    EXPECT_EQ(bar->Value(), 1);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fillObj->GetComponent<UIImage>()->fillAmount, 0.3f);
    // Takes the icon out of the drawing, which leaves two fills: the bar's background first and
    // then its fill, 500 * 0.3 = 150 wide.
    o->SetActive(false);
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    auto fills = t.Of(RecordingTarget::Call::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_NEAR(fills[1].rect.w, 150, 0.01f);
}

// Labels ---------------------------------------------------------------------------------

struct LabelFixture : UIFixture {
    std::string language = "English";
    // Stands for the state of the language tables. A label looks up its text again when this
    // number changes, so a test has to raise it after switching the language.
    int version = 1;
    std::map<std::string, std::map<std::string, std::string>> tables = {
        {"English", {{"hello", "Hello"}}}, {"French", {{"hello", "Bonjour"}}}};
    // The arguments of one call to the render hook. The number of entries tells how often text was
    // really rendered, as opposed to drawn again from the texture kept.
    struct Rendered {
        std::string text;
        TextStyle style;
        int maxWidth;
        TextAlign align;
    };
    std::vector<Rendered> rendered;
    // Every text gets this same 60x30 texture, so the rectangles expected for a label do not
    // depend on its words.
    std::shared_ptr<SizedTexture> tex = MakeTexture(60, 30);

    void SetUp() override {
        // The base comes first. The hooks set after it capture this fixture, and the base TearDown
        // takes them off again.
        UIFixture::SetUp();
        UILabel::versionHook = [this] { return version; };
        UILabel::lookupHook = [this](const std::string& k) {
            auto& t = tables[language];
            auto it = t.find(k);
            // A key with no entry is returned as it is, so a missing text shows up as its key.
            return it == t.end() ? k : it->second;
        };
        UILabel::renderHook = [this](const std::string& s, const TextStyle& st, int w,
                                     TextAlign a) -> TextureRef {
            rendered.push_back({s, st, w, a});
            return tex;
        };
    }
};

TEST_F(LabelFixture, AKeyedLabelReReadsItsTextAfterALanguageChange) {
    Object* o = canvas->CreateChild("Title");
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* label = o->AddComponent<UILabel>();
    label->SetKey("hello");
    RecordingTarget t;
    UIRenderer::Draw(scene, t);
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_EQ(rendered[0].text, "Hello");
    EXPECT_EQ(rendered[0].maxWidth, 600);
    UIRenderer::Draw(scene, t);
    EXPECT_EQ(rendered.size(), 1u);  // unchanged text is not rendered again

    // Changing the language alone does nothing: the label compares version numbers, not texts, and
    // so avoids a lookup on each draw.
    language = "French";
    UIRenderer::Draw(scene, t);
    EXPECT_EQ(rendered.size(), 1u);  // same version: the label has no reason to look
    ++version;
    // Text() refreshes by itself once the version has changed, before anything is drawn; the next
    // draw then renders the new words.
    EXPECT_EQ(label->Text(), "Bonjour");
    UIRenderer::Draw(scene, t);
    ASSERT_EQ(rendered.size(), 2u);
    EXPECT_EQ(rendered[1].text, "Bonjour");

    // Literal text takes the place of the key and clears it, so the raised version finds nothing
    // to look up.
    label->SetText("42");
    ++version;
    EXPECT_EQ(label->Text(), "42");  // literal text ignores language changes
    EXPECT_TRUE(label->Key().empty());

    // Drawn centred, at the canvas's pixel scale.
    auto draws = t.Of(RecordingTarget::Call::Draw);
    ASSERT_FALSE(draws.empty());
    // The texture is drawn at its own size around the centre of the label and not stretched to the
    // 600x100 box.
    ExpectRect(draws.back().rect, {540 - 30, 960 - 15, 60, 30});
    Camera::screenWidth = 540;
    Camera::screenHeight = 960;
    t.calls.clear();
    UIRenderer::Draw(scene, t);
    // Text is rendered anew for the smaller screen, with the font size and the wrap width halved:
    // 600 * 0.5 = 300. As it is rendered in screen pixels, the 60x30 texture is still drawn one to
    // one.
    EXPECT_EQ(rendered.back().style.pixelSize, 20);
    EXPECT_EQ(rendered.back().maxWidth, 300);
    ExpectRect(t.Of(RecordingTarget::Call::Draw).back().rect, {270 - 30, 480 - 15, 60, 30});
}

TEST_F(LabelFixture, AMadeTextFollowsTheLanguageAndNothingIsDrawnOutsideTheLabel) {
    Object* o = canvas->CreateChild("Name");
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {40, 20});
    auto* label = o->AddComponent<UILabel>();
    // The source is a function called to make the text, and its result is kept until the version
    // changes.
    label->SetSource([this] { return std::string(language == "French" ? "Lampadaire" : "Lamp"); });
    EXPECT_EQ(label->Text(), "Lamp");
    language = "French";
    EXPECT_EQ(label->Text(), "Lamp");  // made again only when the language changes
    ++version;
    EXPECT_EQ(label->Text(), "Lampadaire");

    // The 60x30 rendering is squeezed into the 40x20 label, centred on it.
    RecordingTarget t;
    UIRenderer::Draw(scene, t);
    // Both sides shrink by the same factor, 40 / 60 = 20 / 30, so the text keeps its proportions.
    ExpectRect(t.Of(RecordingTarget::Call::Draw).back().rect, {540 - 20, 960 - 10, 40, 20});

    label->SetText("fixed");
    ++version;
    EXPECT_EQ(label->Text(), "fixed");
}

TEST_F(LabelFixture, BestFitShrinksUntilTheTextFitsAndAlignmentPlacesIt) {
    UILabel::measureHook = [](const std::string& s, const TextStyle& st, int) {
        // A made-up font in which a character is half as wide as the font is high, so the sizes
        // below can be worked out by hand. The width limit is ignored.
        return Vec2{(float)s.size() * st.pixelSize * 0.5f, (float)st.pixelSize};
    };
    Object* o = canvas->CreateChild("Count");
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* label = o->AddComponent<UILabel>();
    label->SetText("twenty characters!!!");
    label->fontSize = 40;
    EXPECT_EQ(label->ResolvedFontSize({200, 100}), 40);
    label->bestFit = true;
    // The text has 20 characters: at size 40 it is 20 * 40 * 0.5 = 400 wide, and at 20 it is
    // exactly 200, which fills the box and still counts as fitting.
    EXPECT_EQ(label->ResolvedFontSize({200, 100}), 20);
    label->minFontSize = 30;
    label->SetText("much longer text than fits at all");
    // The 33 characters would be 495 wide at size 30, but the search stops at the minimum and lets
    // the text run over.
    EXPECT_EQ(label->ResolvedFontSize({200, 100}), 30);

    label->bestFit = false;
    label->wrap = false;
    label->alignment = TextAlign::Right;
    RecordingTarget t;
    UIRenderer::Draw(scene, t);
    // Finding the size above only measured the text; this draw is the first to render it.
    ASSERT_EQ(rendered.size(), 1u);
    // Without wrapping there is no width limit, which is passed on as 0.
    EXPECT_EQ(rendered[0].maxWidth, 0);
    EXPECT_EQ(rendered[0].align, TextAlign::Right);
    // The right edge of the texture sits on the right edge of the label, 540 + 100 = 640, while
    // the height is still centred.
    ExpectRect(t.Of(RecordingTarget::Call::Draw).back().rect, {640 - 60, 960 - 15, 60, 30});
}

}  // namespace
