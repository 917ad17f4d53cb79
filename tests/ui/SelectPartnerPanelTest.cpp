/*
 * Checks the window in which a partner is picked for a seat, a rest place or a trip, and the walks
 * that lead to the seats. Tests store the owned partners, start a small scene, give the picker its
 * purpose and target, open it and press a row's button; the outcome is read from the seat or rest
 * place, the partner's record and its body in the world. The window takes half a second to grow
 * and 0.3 s to shrink, which sets many of the Run times. The walk test at the end needs no scene
 * and reads the data files instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../partners/PartnerFixture.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/render/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/Rest.h"
#include "facilities/StaffRoomManager.h"
#include "partners/PartnerItem.h"
#include "partners/PartnerTable.h"
#include "partners/UISelectPartnerPanel.h"
#include "scenes/MainScreenScene.h"
#include "scenes/SelectPartnerPanelScene.h"
#include "scenes/StaffRoomScene.h"
#include "ui/UIMain.h"

using namespace engine;
using namespace pond;

namespace {

// A picture that is nothing but a name, so a test can tell which face a row chose without loading
// any image.
struct FakeFace : Texture {
    explicit FakeFace(std::string n) { name_ = std::move(n); }
    int Width() const override { return 8; }
    int Height() const override { return 8; }
};

struct SelectPartnerPanelTest : test::PartnerFixture {
    void SetUp() override {
        PartnerFixture::SetUp();
        std::string err;
        ASSERT_TRUE(LoadFacilitiesData(std::string(POND_SOURCE_DIR) + "/data", &err)) << err;
        ASSERT_TRUE(LoadStaffRoomData(std::string(POND_SOURCE_DIR) + "/data", &err)) << err;
        std::vector<Partner> cast;
        int id = 1;
        // Base vitality 20: level 1 gives a limit of 20, level 2 of 24.
        for (const char* n : {"Ava", "Ben", "Chloe", "Diego"}) {
            Partner p = test::MakePartner(id++, n, 20, 1, 10, 10);
            p.Head = std::string("Sprites/Partners/") + n + "/Head";
            cast.push_back(p);
        }
        UseCast(cast);
        GameManager::isCompletedGuide = true;
        extra = [](Scene& s, Object* world) {
            Object* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            BuildFacilities(s, world, canvas);
            world->CreateChild("StaffRoom")->localPosition = {20, 0, 0};
            BuildStaffRoom(s, world);
            BuildMainScreen(s, canvas);
            BuildSelectPartnerPanel(s, canvas);
        };
    }
    void TearDown() override {
        GameManager::isCompletedGuide = false;
        PartnerFixture::TearDown();
    }
    void Own(const std::string& name, int level, int vp = 0) {
        SaveValues::SetInt(name, level);
        SaveValues::SetInt(SaveKeys::PartnerVP(name), vp);
    }
    void Start() {
        Launch(build);
        Run(0.1);
    }
    UISelectPartnerPanel* Picker() { return UISelectPartnerPanel::Instance(); }
    Seat* SeatAt(int i) { return FishSeatsManager::Instance()->seatList[i].get(); }
    // Without a seat the previous selectedSeat stays, and selectedRest is not touched, so tests
    // that need a rest place set it themselves before calling. The 0.6 s outlast the half second
    // the window takes to grow.
    void OpenFor(SelectedType type, Seat* seat = nullptr) {
        Picker()->selectedType = type;
        if (seat) Picker()->selectedSeat = Ref<Seat>(seat);
        Picker()->Active();
        Run(0.6);
    }
    bool PickerShown() { return Picker()->GetObject()->ActiveSelf(); }
    // The names of the shown rows, top to bottom.
    std::vector<std::string> ShownRows() {
        // Rows are sorted by their height on screen, not by their place in the list. y falls going
        // down, so the negated value puts the top row first: 0 before rowPitch. The names are
        // those of the row objects, which also checks that rows are named after their partners.
        std::vector<std::pair<float, std::string>> rows;
        for (auto& r : Picker()->partnerItemList)
            if (r->GetObject()->ActiveSelf())
                rows.push_back({-r->GetObject()->GetComponent<RectTransform>()->anchoredPosition.y,
                                r->GetObject()->name});
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& [y, n] : rows) out.push_back(n);
        return out;
    }
    PartnerItem* Row(const std::string& name) {
        for (auto& r : Picker()->partnerItemList)
            if (r->partnerData && r->partnerData->Name_en == name) return r.get();
        return nullptr;
    }
    static bool Shown(const Ref<UILabel>& l) { return l->GetObject()->ActiveSelf(); }
    // Whether the main screen's tip line shows the named tip.
    bool TipShown(const std::string& name) {
        // The line that holds the tips has to be on as well as the tip. A name that is not found
        // counts as not shown.
        Object* tips = UIMain::Instance()->msgTips.get();
        Object* tip = tips ? tips->Find(name) : nullptr;
        return tip && tips->ActiveSelf() && tip->ActiveSelf();
    }
};

}  // namespace

TEST_F(SelectPartnerPanelTest, ListsTheFreeOwnedPartnersInTheOwnedOrderNamedAfterThem) {
    Own("Ava", 1);
    Own("Chloe", 3);
    Own("Diego", 2);
    Start();
    OpenFor(SelectedType::Seat, SeatAt(0));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Ava", "Chloe", "Diego"}));
    EXPECT_EQ(Picker()->freeCount, 3);
    EXPECT_FALSE(Picker()->nothing->ActiveSelf());
    EXPECT_EQ(Row("Chloe")->levelText->Text(), "3");
    // Reached by its name under the panel, as a script would.
    EXPECT_NE(Picker()->GetObject()->Find("Win/ScrollList/Content/Diego/Move"), nullptr);

    // A partner hired later comes last; a busy one drops out and the rest close up.
    Picker()->UnActive();
    Run(0.5);
    // Ben stands second in the cast but is hired after the start, so the row comes last.
    Roster()->CreateNewPartner(&Record("Ben"));
    Record("Chloe").Status = Status::Working;
    OpenFor(SelectedType::Seat, SeatAt(0));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Ava", "Diego", "Ben"}));
    EXPECT_EQ(Picker()->freeCount, 3);
    // Diego moves from the third line to the second: one pitch below the top, with no gap where
    // Chloe was.
    float pitch = Picker()->rowPitch;
    EXPECT_FLOAT_EQ(Row("Diego")->GetObject()->GetComponent<RectTransform>()->anchoredPosition.y,
                    -pitch);
}

TEST_F(SelectPartnerPanelTest, RowsShowTheHeadPortraitOfTheirPartner) {
    Own("Ben", 1);
    Own("Ava", 2);
    Start();
    OpenFor(SelectedType::Seat, SeatAt(0));
    for (const char* n : {"Ava", "Ben"}) {
        ASSERT_NE(Row(n), nullptr) << n;
        ASSERT_TRUE(Row(n)->icon->sprite) << n;
        EXPECT_EQ(Row(n)->icon->sprite->Name(), std::string("Sprites/Partners/") + n + "/Head");
    }
}

TEST_F(SelectPartnerPanelTest, OnlyTheNoticeAndItsHireButtonWhenNobodyIsFree) {
    struct Case {
        const char* what;
        // Saved levels carry over to the next round, so the round in which nobody is owned must
        // come first.
        bool ownSome;
    } cases[] = {{"nobody owned", false}, {"everyone busy", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ownSome) {
            Own("Ava", 1);
            Own("Ben", 1);
        }
        Start();
        if (c.ownSome) {
            // Set on the records after the start and before the picker opens, since the list is
            // made up on opening.
            Record("Ava").Status = Status::Rest;
            Record("Ben").Status = Status::Travel;
        }
        OpenFor(SelectedType::Seat, SeatAt(0));
        EXPECT_TRUE(ShownRows().empty());
        EXPECT_EQ(Picker()->freeCount, 0);
        EXPECT_TRUE(Picker()->nothing->ActiveSelf());
        Object* hire = Picker()->nothing->Find("ToHire");
        ASSERT_NE(hire, nullptr);
        // Stricter than ActiveSelf: the button's parents have to be on as well for the player to
        // see it.
        EXPECT_TRUE(hire->ActiveInHierarchy());
        // The hire button closes the picker.
        hire->GetComponent<UIButton>()->Click();
        Run(0.4);
        EXPECT_FALSE(PickerShown());
        SceneManager::Unload();
    }
}

TEST_F(SelectPartnerPanelTest, StatusMarksShowTheFrameAlwaysAndTheMarkOfTheStatusOnly) {
    Own("Ava", 1);
    Start();
    PartnerItem* row = Picker()->partnerItemList[0].get();
    ASSERT_EQ(row->statusList.size(), 4u);
    const char* marks[] = {"Slot", "Working", "Resting", "Travelling"};
    // Entry 0 is the frame and the others are numbered like the statuses, so the loop begins at 1
    // and a free partner shows no mark.
    for (int k = 1; k <= 3; ++k) {
        auto* img = row->statusList[k]->GetComponent<UIImage>();
        ASSERT_TRUE(img && img->sprite);
        EXPECT_EQ(img->sprite->Name(), std::string("Sprites/Icons/") + marks[k]);
    }
    for (Status s : {Status::Free, Status::Working, Status::Rest, Status::Travel}) {
        SCOPED_TRACE((int)s);
        Record("Ava").Status = s;
        row->SelectedItemType(&Record("Ava"));
        EXPECT_TRUE(row->statusList[0]->ActiveSelf());
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(row->statusList[k]->ActiveSelf(), k == (int)s) << k;
    }
}

TEST_F(SelectPartnerPanelTest, EachFaceIsAPictureOfItsOwn) {
    Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    Own("Ava", 1);
    Start();
    const auto& faces = Picker()->partnerItemList[0]->faceList;
    ASSERT_EQ(faces.size(), 3u);
    std::vector<std::string> drawings;
    for (const auto& face : faces) {
        ASSERT_TRUE(face);
        // Sprite names carry no file ending. A missing file gives an empty text, which the check
        // below reports; two missing files would otherwise only appear as equal drawings.
        std::ifstream in(Assets::Resolve(face->Name() + ".svg"));
        drawings.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        EXPECT_FALSE(drawings.back().empty()) << face->Name();
    }
    // Compares the contents for each of the three pairs, so the same drawing stored under two
    // names is caught too.
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            EXPECT_NE(drawings[i], drawings[j]) << "faces " << i << " and " << j;
}

TEST_F(SelectPartnerPanelTest, TheFaceChangesAtAQuarterAndThreeQuartersOfTheVitalityUsed) {
    Own("Ava", 1);  // limit 20
    Start();
    PartnerItem* row = Picker()->partnerItemList[0].get();
    row->faceList = {std::make_shared<FakeFace>("Little"), std::make_shared<FakeFace>("Some"),
                     std::make_shared<FakeFace>("Much")};
    // A quarter of the limit of 20 is 5 and three quarters are 15, and the values on each side are
    // tried: 4 and 14 still show the milder face, while 5 and 15 already show the next.
    struct Case {
        int used;
        const char* face;
    } cases[] = {{0, "Little"}, {4, "Little"}, {5, "Some"},
                 {14, "Some"},  {15, "Much"},  {20, "Much"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        // NowVP counts what is used while the bar counts what is left: 5 used fills it to 0.75 and
        // reads 15/20.
        Record("Ava").NowVP = c.used;
        row->SelectedItemType(&Record("Ava"));
        EXPECT_EQ(row->face->sprite->Name(), c.face);
        // The bar and its figure show what is left.
        EXPECT_FLOAT_EQ(row->sliderVP->fillAmount, (20 - c.used) / 20.0f);
        EXPECT_EQ(row->vpText->Text(), std::to_string(20 - c.used) + "/20");
    }
    // The limit grows with the level: 6 of 24 is a quarter.
    Record("Ava").Level = 2;
    Record("Ava").NowVP = 6;
    row->SelectedItemType(&Record("Ava"));
    EXPECT_EQ(row->face->sprite->Name(), "Some");
    // 5 used was Some with a limit of 20; with 24 it lies below a quarter, so the milder face
    // returns.
    Record("Ava").NowVP = 5;
    row->SelectedItemType(&Record("Ava"));
    EXPECT_EQ(row->face->sprite->Name(), "Little");
}

TEST_F(SelectPartnerPanelTest, TheButtonCarriesTheCaptionOfThePurpose) {
    Own("Ava", 1);
    Start();
    struct Case {
        SelectedType type;
        bool fish, rest, travel;
        const char* title;
    } cases[] = {{SelectedType::Seat, true, false, false, "PickerTitleSeat"},
                 {SelectedType::Rest, false, true, false, "PickerTitleRest"},
                 {SelectedType::Travel, false, false, true, "PickerTitleTravel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.type);
        OpenFor(c.type);
        PartnerItem* row = Row("Ava");
        EXPECT_EQ(Shown(row->fishText), c.fish);
        EXPECT_EQ(Shown(row->restText), c.rest);
        EXPECT_EQ(Shown(row->travelText), c.travel);
        EXPECT_FALSE(Shown(row->nameText));
        EXPECT_EQ(Picker()->titleText->Key(), c.title);
        Picker()->UnActive();
        Run(0.4);
    }
}

TEST_F(SelectPartnerPanelTest, APickForASeatReservesItAndWalksThePartnerInFromItsStartPoint) {
    Own("Ava", 1, 3);
    Start();
    Seat* seat = SeatAt(3);
    OpenFor(SelectedType::Seat, seat);
    Object* body = GameManager::Instance()->FindPartner("Ava");
    ASSERT_FALSE(body->ActiveSelf());
    Row("Ava")->button->Click();
    // No time passes between the press and these checks: reserving the seat, placing the body and
    // marking the partner as working all happen within the click.
    EXPECT_TRUE(seat->isSelected);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(body->localPosition, PartnerItem::InitStart(3));
    PartnerControl* control = Control("Ava");
    EXPECT_EQ(control->partnerData, &Record("Ava"));
    EXPECT_TRUE(control->isWalk);
    EXPECT_EQ(control->target.get(), seat->GetObject());
    EXPECT_EQ(Record("Ava").Status, Status::Working);
    // The pressed row is disabled at once, while the window is still on screen shrinking.
    EXPECT_FALSE(Row("Ava")->button->interactable);
    // The picker shrinks away in 0.3 s.
    Run(0.2);
    EXPECT_TRUE(PickerShown());
    Run(0.15);
    EXPECT_FALSE(PickerShown());
    // The partner is now busy: the next opening lists nobody.
    OpenFor(SelectedType::Seat, SeatAt(4));
    EXPECT_TRUE(Picker()->nothing->ActiveSelf());
}

TEST_F(SelectPartnerPanelTest, ATiredPartnerRefusesASeatAndItsRowStaysDisabledUntilReopened) {
    Own("Ava", 1, 20);  // 20 of 20 used
    Start();
    Seat* seat = SeatAt(2);
    OpenFor(SelectedType::Seat, seat);
    ASSERT_FALSE(TipShown("Tired"));
    Row("Ava")->button->Click();
    EXPECT_TRUE(TipShown("Tired"));
    EXPECT_FALSE(TipShown("Energy"));
    Run(0.5);
    EXPECT_FALSE(seat->isSelected);
    EXPECT_FALSE(GameManager::Instance()->FindPartner("Ava")->ActiveSelf());
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_TRUE(PickerShown());
    EXPECT_FALSE(Row("Ava")->button->interactable);
    // A second press does nothing more.
    Row("Ava")->button->Click();
    EXPECT_FALSE(seat->isSelected);
    Picker()->UnActive();
    Run(0.4);
    // Opening fills the rows anew and enables the button again, although the partner is as tired
    // as before; the refusal is decided on each press.
    OpenFor(SelectedType::Seat, seat);
    EXPECT_TRUE(Row("Ava")->button->interactable);
}

TEST_F(SelectPartnerPanelTest, APartnerWithNoVitalityUsedRefusesARest) {
    Own("Ava", 1, 0);
    Own("Ben", 1, 1);
    Start();
    OpenFor(SelectedType::Rest);
    // With 0 used there is nothing to restore. This mirrors the seat, which is refused at the
    // other end, when all 20 are used.
    Row("Ava")->button->Click();
    EXPECT_TRUE(TipShown("Energy"));
    EXPECT_FALSE(TipShown("Tired"));
    EXPECT_FALSE(Row("Ava")->button->interactable);
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    Run(0.5);
    EXPECT_TRUE(PickerShown());
    // A partner with some vitality used passes the check; without a rest place to go to
    // the pick stops there and the picker stays open.
    Run(1.0);  // the tip line clears
    Row("Ben")->button->Click();
    EXPECT_FALSE(TipShown("Energy"));
    Run(0.5);
    EXPECT_TRUE(PickerShown());
}

TEST_F(SelectPartnerPanelTest, APickForARestPutsThePartnerOnThePlaceWhichTakesItIn) {
    Own("Ava", 1, 7);  // some vitality used is enough
    Start();
    // Place 1 rather than 0, so a pick that ignored selectedRest and took the first place would
    // fail.
    Rest* place = StaffRoomManager::Instance()->reatList.at(1).get();
    Picker()->selectedRest = Ref<Rest>(place);
    OpenFor(SelectedType::Rest);
    Row("Ava")->button->Click();
    Object* body = Control("Ava")->GetObject();
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(body->Position().x, place->GetObject()->Position().x);
    EXPECT_EQ(body->Position().y, place->GetObject()->Position().y);
    Run(0.4);
    EXPECT_FALSE(PickerShown());
    EXPECT_TRUE(place->isUsed);
    EXPECT_EQ(place->Holder(), "Ava");
    EXPECT_EQ(Record("Ava").Status, Status::Rest);
}

// A second row pressed while the picker closes, or a pick for a place someone took in the
// meantime, sends nobody.
TEST_F(SelectPartnerPanelTest, OnePickPerOpeningAndATakenPlaceRefusesASecondPartner) {
    // 7 of 20 used suits both purposes: not all, which a seat refuses, and not zero, which a rest
    // refuses.
    for (const char* n : {"Ava", "Ben", "Chloe", "Diego"}) Own(n, 1, 7);
    // A built place, so the rest outlasts the test.
    SaveValues::SetString(SaveKeys::RestsArray, "1|-1|-1|-1");
    Start();
    struct Case {
        const char* first;  // picked first from the same opening; none: the place is taken
        SelectedType type;
        int place;
        const char* holder;  // who has the place in the end
    } cases[] = {{"Ava", SelectedType::Seat, 2, "Ava"},
                 {nullptr, SelectedType::Seat, 2, "Ava"},
                 {"Chloe", SelectedType::Rest, 0, "Chloe"},
                 {nullptr, SelectedType::Rest, 0, "Chloe"}};
    // The cases build on each other in one scene: the second finds Ava still on seat 2 and the
    // fourth finds Chloe still on place 0, so their order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first ? c.first : "taken") + " " + std::to_string(c.place));
        bool seat = c.type == SelectedType::Seat;
        Seat* s = seat ? SeatAt(c.place) : nullptr;
        Rest* r = seat ? nullptr : StaffRoomManager::Instance()->reatList.at(c.place).get();
        if (r) Picker()->selectedRest = Ref<Rest>(r);
        OpenFor(c.type, s);
        if (c.first) {
            Row(c.first)->button->Click();
            // Shorter than the 0.3 s of shrinking, so Ben's row is pressed while the picker is
            // still closing.
            Run(0.1);
        }
        Row("Ben")->button->Click();
        Run(0.5);
        EXPECT_EQ(Record(c.holder).Status, seat ? Status::Working : Status::Rest);
        EXPECT_EQ(Record("Ben").Status, Status::Free);
        EXPECT_FALSE(Control("Ben")->GetObject()->ActiveSelf());
        EXPECT_FALSE(PickerShown());
        if (r) {
            EXPECT_EQ(r->Holder(), c.holder);
        } else {
            // The seat's guest is known by the target the partner walks to, since there need be no
            // arrival yet.
            EXPECT_EQ(Control(c.holder)->target.get(), s->GetObject());
        }
    }
}

TEST_F(SelectPartnerPanelTest, APickForTravelClosesThePickerAndLeavesThePartnerAtHome) {
    Own("Ava", 1, 2);
    Start();
    OpenFor(SelectedType::Travel);
    Row("Ava")->button->Click();
    Run(0.4);
    EXPECT_FALSE(PickerShown());
    EXPECT_EQ(Record("Ava").Status, Status::Free);
    EXPECT_FALSE(GameManager::Instance()->FindPartner("Ava")->ActiveSelf());
}

TEST_F(SelectPartnerPanelTest, TheWindowGrowsInHalfASecondOrAtOnceDuringTheTutorial) {
    Own("Ava", 1);
    Start();
    Object* win = Picker()->win.get();
    EXPECT_EQ(win->localScale.x, 0);
    Picker()->Active();
    Run(0.25);
    EXPECT_TRUE(PickerShown());
    EXPECT_GT(win->localScale.x, 0);
    // Growing may overshoot the full size for a moment, hence the bound above 1.
    EXPECT_LT(win->localScale.x, 1.2f);
    Run(0.3);
    EXPECT_FLOAT_EQ(win->localScale.x, 1);
    Picker()->UnActive();
    Run(0.4);
    EXPECT_EQ(win->localScale.x, 0);

    // The flag is read on opening, so clearing it now is enough; the full size is checked without
    // any Run in between.
    GameManager::isCompletedGuide = false;
    Picker()->Active();
    EXPECT_FLOAT_EQ(win->localScale.x, 1);
}

namespace {
// Even-odd test of a point against a closed polygon.
bool Inside(Vec2 p, const std::vector<Vec2>& poly) {
    // Counts the edges that a ray from the point to the right crosses; each flips the answer. In a
    // square from 0,0 to 2,2 the point 1,1 crosses just the right edge and is inside, while 3,1
    // crosses none and is outside.
    bool in = false;
    // j trails i by one and starts at the last point, which closes the polygon. Without points the
    // loop does not run and the answer is false.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 &a = poly[i], &b = poly[j];
        // The y test is true only for an edge with ends on different sides of the point's height,
        // so a level edge is skipped and b.y - a.y is never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}
}  // namespace

// Partners walk in a straight line from their start point to the seat: for every seat on the
// shore that line stays on land, whatever the map's water shape in the designer's data.
TEST(PartnerItemStart, EveryWalkToAShoreSeatStaysOnLand) {
    const std::string data = std::string(POND_SOURCE_DIR) + "/data";
    auto saved = PartnerTable::All();
    Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    std::string err;
    ASSERT_TRUE(PartnerTable::Load(data, &err)) << err;
    // Load replaces the shared cast, so the one saved above goes back at once for other tests; the
    // start points it read stay and are used below.
    PartnerTable::Set(saved);
    std::ifstream worldFile(data + "/world.json"), seatFile(data + "/furniture.json");
    // parse throws on a file that is absent or malformed, which fails the test.
    auto world = nlohmann::json::parse(worldFile), seats = nlohmann::json::parse(seatFile);
    std::vector<Vec2> water;
    for (const auto& p : world["water"]) water.push_back({p[0].get<float>(), p[1].get<float>()});
    // With an empty outline Inside would be false everywhere and each walk would pass unchecked.
    ASSERT_GE(water.size(), 16u);
    const auto& line = seats["seats"];
    ASSERT_EQ(PartnerTable::Starts().size(), line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE(i);
        Vec2 seat{line[i]["position"][0].get<float>(), line[i]["position"][1].get<float>()};
        Vec3 from = PartnerItem::InitStart((int)i);
        EXPECT_EQ(Vec2(from.x, from.y), PartnerTable::Starts()[i]);
        // The last two seats lie on the water and are reached by boat.
        if (i >= 10) {
            EXPECT_TRUE(Inside(seat, water));
            continue;
        }
        // 201 points including both ends, spaced by 1/200 of the walk: 5 units are tested every
        // 0.025. The first wet point ends the test.
        for (int k = 0; k <= 200; ++k) {
            Vec2 at = Vec2::Lerp({from.x, from.y}, seat, k / 200.f);
            ASSERT_FALSE(Inside(at, water)) << "wet at " << at.x << "," << at.y;
        }
    }
    // A position outside the line starts at the first point.
    for (int outside : {-1, (int)line.size()})
        EXPECT_EQ(PartnerItem::InitStart(outside), PartnerItem::InitStart(0));
}
