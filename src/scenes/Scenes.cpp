/*
 * Defines the program's two scenes and the order in which the game is put together. RegisterScenes
 * gives the SceneManager a builder for each: BuildLoading makes the start screen with its bar and
 * animations, and BuildGame makes the world, the canvas and then every subsystem and window. Both
 * read their positions and pictures from the "world" document, so GameData has to be loaded first.
 * In BuildGame the sequence of calls matters, because later builders look up managers, nodes and
 * windows made by earlier ones. CheckSceneLayouts tests the layouts bound here together with those
 * of the main screen and the offers.
 */
#include "scenes/Scenes.h"

#include "core/GameManager.h"
#include "core/UILoading.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFrameAnimation.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIProgressBar.h"
#include "scenes/BagPanelScene.h"
#include "scenes/Build.h"
#include "scenes/BuildingPanelScene.h"
#include "scenes/CameraScene.h"
#include "scenes/FishGameScene.h"
#include "scenes/GachaPanelScene.h"
#include "scenes/GameData.h"
#include "scenes/MainScreenScene.h"
#include "scenes/PartnerPanelScene.h"
#include "scenes/SelectPartnerPanelScene.h"
#include "scenes/StaffRoomScene.h"
#include "scenes/Subsystems.h"
#include "scenes/TutorialScene.h"
#include "ui/SaveNotice.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

using build::Point;

Object* MakeCanvas(Scene& s, const std::string& name = "Canvas") {
    Object* c = s.CreateObject(name);
    // Every window shape shows the whole interface.
    c->AddComponent<Canvas>()->fitInside = true;
    c->AddComponent<RectTransform>();
    return c;
}

Camera* MakeCamera(Scene& s, const json& world) {
    Object* o = s.CreateObject("Main Camera");
    // The world file holds only x and y; the depth of -10 is fixed here and keeps the camera off
    // the plane of the sprites.
    Vec2 at = Point(world["camera"]["position"]);
    o->localPosition = {at.x, at.y, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = world["camera"]["orthographicSize"].get<float>();
    cam->background = Color::Hex(0x6fb36a);
    return cam;
}

void BuildLoading(Scene& s) {
    // GameData::Load must have succeeded by now: before it this is an empty object, and reading a
    // key from a const json requires that the key exists.
    const json& world = GameData::Get("world");
    // The pond map, the biggest picture on screen at start, decodes while the bar fills;
    // the rooms decode when the player first goes there.
    Assets::Preload({world["pond"]["sprite"]});
    MakeCamera(s, world);
    Object* canvas = MakeCanvas(s);
    // Fills the canvas itself instead of adding a child, which is why the slider is looked up
    // directly from the canvas.
    Layouts::BuildInto("Loading", canvas);
    auto* loading = canvas->AddComponent<UILoading>();
    loading->slider = Ref<UIProgressBar>(
        Layouts::Require("Loading", canvas, "Slider")->GetComponent<UIProgressBar>());
    for (const auto& a : world["loading"]["animations"]) {
        Object* o = Layouts::Build("LoadingAnimation", canvas, a["name"].get<std::string>());
        auto* img = o->GetComponent<UIImage>();
        // The frames are loaded at the size the layout gives the node, cut to whole pixels: 120.5
        // becomes 120.
        Vec2 px = o->GetComponent<RectTransform>()->sizeDelta;
        auto* anim = o->AddComponent<UIFrameAnimation>();
        anim->fps = a["fps"].get<float>();
        for (const auto& f : a["frames"])
            anim->frames.push_back(Assets::Sprite(f.get<std::string>(), (int)px.x, (int)px.y));
        // Needs at least one frame in the data, as front() on an empty list is undefined.
        img->sprite = anim->frames.front();
        // Every animation starts hidden; UILoading receives them in the order of the world file.
        o->SetActive(false);
        loading->aniList.push_back(Ref<Object>(o));
    }
}

// The counters and the pick-up widget, read by the game manager.
const LayoutBinding<GameManager>& TopBarBinding() {
    // This table and the one below fill different fields of the same GameManager, because its
    // labels are spread over two layouts.
    static const auto b = LayoutBinding<GameManager>("TopBar")
                              .Field("CoinCounter/TotalCoinText", &GameManager::totalCoinText)
                              .Field("TicketCounter/TotalTicketText", &GameManager::totalTicketText)
                              .Field("TicketCounter/TicketPos", &GameManager::ticketPos);
    return b;
}
const LayoutBinding<GameManager>& PickUpBinding() {
    static const auto b = LayoutBinding<GameManager>("PickUpWidget")
                              .Field("PickUpText", &GameManager::pickUpText)
                              .Field("TimeText", &GameManager::timeText);
    return b;
}

void BuildGame(Scene& s) {
    const json& world = GameData::Get("world");
    BuildCamera(s, MakeCamera(s, world)->GetObject());

    // Managers live on objects of their own, named after their class.
    auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
    // The GameManager already exists here, as it must for the builders that fetch it through
    // Instance() or search the scene for it.
    BuildAds(s);

    Object* w = s.CreateObject("World");
    // The last argument sets the layer: pond and rooms at -100, houses at -50, the income box at
    // 5. Partners are drawn at 20, above all of these.
    auto* map =
        build::Sprite(w, "Pond", world["pond"]["sprite"], Point(world["pond"]["position"]), -100);
    map->GetObject()->tag = "Pond";
    for (const auto& h : world["houses"]) {
        auto* house = build::Sprite(w, h["name"], h["sprite"], Point(h["position"]), -50);
        house->GetObject()->tag = h["tag"];
        // The tap area is taken from the drawn size, so it follows the picture when the sprite
        // changes.
        house->GetObject()->AddComponent<Collider2D>()->size = house->DrawSize();
    }
    auto* staff = build::Sprite(w, "StaffRoom", world["staffRoom"]["sprite"],
                                Point(world["staffRoom"]["position"]), -100);
    auto* coll = build::Sprite(w, "CollectionRoom", world["collectionRoom"]["sprite"],
                               Point(world["collectionRoom"]["position"]), -100);
    gm->staffRoom = Ref<Object>(staff->GetObject());
    gm->collectionRoom = Ref<Object>(coll->GetObject());
    // Made before BuildPartners, which looks for a child of this name under the world and puts the
    // partners in it.
    gm->partnerList = Ref<Object>(w->CreateChild("PartnerList"));

    const json& box = world["incomeBox"];
    for (const auto& p : box["sprites"])
        gm->incomeBoxSpriteList.push_back(Assets::Sprite(p.get<std::string>()));
    // The first picture of the list is the box's starting look, so the list needs at least one
    // entry.
    auto* boxSprite = build::Sprite(w, "IncomeBox", box["sprites"][0], Point(box["position"]), 5);
    boxSprite->GetObject()->tag = "Income";
    boxSprite->GetObject()->AddComponent<Collider2D>()->size = boxSprite->DrawSize();
    gm->incomeBox = Ref<SpriteRenderer>(boxSprite);
    Object* incomeText = boxSprite->GetObject()->CreateChild("TotalIncomeText");
    Vec2 off = Point(box["textOffset"]);
    incomeText->localPosition = {off.x, off.y, 0};
    // One above the box's 5, so the amount is drawn over it.
    incomeText->AddComponent<SpriteRenderer>()->sortingOrder = 6;
    auto* wt = incomeText->AddComponent<WorldText>();
    wt->pixelSize = 44;
    wt->color = Color::Hex(0xfff4b0);
    gm->totalIncomeText = Ref<WorldText>(wt);

    Object* canvas = MakeCanvas(s);
    gm->canvasRect = Ref<Object>(canvas);
    TopBarBinding().Bind(*gm, Layouts::Build("TopBar", canvas));
    // Has to be on the canvas before BuildOffers, which finds it by this name and makes a press on
    // it open the offer.
    PickUpBinding().Bind(*gm, Layouts::Build("PickUpWidget", canvas));

    // The world's contents come before the windows: BuildMainScreen hands a label to
    // FishPartnersMrg, which BuildPartners creates.
    BuildFish(s, w, canvas);
    BuildFacilities(s, w, canvas);
    BuildPartners(s, w, canvas);
    BuildCollection(s, w);
    BuildStaffRoom(s, w);

    BuildMainScreen(s, canvas);
    BuildBuildingPanels(s, canvas);
    // Comes before BuildOffers, which searches the scene for the bag window to register its
    // double-sale button.
    BuildBagPanel(s, canvas);
    BuildSelectPartnerPanel(s, canvas);
    BuildPartnerPanels(s, canvas);
    BuildTrips(s, w, canvas);
    BuildGachaPanels(s, canvas);
    BuildFishGame(s, canvas);
    BuildOffers(s, canvas);
    BuildProgression(s, canvas);
    BuildEffects(s, w, canvas);
    BuildCollectionPanels(s, canvas);
    BuildSettings(s, canvas);
    BuildTutorial(s, canvas);
    // Has to follow all the window builders above: a panel built later would be missing from UIMrg
    // and would lie over the tutorial's mask and the room-change cover.
    RegisterPanels(s);

    // Added after RegisterPanels has moved the cover to the end of the canvas, so the notice comes
    // after the cover among the children.
    SaveNotice::Binding().Bind(*canvas->AddComponent<SaveNotice>(),
                               Layouts::Build("SaveNotice", canvas));
}

}  // namespace

std::string CheckSceneLayouts() {
    // The list is built in full before the loop, and the first non-empty message is returned. An
    // empty path, as for LoadingAnimation, names the layout's root.
    for (const std::string& e :
         {TopBarBinding().Check(), PickUpBinding().Check(), SaveNotice::Binding().Check(),
          Layouts::Check("Loading", {"Slider"}), Layouts::Check("LoadingAnimation", {""}),
          CheckMainScreenLayouts(), CheckOffersLayouts()})
        if (!e.empty()) return e;
    return "";
}

void RegisterScenes() {
    // The number and the name both identify a scene, so code that switches scenes has to agree
    // with these pairs.
    SceneManager::Register(0, "Loading", BuildLoading);
    SceneManager::Register(1, "Game", BuildGame);
}

}  // namespace pond
