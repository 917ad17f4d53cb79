#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/EventManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "travel/CollectionManager.h"
#include "travel/CollectionStock.h"

using namespace engine;
using namespace pond;

namespace {

// The tips the world asks the main screen for.
struct TipLog : Tool::IEventListener<Tool::ShowTipsEvent> {
    std::vector<std::string> names;
    TipLog() { Tool::EventManager::AddListener<Tool::ShowTipsEvent>(this); }
    ~TipLog() override { Tool::EventManager::RemoveListener<Tool::ShowTipsEvent>(this); }
    void OnEvent(Tool::ShowTipsEvent e) override { names.push_back(e.name); }
};

struct CollectionRoomTest : test::RealGameFixture {
    TipLog tips;
    void Start() {
        OpenGame();
        Run(1.0);
    }
    CollectionManager* Room() { return CollectionManager::Instance(); }
    Collection* Place(CollectionType type, int i) { return Room()->Places(type)[i].get(); }
};

TEST_F(CollectionRoomTest, TheFirstUnlockStoresEveryPlaceAsNotBoughtAndShowsTheDisplay) {
    Start();
    ASSERT_FALSE(Room()->isUnlock);
    EXPECT_TRUE(Room()->board->ActiveSelf());
    EXPECT_FALSE(Room()->display->ActiveSelf());
    // While the room is locked a place only says so.
    Place(CollectionType::Memento, 0)->Selected();
    EXPECT_EQ(tips.names, std::vector<std::string>{"LockCollection"});
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::FoodsArray));

    Room()->UnlockCollection();
    EXPECT_EQ(store->GetInt(SaveKeys::CollectionRoom), 1);
    EXPECT_FALSE(Room()->board->ActiveSelf());
    EXPECT_TRUE(Room()->display->ActiveSelf());
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::FoodsArray), std::vector<bool>(5, false));
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::MementosArray), std::vector<bool>(10, false));
    for (CollectionType type : {CollectionType::Food, CollectionType::Memento})
        for (const auto& p : Room()->Places(type)) EXPECT_FALSE(p->IsUnlock());

    // Buying one place flags it alone, and a restart sets it up empty from the flags.
    Place(CollectionType::Memento, 3)->Unlock();
    std::vector<bool> flags(10, false);
    flags[3] = true;
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::MementosArray), flags);
    SceneManager::Unload();
    Start();
    EXPECT_TRUE(Room()->isUnlock);
    EXPECT_TRUE(Place(CollectionType::Memento, 3)->IsUnlock());
    EXPECT_FALSE(Place(CollectionType::Memento, 2)->IsUnlock());
    EXPECT_TRUE(Place(CollectionType::Memento, 3)->frame->ActiveSelf());
    EXPECT_EQ(Place(CollectionType::Memento, 3)->spriteRenderer->sprite, Room()->addSprite);
    EXPECT_EQ(Place(CollectionType::Memento, 3)->collectionItemImg->sprite, Room()->nullMemento);
}

TEST_F(CollectionRoomTest, TheStockCountIsStoredUnderTheItemsNameAndNeverGoesBelowZero) {
    Start();
    EXPECT_EQ(CollectionStock::Count("Sushi"), 0);
    CollectionStock::Add("Sushi", 2);
    CollectionStock::Add("Sushi", 1);
    EXPECT_EQ(store->GetInt("Sushi"), 3);
    CollectionStock::Add("Sushi", -5);
    EXPECT_EQ(CollectionStock::Count("Sushi"), 0);
}

}  // namespace
