#include "scenes/MainScreenScene.h"

#include "core/GameManager.h"
#include "engine/Canvas.h"
#include "engine/DebugState.h"
#include "engine/RectTransform.h"
#include "engine/UIButton.h"
#include "facilities/UIBuildingDetailPanel.h"
#include "facilities/UIBuildingPanel.h"
#include "fish/UIBagPanel.h"
#include "partners/FishPartnersMrg.h"
#include "partners/UISelectPartnerPanel.h"
#include "scenes/Build.h"
#include "ui/RoomPanel.h"
#include "ui/UIMain.h"
#include "ui/UIMrg.h"

namespace pond {

using namespace engine;

namespace {

// A round icon button named after its operation.
UIButton* IconButton(Object* parent, const std::string& op, const std::string& icon, Vec2 anchor,
                     Vec2 pos, float size = 150) {
    return build::Button(parent, op, "Sprites/Icons/" + icon, anchor, pos, {size, size});
}

Object* Badge(Object* button, const std::string& name) {
    auto* b = build::Image(button, name, "Sprites/Icons/Badge", {1, 1}, {-18, -18}, {40, 40});
    b->raycastTarget = false;
    b->GetObject()->SetActive(false);
    return b->GetObject();
}

// A full-screen dimmer that eats taps behind a window.
Object* Dim(Object* parent) {
    auto* d = build::Image(parent, "Dim", "", {0.5f, 0.5f}, {}, {1080, 1920});
    d->color = {0, 0, 0, 0.45f};
    d->GetObject()->GetComponent<RectTransform>()->Stretch();
    return d->GetObject();
}

Object* Stretched(Object* parent, const std::string& name) {
    Object* o = parent->CreateChild(name);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

}  // namespace

void BuildMainScreen(Scene& s, Object* canvas) {
    auto* gm = GameManager::Instance();
    auto* mrg = s.CreateObject("UIMrg")->AddComponent<UIMrg>();

    Object* root = Stretched(canvas, "UIMain");
    auto* ui = root->AddComponent<UIMain>();
    ui->uIMrg = Ref<UIMrg>(mrg);
    mrg->main = Ref<UIMain>(ui);
    auto bind = [ui = Ref<UIMain>(ui)](UIButton* b, void (UIMain::*op)()) {
        b->AddListener([ui, op] {
            if (ui) (ui.get()->*op)();
        });
    };

    // The pond-only group.
    Object* mid = Stretched(root, "Mid");
    ui->mid = Ref<Object>(mid);
    bind(IconButton(mid, "OpenDoublePanel", "Income", {1, 0}, {-100, 420}, 130),
         &UIMain::OpenDoublePanel);
    bind(IconButton(mid, "OpenFishGame", "Ad", {1, 0}, {-100, 580}, 130), &UIMain::OpenFishGame);

    // The wooden bar along the bottom with the everyday buttons.
    auto* bar = build::Image(root, "BottomBar", "Sprites/Panels/MainBottomBar", {0.5f, 0}, {0, 110},
                             {1080, 220});
    Object* b = bar->GetObject();
    // The bar spans the screen's width, however wide; its buttons stay in the middle.
    if (auto* rt = b->GetComponent<RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->sizeDelta.x = 0;
    }
    auto* bag = IconButton(b, "OpenBagPanel", "Bag", {0.5f, 0.5f}, {-400, 10}, 160);
    bind(bag, &UIMain::OpenBagPanel);
    if (gm) gm->bag = Ref<Object>(bag->GetObject());
    bind(IconButton(b, "OpenPartnerPanel", "Partner", {0.5f, 0.5f}, {-200, 10}, 160),
         &UIMain::OpenPartnerPanel);
    bind(IconButton(b, "OpenBuildingPanel", "Build", {0.5f, 0.5f}, {0, 10}, 160),
         &UIMain::OpenBuildingPanel);
    bind(IconButton(b, "OpenRoom", "StaffRoom", {0.5f, 0.5f}, {200, 10}, 160), &UIMain::OpenRoom);
    bind(IconButton(b, "OpenMorePanel", "Plus", {0.5f, 0.5f}, {400, 10}, 160),
         &UIMain::OpenMorePanel);

    // The column on the right.
    auto* task = IconButton(root, "OpenTaskPanel", "Task", {1, 1}, {-100, -420}, 130);
    bind(task, &UIMain::OpenTaskPanel);
    ui->outTips = Ref<Object>(Badge(task->GetObject(), "OutTips"));
    bind(IconButton(root, "OpenDailyPanel", "SignIn", {1, 1}, {-100, -580}, 130),
         &UIMain::OpenDailyPanel);
    auto* addCoin = IconButton(root, "OpenAddCoinPanel", "Shop", {1, 1}, {-100, -740}, 130);
    bind(addCoin, &UIMain::OpenAddCoinPanel);
    ui->addTips = Ref<Object>(Badge(addCoin->GetObject(), "AddTips"));
    ui->addTips->SetActive(true);
    bind(IconButton(root, "OpenGetTickets", "Hire", {1, 1}, {-100, -900}, 130),
         &UIMain::OpenGetTickets);

    // The drawer of less used buttons.
    Object* more = Stretched(root, "MorePanel");
    ui->morePanel = Ref<Object>(more);
    auto* dim = Dim(more)->AddComponent<UIButton>();
    bind(dim, &UIMain::CloseMorePanel);
    auto* drawer =
        build::Image(more, "MoreWin", "Sprites/Panels/Drawer", {1, 0}, {-110, 700}, {180, 900});
    Object* win = drawer->GetObject();
    ui->moreWin = Ref<Object>(win);
    struct Entry {
        const char* op;
        const char* icon;
        void (UIMain::*fn)();
    };
    const Entry entries[] = {{"OpenSettingPanel", "Settings", &UIMain::OpenSettingPanel},
                             {"OpenRecordPanel", "Record", &UIMain::OpenRecordPanel},
                             {"OpenMyCollection", "Collection", &UIMain::OpenMyCollection},
                             {"OpenUnlock", "Lock", &UIMain::OpenUnlock},
                             {"OpenSupport", "Star", &UIMain::OpenSupport}};
    float y = -90;
    for (const auto& e : entries) {
        auto* btn = IconButton(win, e.op, e.icon, {0.5f, 1}, {0, y}, 130);
        bind(btn, e.fn);
        if (std::string(e.op) == "OpenRecordPanel")
            ui->recordTips = Ref<Object>(Badge(btn->GetObject(), "RecordTips"));
        y -= 160;
    }
    ui->taskTips = Ref<Object>(Badge(task->GetObject(), "TaskTips"));
    more->SetActive(false);
    win->localScale = {0, 0, 1};

    // The tip line: one child per tip, named after it.
    Object* tips = build::UIObject(root, "MsgTips", {0.5f, 0.5f}, {0, 0}, {700, 110});
    ui->msgTips = Ref<Object>(tips);
    for (const char* name :
         {"Coin", "Ticket", "Tired", "Energy", "Upgrade", "LockCollection", "Collection"}) {
        auto* bubble =
            build::Image(tips, name, "Sprites/Panels/TipBubble", {0.5f, 0.5f}, {}, {700, 110});
        bubble->raycastTarget = false;
        auto* text = build::Label(bubble->GetObject(), "Text", {0.5f, 0.5f}, {}, {640, 90}, 42,
                                  Color::Hex(0xfff8e6));
        if (std::string(name) == "Upgrade") {
            // The levelled partner's name goes in front of the message.
            text->GetObject()->GetComponent<RectTransform>()->anchoredPosition = {90, 0};
            text->GetObject()->GetComponent<RectTransform>()->sizeDelta = {460, 90};
            auto* who = build::Label(bubble->GetObject(), "Name", {0.5f, 0.5f}, {-230, 0},
                                     {200, 90}, 42, Color::Hex(0xffd75e));
            who->bold = true;
            if (auto* roster = FishPartnersMrg::Instance())
                roster->upgradeNameTips = Ref<UILabel>(who);
        }
        text->SetKey(std::string("Tip") + name);
        text->bestFit = true;
        bubble->GetObject()->SetActive(false);
    }
    tips->SetActive(false);

    // The tutorial's highlight places, hidden.
    for (const char* name : {"Hire", "Seat", "Rest"}) {
        Object* r = build::UIObject(root, name, {0.5f, 0.5f}, {}, {220, 220});
        r->SetActive(false);
        (name[0] == 'H' ? ui->hire : name[0] == 'S' ? ui->seat : ui->rest) = Ref<Object>(r);
    }

    Object* collectionBG = Stretched(root, "CollectionBG");
    collectionBG->SetActive(false);
    ui->collectionBG = Ref<Object>(collectionBG);

    // The room chooser.
    Object* chooser = Stretched(canvas, "RoomPanel");
    auto* rp = chooser->AddComponent<RoomPanel>();
    mrg->roomPanel = Ref<RoomPanel>(rp);
    auto* close = Dim(chooser)->AddComponent<UIButton>();
    close->AddListener([rp = Ref<RoomPanel>(rp)] {
        if (rp) rp->UnActive();
    });
    auto* frame =
        build::Image(chooser, "Win", "Sprites/Panels/WindowSmall", {0.5f, 0.5f}, {}, {800, 700});
    rp->win = Ref<Object>(frame->GetObject());
    auto* title = build::Label(frame->GetObject(), "Title", {0.5f, 1}, {0, -75}, {700, 100}, 56,
                               Color::Hex(0xfff8e6));
    title->bold = true;
    title->SetKey("RoomChoose");
    float x = -250;
    for (int r = 0; r < kRoomCount; ++r) {
        std::string room(RoomTypeName(RoomType(r)));
        auto* btn = IconButton(frame->GetObject(), room, room, {0.5f, 0.5f}, {x, -20}, 200);
        auto* label = build::Label(btn->GetObject(), "Text", {0.5f, 0}, {0, -50}, {240, 70}, 40);
        label->SetKey(std::string("Room") + room);
        rp->btnList.push_back(Ref<UIButton>(btn));
        x += 250;
    }
    frame->GetObject()->localScale = {0, 0, 1};
    chooser->SetActive(false);

    // The room-change cover sits above everything and starts closed.
    auto* cover =
        build::Image(canvas, "Shadow", "Sprites/Common/CoverDisc", {0.5f, 0.5f}, {}, {460, 460});
    cover->raycastTarget = false;
    cover->GetObject()->localScale = {5, 5, 1};
    ui->shadow = Ref<Object>(cover->GetObject());
    // While the cover grows it already takes every press, also where the disc has not reached.
    auto* block =
        build::Image(cover->GetObject()->Parent(), "ShadowBlock", "", {0.5f, 0.5f}, {}, {});
    block->GetObject()->GetComponent<RectTransform>()->Stretch();
    block->color = Color{0, 0, 0, 0};
    block->GetObject()->SetActive(false);
    ui->shadowBlock = Ref<Object>(block->GetObject());
}

namespace {
template <class T>
Ref<T> First(Scene& s) {
    auto all = s.FindAll<T>();
    return all.empty() ? Ref<T>() : Ref<T>(all.front());
}
}  // namespace

void RegisterPanels(Scene& s) {
    auto all = s.FindAll<UIMrg>();
    if (all.empty()) return;
    UIMrg* mrg = all.front();
    // The driver's read-out of the panels on show: the canvas's windows, by class name.
    Object* canvas = mrg->main ? mrg->main->GetObject()->Parent() : nullptr;
    // Tips float over every window, and the room-change cover over everything.
    if (canvas && mrg->main->msgTips) {
        mrg->main->msgTips->SetParent(canvas, false);
        mrg->main->msgTips->SetAsLastSibling();
    }
    if (canvas && mrg->main->shadowBlock) mrg->main->shadowBlock->SetAsLastSibling();
    if (canvas && mrg->main->shadow) mrg->main->shadow->SetAsLastSibling();
    DebugState::Register("panels", [c = Ref<Object>(canvas)] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        if (c)
            for (auto* o : c->Children())
                if (o->ActiveSelf() && o->name != "UIMain" && o->name != "Shadow" &&
                    o->name != "ShadowBlock" &&
                    (o->name.rfind("UI", 0) == 0 || o->name == "RoomPanel"))
                    out.push_back(o->name);
        if (auto* ui = UIMain::Instance(); ui && ui->morePanel && ui->morePanel->ActiveSelf())
            out.push_back("MorePanel");
        return out;
    });
    mrg->buildingPanel = First<UIBuildingPanel>(s);
    mrg->buildingDetailPanel = First<UIBuildingDetailPanel>(s);
    mrg->bagPanel = First<UIBagPanel>(s);
    mrg->selectPartnerPanel = First<UISelectPartnerPanel>(s);
}

}  // namespace pond
