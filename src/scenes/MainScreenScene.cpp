/*
 * Builds the main screen under the game's canvas and later points one UIMrg at the windows the
 * scene holds. CheckMainScreenLayouts takes no scene and only tests the layouts, while
 * BuildMainScreen creates the UIMrg, the UIMain screen, the hidden room chooser and the two cover
 * pieces, and keeps them as Refs. The GameManager and FishPartnersMrg have to exist before
 * BuildMainScreen, since their fields are filled only when an instance is found. RegisterPanels
 * has to come after the window builders, because it searches the scene for their panels and moves
 * some of the canvas's children to the end.
 */
#include "scenes/MainScreenScene.h"

#include "ads/UIAddCoinPanel.h"
#include "ads/UIAutoPickUp.h"
#include "ads/UIGetTicketPanel.h"
#include "ads/UISupportPanel.h"
#include "ads/UIViewAdPanel.h"
#include "core/GameManager.h"
#include "engine/scene/DebugState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"
#include "fish/UIBagPanel.h"
#include "partners/FishPartnersMrg.h"
#include "partners/UISelectPartnerPanel.h"
#include "progression/UIDailyPanel.h"
#include "progression/UITaskRecordPanel.h"
#include "settings/UISetUpPanel.h"
#include "travel/UIMyCollectionPanel.h"
#include "travel/UISelectCollectionPanel.h"
#include "travel/UIUnlockCollectionPanel.h"
#include "travel/UIUnlockPanel.h"
#include "tutorial/UIGuidePanel.h"
#include "ui/RoomPanel.h"
#include "ui/UIGachaPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"
#include "ui/UIPartnerInfoPanel.h"
#include "ui/UIPartnerPanel.h"

namespace pond {

using namespace engine;

namespace {

// The room chooser's table: the window and a button per room, in RoomType order.
const LayoutBinding<RoomPanel>& RoomPanelBinding() {
    // Made on the first call and shared by later ones; the lambda lets the loop below finish the
    // table before it becomes const.
    static const LayoutBinding<RoomPanel> b = [] {
        LayoutBinding<RoomPanel> t("RoomPanel");
        t.Field("Win", &RoomPanel::win)
            .Button("Dim", &RoomPanel::UnActive)
            .Button("Win/UnActive", &RoomPanel::UnActive);
        std::vector<std::string> rooms;
        // Index r gives "Win/" plus the name of RoomType(r), so a room counted by kRoomCount needs
        // a node of exactly that name in the layout.
        for (int r = 0; r < kRoomCount; ++r)
            rooms.push_back(std::string("Win/").append(RoomTypeName(RoomType(r))));
        t.List(rooms, &RoomPanel::btnList);
        return t;
    }();
    return b;
}

// The "panels" read-out in RegisterPanels spells both cover names out again, so a rename has to be
// made there too.
const char* const kCover = "Shadow";
const char* const kCoverBlock = "ShadowBlock";

}  // namespace

std::string CheckMainScreenLayouts() {
    // The whole list is evaluated before the loop looks at it, and the first non-empty message
    // wins. The last entry covers two UIMain nodes that BuildMainScreen fetches by path.
    for (const std::string& e :
         {UIMain::Binding().Check(), RoomPanelBinding().Check(), Layouts::Check(kCover, {""}),
          Layouts::Check(kCoverBlock, {""}),
          Layouts::Check("UIMain", {"BottomBar/OpenBagPanel", "MsgTips/Upgrade/Name"})})
        if (!e.empty()) return e;
    return "";
}

void BuildMainScreen(Scene& s, Object* canvas) {
    auto* gm = GameManager::Instance();
    auto* mrg = s.CreateObject("UIMrg")->AddComponent<UIMrg>();

    UIMain* ui = UIMain::Binding().Build(canvas);
    Object* root = ui->GetObject();
    ui->uIMrg = Ref<UIMrg>(mrg);
    ui->tipRise = Layouts::Value("UIMain", "MsgTips", "rise");
    mrg->main = Ref<UIMain>(ui);
    // This node and the tip's name line belong to the UIMain layout but are used by other
    // managers, so they are handed over here; each is skipped when its manager is absent.
    if (gm) gm->bag = Ref<Object>(Layouts::Require("UIMain", root, "BottomBar/OpenBagPanel"));
    if (auto* roster = FishPartnersMrg::Instance())
        roster->upgradeNameTips = Ref<UILabel>(
            Layouts::Require("UIMain", root, "MsgTips/Upgrade/Name")->GetComponent<UILabel>());

    RoomPanel* rp = RoomPanelBinding().Build(canvas);
    mrg->roomPanel = Ref<RoomPanel>(rp);
    rp->GetObject()->SetActive(false);

    // The room-change cover sits above everything and starts closed.
    // While the cover grows it already takes every press, also where the disc has not reached.
    ui->shadowBlock = Ref<Object>(Layouts::Build(kCoverBlock, canvas));
    // Built after the block, so the disc is the later sibling; RegisterPanels keeps that order
    // when it moves both.
    ui->shadow = Ref<Object>(Layouts::Build(kCover, canvas));
}

namespace {
template <class T>
Ref<T> First(Scene& s) {
    // Takes the first match, and gives an empty Ref when the scene holds none, so a window that
    // was not built is no error here.
    auto all = s.FindAll<T>();
    return all.empty() ? Ref<T>() : Ref<T>(all.front());
}
}  // namespace

void RegisterPanels(Scene& s) {
    auto all = s.FindAll<UIMrg>();
    if (all.empty()) return;
    // Only the first UIMrg is filled; with none in the scene, nothing is moved or registered.
    UIMrg* mrg = all.front();
    // The driver's read-out of the panels on show: the canvas's windows, by class name.
    Object* canvas = mrg->main ? mrg->main->GetObject()->Parent() : nullptr;
    // The tutorial's mask lies over every window; tips float over it, and the room-change
    // cover over everything.
    if (auto guide = First<UIGuidePanel>(s); canvas && guide)
        guide->GetObject()->SetAsLastSibling();
    // The tips are taken out of their place in the main screen and put directly under the canvas,
    // as only a child of the canvas can be ordered against its windows.
    if (canvas && mrg->main->msgTips) {
        mrg->main->msgTips->SetParent(canvas, false);
        mrg->main->msgTips->SetAsLastSibling();
    }
    // Each SetAsLastSibling call passes the earlier ones, so the canvas ends with guide, tips,
    // block, disc. Swapping these lines changes what covers what.
    if (canvas && mrg->main->shadowBlock) mrg->main->shadowBlock->SetAsLastSibling();
    if (canvas && mrg->main->shadow) mrg->main->shadow->SetAsLastSibling();
    // The canvas is held as a Ref and tested on each call, because the read-out runs long after
    // this function has returned.
    DebugState::Register("panels", [c = Ref<Object>(canvas)] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (c)
            for (auto* o : c->Children())
                if (o->ActiveSelf() && o->name != "UIMain" && o->name != "Shadow" &&
                    o->name != "ShadowBlock" &&
                    (o->name.rfind("UI", 0) == 0 || o->name == "RoomPanel"))
                    out.push_back(o->name);
        // MorePanel would not pass the name test above, so it is reached through UIMain and added
        // by hand.
        if (auto* ui = UIMain::Instance(); ui && ui->morePanel && ui->morePanel->ActiveSelf())
            out.push_back("MorePanel");
        return out;
    });
    // From here on the windows are looked up by type. A field stays empty when its window is not
    // in the scene, so users of these fields have to allow for that.
    mrg->buildingPanel = First<UIBuildingPanel>(s);
    mrg->buildingDetailPanel = First<UIBuildingDetailPanel>(s);
    mrg->bagPanel = First<UIBagPanel>(s);
    mrg->selectPartnerPanel = First<UISelectPartnerPanel>(s);
    mrg->gachaPanel = First<UIGachaPanel>(s);
    mrg->addCoinPanel = First<UIAddCoinPanel>(s);
    mrg->viewAdPanel = First<UIViewAdPanel>(s);
    mrg->autoPickUp = First<UIAutoPickUp>(s);
    mrg->getTicketPanel = First<UIGetTicketPanel>(s);
    mrg->supportPanel = First<UISupportPanel>(s);
    mrg->taskRecordPanel = First<UITaskRecordPanel>(s);
    mrg->dailyPanel = First<UIDailyPanel>(s);
    mrg->partnerPanel = First<UIPartnerPanel>(s);
    mrg->partnerInfoPanel = First<UIPartnerInfoPanel>(s);
    mrg->selectCollectionPanel = First<UISelectCollectionPanel>(s);
    mrg->unlockCollectionPanel = First<UIUnlockCollectionPanel>(s);
    mrg->myCollectionPanel = First<UIMyCollectionPanel>(s);
    mrg->unlockPanel = First<UIUnlockPanel>(s);
    mrg->setUpPanel = First<UISetUpPanel>(s);
}

}  // namespace pond
