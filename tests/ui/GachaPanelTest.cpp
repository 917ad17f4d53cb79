/*
 * Drives the partner draw from the hire panel through to the result panel in the real game scene,
 * and checks tickets, saved levels and the messages sent. Open stores a ticket count and launches
 * the game, Draw opens the hire panel and presses its button, and the result panel then holds the
 * drawn partner until it is confirmed or closed. Tickets are paid at the draw, while the partner
 * is gained only on confirming. Most checks wait 40 frames after a tap, so that a window has
 * finished growing or shrinking.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../core/RealGameFixture.h"
#include "ads/GoogleAdManager.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveValues.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "partners/UISelectPartnerPanel.h"
#include "ui/ClickManager.h"
#include "ui/UIGachaPanel.h"
#include "ui/UIGachaResultPanel.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

// Hears what the hire tells the main screen and the tutorial.
struct Heard : Tool::IEventListener<Tool::ShowTipsEvent>,
               Tool::IEventListener<Tool::GuideStepEvent> {
    std::vector<std::string> tips, steps;
    // The event register is given this object's own address, so the destructor has to take both
    // entries out again. Otherwise a later event would reach a listener that no longer exists.
    Heard() {
        Tool::EventRegister::EventStartListening<Tool::ShowTipsEvent>(this);
        Tool::EventRegister::EventStartListening<Tool::GuideStepEvent>(this);
    }
    ~Heard() override {
        Tool::EventRegister::EventStopListening<Tool::ShowTipsEvent>(this);
        Tool::EventRegister::EventStopListening<Tool::GuideStepEvent>(this);
    }
    void OnEvent(Tool::ShowTipsEvent e) override { tips.push_back(e.name); }
    void OnEvent(Tool::GuideStepEvent e) override { steps.push_back(e.name); }
};

struct GachaPanelTest : test::RealGameFixture {
    void SetUp() override {
        RealGameFixture::SetUp();
        AdNetwork::Init();
    }
    void TearDown() override {
        // The flag is static and outlives the scene, so it is put back here to keep one test from
        // leaking into the next.
        GameManager::isCompletedGuide = false;
        RealGameFixture::TearDown();
        AdNetwork::Shutdown();
    }
    void Open(int tickets) {
        // Tickets are stored before the launch because the game takes its running total from the
        // store when it starts.
        store->SetInt(SaveKeys::TotalTicket, tickets);
        OpenGame();
        Frames(60);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            AdNetwork::Tick(1 / 60.f);
            SceneManager::Frame(1 / 60.f);
        }
    }
    static UIGachaPanel* Panel() { return UIGachaPanel::Instance(); }
    static UIGachaResultPanel* Result() { return UIGachaResultPanel::Instance(); }
    static void Click(Component* panel, const std::string& path) {
        Object* o = panel->GetObject()->Find(path);
        // The assertion guards the call below from a wrong path, but it leaves only this helper;
        // the test itself goes on.
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<UIButton>()->Click();
    }
    static bool Shown(Component* c) { return c->GetObject()->ActiveSelf(); }
    static int Level(const std::string& name) { return SaveValues::GetInt(name, 0); }
    // Opens the hire panel and draws.
    void Draw() {
        Panel()->Active();
        Frames(40);
        Click(Panel(), "Win/GachaHire");
        Frames(40);
    }
    std::set<std::string> Owned() {
        std::set<std::string> names;
        // This reads the live roster, not the save. A set is enough because the tests ask who was
        // hired, not how often.
        for (Partner* p : FishPartnersMrg::Instance()->fishPartners.PartnerList)
            names.insert(p->Name_en);
        return names;
    }
};

TEST_F(GachaPanelTest, ADrawTakesThirtyTicketsAndFewerShowTheTipAndTheOfferInstead) {
    struct Case {
        int tickets;
        bool draws;
        int left;
    } cases[] = {{30, true, 0}, {29, false, 29}, {100, true, 70}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickets);
        Open(c.tickets);
        Heard heard;
        Panel()->Active();
        Frames(40);
        EXPECT_EQ(Panel()->gachaBtn->interactable, c.draws);
        // The button's greying is the screen's; the operation checks again by itself.
        Panel()->GachaHire();
        Frames(40);
        EXPECT_EQ(GameManager::totalTicket, c.left);
        // The saved total has to agree with the one in memory. The default of -1 makes a lost key
        // fail even where 0 tickets are expected.
        EXPECT_EQ(store->GetInt(SaveKeys::TotalTicket, -1), c.left);
        EXPECT_EQ(Shown(Result()), c.draws);
        EXPECT_EQ(heard.tips,
                  c.draws ? std::vector<std::string>{} : std::vector<std::string>{"Ticket"});
        EXPECT_FALSE(Shown(Panel()));
        // Closing the result hires nobody and gives nothing back.
        if (c.draws) {
            Click(Result(), "Win/UnActive");
            Frames(40);
            EXPECT_FALSE(Shown(Result()));
        }
        EXPECT_TRUE(Owned().empty());
        EXPECT_EQ(GameManager::totalTicket, c.left);
        // The scene goes before the next case stores its own ticket count, so that each launch
        // reads a new value.
        SceneManager::Unload();
    }
}

TEST_F(GachaPanelTest, TheFreeTicketsComeOncePerTrustedDay) {
    // Ten tickets are too few for a draw, and the daily 30 bring them to 40, so the same gift also
    // shows the draw button waking up.
    Open(10);
    Panel()->Active();
    Frames(40);
    ASSERT_TRUE(Panel()->dailyReward->GetObject()->ActiveSelf());
    EXPECT_FALSE(Panel()->tips->ActiveSelf());
    EXPECT_FALSE(Panel()->gachaBtn->interactable);
    Click(Panel(), "Win/GetDailyReward");
    EXPECT_EQ(GameManager::totalTicket, 40);
    // Enough for a draw at once.
    EXPECT_TRUE(Panel()->gachaBtn->interactable);
    EXPECT_FALSE(Panel()->dailyReward->GetObject()->ActiveSelf());
    EXPECT_TRUE(Panel()->tips->ActiveSelf());
    // Calling the operation directly passes by the hidden button, so the once-a-day rule must hold
    // in the operation itself.
    Panel()->GetDailyReward();
    EXPECT_EQ(GameManager::totalTicket, 40);

    struct Step {
        const char* what;
        bool moveDevice, moveTrusted;
        int after;
    } steps[] = {{"the device clock a day on", true, false, 40},
                 {"the trusted clock a day on", false, true, 70}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.moveDevice) device->Advance(86400);
        if (s.moveTrusted) trusted->Advance(86400);
        // Closing and opening again lets the panel decide afresh whether to show the offer.
        Panel()->UnActive();
        Frames(40);
        Panel()->Active();
        Frames(40);
        // Only the step that ends above 40 pays, so the same number tells whether the offer should
        // be visible.
        EXPECT_EQ(Panel()->dailyReward->GetObject()->ActiveSelf(), s.after > 40);
        Panel()->GetDailyReward();
        EXPECT_EQ(GameManager::totalTicket, s.after);
    }
}

TEST_F(GachaPanelTest, APartnerHiredBeforeShowsTheHintAndConfirmingLevelsItUpToTheCap) {
    struct Case {
        int level;
        bool seen;
        // Level 0 means not yet hired, so confirming gives 1 and the partner counts as new. At the
        // top level confirming changes nothing.
        int after;
    } cases[] = {{0, false, 1},
                 {1, true, 2},
                 {FishPartnersMrg::kTopLevel, true, FishPartnersMrg::kTopLevel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Every partner at the same level, so whoever is drawn is the case.
        if (c.level > 0)
            for (const Partner& p : PartnerTable::All()) store->SetInt(p.Name_en, c.level);
        Open(30);
        Draw();
        Partner* drawn = Result()->partnerData;
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(Result()->tips->ActiveSelf(), c.seen);
        EXPECT_EQ(Result()->newTip->ActiveSelf(), !c.seen);
        EXPECT_EQ(Result()->fullImg->sprite, Assets::Sprite(drawn->Image));
        EXPECT_EQ(Result()->headImg->sprite, Assets::Sprite(drawn->Head));
        Click(Result(), "Win/ConfirmGacha");
        Frames(40);
        // The level is checked in the save and in the partner's live data, since a change to just
        // one of them would be lost or stay unseen until the next launch.
        EXPECT_EQ(Level(drawn->Name_en), c.after);
        EXPECT_EQ(drawn->Level, c.after);
        EXPECT_FALSE(Shown(Result()));
        SceneManager::Unload();
        store->DeleteAll();
        // Wiping the store clears the levels of this case but also the tutorial mark. It is
        // written back so the next launch is again past the tutorial, where draws cost tickets.
        store->SetInt(SaveKeys::Guide, 1);
    }
}

TEST_F(GachaPanelTest, TwoQuickTapsOnTheDrawOrOnConfirmPayOnceAndHireOnce) {
    // Ninety tickets pay for three draws, so a second tap that counted would show as 30 left
    // instead of 60. With only 30 it would be refused for lack of tickets and prove nothing.
    Open(90);
    Panel()->Active();
    Frames(40);
    // The second tap lands while the panel shrinks away.
    Click(Panel(), "Win/GachaHire");
    Frames(2);
    Click(Panel(), "Win/GachaHire");
    Frames(40);
    EXPECT_EQ(GameManager::totalTicket, 60);
    Partner* drawn = Result()->partnerData;
    ASSERT_NE(drawn, nullptr);
    Click(Result(), "Win/ConfirmGacha");
    Click(Result(), "Win/ConfirmGacha");
    // Two taps and a direct call come with no frame between them, so the panel has to refuse
    // repeats at once and not when its closing ends. Otherwise the level would pass 1.
    Result()->ConfirmGacha();
    Frames(40);
    EXPECT_EQ(Level(drawn->Name_en), 1);
    EXPECT_EQ(Owned(), std::set<std::string>{drawn->Name_en});
    EXPECT_EQ(GameManager::totalTicket, 60);
}

TEST_F(GachaPanelTest, DrawsAgainByAdAreFreeIndependentAndOnlyTheLastOneIsHired) {
    Open(30);
    auto* ads = GoogleAdManager::Instance();
    // The first ad must be ready before the draw, because the result is expected to offer it as
    // soon as it opens.
    for (int i = 0; i < 600 && !ads->AdIsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(ads->AdIsLoaded());
    Draw();
    ASSERT_TRUE(Result()->adBtn->ActiveSelf());
    std::vector<std::string> shown = {Result()->partnerData->Name_en};
    for (int again = 0; again < 6; ++again) {
        // Each reward uses up an ad, so every round waits for the next one, up to ten seconds.
        for (int i = 0; i < 600 && !ads->AdIsLoaded(); ++i) Frames(1);
        Click(Result(), "Win/ViewAd");
        ASSERT_TRUE(AdNetwork::DriverReward());
        Frames(60);
        ASSERT_TRUE(Shown(Result()));
        EXPECT_EQ(Result()->win->localScale.x, 1.0f);
        // The button follows the ad service's load state.
        EXPECT_EQ(Result()->adBtn->GetComponent<UIButton>()->interactable, ads->AdIsLoaded());
        shown.push_back(Result()->partnerData->Name_en);
    }
    // Seven draws from twelve partners, not all the same one.
    EXPECT_GT(std::set<std::string>(shown.begin(), shown.end()).size(), 1u);
    EXPECT_EQ(GameManager::totalTicket, 0);
    Click(Result(), "Win/ConfirmGacha");
    Frames(40);
    // The six earlier partners were only shown. Confirming hires the last one and leaves no trace
    // of the others.
    EXPECT_EQ(Owned(), std::set<std::string>{shown.back()});
}

TEST_F(GachaPanelTest, DuringTheTutorialTheDrawIsFreeAndGivesTheFirstPartnerWithoutTheAd) {
    Open(0);
    // The flag is cleared after the launch, so the scene is already built when the tutorial rules
    // take over.
    GameManager::isCompletedGuide = false;
    Heard heard;
    Panel()->Active();
    // Five frames are far fewer than the 40 given to an animated window, so full size here means
    // the growing was skipped.
    Frames(5);
    // The tutorial shows its windows at full size at once.
    EXPECT_EQ(Panel()->win->localScale.x, 1.0f);
    Panel()->GachaHire();
    Frames(5);
    Partner* first = FishPartnersMrg::Instance()->partnerList.front()->partnerData;
    EXPECT_EQ(Result()->partnerData, first);
    EXPECT_FALSE(Result()->adBtn->ActiveSelf());
    EXPECT_EQ(GameManager::totalTicket, 0);
    Click(Result(), "Win/ConfirmGacha");
    Frames(40);
    EXPECT_EQ(Owned(), std::set<std::string>{first->Name_en});
    // Opening, drawing and confirming report one step each, and the order matters to a tutorial
    // that waits for them in turn.
    EXPECT_EQ(heard.steps, (std::vector<std::string>{"Hire", "Gacha", "ConfirmHire"}));
    EXPECT_TRUE(heard.tips.empty());
}

TEST_F(GachaPanelTest, TheMainScreenThePickersHireButtonAndTheHireTagOpenThePanel) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers; each
        // looks up its panel when called, after the launch of its own case.
        void (*open)();
    } cases[] = {
        {"main screen", [] { Click(UIMain::Instance(), "OpenGacha"); }},
        {"picker",
         [] {
             auto* picker = UISelectPartnerPanel::Instance();
             picker->Active();
             Frames(40);
             Click(picker, "Win/Nothing/ToHire");
         }},
        {"world tag",
         [] {
             Object* sign = SceneManager::Current()->CreateObject("HireSign");
             sign->tag = "Hire";
             // The tag is handed straight to the click manager, so this covers the routing by tag
             // and not the hit test of a real tap.
             SceneManager::Current()->FindAll<ClickManager>().front()->ControlByTag(sign);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(30);
        ASSERT_FALSE(Shown(Panel()));
        c.open();
        Frames(40);
        EXPECT_TRUE(Shown(Panel()));
        EXPECT_EQ(Panel()->consumeTicket, UIGachaPanel::kDrawCost);
        SceneManager::Unload();
    }
}

}  // namespace
