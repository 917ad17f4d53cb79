/*
 * Opens the partner list panel and the partner details window in a small scene and checks what
 * they show and what they change in the records and the save. A test first stores who is owned or
 * travelling, then calls Start to build the scene from those values, brings partners into the
 * state it needs, opens a window and reads the widgets. Windows need time to open, close and
 * refresh, so a Run usually stands between an action and its checks. Static values outlive a test,
 * so TearDown resets the tutorial flag and the tickets, and the price test reloads its list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../partners/PartnerFixture.h"
#include "ads/GoogleAdManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "facilities/StaffRoomManager.h"
#include "partners/PartnerItem.h"
#include "scenes/MainScreenScene.h"
#include "scenes/PartnerPanelScene.h"
#include "scenes/SelectPartnerPanelScene.h"
#include "scenes/StaffRoomScene.h"
#include "ui/UIMain.h"
#include "ui/UIPartnerInfoPanel.h"
#include "ui/UIPartnerPanel.h"

using namespace engine;
using namespace pond;

namespace {

const std::string kData = std::string(POND_SOURCE_DIR) + "/data";

// The tutorial steps reported while it listens.
struct GuideSteps : Tool::IEventListener<Tool::GuideStepEvent> {
    std::vector<std::string> names;
    // Steps raised before this object exists are missed, so create it right before the action
    // under test. The register is given this very address, and the destructor takes it out again
    // before the object goes.
    GuideSteps() { Tool::EventRegister::EventStartListening<Tool::GuideStepEvent>(this); }
    ~GuideSteps() override { Tool::EventRegister::EventStopListening<Tool::GuideStepEvent>(this); }
    void OnEvent(Tool::GuideStepEvent e) override { names.push_back(e.name); }
};

// Four partners with equal base figures, so the level alone decides which figures a window should
// show for each of them.
struct PartnerPanelTest : test::PartnerFixture {
    void SetUp() override {
        PartnerFixture::SetUp();
        std::string err;
        ASSERT_TRUE(LoadFacilitiesData(kData, &err)) << err;
        ASSERT_TRUE(LoadStaffRoomData(kData, &err)) << err;
        ASSERT_TRUE(UIPartnerInfoPanel::LoadTickets(kData, &err)) << err;
        std::vector<Partner> cast;
        int id = 1;
        // Base vitality 20, skill 2, income 10.
        for (const char* n : {"Ava", "Ben", "Chloe", "Diego"}) {
            Partner p = test::MakePartner(id++, n, 20, 2, 10, 10);
            p.Head = std::string("Sprites/Partners/") + n + "/Head";
            p.Image = std::string("Sprites/Partners/") + n + "/Full";
            cast.push_back(p);
        }
        UseCast(cast);
        GameManager::isCompletedGuide = true;
        SaveValues::SetMark(SaveKeys::Guide);
        // A built rest place, so rests outlast the tests.
        SaveValues::SetString(SaveKeys::RestsArray, "1|-1|-1|-1");
        // Stored now and run when the scene is built. The canvas comes first because most builders
        // below take it as an argument, and RegisterPanels comes after all the builders.
        extra = [](Scene& s, Object* world) {
            Object* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            s.CreateObject("GoogleAdManager")->AddComponent<GoogleAdManager>();
            BuildFacilities(s, world, canvas);
            world->CreateChild("StaffRoom")->localPosition = {20, 0, 0};
            BuildStaffRoom(s, world);
            BuildMainScreen(s, canvas);
            BuildSelectPartnerPanel(s, canvas);
            BuildPartnerPanels(s, canvas);
            RegisterPanels(s);
        };
    }
    void TearDown() override {
        GameManager::isCompletedGuide = false;
        GameManager::totalTicket = 0;
        PartnerFixture::TearDown();
    }
    // The level is saved under the bare name and the vitality under its own key. vp is the amount
    // used up, not what is left: 0 is fully rested, and 12 of a limit of 20 leaves 8. Tests call
    // this before Start.
    void Own(const std::string& name, int level, int vp = 0) {
        SaveValues::SetInt(name, level);
        SaveValues::SetInt(SaveKeys::PartnerVP(name), vp);
    }
    void Start() {
        Launch(build);
        Run(0.1);
    }
    UIPartnerPanel* Panel() { return UIPartnerPanel::Instance(); }
    UIPartnerInfoPanel* Info() { return UIPartnerInfoPanel::Instance(); }
    // Looks at the object's own flag and not at its parents, so a widget can count as shown inside
    // a closed window; tests open the window first. A null pointer counts as hidden.
    static bool Shown(const Object* o) { return o && o->ActiveSelf(); }
    template <class C>
    static bool Shown(const Ref<C>& c) {
        return c && c->GetObject()->ActiveSelf();
    }
    static bool Shown(const Ref<Object>& o) { return Shown(o.get()); }
    void OpenPanel() {
        Panel()->Active();
        Run(0.6);
    }
    // Rows without partner data are passed over. A name without a row gives null, and PageOf and
    // OpenInfo use the result unchecked, so call them only for partners who have a row.
    PartnerItem* Row(const std::string& name) {
        for (auto& r : Panel()->partnerItemList)
            if (r->partnerData && r->partnerData->Name_en == name) return r.get();
        return nullptr;
    }
    // The page (0 free, 1 working, 2 resting, 3 away) whose list holds the partner's row.
    int PageOf(const std::string& name) {
        // A row shows on a page by being a child of that page's content, so its parent tells the
        // page. The result is -1 when the parent is none of them.
        Object* parent = Row(name)->GetObject()->Parent();
        for (int i = 0; i < (int)Panel()->contentList.size(); ++i)
            if (Panel()->contentList[i].get() == parent) return i;
        return -1;
    }
    void OpenInfo(const std::string& name) {
        Row(name)->button->Click();
        Run(0.6);
    }
    bool TipShown(const std::string& name) {
        Object* tips = UIMain::Instance()->msgTips.get();
        Object* tip = tips ? tips->Find(name) : nullptr;
        return tip && tips->ActiveSelf() && tip->ActiveSelf();
    }
    // Puts the partner to rest on the first place.
    Rest* RestNow(const std::string& name) {
        Rest* place = StaffRoomManager::Instance()->reatList.at(0).get();
        Control(name)->GetObject()->SetActive(true);
        place->ToRest(Control(name));
        return place;
    }
    Seat* SeatAt(int i) { return FishSeatsManager::Instance()->seatList[i].get(); }
    // A trip stored as the travel window stores it: its end, then what it cost.
    static void Travel(const std::string& name) {
        const DateTime end = DateTime::FromCivil(2026, 3, 1, 13, 0, 0);
        // The cost of 3000 makes a refund visible: the recall test starts with 700 coins and would
        // see 3700 if the trip were paid back.
        SaveValues::SetStringArray(SaveKeys::PartnerTravel(name), {end.ToText(), "3000"});
    }
};

}  // namespace

TEST_F(PartnerPanelTest, RowsGoToThePageOfTheirStatusAndOneTabShowsItsPage) {
    Own("Ava", 1);
    Own("Ben", 2, 5);
    Own("Chloe", 1);
    Travel("Chloe");
    Start();
    RestNow("Ben");
    OpenPanel();
    EXPECT_EQ(PageOf("Ava"), 0);
    EXPECT_EQ(PageOf("Ben"), 2);
    EXPECT_EQ(PageOf("Chloe"), 3);
    EXPECT_FALSE(Shown(Panel()->partnerItemList.at(3)->GetObject()));  // one row unused
    // The rows open details: no action caption, the partner's name on the button.
    EXPECT_TRUE(Shown(Row("Ava")->nameText));
    EXPECT_FALSE(Shown(Row("Ava")->fishText));
    EXPECT_TRUE(Shown(Row("Ava")->upIcon));
    EXPECT_FALSE(Shown(Row("Ben")->upIcon));  // only a free partner can level up

    // Each tab is chosen once, in an order that jumps about, and all tabs are compared after each
    // switch, so a page left open by the previous choice shows up.
    for (int tab : {2, 0, 3, 1}) {
        SCOPED_TRACE(tab);
        Panel()->SwitchTypeList(tab);
        for (int a = 0; a < UIPartnerPanel::kTabCount; ++a) {
            EXPECT_EQ(Shown(Panel()->typeList[a]), a == tab);
            const auto& want = a == tab ? Panel()->openTabList[a] : Panel()->closeTabList[a];
            EXPECT_EQ(Panel()->tabImageList[a]->sprite, want);
        }
    }
    // Without this the sprite checks above would also pass if the open and closed pictures were
    // the same, or both missing.
    EXPECT_NE(Panel()->openTabList[0], Panel()->closeTabList[0]);
}

TEST_F(PartnerPanelTest, TheTravellingTabShowsOnlyOnceTheCollectionRoomIsOpen) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        Own("Ava", 1);
        // Saved marks last through the rounds, so the locked round has to come first.
        if (open) SaveValues::SetMark(SaveKeys::CollectionRoom);
        Start();
        OpenPanel();
        EXPECT_EQ(Shown(Panel()->travelTab), open);
        EXPECT_EQ(Shown(Panel()->tabImageList[2]->GetObject()->Parent()), true);
        SceneManager::Unload();
    }
}

TEST_F(PartnerPanelTest, ATravellerKeepsTheTravellingTabEvenWithTheRoomLocked) {
    Own("Chloe", 1);
    Travel("Chloe");
    Start();
    OpenPanel();
    EXPECT_TRUE(Shown(Panel()->travelTab));
    Panel()->SwitchTypeList(3);
    OpenInfo("Chloe");
    EXPECT_TRUE(Shown(Info()->backBtn));
}

// The count of level-ups done, the figures at the next level and the price charged.
TEST_F(PartnerPanelTest, TheUpgradeShowsItsCountAndTheNextFiguresBelowTheTopLevel) {
    // The count shows ten possible level-ups and those done, which is the level minus one: level 1
    // gives 0 and level 10 gives 9. At level 11 all ten are done, so there is no count and the
    // null is not read.
    struct Case {
        int level;
        const char* count;
        bool upgrade;
    } cases[] = {{1, "(10 / 0)", true}, {10, "(10 / 9)", true}, {11, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Own("Ava", c.level);
        Start();
        OpenPanel();
        OpenInfo("Ava");
        UIPartnerInfoPanel* info = Info();
        EXPECT_TRUE(Shown(info->GetObject()));
        // Skill is base 2 plus the level and income is base 10 times the level: level 10 shows 12
        // and 100 /m, and the next figures below are 13 and 110 /m.
        EXPECT_EQ(info->skillText->Text(), std::to_string(2 + c.level));
        EXPECT_EQ(info->incomeText->Text(), std::to_string(10 * c.level) + " /m");
        EXPECT_EQ(info->VPText->Text(), std::to_string(FishPartnersMrg::UpgradeMaxVP(c.level, 20)));
        EXPECT_EQ(Shown(info->upgradeBtn), c.upgrade);
        EXPECT_EQ(Shown(info->skillUpText), c.upgrade);
        EXPECT_EQ(Shown(info->levelMax), !c.upgrade);
        if (c.upgrade) {
            EXPECT_EQ(info->upgradeCountText->Text(), c.count);
            EXPECT_EQ(info->skillUpText->Text(), std::to_string(3 + c.level));
            EXPECT_EQ(info->incomeUpText->Text(), std::to_string(10 * (c.level + 1)) + " /m");
            EXPECT_EQ(info->VPUpText->Text(),
                      std::to_string(FishPartnersMrg::UpgradeMaxVP(c.level + 1, 20)));
            // The price on the button is the one the level-up takes.
            EXPECT_EQ(info->ticketText->Text(),
                      std::to_string(info->upgradeTicketList.at(c.level)));
        }
        SceneManager::Unload();
    }
}

TEST_F(PartnerPanelTest, TheUpgradeTakesThePriceOfTheLevelAndRefusesOneTicketLess) {
    Own("Ava", 4);
    Start();
    // Entries are indexed by the level held now: entry 4 is the price of going from 4 to 5.
    const int price = Info()->upgradeTicketList.at(4);
    ASSERT_GT(price, 0);
    // The refusal comes first because it leaves level 4 and its price in place for the second
    // round; the other way round the partner would already be at 5.
    for (bool enough : {false, true}) {
        SCOPED_TRACE(enough);
        GameManager::totalTicket = enough ? price : price - 1;
        OpenPanel();
        OpenInfo("Ava");
        EXPECT_EQ(Info()->upgradeBtn->interactable, enough);
        // Called directly and not through the button, which is disabled in the first round, so
        // UpgradeLevel's own ticket check is what refuses.
        Info()->UpgradeLevel();
        Run(0.1);
        EXPECT_EQ(Record("Ava").Level, enough ? 5 : 4);
        EXPECT_EQ(SaveValues::GetInt("Ava", 0), enough ? 5 : 4);
        EXPECT_EQ(GameManager::totalTicket, enough ? 0 : price - 1);
        EXPECT_EQ(TipShown("Ticket"), !enough);
        EXPECT_EQ(Row("Ava")->levelText->Text(), enough ? "5" : "4");
        Info()->UnActive();
        Panel()->UnActive();
        // Long enough for both windows to close and for the ticket tip to clear; otherwise the
        // second round could still see the first round's tip.
        Run(1.2);
    }
    // Refilled at the new level: the next price and count.
    OpenPanel();
    OpenInfo("Ava");
    EXPECT_EQ(Info()->upgradeCountText->Text(), "(10 / 4)");
    EXPECT_EQ(Info()->ticketText->Text(), std::to_string(Info()->upgradeTicketList.at(5)));
}

TEST_F(PartnerPanelTest, OnlyAPartnerAtWorkOrAwayCanBeCalledBack) {
    Own("Ava", 1);
    Own("Ben", 1, 5);
    Own("Chloe", 1);
    Own("Diego", 1);
    Travel("Chloe");
    Start();
    RestNow("Ben");
    Control("Diego")->GetObject()->SetActive(true);
    Control("Diego")->MoveToSeat(SeatAt(0));
    struct Case {
        const char* name;
        Status status;
        bool recall;
    } cases[] = {{"Ava", Status::Free, false},
                 {"Ben", Status::Rest, false},
                 {"Chloe", Status::Travel, true},
                 {"Diego", Status::Working, true}};
    OpenPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Record(c.name).Status, c.status);
        Info()->Active(&Record(c.name));
        Run(0.6);
        EXPECT_EQ(Shown(Info()->backBtn), c.recall);
        // Every status mark shows only for its own status.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Shown(Info()->statusList[k]), k == (int)c.status);
        EXPECT_EQ(Shown(Info()->upgradeBtn), c.status == Status::Free);  // only the free level up
    }
}

TEST_F(PartnerPanelTest, CallingBackATravellerFreesItAtOnceAndEndsTheTripUnpaid) {
    Own("Chloe", 2);
    Travel("Chloe");
    Start();
    GameManager::totalCoin = 700;
    OpenPanel();
    ASSERT_EQ(PageOf("Chloe"), 3);
    OpenInfo("Chloe");
    Info()->backBtn->GetComponent<UIButton>()->Click();
    EXPECT_TRUE(Shown(Info()->backPanel));
    EXPECT_EQ(Info()->askText->Key(), "InfoRecallAskTravel");  // says the trip is paid for
    Info()->ConfirmRecall();
    Run(0.6);
    EXPECT_EQ(Record("Chloe").Status, Status::Free);
    // The stored trip is what makes a partner away at launch, so leaving the key behind would send
    // Chloe off again at the next start.
    EXPECT_FALSE(SaveValues::HasKey(SaveKeys::PartnerTravel("Chloe")));
    EXPECT_EQ(GameManager::totalCoin, 700);
    EXPECT_EQ(PageOf("Chloe"), 0);
    EXPECT_FALSE(Shown(Info()->backPanel));
    EXPECT_FALSE(Shown(Info()->GetObject()));
    // Back to the partner panel alone: no window reports a return.
    EXPECT_TRUE(Shown(Panel()->GetObject()));
    EXPECT_FALSE(Shown(Control("Chloe")->GetObject()));
}

TEST_F(PartnerPanelTest, ARowFollowsAStatusThatChangesWhileThePanelIsOpen) {
    Own("Ben", 1);
    Own("Chloe", 1);
    Travel("Chloe");
    Start();
    Rest* place = RestNow("Ben");
    OpenPanel();
    ASSERT_EQ(PageOf("Ben"), 2);
    ASSERT_EQ(PageOf("Chloe"), 3);
    // A rest runs out and a trip comes home, neither through the panel.
    place->CompletedRest();
    // Written to the record with no call to the panel, which has to notice the change itself
    // within the next frames and move the row.
    Record("Chloe").Status = Status::Free;
    Run(0.1);
    EXPECT_EQ(PageOf("Ben"), 0);
    EXPECT_EQ(PageOf("Chloe"), 0);
    for (const auto& c : Panel()->contentList) {
        // Rows are expected in child order without gaps, and hidden ones take no room: two shown
        // rows lie at 0 and at minus one rowPitch.
        float y = 0;
        for (Object* o : c->Children())
            if (o->ActiveSelf()) {
                EXPECT_EQ(o->GetComponent<RectTransform>()->anchoredPosition.y, -y);
                y += Panel()->rowPitch;
            }
    }
}

TEST_F(PartnerPanelTest, CallingBackAFishingPartnerFreesItsSeat) {
    Own("Diego", 1);
    Start();
    Seat* seat = SeatAt(0);
    Object* body = Control("Diego")->GetObject();
    body->SetActive(true);
    // Starting on the seat itself leaves no way to walk, so 0.2 s is enough for the partner to sit
    // down and mark the seat used.
    body->SetPosition(seat->GetObject()->Position());
    // The picker sets this mark when a seat is chosen; no picker is open here, so it is set by
    // hand to see that the recall clears it.
    seat->isSelected = true;
    Control("Diego")->MoveToSeat(seat);
    Run(0.2);
    ASSERT_TRUE(seat->isUsed);
    OpenPanel();
    EXPECT_EQ(PageOf("Diego"), 1);
    OpenInfo("Diego");
    Info()->OpenBackPanel();
    EXPECT_EQ(Info()->askText->Key(), "InfoRecallAsk");
    Info()->CloseBackPanel();  // no: nothing changes
    EXPECT_EQ(Record("Diego").Status, Status::Working);
    Info()->OpenBackPanel();
    Info()->ConfirmRecall();
    Run(0.6);
    EXPECT_EQ(Record("Diego").Status, Status::Free);
    EXPECT_FALSE(seat->isUsed);
    EXPECT_FALSE(seat->isSelected);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(PageOf("Diego"), 0);
}

TEST_F(PartnerPanelTest, DuringTheTutorialARestingPartnersWindowEndsTheRestInsteadOfClosing) {
    Own("Ava", 1, 12);
    Start();
    Rest* place = RestNow("Ava");
    // Cleared after Start, so the scene comes up as usual and the tap and window below meet a
    // running tutorial.
    GameManager::isCompletedGuide = false;
    GuideSteps steps;
    // A tap on the resting partner in the world.
    Control("Ava")->Selected();
    Run(0.1);
    EXPECT_TRUE(Shown(Info()->GetObject()));
    EXPECT_EQ(Info()->partnerData, &Record("Ava"));
    EXPECT_EQ(Info()->win->localScale.x, 1);  // at once while the tutorial runs
    EXPECT_FALSE(Shown(Info()->close));
    EXPECT_TRUE(Shown(Info()->restComplete));
    EXPECT_FALSE(Shown(Info()->viewAd));
    EXPECT_EQ(steps.names, (std::vector<std::string>{"ClickRest"}));

    Info()->restComplete->GetComponent<UIButton>()->Click();
    Run(0.6);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_EQ(Record("Ava").NowVP, 0);
    EXPECT_FALSE(place->isUsed);
    EXPECT_EQ(place->Holder(), SaveKeys::NobodyResting);
    EXPECT_FALSE(Shown(Info()->GetObject()));
    EXPECT_EQ(steps.names, (std::vector<std::string>{"ClickRest", "RestComplete"}));
    // Rested, the partner's window closes as any other.
    Info()->Active(&Record("Ava"));
    Run(0.1);
    EXPECT_TRUE(Shown(Info()->close));
    EXPECT_FALSE(Shown(Info()->restComplete));
}

// The skip-rest ad itself is played through in tests/scenarios/partners.pond.
TEST_F(PartnerPanelTest, AfterTheTutorialARestingPartnersWindowClosesAndOffersTheAd) {
    Own("Ava", 1, 12);
    Start();
    RestNow("Ava");
    GuideSteps steps;
    Control("Ava")->Selected();
    Run(0.6);
    EXPECT_TRUE(Shown(Info()->GetObject()));
    EXPECT_TRUE(Shown(Info()->close));
    EXPECT_FALSE(Shown(Info()->restComplete));
    EXPECT_TRUE(Shown(Info()->viewAd));
    EXPECT_TRUE(steps.names.empty());
    EXPECT_TRUE(GoogleAdManager::Instance()->HasReaction(AdType::SkipRest));
    // Tapped while it fishes, a partner opens nothing.
    Info()->UnActive();
    Run(0.6);
    // Set by hand: the tap is judged by the record's status, so no seat is needed.
    Record("Ava").Status = Status::Working;
    Control("Ava")->Selected();
    Run(0.1);
    EXPECT_FALSE(Shown(Info()->GetObject()));
}

TEST_F(PartnerPanelTest, TheLevelPricesNeedTwelveWholeNumbers) {
    const auto dir = std::filesystem::temp_directory_path() / "pond-partnerlevels";
    std::filesystem::create_directories(dir);
    // Twelve entries cover the indexes 0 to 11. The refused bodies are one short, negative,
    // fractional and without the list. The good body runs first, and the later check on the last
    // entry depends on that.
    struct Case {
        const char* body;
        bool ok;
    } cases[] = {{R"({"upgradeTicketList": [0,1,2,3,4,5,6,7,8,9,10,11]})", true},
                 {R"({"upgradeTicketList": [0,1,2,3,4,5,6,7,8,9,10]})", false},
                 {R"({"upgradeTicketList": [0,1,2,3,4,5,6,7,8,9,10,-1]})", false},
                 {R"({"upgradeTicketList": [0,1,2,3,4,5,6,7,8,9,10,1.5]})", false},
                 {R"({})", false}};
    const std::vector<int> before = UIPartnerInfoPanel::Tickets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before LoadTickets opens the file. Each case overwrites the one before.
        std::ofstream(dir / "partnerlevels.json") << c.body;
        std::string err;
        EXPECT_EQ(UIPartnerInfoPanel::LoadTickets(dir.string(), &err), c.ok) << err;
        if (!c.ok) {
            EXPECT_NE(err.find("partnerlevels.json"), std::string::npos) << err;
        }
    }
    // 11 comes from the first body: the four refused loads after it left the list untouched.
    EXPECT_EQ(UIPartnerInfoPanel::Tickets().back(), 11);
    std::string err;
    // The list is static and still holds the test prices, so the game's own are loaded again for
    // the tests that follow.
    ASSERT_TRUE(UIPartnerInfoPanel::LoadTickets(kData, &err)) << err;
    EXPECT_EQ(UIPartnerInfoPanel::Tickets().size(), before.size());
    std::filesystem::remove_all(dir);
}
