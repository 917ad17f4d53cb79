#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/FishPools.h"
#include "core/Singleton.h"
#include "engine/scene/Prefabs.h"

using namespace engine;
using namespace pond;

namespace {

struct DemoManager : Singleton<DemoManager> {};

struct SceneGuard {
    explicit SceneGuard(std::function<void(Scene&)> build) {
        SceneManager::Register(90, "framework", std::move(build));
        SceneManager::LoadScene(90);
        SceneManager::ApplyPending();
    }
    ~SceneGuard() { SceneManager::Clear(); }
    Scene& scene() { return *SceneManager::Current(); }
};

}  // namespace

TEST(Singleton, KeepsTheFirstFoundAndDestroysTheOthersObjects) {
    SceneGuard g([](Scene& s) {
        s.CreateObject("First")->AddComponent<DemoManager>();
        s.CreateObject("Second")->AddComponent<DemoManager>();
    });
    DemoManager* m = DemoManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObject()->name, "First");
    g.scene().Frame(1 / 60.f);
    EXPECT_EQ(g.scene().Find("Second"), nullptr);
    EXPECT_EQ(DemoManager::Instance(), m);
}

TEST(Singleton, MakesANamedObjectWhenAbsentAndForgetsADestroyedInstance) {
    SceneGuard g([](Scene&) {});
    DemoManager* m = DemoManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObject()->name, "[singleton]DemoManager");
    Object::Destroy(m->GetObject());
    g.scene().Frame(1 / 60.f);
    DemoManager* again = DemoManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(g.scene().FindAll<DemoManager>().size(), 1u);
}

namespace {
struct Ping {};
struct Listener : Tool::IEventListener<Ping> {
    std::vector<std::string>* log;
    std::string id;
    std::function<void()> onHear;
    Listener(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void OnEvent(Ping) override {
        log->push_back(id);
        if (onHear) onHear();
    }
};
}  // namespace

TEST(EventBus, SubscribeOnceRemoveAndEntryLifetime) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b");
    Tool::EventManager::RemoveListener<Ping>(&a);  // no entry: nothing happens
    EXPECT_FALSE(Tool::EventManager::HasEntry(typeid(Ping)));
    Tool::EventRegister::EventStartListening<Ping>(&a);
    Tool::EventRegister::EventStartListening<Ping>(&a);
    Tool::EventManager::RemoveListener<Ping>(&b);  // never subscribed
    Tool::EventManager::TriggerEvent(Ping{});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    Tool::EventRegister::EventStopListening<Ping>(&a);
    EXPECT_FALSE(Tool::EventManager::HasEntry(typeid(Ping)));
    Tool::EventManager::TriggerEvent(Ping{});
    EXPECT_EQ(log.size(), 1u);
}

TEST(EventBus, DispatchSeesAdditionsAndSkipsAfterARemoval) {
    std::vector<std::string> log;
    Listener a(&log, "a"), b(&log, "b"), c(&log, "c"), d(&log, "d");
    a.onHear = [&] {
        Tool::EventManager::RemoveListener<Ping>(&a);  // b shifts into a's slot: skipped
        Tool::EventManager::AddListener<Ping>(&d);     // added: heard in this dispatch
    };
    for (auto* l : {&a, &b, &c}) Tool::EventManager::AddListener<Ping>(l);
    Tool::EventManager::TriggerEvent(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    for (auto* l : {&b, &c, &d}) Tool::EventManager::RemoveListener<Ping>(l);
    EXPECT_FALSE(Tool::EventManager::HasEntry(typeid(Ping)));
}

namespace {
struct ShowProbe : Component {
    static inline std::vector<std::string> seen;
    void OnEnable() override {
        Object* p = GetObject()->Parent();
        seen.push_back(p ? p->name : "(none)");
    }
};
}  // namespace

TEST(FishPools, ReusesParkedObjectsFirstInLineAndShowsAfterParenting) {
    Prefabs::Register("Fish/Carp", [](Object& o) { o.AddComponent<ShowProbe>(); });
    ShowProbe::seen.clear();
    Object* seat = nullptr;
    SceneGuard g([&](Scene& s) { seat = s.CreateObject("Seat"); });
    auto* pools = FishPools::Instance();
    Object* first = pools->GetObject("Carp", seat);
    EXPECT_EQ(first->name, "Carp");
    EXPECT_EQ(first->Parent(), seat);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(ShowProbe::seen, std::vector<std::string>{"Seat"});

    pools->PushObject("Carp", first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pools->GetObject());
    Object* again = pools->GetObject("Carp", seat);
    Object* fresh = pools->GetObject("Carp", seat);
    EXPECT_EQ(again, first);
    EXPECT_NE(fresh, first);
    pools->PushObject("Carp", again);
    pools->PushObject("Carp", fresh);
    EXPECT_EQ(pools->Parked("Carp"), 2u);
    EXPECT_EQ(pools->GetObject("Carp", seat), first);

    Object* hidden = pools->GetObjectHide("Carp", seat);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->localScale, Vec3::One());
    Prefabs::Clear();
}
