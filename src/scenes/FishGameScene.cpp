/*
 * Puts the net mini-game on the canvas: it registers the fish and bubble templates, builds the
 * panel from its layout, fills in the tuning numbers and leaves the panel hidden, linked to its ad
 * reward and the main UI. CheckFishGameLayouts belongs before the build, since it tests the layout
 * nodes and values that the build takes for granted.
 */
#include "scenes/FishGameScene.h"

#include "ads/GoogleAdManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIImage.h"
#include "ui/Bubbles.h"
#include "ui/Edge.h"
#include "ui/FishGameMrg.h"
#include "ui/FishNet.h"
#include "ui/LittleFish.h"
#include "ui/UIMrg.h"

namespace pond {

using namespace engine;

namespace {

constexpr char kLayout[] = "FishGameMrg";
constexpr char kPlayLayer[] = "Win";
constexpr const char* kLooks[] = {"Looks/Look0", "Looks/Look1", "Looks/Look2"};
// These are the keys ReadTuning asks for, listed so that they can be checked beforehand; a new
// tuning value needs an entry in both.
constexpr const char* kTuning[] = {
    "gameSeconds",    "vitalitySpeed",  "refillFactor",  "netUp",           "netDown",
    "netTargetDown",  "netDownSpeed",   "netUpSpeed",    "spawnWaitMax",    "fishSpeedMin",
    "fishSpeedMax",   "fishHeightMin",  "fishHeightMax", "fishEnterMargin", "fishLeaveMargin",
    "bubbleSpeedMin", "bubbleSpeedMax", "bubbleHeight",  "bubbleSpread"};

float Tune(const char* key) {
    return Layouts::Value(kLayout, kPlayLayer, key);
}

FishGameTuning ReadTuning() {
    FishGameTuning t;
    // The int casts drop the fraction, so a layout value of 2.9 gives 2.
    t.gameSeconds = (int)Tune("gameSeconds");
    t.vitalitySpeed = Tune("vitalitySpeed");
    t.refillFactor = Tune("refillFactor");
    t.netUp = Tune("netUp");
    t.netDown = Tune("netDown");
    t.netTargetDown = Tune("netTargetDown");
    t.netDownSpeed = Tune("netDownSpeed");
    t.netUpSpeed = Tune("netUpSpeed");
    t.spawnWaitMax = Tune("spawnWaitMax");
    t.fishSpeedMin = (int)Tune("fishSpeedMin");
    t.fishSpeedMax = (int)Tune("fishSpeedMax");
    t.fishHeightMin = (int)Tune("fishHeightMin");
    t.fishHeightMax = (int)Tune("fishHeightMax");
    t.fishEnterMargin = Tune("fishEnterMargin");
    t.fishLeaveMargin = Tune("fishLeaveMargin");
    t.bubbleSpeedMin = (int)Tune("bubbleSpeedMin");
    t.bubbleSpeedMax = (int)Tune("bubbleSpeedMax");
    t.bubbleHeight = Tune("bubbleHeight");
    t.bubbleSpread = Tune("bubbleSpread");
    return t;
}

}  // namespace

Object* BuildFishGame(Scene&, Object* canvas) {
    Prefabs::Register(std::string("Fish/") + FishGameMrg::kFishPool, [](Object& o) {
        Layouts::BuildOnto("LittleFish", &o);
        o.tag = LittleFish::kTag;
        auto* fish = o.AddComponent<LittleFish>();
        // Pushed in kLooks order, so looks[1] is the sprite of Look1.
        for (const char* look : kLooks)
            fish->looks.push_back(
                Layouts::Require("LittleFish", &o, look)->GetComponent<UIImage>()->sprite);
    });
    Prefabs::Register(std::string("Fish/") + FishGameMrg::kBubblePool, [](Object& o) {
        Layouts::BuildOnto("Bubbles", &o);
        o.tag = Bubbles::kTag;
        o.AddComponent<Bubbles>();
    });

    FishGameMrg* m = FishGameMrg::Binding().Build(canvas);
    Object* root = m->GetObject();
    m->tuning = ReadTuning();
    Layouts::Require(kLayout, root, "Win/Net/CatchArea")->AddComponent<FishNet>();
    for (const char* edge : {"Win/Edge", "Win/TopEdge"})
        Layouts::Require(kLayout, root, edge)->AddComponent<Edge>();
    // Setup comes once the tuning, the net and the edges are in place, and while the panel has not
    // yet been hidden.
    m->Setup();
    root->SetActive(false);

    // Ads are optional here. The reaction looks the game up when it fires instead of capturing m,
    // so it does nothing if there is no instance by then.
    if (auto* ads = GoogleAdManager::Instance())
        ads->SetReaction(AdType::GameFish, [] {
            if (auto* mrg = FishGameMrg::Instance()) mrg->AdReward();
        });
    // UIMrg has to exist by now, or this link is not made.
    if (auto* mrg = UIMrg::Instance()) mrg->fishGame = Ref<FishGameMrg>(m);
    return root;
}

std::string CheckFishGameLayouts() {
    // Each step returns at once on failure, so later layouts are not checked until the earlier
    // ones pass.
    if (std::string e = FishGameMrg::Binding().Check(); !e.empty()) return e;
    for (const char* key : kTuning)
        if (std::string e = Layouts::CheckValue(kLayout, kPlayLayer, key); !e.empty()) return e;
    if (std::string e = Layouts::Check(kLayout, {"Win/Net/CatchArea", "Win/Edge", "Win/TopEdge"});
        !e.empty())
        return e;
    if (std::string e = Layouts::Check("LittleFish", {"Looks/Look0", "Looks/Look1", "Looks/Look2"});
        !e.empty())
        return e;
    return Layouts::Check("Bubbles", {""});
}

}  // namespace pond
