/*
 * Steps a Scene by hand in fixed frames of 1/60 s and checks which callbacks components get, in
 * what order, and what lookups and transforms answer. Test components write their callbacks to a
 * log through a file-level pointer, which the fixture aims at its own vector before each test.
 * Tests about callbacks, timers or routines build objects, call Activate, step frames and then
 * compare the log or a counter. Tests about lookups and parenting read object state directly and
 * run no frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

// Borrowed from the running fixture and null between tests. The callbacks dereference it
// unchecked, so none may run while it is null.
std::vector<std::string>* gLog;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { gLog->push_back(id + ".Awake"); }
    void OnEnable() override { gLog->push_back(id + ".OnEnable"); }
    void Start() override { gLog->push_back(id + ".Start"); }
    void Update() override { gLog->push_back(id + ".Update"); }
    void OnDisable() override { gLog->push_back(id + ".OnDisable"); }
    void OnDestroy() override { gLog->push_back(id + ".OnDestroy"); }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;
    Scene scene{"test"};
    void SetUp() override { gLog = &log; }
    void TearDown() override {
        // Must come before gLog is cleared: destroying objects can run Probe callbacks, and these
        // write through it.
        scene.DestroyNow();
        gLog = nullptr;
    }
};

}  // namespace

TEST_F(SceneFixture, CreationRunsForAllBeforeAnyStartAndHiddenObjectsGetNoFrames) {
    scene.CreateObject("A")->AddComponent<Probe>("a");
    Object* b = scene.CreateObject("B");
    b->AddComponent<Probe>("b");
    Object* hidden = scene.CreateObject("H");
    hidden->AddComponent<Probe>("h");
    hidden->SetActive(false);
    scene.Activate();
    scene.Frame(1 / 60.f);
    // Awake and OnEnable run as a pair for each object, while every Start comes before the first
    // Update of the same frame. No "h" entry may appear.
    std::vector<std::string> want = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                     "a.Start", "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(log, want);

    log.clear();
    hidden->SetActive(true);
    scene.Frame(1 / 60.f);
    // The late Awake and OnEnable must precede anything a and b log in this frame. Where Start
    // falls is left open, so it is searched for.
    EXPECT_EQ(log[0], "h.Awake");
    EXPECT_EQ(log[1], "h.OnEnable");
    EXPECT_NE(std::find(log.begin(), log.end(), "h.Start"), log.end());
}

TEST_F(SceneFixture, DestroyHappensAtTheEndOfTheFrameAndRefsGoNull) {
    Object* a = scene.CreateObject("A");
    Object* child = a->CreateChild("Child");
    child->AddComponent<Probe>("c");
    scene.Activate();
    // The Ref watches the child while Destroy is given the parent, so destruction must reach down
    // the tree.
    Ref<Object> ref(child);
    Object::Destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    scene.Frame(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "c.OnDestroy"), log.end());
}

TEST_F(SceneFixture, TimedCallsFireOnScheduleAndCanBeTestedAndCancelled) {
    Object* o = scene.CreateObject("T");
    auto* p = o->AddComponent<Probe>("t");
    scene.Activate();
    int once = 0, rep = 0;
    p->Invoke(
        "Once", [&] { once++; }, 0.5f);
    p->InvokeRepeating(
        "Rep", [&] { rep++; }, 1.0f, 2.0f);
    EXPECT_TRUE(p->IsInvoking("Once"));
    for (int i = 0; i < 60 * 6; ++i) scene.Frame(1 / 60.f);  // 6 s: fires at 1, 3, 5
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(p->IsInvoking("Once"));
    EXPECT_EQ(rep, 3);
    p->CancelInvoke("Rep");
    EXPECT_FALSE(p->IsInvoking("Rep"));
    // The next repeat would be due at 7 s, inside these three seconds, so an unchanged count
    // proves the cancel.
    for (int i = 0; i < 60 * 3; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(rep, 3);
}

TEST_F(SceneFixture, RoutinesWaitAndStopWhenTheObjectIsHidden) {
    Object* o = scene.CreateObject("R");
    auto* p = o->AddComponent<Probe>("r");
    scene.Activate();
    int steps = 0;
    // The counter is a parameter, not a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object.
    auto body = [](int& n) -> Routine {
        n++;
        co_await Wait{1.0f};
        n++;
        co_await NextFrame{};
        n++;
        co_await Wait{10.0f};
        n++;
    };
    p->StartRoutine(body(steps));
    // The body runs up to its first co_await inside StartRoutine, before any frame.
    EXPECT_EQ(steps, 1);
    // The wait has to end on the 61st frame. Ending sooner would let NextFrame resume within this
    // loop and leave 3.
    for (int i = 0; i < 61; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(steps, 2);
    scene.Frame(1 / 60.f);
    EXPECT_EQ(steps, 3);
    o->SetActive(false);
    o->SetActive(true);
    // Eleven seconds outlast the 10 s wait, so a routine that survived hiding would reach 4.
    for (int i = 0; i < 60 * 11; ++i) scene.Frame(1 / 60.f);
    EXPECT_EQ(steps, 3);
}

TEST_F(SceneFixture, ReparentingKeepsWorldPositionAndSiblingOrder) {
    Object* a = scene.CreateObject("A");
    a->localPosition = {10, 0};
    a->localScale = {2, 2, 1};
    Object* b = scene.CreateObject("B");
    b->localPosition = {3, 4};
    b->SetParent(a, true);
    EXPECT_NEAR(b->Position().x, 3, 1e-4);
    EXPECT_NEAR(b->Position().y, 4, 1e-4);
    // (3 - 10) / 2 = -3.5: the parent's offset comes off before its scale is divided out.
    EXPECT_NEAR(b->localPosition.x, -3.5f, 1e-4);
    Object* c = a->CreateChild("C");
    EXPECT_EQ(c->SiblingIndex(), 1);
    c->SetAsFirstSibling();
    EXPECT_EQ(a->Child(0), c);
    EXPECT_EQ(scene.Find("A/B"), b);
}

namespace {

struct Bait : Component {};
struct Worm : Bait {};
struct Scented {
    virtual ~Scented() = default;
    int strength = 3;
};
// Its Scented part lies after its Component part: a lookup must hand back the moved pointer.
struct Lure : Component, Scented {};

}  // namespace

// Lookups remember their answers per object; adding a component must change what they say.
TEST_F(SceneFixture, LookupsFindBasesAndInterfacesAndFollowAddedComponents) {
    Object* o = scene.CreateObject("Hook");
    // Asked before anything is added, so a remembered miss would show up as a wrong null later.
    EXPECT_EQ(o->GetComponent<Bait>(), nullptr);
    EXPECT_EQ(o->GetComponent<Scented>(), nullptr);
    auto* worm = o->AddComponent<Worm>();
    EXPECT_EQ(o->GetComponent<Bait>(), worm) << "a derived component answers for its base";
    EXPECT_EQ(o->GetComponent<Worm>(), worm);
    auto* bait = o->AddComponent<Bait>();
    auto* lure = o->AddComponent<Lure>();
    EXPECT_EQ(o->GetComponent<Bait>(), worm) << "the first in order wins";
    ASSERT_EQ(o->GetComponent<Scented>(), static_cast<Scented*>(lure));
    EXPECT_EQ(o->GetComponent<Scented>()->strength, 3);
    std::vector<Bait*> all;
    o->GetComponents(all);
    EXPECT_EQ(all, (std::vector<Bait*>{worm, bait}));
    Object* child = o->CreateChild("Line");
    auto* deep = child->AddComponent<Worm>();
    std::vector<Worm*> worms;
    o->GetComponentsInChildren(worms);
    EXPECT_EQ(worms, (std::vector<Worm*>{worm, deep}));
    EXPECT_EQ(child->GetComponentInParent<Lure>(), lure);
}

namespace {

struct StartOnly : Component {
    void Start() override { gLog->push_back("Start"); }
};
struct LateOnly : Component {
    void LateUpdate() override { gLog->push_back("Late"); }
};
// The private override is still reached by a virtual call through Component, but outside code
// naming Sealed::Update would not compile.
class Sealed : public Component {
    void Update() override { gLog->push_back("Sealed"); }  // not public
};

}  // namespace

// Frames pass over components without frame calls of their own; the others still get theirs.
TEST_F(SceneFixture, ComponentsWithOneFrameCallStillGetIt) {
    Object* o = scene.CreateObject("Float");
    o->AddComponent<Bait>();
    o->AddComponent<StartOnly>();
    o->AddComponent<LateOnly>();
    o->AddComponent<Sealed>();
    scene.Activate();
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    // LateOnly was added before Sealed yet logs after it: all Update calls finish before
    // LateUpdate begins. Start appears once over two frames.
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "Sealed", "Late", "Sealed", "Late"}));
}
