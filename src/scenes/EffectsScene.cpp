/*
 * Sets up the decorative effects from the effects document: coin pictures that fly over the
 * canvas, butterflies, cars and lotuses in the world, and two particle clouds handed to a manager.
 * BuildEffects gives each builder its own section, and Clip and Picture turn picture names into
 * animation frames and sized sprites. The builders index the json without testing for keys, so
 * EffectsSchema has to list whatever they read, and the document has to be loaded before
 * BuildEffects runs.
 */
#include "effects/Butterfly.h"
#include "effects/Car.h"
#include "effects/CoinAnimation.h"
#include "effects/EffectManager.h"
#include "effects/Lotus.h"
#include "engine/render/Assets.h"
#include "engine/render/ParticlePuff.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "scenes/Build.h"
#include "scenes/GameData.h"
#include "scenes/Subsystems.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

using build::Point;

AnimationClip Clip(const json& frames, float fps) {
    AnimationClip clip;
    clip.fps = fps;
    for (const auto& f : frames) clip.frames.push_back(Assets::Sprite(f.get<std::string>()));
    return clip;
}

// A world picture of the given width, its height following the picture.
SpriteRenderer* Picture(Object* o, const json& first, float width, int order) {
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Sprite(first.get<std::string>());
    sr->sortingOrder = order;
    // This also keeps the division from a zero width. With width 2 and a picture of 200 by 100,
    // the height is 2 * 100 / 200 = 1. Without a usable picture, size keeps its default.
    if (sr->sprite && sr->sprite->Width() > 0)
        sr->size = {width, width * sr->sprite->Height() / sr->sprite->Width()};
    return sr;
}

void BuildCoinFlight(Object* canvas, const json& d) {
    Object* layer = canvas->CreateChild("CoinAnimation");
    layer->AddComponent<RectTransform>()->Stretch();
    auto* anim = layer->AddComponent<CoinAnimation>();
    for (const auto& picture : d["pictures"]) {
        // The template is named after the last part of the sprite path: "Sprites/Coin" gives
        // "Effects/Coin", and a name with no slash is used whole because npos + 1 wraps to 0. Two
        // pictures with the same last part would share one path.
        std::string sprite = picture["sprite"];
        Vec2 size = Point(picture["size"]);
        // Pooled by template path; each copy is a picture that taps pass through.
        std::string path = "Effects/" + sprite.substr(sprite.rfind('/') + 1);
        // The sprite name and size are captured by value because the builder can run after this
        // loop's variables are gone.
        Prefabs::Register(path, [sprite, size](Object& o) {
            o.AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, size);
            auto* img = o.AddComponent<UIImage>();
            img->sprite = Assets::Sprite(sprite, (int)size.x, (int)size.y);
            img->raycastTarget = false;
        });
        anim->mCoinPrefab.push_back(path);
    }
    anim->mRate = d["rate"];
    anim->mMoveSpeed = d["moveSpeed"];
    for (const auto& k : d["speedCurve"]) anim->mMoveSpeedCurve.push_back(Point(k));
    anim->mRotateSpeed = d["rotateSpeed"];
    anim->startRangeOffect = d["startRange"];
}

void BuildButterflies(Object* world, const json& d) {
    Object* list = world->CreateChild("Butterflies");
    Vec2 lo = Point(d["area"]["min"]), hi = Point(d["area"]["max"]);
    const json& looks = d["looks"];
    for (size_t i = 0; i < looks.size(); ++i) {
        Object* o = list->CreateChild("Butterfly" + std::to_string(i));
        Picture(o, looks[i][0], d["size"], d["order"]);
        auto* animator = o->AddComponent<SpriteAnimator>();
        // Each butterfly carries all the looks, not just its own, so three looks make three
        // butterflies with three states each. Its own look only decides the picture it is given at
        // first.
        for (size_t k = 0; k < looks.size(); ++k)
            animator->AddState("Look" + std::to_string(k), Clip(looks[k], d["fps"]));
        // Runs once all the states exist, since each transition names its target. An Index of k
        // leads to Look k from whichever state is playing.
        for (size_t k = 0; k < looks.size(); ++k)
            animator->AddAnyStateTransition("Look" + std::to_string(k),
                                            {{"Index", SpriteAnimator::Equals, (int)k}});
        // Turns the two corners into x, y, width and height: min (-5, -3) and max (5, 3) become
        // {-5, -3, 10, 6}. A max below min would give a negative side.
        o->AddComponent<Butterfly>()->area = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
}

void BuildCars(Object* world, const json& d) {
    Object* list = world->CreateChild("Cars");
    std::vector<TextureRef> skins;
    for (const auto& s : d["skins"]) skins.push_back(Assets::Sprite(s.get<std::string>()));
    int i = 0;
    // All cars start with the first skin and get the same full set; only isLeft differs between
    // them. No position is set here.
    for (const auto& c : d["cars"]) {
        Object* o = list->CreateChild("Car" + std::to_string(i++));
        Picture(o, d["skins"][0], d["size"], d["order"]);
        auto* car = o->AddComponent<Car>();
        car->skinSprite = skins;
        // One more than the number of pictures, so three skins give 4; do not take it for the
        // length of skinSprite.
        car->skinCount = (int)skins.size() + 1;
        car->isLeft = c["isLeft"];
        car->edgeX = d["edgeX"];
        car->leftwardLane = d["leftwardLane"];
        car->rightwardLane = d["rightwardLane"];
    }
}

void BuildLotus(Object* world, const json& d) {
    Object* list = world->CreateChild("LotusList");
    int i = 0;
    for (const auto& p : d["places"]) {
        Object* o = list->CreateChild("Lotus" + std::to_string(i++));
        Vec2 at = Point(p);
        o->localPosition = {at.x, at.y, 0};
        Picture(o, d["sway"][0], d["size"], d["order"]);
        auto* animator = o->AddComponent<SpriteAnimator>();
        animator->AddState("Sway", Clip(d["sway"], d["fps"]));
        animator->AddState("Bob", Clip(d["bob"], d["fps"]));
        // Action 0 selects Sway and 1 selects Bob, so code that sets Action has to keep to these
        // numbers.
        animator->AddAnyStateTransition("Sway", {{"Action", SpriteAnimator::Equals, 0}});
        animator->AddAnyStateTransition("Bob", {{"Action", SpriteAnimator::Equals, 1}});
        o->AddComponent<Lotus>();
    }
}

ParticlePuff* Cloud(Object* parent, const char* name, const json& d, const json& sprite,
                    int order) {
    auto* puff = parent->CreateChild(name)->AddComponent<ParticlePuff>();
    puff->sprite = Assets::Sprite(sprite.get<std::string>());
    puff->count = d["count"];
    puff->duration = d["duration"];
    puff->distance = d["distance"];
    float size = d["size"];
    puff->particleSize = {size, size};
    puff->endScale = d["endScale"];
    puff->sortingOrder = order;
    // The cloud is built ahead of need and waits until something plays it.
    puff->playOnStart = false;
    return puff;
}

}  // namespace

// A * in a path stands for each element of a list, so coinFlight.pictures.*.size applies to every
// picture's size.
DataSchema EffectsSchema() {
    using F = DataField;
    constexpr DataRange positive{0, 1000, true};
    constexpr DataRange speed{0, 100000, true};
    constexpr DataRange pixels{0, 4096};
    constexpr DataRange order{-1000, 1000};
    DataSchema s = {
        {"coinFlight.pictures", F::List},
        {"coinFlight.pictures.*.sprite", F::Picture},
        {"coinFlight.pictures.*.size", F::Point, pixels},
        {"coinFlight.rate", F::Number, {0, 10}},
        {"coinFlight.moveSpeed", F::Number, speed},
        {"coinFlight.speedCurve", F::List},
        {"coinFlight.speedCurve.*", F::Point, {0, 100}},
        {"coinFlight.rotateSpeed", F::Number, {0, 100}},
        {"coinFlight.startRange", F::Number, pixels},
        {"butterflies.order", F::Whole, order},
        {"butterflies.size", F::Number, positive},
        {"butterflies.fps", F::Number, positive},
        {"butterflies.area.min", F::Point},
        {"butterflies.area.max", F::Point},
        {"butterflies.looks", F::List},
        {"butterflies.looks.*", F::PictureList},
        {"cars.order", F::Whole, order},
        {"cars.size", F::Number, positive},
        {"cars.edgeX", F::Number, positive},
        {"cars.leftwardLane", F::Number},
        {"cars.rightwardLane", F::Number},
        {"cars.skins", F::PictureList},
        {"cars.cars", F::List},
        {"cars.cars.*.isLeft", F::Bool},
        {"lotus.order", F::Whole, order},
        {"lotus.size", F::Number, positive},
        {"lotus.fps", F::Number, positive},
        {"lotus.sway", F::PictureList},
        {"lotus.bob", F::PictureList},
        {"lotus.places", F::List},
        {"lotus.places.*", F::Point},
        {"clouds.order", F::Whole, order},
        {"clouds.sprite", F::Picture},
    };
    // Both clouds have the same five numbers, giving paths such as clouds.small.count. The two
    // share one order and one sprite, so those are listed once above.
    for (const char* c : {"small", "big"}) {
        std::string at = std::string("clouds.") + c + ".";
        s.push_back({at + "count", F::Whole, {1, 100}});
        s.push_back({at + "duration", F::Number, {0, 10, true}});
        s.push_back({at + "distance", F::Number, positive});
        s.push_back({at + "size", F::Number, positive});
        s.push_back({at + "endScale", F::Number, {0, 10}});
    }
    return s;
}

void BuildEffects(Scene& scene, Object* world, Object* canvas) {
    const json& d = GameData::Get("effects");
    BuildCoinFlight(canvas, d["coinFlight"]);
    BuildButterflies(world, d["butterflies"]);
    BuildCars(world, d["cars"]);
    BuildLotus(world, d["lotus"]);

    const json& clouds = d["clouds"];
    // The manager sits on a scene object of its own, while the clouds hang under world and are
    // linked to it by Ref.
    auto* mgr = scene.CreateObject("EffectManager")->AddComponent<EffectManager>();
    int order = clouds["order"];
    mgr->smallCloud =
        Ref<ParticlePuff>(Cloud(world, "SmallCloud", clouds["small"], clouds["sprite"], order));
    mgr->bigCloud =
        Ref<ParticlePuff>(Cloud(world, "BigCloud", clouds["big"], clouds["sprite"], order));
}

}  // namespace pond
