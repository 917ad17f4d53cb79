#include "scenes/Scenes.h"

#include "core/GameManager.h"
#include "core/UILoading.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Scene.h"
#include "engine/UIFrameAnimation.h"
#include "engine/UIProgressBar.h"
#include "engine/WorldText.h"
#include "scenes/BagPanelScene.h"
#include "scenes/Build.h"
#include "scenes/BuildingPanelScene.h"
#include "scenes/CameraScene.h"
#include "scenes/GameData.h"
#include "scenes/MainScreenScene.h"
#include "scenes/SelectPartnerPanelScene.h"
#include "scenes/StaffRoomScene.h"
#include "scenes/Subsystems.h"
#include "ui/SaveNotice.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

Vec2 Point(const json& v) {
    return {v[0].get<float>(), v[1].get<float>()};
}

Object* MakeCanvas(Scene& s, const std::string& name = "Canvas") {
    Object* c = s.CreateObject(name);
    // Every window shape shows the whole interface.
    c->AddComponent<Canvas>()->fitInside = true;
    c->AddComponent<RectTransform>();
    return c;
}

Camera* MakeCamera(Scene& s, const json& world) {
    Object* o = s.CreateObject("Main Camera");
    Vec2 at = Point(world["camera"]["position"]);
    o->localPosition = {at.x, at.y, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = world["camera"]["orthographicSize"].get<float>();
    cam->background = Color::Hex(0x6fb36a);
    return cam;
}

void BuildLoading(Scene& s) {
    const json& world = GameData::Get("world");
    // The pond map, the biggest picture on screen at start, decodes while the bar fills;
    // the rooms decode when the player first goes there.
    Assets::Preload({world["pond"]["sprite"]});
    MakeCamera(s, world);
    Object* canvas = MakeCanvas(s);
    auto* back = build::Image(canvas, "Background", "Sprites/Common/LoadingBackground",
                              {0.5f, 0.5f}, {}, {1080, 1920});
    back->GetObject()->GetComponent<RectTransform>()->Stretch();
    build::Image(canvas, "Logo", "Sprites/UI/Logo", {0.5f, 0.66f}, {}, {520, 520});
    auto* title =
        build::Label(canvas, "Title", {0.5f, 0.86f}, {}, {1000, 160}, 110, Color::Hex(0xfff4dc));
    title->bold = true;
    title->SetKey("GameName");

    auto* loading = canvas->AddComponent<UILoading>();
    for (const auto& a : world["loading"]["animations"]) {
        auto* img =
            build::Image(canvas, a["name"].get<std::string>(), "", {0.5f, 0.36f}, {}, {300, 300});
        auto* anim = img->GetObject()->AddComponent<UIFrameAnimation>();
        anim->fps = a["fps"].get<float>();
        for (const auto& f : a["frames"])
            anim->frames.push_back(Assets::Sprite(f.get<std::string>(), 300, 300));
        img->sprite = anim->frames.front();
        img->GetObject()->SetActive(false);
        loading->aniList.push_back(Ref<Object>(img->GetObject()));
    }

    auto* barBack =
        build::Image(canvas, "Slider", "Sprites/UI/LoadingBack", {0.5f, 0.2f}, {}, {820, 64});
    auto* fill = build::Image(barBack->GetObject(), "Fill", "Sprites/UI/LoadingFill", {0.5f, 0.5f},
                              {}, {820, 64});
    fill->filled = true;
    fill->fillAmount = 0;
    fill->GetObject()->GetComponent<RectTransform>()->Stretch();
    auto* bar = barBack->GetObject()->AddComponent<UIProgressBar>();
    bar->fill = Ref<UIImage>(fill);
    loading->slider = Ref<UIProgressBar>(bar);
    auto* text = build::Label(canvas, "LoadingText", {0.5f, 0.2f}, {0, -80}, {800, 80}, 44,
                              Color::Hex(0x1d3b57));
    text->SetKey("Loading");
}

// The coin or ticket counter at the top left: a pill, an icon and the figure.
UILabel* Counter(Object* parent, const std::string& name, const std::string& icon, float y,
                 Object** iconOut) {
    auto* bar = build::Image(parent, name, "Sprites/UI/CounterBar", {0, 1}, {230, y}, {360, 96});
    auto* ic = build::Image(bar->GetObject(), icon == "Sprites/UI/Coin" ? "CoinIcon" : "TicketPos",
                            icon, {0, 0.5f}, {40, 0}, {96, 96});
    if (iconOut) *iconOut = ic->GetObject();
    auto* label = build::Label(bar->GetObject(), "", {0.5f, 0.5f}, {30, 2}, {260, 80}, 48,
                               Color::Hex(0x6b4420));
    label->bold = true;
    label->alignment = TextAlign::Center;
    return label;
}

void BuildGame(Scene& s) {
    const json& world = GameData::Get("world");
    BuildCamera(s, MakeCamera(s, world)->GetObject());

    // Managers live on objects of their own, named after their class.
    auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();

    Object* w = s.CreateObject("World");
    auto* map =
        build::Sprite(w, "Pond", world["pond"]["sprite"], Point(world["pond"]["position"]), -100);
    map->GetObject()->tag = "Pond";
    for (const auto& h : world["houses"]) {
        auto* house = build::Sprite(w, h["name"], h["sprite"], Point(h["position"]), -50);
        house->GetObject()->tag = h["tag"];
        house->GetObject()->AddComponent<Collider2D>()->size = house->DrawSize();
    }
    auto* staff = build::Sprite(w, "StaffRoom", world["staffRoom"]["sprite"],
                                Point(world["staffRoom"]["position"]), -100);
    auto* coll = build::Sprite(w, "CollectionRoom", world["collectionRoom"]["sprite"],
                               Point(world["collectionRoom"]["position"]), -100);
    gm->staffRoom = Ref<Object>(staff->GetObject());
    gm->collectionRoom = Ref<Object>(coll->GetObject());
    gm->partnerList = Ref<Object>(w->CreateChild("PartnerList"));

    const json& box = world["incomeBox"];
    for (const auto& p : box["sprites"])
        gm->incomeBoxSpriteList.push_back(Assets::Sprite(p.get<std::string>()));
    auto* boxSprite = build::Sprite(w, "IncomeBox", box["sprites"][0], Point(box["position"]), 5);
    boxSprite->GetObject()->tag = "Income";
    boxSprite->GetObject()->AddComponent<Collider2D>()->size = boxSprite->DrawSize();
    gm->incomeBox = Ref<SpriteRenderer>(boxSprite);
    Object* incomeText = boxSprite->GetObject()->CreateChild("TotalIncomeText");
    Vec2 off = Point(box["textOffset"]);
    incomeText->localPosition = {off.x, off.y, 0};
    incomeText->AddComponent<SpriteRenderer>()->sortingOrder = 6;
    auto* wt = incomeText->AddComponent<WorldText>();
    wt->pixelSize = 44;
    wt->color = Color::Hex(0xfff4b0);
    gm->totalIncomeText = Ref<WorldText>(wt);

    Object* canvas = MakeCanvas(s);
    gm->canvasRect = Ref<Object>(canvas);
    Object* top = build::UIObject(canvas, "TopBar", {0.5f, 1}, {0, -175}, {1080, 350});
    top->GetComponent<RectTransform>()->anchorMin = {0, 1};
    top->GetComponent<RectTransform>()->anchorMax = {1, 1};
    top->GetComponent<RectTransform>()->sizeDelta = {0, 350};
    auto* coins = Counter(top, "CoinCounter", "Sprites/UI/Coin", -100, nullptr);
    coins->GetObject()->name = "TotalCoinText";
    gm->totalCoinText = Ref<UILabel>(coins);
    Object* ticketIcon = nullptr;
    auto* tickets = Counter(top, "TicketCounter", "Sprites/UI/Ticket", -250, &ticketIcon);
    tickets->GetObject()->name = "TotalTicketText";
    gm->totalTicketText = Ref<UILabel>(tickets);
    gm->ticketPos = Ref<Object>(ticketIcon);

    // The pick-up widget waits beyond the right edge until it slides in.
    auto* widget = build::Image(canvas, "PickUpWidget", "Sprites/UI/PickUpWidget", {1, 0.42f},
                                {170, 0}, {300, 120});
    auto* invite = build::Label(widget->GetObject(), "PickUpText", {0.5f, 0.5f}, {30, 0},
                                {200, 100}, 34, Color::Hex(0x3b2a1a));
    invite->SetKey("PickUpInvite");
    invite->bestFit = true;
    gm->pickUpText = Ref<Object>(invite->GetObject());
    auto* time = build::Label(widget->GetObject(), "TimeText", {0.5f, 0.5f}, {30, 0}, {200, 100},
                              40, Color::Hex(0x3b2a1a));
    time->GetObject()->SetActive(false);
    gm->timeText = Ref<UILabel>(time);

    BuildFish(s, w, canvas);
    BuildFacilities(s, w, canvas);
    BuildPartners(s, w, canvas);
    BuildStaffRoom(s, w);

    BuildMainScreen(s, canvas);
    BuildBuildingPanels(s, canvas);
    BuildBagPanel(s, canvas);
    BuildSelectPartnerPanel(s, canvas);
    RegisterPanels(s);

    Object* notice = build::UIObject(canvas, "SaveNotice", {0.5f, 0.5f}, {0, 300}, {900, 260});
    build::Image(notice, "Panel", "Sprites/Common/Panel", {0.5f, 0.5f}, {}, {900, 260});
    auto* noticeText = build::Label(notice, "Text", {0.5f, 0.5f}, {}, {820, 220}, 40);
    auto* sn = canvas->AddComponent<SaveNotice>();
    sn->box = Ref<Object>(notice);
    sn->label = Ref<UILabel>(noticeText);
    notice->SetActive(false);
}

}  // namespace

void RegisterScenes() {
    SceneManager::Register(0, "Loading", BuildLoading);
    SceneManager::Register(1, "Game", BuildGame);
}

}  // namespace pond
