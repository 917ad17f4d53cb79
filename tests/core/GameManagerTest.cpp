#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/UILoading.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"

using namespace engine;
using namespace pond;

namespace {

struct Fake : Texture {
    explicit Fake(std::string n) { name_ = std::move(n); }
    int Width() const override { return 10; }
    int Height() const override { return 10; }
};

struct GameManagerTest : test::GameFixture {
    GameManager* gm = nullptr;
    std::function<void(Scene&)> build = [this](Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<Camera>();
        Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
        auto label = [&](const std::string& n) {
            Object* o = canvas->CreateChild(n);
            o->AddComponent<RectTransform>();
            return o->AddComponent<UILabel>();
        };
        gm->totalCoinText = Ref<UILabel>(label("TotalCoinText"));
        gm->totalTicketText = Ref<UILabel>(label("TotalTicketText"));
        Object* widget = canvas->CreateChild("PickUpWidget");
        widget->AddComponent<RectTransform>()->anchoredPosition = {170, 0};
        Object* invite = widget->CreateChild("PickUpText");
        invite->AddComponent<RectTransform>();
        gm->pickUpText = Ref<Object>(invite);
        Object* time = widget->CreateChild("TimeText");
        time->AddComponent<RectTransform>();
        gm->timeText = Ref<UILabel>(time->AddComponent<UILabel>());
        auto* box = s.CreateObject("IncomeBox")->AddComponent<SpriteRenderer>();
        gm->incomeBox = Ref<SpriteRenderer>(box);
        for (const char* n : {"Small", "Middle", "Full"})
            gm->incomeBoxSpriteList.push_back(std::make_shared<Fake>(n));
    };
    std::string CoinText() { return gm->totalCoinText->Text(); }
    float WidgetX() {
        return gm->pickUpText->Parent()->GetComponent<RectTransform>()->anchoredPosition.x;
    }
};

}  // namespace

TEST_F(GameManagerTest, ANewPlayerStartsWithNothingButAHundredTickets) {
    Launch(build);
    Run(0.1);
    EXPECT_EQ(GameManager::totalCoin, 0);
    EXPECT_EQ(GameManager::totalTicket, 100);
    EXPECT_EQ(gm->totalIncome, 0);
    EXPECT_EQ(gm->incomeBox->sprite->Name(), "Small");
    EXPECT_FALSE(GameManager::isPickUp);
    EXPECT_EQ(CoinText(), "0");
    EXPECT_EQ(gm->totalTicketText->Text(), "100");
}

TEST_F(GameManagerTest, IncomeFillsTheBoxThirtySecondsInThenEveryMinute) {
    Launch(build);
    Run(0.1);
    Run(60);  // no income yet: the box never changes
    EXPECT_EQ(gm->totalIncome, 0);
    GameManager::IncomeCount(150);
    Run(29.8);  // t = 89.9: the step at 30 s had nothing to add, the one at 90 s not yet due
    EXPECT_EQ(gm->totalIncome, 0);
    Run(0.2);
    EXPECT_EQ(gm->totalIncome, 150);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalIncome), 150);
    Run(60);
    EXPECT_EQ(gm->totalIncome, 300);
}

TEST_F(GameManagerTest, IncomeBoxPictureFollowsTheTotal) {
    Launch(build);
    Run(0.1);
    struct Case {
        int total;
        const char* picture;
    } cases[] = {{0, "Small"},     {2999, "Small"}, {3000, "Middle"},
                 {9999, "Middle"}, {10000, "Full"}, {-5, "Full"}};
    for (auto c : cases) {
        gm->totalIncome = c.total;
        gm->IncomeSprite();
        EXPECT_EQ(gm->incomeBox->sprite->Name(), c.picture) << c.total;
    }
}

TEST_F(GameManagerTest, AMillionInTheBoxShowsAbbreviatedAfterARestartAndPlainAfterTheNextMinute) {
    store->SetInt(SaveKeys::TotalIncome, 1200000);
    std::string shown;
    auto withText = [&](Scene& s) {
        build(s);
        Object* o = s.CreateObject("TotalIncomeText");
        o->AddComponent<SpriteRenderer>();
        gm->totalIncomeText = Ref<WorldText>(o->AddComponent<WorldText>());
    };
    Launch(withText);
    Run(0.1);
    EXPECT_EQ(gm->totalIncomeText->Text(), "1.2M");
    GameManager::IncomeCount(1);
    Run(30);
    EXPECT_EQ(gm->totalIncome, 1200001);
    EXPECT_EQ(gm->totalIncomeText->Text(), "1200001");
}

TEST_F(GameManagerTest, CoinsChangeAndStoreAtOnceAndShowASecondLater) {
    Launch(build);
    Run(0.1);
    GameManager::CoinCount(500);
    EXPECT_EQ(GameManager::totalCoin, 500);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin, -1), 500);
    EXPECT_EQ(store->GetInt(SaveKeys::CoinRecord), 500);
    Run(0.9);
    EXPECT_EQ(CoinText(), "0");
    Run(0.7);  // counting: a whole number between the two
    int mid = std::stoi(CoinText());
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 500);
    Run(0.6);
    EXPECT_EQ(CoinText(), "500");

    GameManager::CoinCount(-50);  // spending: no record, counts down later
    EXPECT_EQ(GameManager::totalCoin, 450);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin), 450);
    Run(2.2);
    EXPECT_EQ(CoinText(), "450");
    EXPECT_EQ(store->GetInt(SaveKeys::CoinRecord), 500);
}

TEST_F(GameManagerTest, AChangeClosedInsideItsSecondIsKeptByTheNextStart) {
    Launch(build);
    Run(0.1);
    GameManager::CoinCount(700);
    GameManager::TicketCount(9);
    Run(0.5);
    engine::SceneManager::Unload();
    store.reset();  // the process ends here
    OpenStore();
    Launch(build);
    Run(0.1);
    EXPECT_EQ(GameManager::totalCoin, 700);
    EXPECT_EQ(GameManager::totalTicket, 109);
}

TEST_F(GameManagerTest, TotalsNearTheIntegerLimitSaturateInsteadOfWrapping) {
    constexpr int kMax = INT32_MAX, kMin = INT32_MIN;
    store->SetInt(SaveKeys::TotalCoin, 2147483600);
    store->SetInt(SaveKeys::TotalTicket, kMax - 3);
    store->SetInt(SaveKeys::TotalIncome, kMax - 10);
    Launch(build);
    Run(0.1);
    GameManager::CoinCount(195);
    EXPECT_EQ(GameManager::totalCoin, kMax);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin), kMax);
    GameManager::TicketCount(4);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalTicket), kMax);
    GameManager::IncomeCount(kMax);
    GameManager::IncomeCount(kMax);
    EXPECT_EQ(GameManager::incomeMinute, kMax);
    Run(30);
    EXPECT_EQ(gm->totalIncome, kMax);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalIncome), kMax);
    GameManager::CoinCount(-kMax);
    GameManager::CoinCount(-kMax);
    GameManager::CoinCount(-kMax);
    EXPECT_EQ(GameManager::totalCoin, kMin);
    Run(1.2);  // the label counts between the ends without overflowing
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin), kMin);
}

TEST_F(GameManagerTest, FiveTicketsJumpTheLabelSixCountIt) {
    Launch(build);
    Run(0.1);
    GameManager::TicketCount(5);
    Run(1.05);
    EXPECT_EQ(gm->totalTicketText->Text(), "105");  // at once after the second, no counting
    EXPECT_EQ(store->GetInt(SaveKeys::TotalTicket), 105);
    GameManager::TicketCount(6);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalTicket), 111);
    Run(1.5);
    EXPECT_NE(gm->totalTicketText->Text(), "111");  // still counting
    EXPECT_EQ(store->GetInt(SaveKeys::TotalTicket), 111);
    Run(0.6);
    EXPECT_EQ(gm->totalTicketText->Text(), "111");
}

TEST_F(GameManagerTest, TicketTargetStaysBetweenTenAndTwentyNine) {
    Launch(build);
    Run(0.1);
    for (int i = 0; i < 500; ++i) {
        gm->RestTargetTicket();
        ASSERT_GE(gm->targetTicket, 10);
        ASSERT_LE(gm->targetTicket, 29);
    }
    gm->targetTicket = 2;
    EXPECT_FALSE(gm->AddFishCount());
    EXPECT_EQ(gm->nowFishCount, 1);
    EXPECT_TRUE(gm->AddFishCount());
}

TEST_F(GameManagerTest, PickUpBoughtTwiceRunsTwentyMinutesAndResumesAfterARestart) {
    Launch(build);
    Run(0.1);
    gm->BeginPickUp();
    gm->BeginPickUp();
    EXPECT_TRUE(GameManager::isPickUp);
    EXPECT_EQ(gm->_subTime, 1200);
    Run(1.05);
    EXPECT_EQ(gm->timeText->Text(), "00:19:59");
    EXPECT_TRUE(gm->timeText->GetObject()->ActiveSelf());
    EXPECT_FALSE(gm->pickUpText->ActiveSelf());

    Restart(15 * 60, build);
    Run(0.1);
    EXPECT_TRUE(GameManager::isPickUp);
    EXPECT_NEAR(gm->_subTime, 5 * 60, 2);
    Restart(25 * 60, build);
    Run(0.1);
    EXPECT_FALSE(GameManager::isPickUp);
    EXPECT_TRUE(gm->pickUpText->ActiveSelf());
}

TEST_F(GameManagerTest, PickUpBoughtLongAfterTheLastOneEndsTenMinutesFromNow) {
    auto now = Clocks::Device().Now();
    SaveValues::SetDateTime(SaveKeys::PickUp, now.AddSeconds(-3600));
    Launch(build);
    Run(0.1);
    EXPECT_FALSE(GameManager::isPickUp);
    gm->BeginPickUp();
    auto end = SaveValues::GetDateTime(SaveKeys::PickUp, now);
    EXPECT_EQ(end - Clocks::Device().Now(), 600);
    Restart(5 * 60, build);
    Run(0.1);
    EXPECT_TRUE(GameManager::isPickUp);
    EXPECT_NEAR(gm->_subTime, 300, 2);
}

TEST_F(GameManagerTest, ThreeDropsSlideTheWidgetInAndPickUpStopsTheCount) {
    Launch(build);
    Run(0.1);
    gm->FishCount(1);
    gm->FishCount(1);
    Run(1.2);
    EXPECT_FLOAT_EQ(WidgetX(), 170);
    gm->FishCount(1);
    Run(1.2);
    EXPECT_FLOAT_EQ(WidgetX(), -120);
    gm->BeginPickUp();
    gm->FishCount(1);
    EXPECT_EQ(GameManager::fishCount, 3);
}

TEST_F(GameManagerTest, LoadingErasesTheSaveOfAnUnfinishedTutorialOnly) {
    auto loading = [](Scene& s) { s.CreateObject("UILoading")->AddComponent<UILoading>(); };
    store->SetInt(SaveKeys::TotalCoin, 900);
    store->SetString(SaveKeys::LanguageTypeKey, "Arabic");
    Launch(loading, 0);
    Run(0.05);
    EXPECT_FALSE(store->HasKey(SaveKeys::TotalCoin));  // left during the tutorial: from nothing
    EXPECT_EQ(store->GetString(SaveKeys::LanguageTypeKey), "Arabic");  // the choice stays
    store->DeleteKey(SaveKeys::LanguageTypeKey);
    Restart(0, loading, 0);
    Run(0.05);
    EXPECT_FALSE(store->HasKey(SaveKeys::LanguageTypeKey));  // none is made up

    store->SetInt(SaveKeys::Guide, 1);
    store->SetInt(SaveKeys::TotalCoin, 900);
    engine::SceneManager::Register(1, "game", build);
    Restart(0, loading, 0);
    Run(0.05);
    EXPECT_EQ(store->GetInt(SaveKeys::TotalCoin), 900);
    Run(2.1);  // the bar fills in two seconds, then the game scene opens
    EXPECT_EQ(engine::SceneManager::CurrentIndex(), 1);
    Run(0.1);
    EXPECT_EQ(GameManager::totalCoin, 900);
}
