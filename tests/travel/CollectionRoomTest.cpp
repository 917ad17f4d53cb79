/*
 * Plays the collection room in the real game scene: unlocking it, buying its places, putting items
 * on show and keeping the stock. The state lives in the save as a flag for the room, an array of
 * flags for each kind of place, an item's name under the name of its place, and a count under the
 * name of each item. The tests write these keys before the start, tap as a player would, and then
 * compare the save with what the scene shows. Requests sent over the event bus are caught by two
 * small listeners.
 */
#include <gtest/gtest.h>

#include "../core/RealGameFixture.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "engine/render/Assets.h"
#include "engine/ui/UIButton.h"
#include "travel/CollectionInfoList.h"
#include "travel/CollectionManager.h"
#include "travel/CollectionStock.h"
#include "travel/UIMyCollectionPanel.h"
#include "travel/UISelectCollectionPanel.h"
#include "travel/UIUnlockPanel.h"

using namespace engine;
using namespace pond;

namespace {

// The tips the world asks the main screen for.
struct TipLog : Tool::IEventListener<Tool::ShowTipsEvent> {
    std::vector<std::string> names;
    // The bus is given this object itself, so the destructor has to take it off again before the
    // object is gone.
    TipLog() { Tool::EventManager::AddListener<Tool::ShowTipsEvent>(this); }
    ~TipLog() override { Tool::EventManager::RemoveListener<Tool::ShowTipsEvent>(this); }
    void OnEvent(Tool::ShowTipsEvent e) override { names.push_back(e.name); }
};

// The partner picker asked for on the event bus.
struct PickerLog : Tool::IEventListener<Tool::OpenSelectPartnerEvent> {
    std::vector<SelectedType> types;
    PickerLog() { Tool::EventManager::AddListener<Tool::OpenSelectPartnerEvent>(this); }
    ~PickerLog() override {
        Tool::EventManager::RemoveListener<Tool::OpenSelectPartnerEvent>(this);
    }
    void OnEvent(Tool::OpenSelectPartnerEvent e) override { types.push_back(e.type); }
};

struct CollectionRoomTest : test::RealGameFixture {
    // As members of the fixture the listeners exist before SetUp and until after TearDown, so they
    // also hear what the scene sends while it starts.
    TipLog tips;
    PickerLog pickers;
    void Start() {
        OpenGame();
        Run(1.0);
    }
    CollectionManager* Room() { return CollectionManager::Instance(); }
    Collection* Place(CollectionType type, int i) { return Room()->Places(type)[i].get(); }
    // The picker's parent holds the other windows too, so the paths given to Click begin at this
    // object.
    Object* Canvas() { return UISelectCollectionPanel::Instance()->GetObject()->Parent(); }
    // Taps a button only if it exists and is really on screen, so a path also proves that its
    // window is open. A failed ASSERT leaves this helper alone and the test goes on. The 0.6
    // seconds let windows finish opening or closing.
    void Click(const std::string& path) {
        Object* o = Canvas()->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        o->GetComponent<UIButton>()->Click();
        Run(0.6);
    }
    // A bought room with food place 0 and memento place 0 bought.
    void StartFurnished() {
        // Must be in the store before Start, as the places are set up from it. Each array has one
        // entry per place, 5 for foods and 10 for mementos.
        store->SetInt(SaveKeys::CollectionRoom, 1);
        store->SetString(SaveKeys::FoodsArray, "True|False|False|False|False");
        store->SetString(SaveKeys::MementosArray,
                         "True|False|False|False|False|False|False|False|False|False");
        Start();
    }
    // Taps a place as a player would, opening its window.
    UISelectCollectionPanel* OpenPicker(Collection* place) {
        place->Selected();
        Run(0.6);
        return UISelectCollectionPanel::Instance();
    }
    // Hidden rows stay in the list and are skipped here. The names come in the order of the list,
    // so the tests compare order as well as content.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> names;
        for (const auto& row : UISelectCollectionPanel::Instance()->selectCollectionList)
            if (row->GetObject()->ActiveSelf()) names.push_back(row->Name());
        return names;
    }
};

TEST_F(CollectionRoomTest, TheFirstUnlockStoresEveryPlaceAsNotBoughtAndShowsTheDisplay) {
    Start();
    ASSERT_FALSE(Room()->isUnlock);
    EXPECT_TRUE(Room()->board->ActiveSelf());
    EXPECT_FALSE(Room()->display->ActiveSelf());
    // While the room is locked a place only says so.
    Place(CollectionType::Memento, 0)->Selected();
    EXPECT_EQ(tips.names, std::vector<std::string>{"LockCollection"});
    // Until the first unlock there is no array at all, so a missing key is a normal state of the
    // save.
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::FoodsArray));

    // Called directly and not through the unlock window, so no coins have to be set up.
    Room()->UnlockCollection();
    EXPECT_EQ(store->GetInt(SaveKeys::CollectionRoom), 1);
    EXPECT_FALSE(Room()->board->ActiveSelf());
    EXPECT_TRUE(Room()->display->ActiveSelf());
    EXPECT_EQ(Room()->house->sprite, Room()->openHouse);
    // The unlock writes a full array for each kind, one false per place, which later purchases
    // change one by one.
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::FoodsArray), std::vector<bool>(5, false));
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::MementosArray), std::vector<bool>(10, false));
    for (CollectionType type : {CollectionType::Food, CollectionType::Memento})
        for (const auto& p : Room()->Places(type)) EXPECT_FALSE(p->IsUnlock());

    // Buying one place flags it alone, and a restart sets it up empty from the flags.
    Place(CollectionType::Memento, 3)->Unlock();
    std::vector<bool> flags(10, false);
    flags[3] = true;
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::MementosArray), flags);
    // The store outlives the scene, so the next start reads back what was saved.
    SceneManager::Unload();
    Start();
    EXPECT_TRUE(Room()->isUnlock);
    EXPECT_TRUE(Place(CollectionType::Memento, 3)->IsUnlock());
    EXPECT_FALSE(Place(CollectionType::Memento, 2)->IsUnlock());
    // A place that is bought but empty shows its frame, the add sign and the blank memento
    // picture.
    EXPECT_TRUE(Place(CollectionType::Memento, 3)->frame->ActiveSelf());
    EXPECT_EQ(Place(CollectionType::Memento, 3)->spriteRenderer->sprite, Room()->addSprite);
    EXPECT_EQ(Place(CollectionType::Memento, 3)->collectionItemImg->sprite, Room()->nullMemento);
}

// 2 and 1 add up to 3 under the key "Sushi". Taking 5 from that stops at 0 and does not store -2.
TEST_F(CollectionRoomTest, TheStockCountIsStoredUnderTheItemsNameAndNeverGoesBelowZero) {
    Start();
    EXPECT_EQ(CollectionStock::Count("Sushi"), 0);
    CollectionStock::Add("Sushi", 2);
    CollectionStock::Add("Sushi", 1);
    EXPECT_EQ(store->GetInt("Sushi"), 3);
    CollectionStock::Add("Sushi", -5);
    EXPECT_EQ(CollectionStock::Count("Sushi"), 0);
}

TEST_F(CollectionRoomTest, TheRoomUnlocksWithExactlyItsPriceAndOneCoinLessOnlyTips) {
    // One coin short of the price, 200000. The refused tap must leave all 199999 coins, and the
    // one coin added next makes the same tap succeed and brings the total to exactly 0.
    store->SetInt(SaveKeys::TotalCoin, 199999);
    Start();
    Click("UIMain/BottomBar/OpenMorePanel");
    Click("UIMain/MorePanel/MoreWin/OpenUnlock");
    Click("UIUnlockPanel/Win/UnlockCollection");
    EXPECT_EQ(tips.names, std::vector<std::string>{"Coin"});
    EXPECT_FALSE(Room()->isUnlock);
    EXPECT_EQ(GameManager::totalCoin, 199999);

    GameManager::CoinCount(1);
    // The window is still open after the refusal, so the button can be tapped again at once.
    Click("UIUnlockPanel/Win/UnlockCollection");
    EXPECT_TRUE(Room()->isUnlock);
    EXPECT_EQ(GameManager::totalCoin, 0);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin), 0);
    // The guide's three bubbles, one after the other, then the window closes.
    Click("UIUnlockPanel/GuideTalk0/NextGuide0");
    // Click demands that the button is on screen, so the order of these taps also checks that each
    // bubble is up when its turn comes.
    Click("UIUnlockPanel/GuideTalk1/NextGuide1");
    Click("UIUnlockPanel/GuideTalk2/NextGuide2");
    EXPECT_FALSE(UIUnlockPanel::Instance()->GetObject()->ActiveSelf());
    // Opened again it leads to the stock list and sells nothing twice.
    Click("UIMain/BottomBar/OpenMorePanel");
    Click("UIMain/MorePanel/MoreWin/OpenUnlock");
    // With the room bought, the buy button gives way to the one for the stock list.
    EXPECT_FALSE(UIUnlockPanel::Instance()->unlockButton->ActiveSelf());
    EXPECT_TRUE(UIUnlockPanel::Instance()->myCollection->ActiveSelf());
}

TEST_F(CollectionRoomTest, APlaceIsBoughtForItsPriceOnlyWithEnoughCoins) {
    StartFurnished();
    Collection* place = Place(CollectionType::Memento, 1);
    // The price is read from the place, so the test holds when prices change. It gives price - 1
    // coins and sees the tip, then adds the last coin, buys, and ends at 0.
    GameManager::CoinCount(place->price - 1);
    place->Selected();
    Run(0.6);
    Click("UIUnlockCollectionPanel/Win/ConfirmUnlock");
    EXPECT_EQ(tips.names, std::vector<std::string>{"Coin"});
    EXPECT_FALSE(place->IsUnlock());
    GameManager::CoinCount(1);
    Click("UIUnlockCollectionPanel/Win/ConfirmUnlock");
    EXPECT_TRUE(place->IsUnlock());
    EXPECT_EQ(GameManager::totalCoin, 0);
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::MementosArray)[1], true);
}

// An array that cannot be read counts as nothing bought, but the item's name under "Food0" is
// still there. Buying the place again has to bring that item back on show, or it would be neither
// in stock nor visible.
TEST_F(CollectionRoomTest, APlaceBoughtAgainAfterItsMarkWasLostShowsItsStoredItem) {
    store->SetInt(SaveKeys::CollectionRoom, 1);
    store->SetString(SaveKeys::FoodsArray, "garbage");
    store->SetString("Food0", "Sushi");
    Start();
    Collection* place = Place(CollectionType::Food, 0);
    ASSERT_FALSE(place->IsUnlock());
    GameManager::CoinCount(place->price);
    place->Selected();
    Run(0.6);
    Click("UIUnlockCollectionPanel/Win/ConfirmUnlock");
    ASSERT_TRUE(place->IsUnlock());
    EXPECT_EQ(place->collectionItemImg->sprite,
              Assets::Sprite(CollectionInfoList::Instance()->Find("Sushi")->Icon));
    // The add sign is hidden while an item stands on the place.
    EXPECT_FALSE(place->spriteRenderer->visible);
    EXPECT_EQ(SaveValues::GetBoolArray(SaveKeys::FoodsArray)[0], true);
}

// An item is either in stock or on show, so no step may lose or double one. Snowglobe goes 1, 0
// when put up, and 1 again when replaced; Compass goes 2, 1 when put up, and 2 again when taken
// off.
TEST_F(CollectionRoomTest, PuttingAnItemWhereAnotherStandsReturnsTheOtherToStock) {
    store->SetInt("Snowglobe", 1);
    store->SetInt("Compass", 2);
    StartFurnished();
    Collection* place = Place(CollectionType::Memento, 0);
    OpenPicker(place);
    Click("UISelectCollectionPanel/Win/List/Content/Snowglobe/UseCollection");
    EXPECT_EQ(store->GetInt("Snowglobe"), 0);
    EXPECT_EQ(place->ItemName(), "Snowglobe");

    OpenPicker(place);
    // The item on show has its row, at a count of 0, with the take-off button.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Snowglobe", "Compass"}));
    EXPECT_TRUE(Canvas()
                    ->Find("UISelectCollectionPanel/Win/List/Content/Snowglobe/RemoveCollection")
                    ->ActiveSelf());
    Click("UISelectCollectionPanel/Win/List/Content/Compass/UseCollection");
    EXPECT_EQ(store->GetInt("Snowglobe"), 1);
    EXPECT_EQ(store->GetInt("Compass"), 1);
    // The item is stored under the name of the place's object, and the picker closes by itself
    // after the choice.
    EXPECT_EQ(store->GetString(place->GetObject()->name), "Compass");
    EXPECT_FALSE(UISelectCollectionPanel::Instance()->GetObject()->ActiveSelf());

    // Taken off, it is back in stock and the place looks empty again.
    OpenPicker(place);
    Click("UISelectCollectionPanel/Win/List/Content/Compass/RemoveCollection");
    EXPECT_EQ(store->GetInt("Compass"), 2);
    // Taking an item off deletes the key and does not leave an empty name in it.
    EXPECT_FALSE(store->HasKey(place->GetObject()->name));
    EXPECT_EQ(place->spriteRenderer->sprite, Room()->addSprite);
    EXPECT_TRUE(place->spriteRenderer->visible);
    EXPECT_EQ(place->collectionItemImg->sprite, Room()->nullMemento);
}

// A stored name counts only if the catalogue has such an item. "Nonsense" is no key at all, while
// "TotalCoin" is the key of the player's coins: returning it to stock like a replaced item would
// turn 500 coins into 501. The place reads as empty, and putting Compass there returns nothing.
TEST_F(CollectionRoomTest, ADamagedItemNameOnAPlaceShowsItEmptyAndIsNeverAddedToStock) {
    for (const char* stored : {"Nonsense", "TotalCoin"}) {
        SCOPED_TRACE(stored);
        // The store keeps its values between the rounds, so each round writes them anew. The first
        // one uses up the Compass and leaves its name on the place.
        store->SetInt(SaveKeys::TotalCoin, 500);
        store->SetInt("Compass", 1);
        store->SetString("Memento0", stored);
        StartFurnished();
        Collection* place = Place(CollectionType::Memento, 0);
        EXPECT_EQ(place->ItemName(), "");
        EXPECT_EQ(place->collectionItemImg->sprite, Room()->nullMemento);
        OpenPicker(place);
        Click("UISelectCollectionPanel/Win/List/Content/Compass/UseCollection");
        EXPECT_EQ(place->ItemName(), "Compass");
        EXPECT_EQ(store->GetInt("Compass"), 0);
        EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin), 500);
        EXPECT_FALSE(store->HasKey("Nonsense"));
        // Unloaded so that the next round's start reads the newly damaged name.
        SceneManager::Unload();
    }
}

// Sushi is listed for its stock of 2, and Mochi at a count of 0 because it is the one on show.
// Snowglobe is left out in spite of its stock of 4, being a memento.
TEST_F(CollectionRoomTest, AFoodPlacesPickerListsOnlyFoodsInStockAndTheOneOnShow) {
    store->SetInt("Sushi", 2);
    store->SetInt("Mochi", 0);
    store->SetInt("Snowglobe", 4);
    store->SetString("Food0", "Mochi");
    StartFurnished();
    auto* picker = OpenPicker(Place(CollectionType::Food, 0));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Mochi", "Sushi"}));
    EXPECT_TRUE(picker->foodTitle->ActiveSelf());
    EXPECT_FALSE(picker->mementoTitle->ActiveSelf());
    EXPECT_FALSE(picker->nothing->ActiveSelf());

    // A memento place with nothing of its kind offers a trip instead.
    store->SetInt("Snowglobe", 0);
    picker->HideNow();
    OpenPicker(Place(CollectionType::Memento, 0));
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(picker->nothing->ActiveSelf());
    Click("UISelectCollectionPanel/Win/Nothing/ToTravel");
    // The tap only sends a request over the event bus, so the caught type is what shows that a
    // trip was asked for.
    EXPECT_EQ(pickers.types, std::vector<SelectedType>{SelectedType::Travel});
}

// The one Lantern moves from stock to the place, which leaves a count of 0. Items on show are not
// stock, so the list must hide the row and bring its notice back.
TEST_F(CollectionRoomTest, TheStockListShowsItsNoticeAgainOnceTheLastItemIsOnShow) {
    store->SetInt("Lantern", 1);
    StartFurnished();
    auto* stock = UIMyCollectionPanel::Instance();
    stock->Active();
    Run(0.6);
    EXPECT_FALSE(stock->nothing->ActiveSelf());
    EXPECT_TRUE(
        Canvas()->Find("UIMyCollectionPanel/Win/MementoList/Content/Lantern")->ActiveSelf());
    // The stock window is closed before the place is tapped, and the later Active has to build its
    // rows from the new counts.
    Click("UIMyCollectionPanel/Win/UnActive");

    OpenPicker(Place(CollectionType::Memento, 0));
    Click("UISelectCollectionPanel/Win/List/Content/Lantern/UseCollection");
    stock->Active();
    Run(0.6);
    EXPECT_TRUE(stock->nothing->ActiveSelf());
    EXPECT_FALSE(
        Canvas()->Find("UIMyCollectionPanel/Win/MementoList/Content/Lantern")->ActiveSelf());
}

}  // namespace
