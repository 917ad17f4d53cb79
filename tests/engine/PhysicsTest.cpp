#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records the trigger contacts its object receives.
struct ContactLog : Component {
    std::vector<std::string>* log;
    explicit ContactLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(Collider2D* other) override {
        log->push_back(GetObject()->name + "<" + other->GetObject()->name);
    }
};

struct PhysicsFixture : ::testing::Test {
    Scene scene{"physics"};
    std::vector<std::string> log;
    void TearDown() override {
        Physics2D::Forget(scene);
        scene.DestroyNow();
    }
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
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {1.5f, 1.5f})), "Back");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {3, 3})), "(none)");
    std::vector<std::string> all;
    for (auto* c : Physics2D::OverlapPointAll(scene, {0, 0})) all.push_back(NameOf(c));
    EXPECT_EQ(all, (std::vector<std::string>{"Front", "Back", "Plain2", "Plain1"}))
        << "equal orders: the later in the tree is on top";

    scene.Find("Front")->SetActive(false);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Back");
    back->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Plain2");

    // A hidden parent hides its children's colliders too.
    Object* parent = scene.CreateObject("Parent");
    Object* child = parent->CreateChild("Child");
    child->AddComponent<Collider2D>();
    child->AddComponent<SpriteRenderer>()->sortingOrder = 50;
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint(scene, {0, 0})), "Child");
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
    for (const auto& c : cases) {
        Collider2D* box = Box("Box", {0, 0}, {2, 1});
        box->offset = c.offset;
        box->GetObject()->localScale = c.scale;
        box->GetObject()->localRotation = c.rotation;
        EXPECT_EQ(box->OverlapPoint(c.point), c.hit)
            << "point " << c.point.x << "," << c.point.y << " rot " << c.rotation;
        Object::Destroy(box->GetObject());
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

    hook->GetObject()->localPosition = {-0.5f, 0, 0};
    Physics2D::Step(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"Hook<Fish", "Fish<Hook"}));
    for (int i = 0; i < 5; ++i) Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 2u) << "staying inside is not a new contact";

    hook->GetObject()->localPosition = {-3, 0, 0};
    Physics2D::Step(scene);
    hook->GetObject()->localPosition = {0.2f, 0.2f, 0};
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 4u);

    // Hiding ends the contact; showing it again inside is a new entry.
    hook->GetObject()->SetActive(false);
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
    EXPECT_EQ(log.size(), 2u);
    Box("Fish", {0, 0}, {1, 1});  // may reuse the freed address
    Physics2D::Step(scene);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "Net<Fish");
}

TEST_F(PhysicsFixture, StepRunsAsTheScenesContactHook) {
    Box("A", {0, 0}, {1, 1}, true);
    Collider2D* b = Box("B", {3, 0}, {1, 1}, true);
    scene.Activate();
    Scene::beforeUpdate = [](Scene& s) { Physics2D::Step(s); };
    scene.Frame(1 / 60.f);
    b->GetObject()->localPosition = {0.5f, 0, 0};
    scene.Frame(1 / 60.f);
    scene.Frame(1 / 60.f);
    Scene::beforeUpdate = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"A<B", "B<A"}));
}
