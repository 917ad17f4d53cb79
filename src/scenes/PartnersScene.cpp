/*
 * Creates the partners of the pond: one object per entry of the partner table, with its picture,
 * animation states, tap area, progress bar and boat. LoadPartnersData has to succeed first, since
 * the table gives the cast, the frame rates and the walking speed. BuildPartners copies each entry
 * into a record owned by FishPartnersMrg, and BuildPartner hands that record's address to the
 * PartnerControl. The animator is driven by one integer parameter, whose values follow the order
 * of the state table in BuildAnimator.
 */
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerTable.h"
#include "partners/WorldProgressBar.h"
#include "scenes/Subsystems.h"

namespace pond {

using namespace engine;

namespace {

constexpr char kPartnerTag[] = "Partner";
// Drawn above the seats and below the drops that pop out beside them.
constexpr int kPartnerOrder = 20;
// World units, like the boat's offset below it; the fill's start position and full width are both
// derived from this size.
constexpr Vec2 kBarSize{0.9f, 0.18f};
constexpr Vec2 kBoatOffset{0, -0.55f};

AnimationClip Clip(const std::string& folder, std::initializer_list<const char*> frames, float fps,
                   bool loop) {
    // Frames play in the order given, each name being a file under the partner's own folder.
    AnimationClip c;
    for (const char* f : frames) c.frames.push_back(Assets::Sprite(folder + "/" + f));
    c.fps = fps;
    c.loop = loop;
    return c;
}

// The eight states follow the animation number; each catch ends with the catch event.
void BuildAnimator(SpriteAnimator* a, const std::string& folder) {
    const auto& anim = PartnerTable::Anim();
    // side is the part of the file name between "Fish" and "Wait": "Left" gives FishLeftWait0 and
    // FishLeftWait1. The joined strings are temporaries that live until the return statement ends,
    // so Clip has to finish with the pointers before it returns, and it does.
    auto wait = [&](const char* side) {
        std::string s = side;
        return Clip(folder, {("Fish" + s + "Wait0").c_str(), ("Fish" + s + "Wait1").c_str()},
                    anim.waitFps, true);
    };
    auto catchClip = [&](const char* side) {
        std::string s = side;
        AnimationClip c =
            Clip(folder, {("Fish" + s + "Catch0").c_str(), ("Fish" + s + "Catch1").c_str()},
                 anim.catchFps, false);
        // The index is taken from the clip's size: with two frames the event sits on frame 1, and
        // it would stay on the last frame if more were added.
        c.Event((int)c.frames.size() - 1, "FishingCompleted");
        return c;
    };
    // The position in this table is the animation number, from Walk at 0 to Rest at 7, so a state
    // put in the middle renumbers those after it. The Front states use the "Up" pictures and the
    // Back states the "Down" ones.
    const std::pair<const char*, AnimationClip> states[] = {
        {"Walk", Clip(folder, {"Walk0", "Walk1", "Walk2", "Walk3"}, anim.walkFps, true)},
        {"LeftWait", wait("Left")},
        {"LeftCatch", catchClip("Left")},
        {"FrontWait", wait("Up")},
        {"FrontCatch", catchClip("Up")},
        {"BackWait", wait("Down")},
        {"BackCatch", catchClip("Down")},
        {"Rest", Clip(folder, {"Rest"}, 1, true)},
    };
    // All states go in before the first transition, so every transition names a state that exists.
    for (const auto& [name, clip] : states) a->AddState(name, clip);
    // Counts along with the table: LeftCatch is third and is entered when the parameter equals 2.
    int number = 0;
    for (const auto& [name, clip] : states)
        a->AddAnyStateTransition(
            name, {{PartnerControl::kAnimationParameter, SpriteAnimator::Equals, number++}});
    // 0 is Walk, the state a new partner starts from.
    a->SetInteger(PartnerControl::kAnimationParameter, 0);
}

Object* PartnerContainer(Scene& scene, Object* world) {
    // Searches in three steps: a child of the world, then the GameManager's own list, then a new
    // object. A new list is also given to the GameManager, so both sides use the same one.
    if (world)
        for (auto* c : world->Children())
            if (c->name == "PartnerList") return c;
    auto managers = scene.FindAll<GameManager>();
    if (!managers.empty() && managers[0]->partnerList) return managers[0]->partnerList.get();
    Object* list = world ? world->CreateChild("PartnerList") : scene.CreateObject("PartnerList");
    if (!managers.empty()) managers[0]->partnerList = Ref<Object>(list);
    return list;
}

PartnerControl* BuildPartner(Object* list, Partner* record) {
    // The record's address is kept in partnerData, so the record must stay where it is for as long
    // as the partner uses it.
    Object* o = list->CreateChild(record->Name_en);
    o->tag = kPartnerTag;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Sprite(record->Frames + "/Idle");
    sr->sortingOrder = kPartnerOrder;
    auto* animator = o->AddComponent<SpriteAnimator>();
    BuildAnimator(animator, record->Frames);
    auto* box = o->AddComponent<Collider2D>();
    box->size = {PartnerControl::kTapArea, PartnerControl::kTapArea};

    Object* barObject = o->CreateChild("SliderImage");
    auto* back = barObject->AddComponent<SpriteRenderer>();
    back->sprite = Assets::Sprite("Sprites/UI/ProgressBack");
    back->size = kBarSize;
    // The parts stack around the partner's own order of 20: boat 19, partner 20, bar back 21, bar
    // fill 22.
    back->sortingOrder = kPartnerOrder + 1;
    Object* fillObject = barObject->CreateChild("Fill");
    // The bar is 0.9 wide and centred, so its left edge is at -0.45. With the fill placed there
    // and its pivot on its left side, it grows rightwards only; a fill 0.45 wide ends at the
    // middle.
    fillObject->localPosition = {-kBarSize.x / 2, 0, 0};
    auto* fill = fillObject->AddComponent<SpriteRenderer>();
    fill->sprite = Assets::Sprite("Sprites/UI/ProgressFill");
    fill->pivot = {0, 0.5f};
    fill->size = {0, kBarSize.y};
    fill->sortingOrder = kPartnerOrder + 2;
    auto* bar = barObject->AddComponent<WorldProgressBar>();
    bar->fill = Ref<SpriteRenderer>(fill);
    bar->width = kBarSize.x;
    bar->SetFillAmount(0);

    Object* boat = o->CreateChild("Boat");
    boat->localPosition = {kBoatOffset.x, kBoatOffset.y, 0};
    auto* boatSprite = boat->AddComponent<SpriteRenderer>();
    boatSprite->sprite = Assets::Sprite("Sprites/Seats/Boat");
    boatSprite->sortingOrder = kPartnerOrder - 1;
    // Starts hidden; PartnerControl gets the boat below and can show it later.
    boat->SetActive(false);

    auto* c = o->AddComponent<PartnerControl>();
    c->partnerData = record;
    c->spriteRenderer = Ref<SpriteRenderer>(sr);
    c->ani = Ref<SpriteAnimator>(animator);
    c->boxCollider = Ref<Collider2D>(box);
    c->sliderImage = Ref<WorldProgressBar>(bar);
    c->boat = Ref<Object>(boat);
    c->speed = PartnerTable::Anim().speed;
    // Called last, after the record, the animator and the other parts are in place on the control.
    c->SetWalk();
    return c;
}

}  // namespace

bool LoadPartnersData(const std::string& dataDir, std::string* error) {
    return PartnerTable::Load(dataDir, error);
}

void BuildPartners(Scene& scene, Object* world, Object*) {
    Object* list = PartnerContainer(scene, world);
    auto* mrg = scene.CreateObject("FishPartnersMrg")->AddComponent<FishPartnersMrg>();
    // Each partner gets its own copy, so changes during play leave the table as designed. The copy
    // is held by unique_ptr because the vector may move its elements as it grows, while the
    // address already given to a PartnerControl must not change. records and partnerList grow
    // together, so an index means the same partner in both.
    for (const Partner& designed : PartnerTable::All()) {
        mrg->records.push_back(std::make_unique<Partner>(designed));
        mrg->partnerList.push_back(
            Ref<PartnerControl>(BuildPartner(list, mrg->records.back().get())));
    }
    // The "Upgrade" tip's name line comes with the main screen.
}

}  // namespace pond
