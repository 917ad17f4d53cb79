/*
 * Exercises 2D point queries and trigger contacts on small scenes built by a shared fixture. Boxes
 * made by the fixture's helper write each contact they hear into one string log, and the tests
 * move, hide, disable or destroy boxes between steps and compare that log. Contacts are remembered
 * from one step to the next, so a box has to be stepped while it is apart before coming back
 * counts as a new entry. One test rebuilds the expected contacts by checking every pair, which
 * pins both the set of contacts and their order.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records the trigger contacts its object receives.
struct ContactLog : Component {
    // Borrowed from the fixture, so the vector must stay alive as long as the component can
    // receive contacts.
    std::vector<std::string>* log;
    explicit ContactLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(Collider2D* other) override {
        // The listener's name comes first: "Hook<Fish" means Hook was told about Fish. When both
        // sides listen, one contact writes two entries.
        log->push_back(GetObject()->name + "<" + other->GetObject()->name);
    }
};

struct PhysicsFixture : ::testing::Test {
    Scene scene{"physics"};
    std::vector<std::string> log;
    // The log is declared after the scene and is therefore destructed first. Emptying the scene
    // here means no ContactLog is left holding a pointer to a dead vector.
    void TearDown() override {
        Physics2D::Forget(scene);
        scene.DestroyNow();
    }
    // The default order -1000 is a marker for "no sprite", so a box cannot be given that sorting
    // order through this helper. Each box gets a ContactLog, which makes it a listener; tests that
    // need a silent box build it by hand.
    Collider2D* Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                    int order = -1000) {
        Object* o = scene.CreateObject(name);
        o->localPosition = {pos.x, pos.y, 0};
        auto* c = o->AddComponent<Collider2D>();
        c->size = size;
        c->isTrigger = trigger;
        if (order != -1000) o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<ContactLog>(&log);
        return c;
    }
    static std::string NameOf(Collider2D* c) { return c ? c->GetObject()->name : "(none)"; }
};

}  // namespace

TEST_F(PhysicsFixture, PointQueryPicksTheTopMostAndIgnoresHiddenAndDisabled) {
    auto* back = Box("Back", {0, 0}, {4, 4}, false, 5);
    Box("Front", {0, 0}, {2, 2}, false, 10);
    Box("Plain1", {0, 0}, {1, 1});  // no sprite: order 0, below both
    Box("Plain2", {0, 0}, {1, 1});
    Box("Far", {5, 5}, {1, 1}, false, 99);

    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Front");
    // Back reaches 2 units from the origin and Front only 1, so 1.5 lies inside Back alone.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {1.5f, 1.5f})), "Back");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {3, 3})), "(none)");
    std::vector<std::string> all;
    for (auto* c : Physics2D::OverlapPointAll(scene, {0, 0})) all.push_back(NameOf(c));
    EXPECT_EQ(all, (std::vector<std::string>{"Front", "Back", "Plain2", "Plain1"}))
        << "equal orders: the later in the tree is on top";

    scene.Find("Front")->SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Back");
    back->SetEnabled(false);
    // Front is out because its object is inactive, Back because its collider is disabled. The two
    // plain boxes tie at order 0 and the later one wins.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Plain2");

    // A hidden parent hides its children's colliders too.
    Object* parent = scene.CreateObject("Parent");
    Object* child = parent->CreateChild("Child");
    child->AddComponent<Collider2D>();
    child->AddComponent<SpriteRenderer>()->sortingOrder = 50;
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Child");
    // Only the parent's flag changes; Child itself was never switched off, so the query has to
    // take ancestors into account.
    parent->SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Plain2");
}

TEST_F(PhysicsFixture, PointQueryFollowsOffsetScaleAndRotation) {
    struct Case {
        Vec2 offset;
        Vec3 scale;
        float rotation;
        Vec2 point;
        bool hit;
    } cases[] = {
        {{0, 0}, {1, 1, 1}, 0, {0.9f, 0.4f}, true},
        {{0, 0}, {1, 1, 1}, 0, {0.9f, 0.6f}, false},  // box is 2 x 1
        {{1, 0}, {1, 1, 1}, 0, {1.9f, 0}, true},
        {{1, 0}, {1, 1, 1}, 0, {-0.5f, 0}, false},
        {{0, 0}, {2, 2, 1}, 0, {1.9f, 0.9f}, true},
        {{0, 0}, {-1, 1, 1}, 0, {0.9f, 0}, true},     // mirrored still covers both sides
        {{0, 0}, {1, 1, 1}, 90, {0.4f, 0.9f}, true},  // a quarter turn stands it upright
        {{0, 0}, {1, 1, 1}, 90, {0.9f, 0.4f}, false},
    };
    // The box is 2 x 1 around the origin. An offset of 1 moves it to x 0..2, so 1.9 hits and -0.5
    // misses; a scale of 2 makes it 4 x 2, so (1.9, 0.9) is just inside.
    for (const auto& c : cases) {
        Collider2D* box = Box("Box", {0, 0}, {2, 1});
        box->offset = c.offset;
        box->GetObject()->localScale = c.scale;
        box->GetObject()->localRotation = c.rotation;
        EXPECT_EQ(box->OverlapPoint(c.point), c.hit)
            << "point " << c.point.x << "," << c.point.y << " rot " << c.rotation;
        Object::Destroy(box->GetObject());
        // Destroy takes effect at the end of a frame, so a frame of zero length clears the box
        // away before the next case.
        scene.Frame(0);
    }
}

TEST_F(PhysicsFixture, TriggerEnterFiresOnceOnEntryAndAgainAfterLeavingAndReentering) {
    Collider2D* hook = Box("Hook", {-3, 0}, {1, 1}, true);
    Box("Fish", {0, 0}, {1, 1});
    Box("Rock", {0, 5}, {1, 1});  // two solid boxes never make a contact
    Box("Stone", {0, 5}, {1, 1});

    Physics2D::Step(scene);
    EXPECT_TRUE(log.empty());

    // Hook now spans x -1..0 and Fish -0.5..0.5, so they overlap. Hook was created first and is
    // logged first.
    hook->GetObject()->localPosition = {-0.5f, 0, 0};
    Physics2D::Step(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"Hook<Fish", "Fish<Hook"}));
    for (int i = 0; i < 5; ++i) Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 2u) << "staying inside is not a new contact";

    hook->GetObject()->localPosition = {-3, 0, 0};
    // This step with the hook outside is what ends the contact. Without it the next move would
    // look like staying inside and log nothing.
    Physics2D::Step(scene);
    hook->GetObject()->localPosition = {0.2f, 0.2f, 0};
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 4u);

    // Hiding ends the contact; showing it again inside is a new entry.
    hook->GetObject()->SetActive(false);
    // The hidden state must be seen by a step too; hiding and showing between two steps would
    // leave nothing to notice.
    Physics2D::Step(scene);
    hook->GetObject()->SetActive(true);
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsFixture, DestroyedObjectsDropOutAndANewObjectIsANewContact) {
    Box("Net", {0, 0}, {2, 2}, true);
    Collider2D* fish = Box("Fish", {0, 0}, {1, 1});
    Physics2D::Step(scene);
    ASSERT_EQ(log.size(), 2u);

    Object::Destroy(fish->GetObject());
    scene.Frame(0);
    Physics2D::Step(scene);
    // Losing a partner writes nothing, since the log records entries only.
    EXPECT_EQ(log.size(), 2u);
    Box("Fish", {0, 0}, {1, 1});  // may reuse the freed address
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 4u);
    // Entries 0 and 1 belong to the first Fish, so index 2 is the first one from its replacement.
    EXPECT_EQ(log[2], "Net<Fish");
}

TEST_F(PhysicsFixture, StepRunsAsTheScenesContactHook) {
    Box("A", {0, 0}, {1, 1}, true);
    Collider2D* b = Box("B", {3, 0}, {1, 1}, true);
    scene.Activate();
    // The hook is static and thus shared by all scenes. It is set back to null before the test
    // ends so that frames in later tests do not step physics.
    Scene::beforeUpdate = [](Scene& s) { Physics2D::Step(s); };
    scene.Frame(1 / 60.f);
    // B now spans x 0..1 and A -0.5..0.5. The next frame reports the entry and the one after it
    // must add nothing.
    b->GetObject()->localPosition = {0.5f, 0, 0};
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    Scene::beforeUpdate = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"A<B", "B<A"}));
}

namespace {

// A box that takes part in contacts but has nothing of its own to say about them.
struct Quiet : Component {
    // Overrides some other callback, so the object has a component of its own yet does not handle
    // trigger entry.
    void Update() override {}
};

// Destroys an object when its own object is entered.
struct DestroyOnEnter : Component {
    Object* victim = nullptr;
    void OnTriggerEnter2D(Collider2D*) override {
        if (victim) Object::Destroy(victim);
        // Cleared after the first entry, so a second contact in the same step does not ask for the
        // same object to be destroyed again.
        victim = nullptr;
    }
};

}  // namespace

// The sweep must find exactly what testing every pair finds: boxes of random size, place
// and trigger state, some listening and some not, some under moved, scaled or turned
// parents, moved between steps so that contacts begin, last and end.
TEST_F(PhysicsFixture, SweepFindsTheContactsThatEveryPairFinds) {
    // The fixed seed gives the same table on each run, so a failing step can be reproduced.
    Random rnd(7, 11);
    std::vector<Object*> parents;
    for (int p = 0; p < 4; ++p) {
        Object* o = scene.CreateObject(std::string("P").append(std::to_string(p)));
        o->localPosition = {rnd.Range(-4.f, 4.f), rnd.Range(-4.f, 4.f), 0};
        // The y scale may be negative, which brings mirrored parents into the mix, and
        // odd-numbered parents are also turned.
        o->localScale = {rnd.Range(0.5f, 2.f), rnd.Range(-2.f, 2.f), 1};
        o->localRotation = p % 2 ? rnd.Rotation() : 0;
        parents.push_back(o);
    }
    std::vector<Collider2D*> boxes;
    for (int i = 0; i < 120; ++i) {
        // The upper bound of an integer range is excluded, so about one box in three gets a
        // parent, picked from indices 0 to 3.
        Object* parent = rnd.Range(0, 3) == 0 ? parents[rnd.Range(0, 4)] : nullptr;
        Object* o = scene.CreateObject(std::string("B").append(std::to_string(i)), parent);
        auto* c = o->AddComponent<Collider2D>();
        c->size = {rnd.Range(0.1f, 3.f), rnd.Range(0.1f, 3.f)};
        c->offset = {rnd.Range(-0.5f, 0.5f), rnd.Range(-0.5f, 0.5f)};
        c->isTrigger = rnd.Range(0, 4) == 0;
        if (rnd.Range(0, 3) == 0)
            o->AddComponent<ContactLog>(&log);
        else
            o->AddComponent<Quiet>();
        boxes.push_back(c);
    }

    std::set<std::pair<Collider2D*, Collider2D*>> before;
    int contacts = 0;
    for (int step = 0; step < 30; ++step) {
        for (auto* b : boxes) {
            Object* o = b->GetObject();
            o->localPosition = {rnd.Range(-6.f, 6.f), rnd.Range(-6.f, 6.f), 0};
            // Activity is drawn again only on steps 4, 9, 14 and so on, hiding about a quarter of
            // the boxes. The choice then holds for five steps, so contacts also end and restart
            // through hiding.
            if (step % 5 == 4) o->SetActive(rnd.Range(0, 4) != 0);
        }
        // Every pair in tree order, as the game has always paired them.
        std::vector<std::string> expected;
        std::set<std::pair<Collider2D*, Collider2D*>> now;
        std::vector<Collider2D*> tree = scene.FindAll<Collider2D>();
        auto listens = [](Collider2D* c) { return c->GetObject()->GetComponent<ContactLog>(); };
        for (size_t i = 0; i < tree.size(); ++i)
            for (size_t j = i + 1; j < tree.size(); ++j) {
                // The index j starts after i, so each pair is seen once with the earlier box
                // first. The tree order does not change between steps, so the same pair has the
                // same key in both sets.
                Collider2D *a = tree[i], *b = tree[j];
                if (!a->isTrigger && !b->isTrigger) continue;
                if (!listens(a) && !listens(b)) continue;
                // The object's own flag is enough here because the parents are never hidden in
                // this test.
                if (!a->GetObject()->ActiveSelf() || !b->GetObject()->ActiveSelf()) continue;
                Rect p = a->WorldBounds(), q = b->WorldBounds();
                // The comparisons are strict, so boxes that merely touch are in contact: spans
                // 0..1 and 1..2 are not skipped.
                if (p.x > q.x + q.w || q.x > p.x + p.w || p.y > q.y + q.h || q.y > p.y + p.h)
                    continue;
                now.insert({a, b});
                // A lasting contact stays in the current set but is not expected in the log again.
                if (before.count({a, b})) continue;
                if (listens(a)) expected.push_back(NameOf(a) + "<" + NameOf(b));
                if (listens(b)) expected.push_back(NameOf(b) + "<" + NameOf(a));
            }
        // Replacing the whole set forgets pairs that have separated, so they count as new when
        // they next meet.
        before = now;
        contacts += (int)now.size();
        log.clear();
        Physics2D::Step(scene);
        ASSERT_EQ(log, expected) << "step " << step;
    }
    // Guards against a table so sparse that the comparison passes on empty logs. A contact that
    // lasts is counted again on each step.
    EXPECT_GT(contacts, 100) << "the table should make plenty of contacts";
}

TEST_F(PhysicsFixture, OnlyTheListeningSideHearsAndAQuietPairIsNotAContact) {
    Box("Hook", {0, 0}, {2, 2}, true);
    Object* quiet = scene.CreateObject("Weed");
    auto* weed = quiet->AddComponent<Collider2D>();
    weed->isTrigger = true;
    quiet->AddComponent<Quiet>();
    Object* pebble = scene.CreateObject("Pebble");
    pebble->AddComponent<Collider2D>();  // no component at all besides its box
    Physics2D::Step(scene);
    // Weed is a trigger lying over Pebble, but neither of them listens, so only Hook's two entries
    // appear, in tree order.
    EXPECT_EQ(log, (std::vector<std::string>{"Hook<Weed", "Hook<Pebble"}));
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 2u);
}

// A handler that destroys an object mid-contact: the object goes at the end of the frame,
// the other contacts of the step all arrive, and the survivors stay in contact.
TEST_F(PhysicsFixture, AnObjectDestroyedMidContactLeavesTheOthersInContact) {
    Collider2D* net = Box("Net", {0, 0}, {4, 4}, true);
    Collider2D* fish = Box("Fish", {0, 0}, {1, 1});
    // Eel spans x 0.5..1.5 and touches Fish's edge at 0.5, but both are solid, so the net is their
    // only partner.
    Box("Eel", {1, 0}, {1, 1});
    net->GetObject()->AddComponent<DestroyOnEnter>()->victim = fish->GetObject();
    Physics2D::Step(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"Net<Fish", "Fish<Net", "Net<Eel", "Eel<Net"}));
    scene.Frame(0);
    EXPECT_EQ(scene.Find("Fish"), nullptr);
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 4u) << "the net and the eel are still in contact";

    // A disabled box leaves the contact; enabled again inside, it enters anew.
    Collider2D* eel = scene.Find("Eel")->GetComponent<Collider2D>();
    eel->SetEnabled(false);
    // The step while disabled lets the contact lapse, so enabling the box afterwards logs both
    // sides again.
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 4u);
    eel->SetEnabled(true);
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsFixture, ABoxWithContactsOffIsTappedButNeverTouched) {
    Box("Trigger", {0, 0}, {2, 2}, true);
    auto* tapOnly = Box("TapOnly", {0, 0}, {1, 1});
    tapOnly->SetContacts(false);
    Box("Toucher", {0.5f, 0}, {1, 1});
    Physics2D::Step(scene);
    // A multiset compares which entries arrived and how often, leaving their order open.
    std::multiset<std::string> heard(log.begin(), log.end());
    EXPECT_EQ(heard, (std::multiset<std::string>{"Trigger<Toucher", "Toucher<Trigger"}));
    // The point lies in TapOnly (x -0.5..0.5) and in Trigger, but left of Toucher, which starts at
    // 0. Orders are equal, so the later TapOnly is on top.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {-0.4f, 0})), "TapOnly");

    // Turned back on, it is a new contact like any box that just arrived.
    log.clear();
    tapOnly->SetContacts(true);
    Physics2D::Step(scene);
    heard = {log.begin(), log.end()};
    // Trigger and Toucher were already in contact and must not be announced again, so only
    // TapOnly's pair appears.
    EXPECT_EQ(heard, (std::multiset<std::string>{"Trigger<TapOnly", "TapOnly<Trigger"}));
}
