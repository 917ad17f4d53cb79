/*
 * Builds a bag window over a four-fish table and checks daily prices, row layout, choosing,
 * selling and the guide bubble through what the widgets show and what gets stored. The build
 * callback makes the scene and records fi and bag, so a restart gives both new values and older
 * pointers into the scene must not be kept. A test stores fish counts, and a price array where
 * exact sums matter, then calls Start, Open and a button, and compares panel fields, label texts,
 * coins and saved values. Two clocks are in play: the trusted one dates the prices, the device one
 * dates the sale counter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../core/GameFixture.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/ui/RectTransform.h"
#include "fish/FishInfo.h"
#include "fish/UIBagPanel.h"
#include "scenes/BagPanelScene.h"

using namespace engine;
using namespace pond;

namespace {

// The mark test tells two of these apart by name alone; no image file is involved, and the fixed
// size only answers the two size getters.
struct FakePicture : Texture {
    explicit FakePicture(std::string n) { name_ = std::move(n); }
    int Width() const override { return 48; }
    int Height() const override { return 48; }
};

// The position in table is also the index in the price array: Carp 0, Perch 1, Koi 2, Eel 3. A
// stored {100, 15, 9, 0, ...} therefore prices Carp at 100, Perch at 15 and Koi at 9.
struct BagPanelTest : test::GameFixture {
    // Base prices chosen so that each day's range is easy to check: 100 → 80..119,
    // 18 → 14..20 (products truncated), 10 → 8..11, 1 → always 0.
    std::vector<FishData> table = {
        {"Carp", 100, 5, ""}, {"Perch", 18, 3, ""}, {"Koi", 10, 2, ""}, {"Eel", 1, 2, ""}};
    // Neither pointer is owned here. Both are null until build has run, and they point into the
    // newest scene after each run of it.
    FishInfo* fi = nullptr;
    UIBagPanel* bag = nullptr;
    // Kept as a member because Restart needs it as well as Launch. The same table goes to FishInfo
    // and to BuildBagPanel, so price indexes and rows refer to the same fish.
    std::function<void(Scene&)> build = [this](Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<Camera>();
        s.CreateObject("GameManager")->AddComponent<GameManager>();
        fi = s.CreateObject("FishInfo")->AddComponent<FishInfo>();
        fi->fishList = table;
        Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        bag = BuildBagPanel(s, canvas, table)->GetComponent<UIBagPanel>();
    };

    void SetUp() override {
        test::GameFixture::SetUp();
        SaveValues::SetMark(SaveKeys::Guide);  // panels animate as after the tutorial
    }
    // Opens the scene and lets its first frame run.
    void Start() {
        Launch(build);
        Run(0.1);
    }
    // By 0.6 seconds the window has reached full scale, so tests act on a panel that has finished
    // opening.
    void Open() {
        bag->Active();
        Run(0.6);
    }
    // Reads the trusted clock at each call, so the same call names another key once the day has
    // turned. A test that needs the earlier key has to keep the string, as firstKey does.
    std::string PriceKey() { return SaveKeys::DayKey(SaveKeys::FishPrice, trusted->Now()); }
    // Finds hidden rows as well, which lets tests ask a row whether it is inactive. Callers use
    // the result unchecked, so the name must be one from table.
    Object* Row(const std::string& name) {
        return bag->GetObject()->Find("Win/List/Content/" + name);
    }
    FishItem* Item(const std::string& name) { return Row(name)->GetComponent<FishItem>(); }
    // A wrong path is reported by name here, which is easier to trace than a bare null; callers
    // then use the result without testing it.
    UIButton* Button(const std::string& path) {
        Object* o = bag->GetObject()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<UIButton>() : nullptr;
    }
    void Press(const std::string& row, const std::string& button) {
        Button("Win/List/Content/" + row + "/Body/" + button)->Click();
    }
    // Dated by the device clock, unlike PriceKey; a day without a stored sale reads as 0.
    int SellTask() {
        return SaveValues::GetInt(SaveKeys::DayKey(SaveKeys::SellTask, device->Now()), 0);
    }
    // An entry counts only if it begins with the word sound, the exact name and a space, so asking
    // for "Active" does not count an entry for "UnActive". Tests drop the log just before the
    // action they measure, to keep earlier sounds out of the count.
    int Sounds(const std::string& name) {
        int n = 0;
        for (const auto& l : Audio::TakeLog()) n += l.rfind("sound " + name + " ", 0) == 0;
        return n;
    }
};

}  // namespace

// Follows one draw through a restart an hour later, then through later days. The first restart
// must stay within the same trusted day, or new prices would rightly appear.
TEST_F(BagPanelTest, PricesAreDrawnOncePerTrustedDayNearEachBasePrice) {
    Start();
    EXPECT_FALSE(SaveValues::HasKey(PriceKey()));  // nothing is drawn before the bag exists
    Open();
    std::vector<int> today = SaveValues::GetIntArray(PriceKey());
    // The array has 11 places although the table has 4 fish. A wrong size has to stop the test,
    // because the loops below index up to 10.
    ASSERT_EQ(today.size(), 11u);
    EXPECT_EQ(bag->fishPriceArray, today);
    // The bounds agree with 0.8 and 1.2 times the base price, each truncated, the upper one
    // excluded. For 18 that is 14.4 to 14 and 21.6 to 21, so 20 is the highest price; for 1 it is
    // 0 and 1, which leaves only 0.
    struct Range {
        int low, high;  // high excluded
    } ranges[] = {{80, 120}, {14, 21}, {8, 12}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(today[i], ranges[i].low) << i;
        EXPECT_LT(today[i], ranges[i].high) << i;
    }
    for (int i = 4; i < 11; ++i) EXPECT_EQ(today[i], 0) << "beyond the table";

    // A restart the same day, with another random sequence, keeps the day's prices; so does
    // a device clock moved to another day.
    std::string firstKey = PriceKey();
    Restart(3600, build);
    // Seeded between the restart and the opening, so that a second draw would almost surely give
    // other numbers and equal prices mean they were read back.
    Random::Main().Seed(99);
    device->Advance(5 * 86400);
    Run(0.1);
    Open();
    EXPECT_EQ(bag->fishPriceArray, today);

    // The next trusted day draws its own prices and leaves yesterday's key alone.
    Restart(86400, build);
    Run(0.1);
    Open();
    // Without a new key the reads below would find the first day's array again and prove nothing
    // about a second draw.
    ASSERT_NE(PriceKey(), firstKey);
    std::vector<int> tomorrow = SaveValues::GetIntArray(PriceKey());
    ASSERT_EQ(tomorrow.size(), 11u);
    EXPECT_EQ(bag->fishPriceArray, tomorrow);
    EXPECT_EQ(SaveValues::GetIntArray(firstKey), today);
    for (int d = 0; d < 30; ++d) {  // many days: every draw stays inside its range
        Restart(86400, build);
        Run(0.1);
        Open();
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(bag->fishPriceArray[i], ranges[i].low);
            EXPECT_LT(bag->fishPriceArray[i], ranges[i].high);
        }
    }
}

// Prices are settled once per run of the game: a new day takes effect only after a restart.
// PriceKey in the last check already names the new day, so it also shows that no array was stored
// for it.
TEST_F(BagPanelTest, PricesStayTheSameWhenTheDayTurnsWhileTheGameRuns) {
    Start();
    Open();
    auto first = bag->fishPriceArray;
    bag->UnActive();
    Run(1);
    trusted->Advance(86400);
    device->Advance(86400);
    Open();
    EXPECT_EQ(bag->fishPriceArray, first);
    EXPECT_FALSE(SaveValues::HasKey(PriceKey()));
}

TEST_F(BagPanelTest, OnlyFishHeldGetARowStackedInTableOrder) {
    SaveValues::SetInt("Carp", 25);
    SaveValues::SetInt("Perch", 0);  // a key at 0 is not a fish held
    SaveValues::SetInt("Eel", 3);
    Start();
    Open();
    EXPECT_TRUE(Row("Carp")->ActiveSelf());
    EXPECT_FALSE(Row("Perch")->ActiveSelf());
    EXPECT_FALSE(Row("Koi")->ActiveSelf());
    EXPECT_TRUE(Row("Eel")->ActiveSelf());
    EXPECT_FALSE(bag->empty->ActiveSelf());
    EXPECT_FALSE(bag->isEmpty);
    EXPECT_EQ(Item("Carp")->fishCountText->Text(), "25");
    EXPECT_EQ(Item("Eel")->fishCountText->Text(), "3");
    EXPECT_EQ(Item("Carp")->priceText->Text(), std::to_string(bag->fishPriceArray[0]));
    // No gap where the hidden rows are: Eel sits right under Carp.
    float carpY = Item("Carp")->rect->anchoredPosition.y,
          eelY = Item("Eel")->rect->anchoredPosition.y;
    // Rows stack downwards, so y is negative: the second visible row sits at minus one pitch
    // although two hidden rows lie between them in the table. The content height likewise counts
    // the two visible rows, not all four.
    EXPECT_FLOAT_EQ(carpY, 0);
    EXPECT_FLOAT_EQ(eelY, -bag->rowPitch);
    EXPECT_FLOAT_EQ(bag->content->sizeDelta.y, 2 * bag->rowPitch);
}

TEST_F(BagPanelTest, AnEmptyBagShowsItsNoticeAndNoSale) {
    Start();
    Open();
    EXPECT_TRUE(bag->empty->ActiveSelf());
    // Rows are hidden, not destroyed, when no fish is held; that is how the Koi row can come back
    // below.
    for (auto& row : bag->fishItemList) EXPECT_FALSE(row->GetObject()->ActiveSelf());
    EXPECT_FALSE(bag->sellBtn->interactable);
    EXPECT_TRUE(bag->sellBtn->GetObject()->ActiveSelf());
    // Fish caught while the bag is closed show at the next opening.
    bag->UnActive();
    Run(1);
    SaveValues::SetInt("Koi", 4);
    Open();
    EXPECT_FALSE(bag->empty->ActiveSelf());
    EXPECT_TRUE(Row("Koi")->ActiveSelf());
}

// The mark has just two states, so an unchanged price has to fall on one side: 100 against a base
// of 100 shows up, 99 shows down.
TEST_F(BagPanelTest, TheMarkComparesTodaysPriceWithTheBasePrice) {
    struct Case {
        int price;
        int mark;  // 0 up, 1 down
    } cases[] = {{99, 1}, {100, 0}, {101, 0}, {80, 1}, {119, 0}};
    SaveValues::SetInt("Carp", 5);
    for (const auto& c : cases) {
        SaveValues::SetIntArray(PriceKey(), {c.price, 15, 9, 0, 0, 0, 0, 0, 0, 0, 0});
        Start();
        FishItem* carp = Item("Carp");
        // The pictures are swapped after Start, which creates the item, and before Open, which
        // picks the sprite. Index 0 is up and 1 is down, as in Case::mark.
        carp->UpDown = {std::make_shared<FakePicture>("Up"), std::make_shared<FakePicture>("Down")};
        Open();
        EXPECT_EQ(carp->price, c.price);
        ASSERT_TRUE(carp->priceChange->sprite);
        EXPECT_EQ(carp->priceChange->sprite->Name(), c.mark ? "Down" : "Up") << c.price;
        // Ends this pass's scene so the next one starts with a new panel; the five Carp stay in
        // the store.
        SceneManager::Unload();
    }
}

TEST_F(BagPanelTest, PlusMinusAndAllChooseInStepsOfTenWithinTheFishHeld) {
    SaveValues::SetInt("Carp", 25);
    SaveValues::SetInt("Koi", 7);
    SaveValues::SetIntArray(PriceKey(), {100, 15, 9, 0, 0, 0, 0, 0, 0, 0, 0});
    Start();
    Open();
    // The steps build on one another, and total covers both fish: 15 Carp at 100 plus 7 Koi at 9
    // is 1563. Minus takes ten off the current choice, so 25 goes to 15, not back to 20.
    struct Step {
        std::string row, button;
        int chosen, total;
    } steps[] = {
        {"Koi", "ChangeCount1", 7, 63},  // plus on 7 fish chooses 7
        {"Koi", "ChangeCount0", 0, 0},   // minus then chooses 0
        {"Koi", "ChangeCount0", 0, 0},   // never below 0
        {"Carp", "ChangeCount1", 10, 1000}, {"Carp", "ChangeCount1", 20, 2000},
        {"Carp", "ChangeCount1", 25, 2500},  // capped at the fish held
        {"Carp", "ChangeCount0", 15, 1500}, {"Koi", "ToMax", 7, 1563},
        {"Carp", "ToMax", 25, 2563},
    };
    for (const auto& s : steps) {
        Press(s.row, s.button);
        EXPECT_EQ(Item(s.row)->SelectedCount(), s.chosen) << s.row << " " << s.button;
        EXPECT_EQ(Item(s.row)->fishSelectedCountText->Text(), std::to_string(s.chosen));
        EXPECT_EQ(bag->totalPrice, s.total);
        EXPECT_EQ(bag->totalText->Text(), std::to_string(s.total));
        EXPECT_EQ(bag->doubleTotalText->Text(), std::to_string(2 * s.total));
        EXPECT_EQ(bag->sellBtn->interactable, s.total > 0);
        EXPECT_EQ(bag->adBtn->interactable, s.total > 0);
    }
    // The selection survives closing and opening the bag.
    bag->UnActive();
    Run(1);
    EXPECT_FALSE(bag->GetObject()->ActiveSelf());
    Open();
    EXPECT_EQ(Item("Carp")->SelectedCount(), 25);
    EXPECT_EQ(bag->totalPrice, 2563);
    EXPECT_TRUE(bag->sellBtn->interactable);
}

TEST_F(BagPanelTest, SellingPaysTheTotalStoresTheCountsAndSlidesSoldOutRowsAway) {
    SaveValues::SetInt("Carp", 25);
    SaveValues::SetInt("Koi", 7);
    SaveValues::SetIntArray(PriceKey(), {100, 15, 9, 0, 0, 0, 0, 0, 0, 0, 0});
    Start();
    Open();
    // Coins and bag changes are compared as differences, because neither is known to start at
    // zero.
    int coins = GameManager::totalCoin;
    int bagChanges = fi->fishGameNum;
    Press("Carp", "ChangeCount1");
    Press("Koi", "ToMax");
    Audio::TakeLog();
    bag->sellBtn->Click();

    // 10 Carp at 100 and 7 Koi at 9: 1000 + 63.
    EXPECT_EQ(GameManager::totalCoin, coins + 1063);
    EXPECT_EQ(Sounds("GetCoin"), 1);
    EXPECT_EQ(SaveValues::GetInt("Carp"), 15);
    EXPECT_EQ(SaveValues::GetInt("Koi"), 0);
    EXPECT_EQ(fi->fishGameNum, bagChanges + 2);  // one bag change per row sold
    EXPECT_EQ(SellTask(), 1);
    // A sale clears the choice even for a row that still has fish, so both buttons stay off until
    // something is chosen again.
    EXPECT_EQ(bag->totalPrice, 0);
    EXPECT_EQ(bag->totalText->Text(), "0");
    EXPECT_EQ(bag->doubleTotalText->Text(), "0");
    EXPECT_FALSE(bag->sellBtn->interactable);
    EXPECT_FALSE(bag->adBtn->interactable);
    EXPECT_EQ(Item("Carp")->fishCountText->Text(), "15");
    EXPECT_EQ(Item("Carp")->fishSelectedCountText->Text(), "0");

    // The sold-out row slides left for a second, then hides; the rows close up.
    Run(0.5);
    EXPECT_TRUE(Row("Koi")->ActiveSelf());
    EXPECT_LT(Item("Koi")->rect->anchoredPosition.x, -100);
    // 0.5 + 0.6 seconds passes the end of the one-second slide; the row may only be hidden after
    // it.
    Run(0.6);
    EXPECT_FALSE(Row("Koi")->ActiveSelf());
    EXPECT_TRUE(Row("Carp")->ActiveSelf());
    EXPECT_FLOAT_EQ(bag->content->sizeDelta.y, bag->rowPitch);

    // Only fish held bring it back, in its place.
    bag->UnActive();
    Run(1);
    Open();
    EXPECT_FALSE(Row("Koi")->ActiveSelf());
    bag->UnActive();
    Run(1);
    SaveValues::SetInt("Koi", 2);
    Open();
    EXPECT_TRUE(Row("Koi")->ActiveSelf());
    // The slide left this row far to the left, so showing it again must also reset x. It takes the
    // second place because Perch, between Carp and Koi in the table, is hidden.
    EXPECT_FLOAT_EQ(Item("Koi")->rect->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(Item("Koi")->rect->anchoredPosition.y, -bag->rowPitch);
}

// No prices are stored here because no sum is checked; whatever the day draws will do.
TEST_F(BagPanelTest, SellingEverythingShowsTheEmptyNoticeOnceTheRowsHaveGone) {
    SaveValues::SetInt("Carp", 25);
    SaveValues::SetInt("Koi", 7);
    Start();
    Open();
    Press("Carp", "ToMax");
    Press("Koi", "ToMax");
    bag->sellBtn->Click();
    Run(0.5);
    EXPECT_FALSE(bag->empty->ActiveSelf()) << "the rows are still sliding away";
    Run(0.6);
    EXPECT_FALSE(Row("Carp")->ActiveSelf());
    EXPECT_FALSE(Row("Koi")->ActiveSelf());
    EXPECT_TRUE(bag->empty->ActiveSelf());
    EXPECT_TRUE(bag->isEmpty);
    // Fish caught later bring the list back.
    bag->UnActive();
    Run(1);
    SaveValues::SetInt("Koi", 3);
    Open();
    EXPECT_FALSE(bag->empty->ActiveSelf());
    EXPECT_TRUE(Row("Koi")->ActiveSelf());
}

TEST_F(BagPanelTest, SellingWithNothingChosenDoesNothing) {
    SaveValues::SetInt("Carp", 25);
    Start();
    Open();
    int coins = GameManager::totalCoin;
    Audio::TakeLog();
    // Called directly, so the check rests on SellFish's own handling of a zero total and not on
    // the buttons being disabled.
    bag->SellFish(false);
    bag->SellFish(true);
    EXPECT_EQ(GameManager::totalCoin, coins);
    EXPECT_EQ(SaveValues::GetInt("Carp"), 25);
    EXPECT_EQ(SellTask(), 0);
    EXPECT_EQ(Sounds("GetCoin"), 0);
}

TEST_F(BagPanelTest, TheDoubleSalePaysTwiceTheShownTotalAndCountsAsOneSale) {
    SaveValues::SetInt("Carp", 25);
    SaveValues::SetInt("Perch", 12);
    SaveValues::SetIntArray(PriceKey(), {100, 15, 9, 0, 0, 0, 0, 0, 0, 0, 0});
    Start();
    Open();
    int coins = GameManager::totalCoin;
    Press("Carp", "ChangeCount1");
    Press("Perch", "ToMax");
    // 10 Carp at 100 and all 12 Perch at 15 make 1180, doubled to 2360.
    EXPECT_EQ(bag->doubleTotalText->Text(), "2360");
    bag->SellFish(true);  // what the ad service's reward runs
    EXPECT_EQ(GameManager::totalCoin, coins + 2360);
    EXPECT_EQ(SellTask(), 1);
    EXPECT_EQ(SaveValues::GetInt("Carp"), 15);
    EXPECT_EQ(SaveValues::GetInt("Perch"), 0);
    // The double-sale button stays in view, unusable once nothing is chosen.
    EXPECT_TRUE(bag->adBtn->GetObject()->ActiveSelf());
    EXPECT_FALSE(bag->adBtn->interactable);
}

TEST_F(BagPanelTest, TheGuideBubbleShowsUntilClosedOnce) {
    Start();
    Open();
    ASSERT_TRUE(bag->guide->ActiveSelf());
    EXPECT_FLOAT_EQ(bag->guide->localScale.x, 1);
    Button("Win/Guide/GuideClose")->Click();
    // Checked before any time runs, so leaving the game during the closing animation cannot bring
    // the bubble back.
    EXPECT_TRUE(SaveValues::HasMark(SaveKeys::BagGuide));  // stored at once
    Run(0.6);
    EXPECT_FALSE(bag->guide->ActiveSelf());
    bag->UnActive();
    Run(1);
    Open();
    EXPECT_FALSE(bag->guide->ActiveSelf());

    // The restart builds a new panel, so only the stored mark can keep the bubble hidden.
    Restart(60, build);
    Run(0.1);
    Open();
    EXPECT_FALSE(bag->guide->ActiveSelf());
    // IsGuide holds once the bubble has been dismissed: true goes with a hidden bubble here.
    EXPECT_TRUE(bag->IsGuide());
}

TEST_F(BagPanelTest, OpeningAndClosingFollowThePanelConvention) {
    Start();
    EXPECT_FALSE(bag->GetObject()->ActiveSelf());
    Audio::TakeLog();
    bag->Active();
    EXPECT_TRUE(bag->GetObject()->ActiveSelf());
    EXPECT_EQ(Sounds("Active"), 1);
    Run(0.25);
    // Only a lower bound is checked on the way up, which keeps the test independent of the easing
    // curve.
    float mid = bag->win->localScale.x;
    EXPECT_GT(mid, 0);
    Run(0.35);
    EXPECT_FLOAT_EQ(bag->win->localScale.x, 1);
    Button("Win/UnActive")->Click();
    EXPECT_EQ(Sounds("UnActive"), 1);
    Run(0.6);
    EXPECT_FALSE(bag->GetObject()->ActiveSelf());

    // During the tutorial the window is at full size at once.
    GameManager::isCompletedGuide = false;
    bag->Active();
    // No time runs between Active and this check, so full size cannot be the end of an animation.
    EXPECT_FLOAT_EQ(bag->win->localScale.x, 1);
}

// Needs no scene: it reads the game's own data files below POND_SOURCE_DIR and builds each text
// key from the fish name, so Carp needs "BagFishCarp" in all six languages.
TEST_F(BagPanelTest, EveryFishOfTheTableHasANameInEveryLanguage) {
    std::ifstream in(std::string(POND_SOURCE_DIR) + "/data/fish.json");
    ASSERT_TRUE(in);
    // auto copies the array out of the temporary parse result; a reference to it would dangle.
    auto fish = nlohmann::json::parse(in)["fish"];
    ASSERT_FALSE(fish.empty());
    for (const char* lang :
         {"English", "Chinese", "ChineseTraditional", "Arabic", "Indonesia", "Portuguese"}) {
        std::ifstream t(std::string(POND_SOURCE_DIR) + "/assets/Text/" + lang + ".json");
        ASSERT_TRUE(t) << lang;
        auto texts = nlohmann::json::parse(t);
        for (const auto& f : fish) {
            std::string key = "BagFish" + f["fishName"].get<std::string>();
            // contains has to come first: indexing a missing key would insert a null, and reading
            // that as a string throws.
            EXPECT_TRUE(texts.contains(key) && !texts[key].get<std::string>().empty())
                << lang << " " << key;
        }
    }
}

TEST_F(BagPanelTest, GoFishingFromAnEmptyBagClosesIt) {
    Start();
    Open();
    ASSERT_TRUE(bag->empty->ActiveSelf());
    Audio::TakeLog();
    Button("Win/Empty/ToFishing")->Click();
    // The notice's button gives the same sound and takes the same time as the window's own close
    // button.
    EXPECT_EQ(Sounds("UnActive"), 1);
    Run(0.6);
    EXPECT_FALSE(bag->GetObject()->ActiveSelf());
}
