/*
 * Checks and builds the travel part of the game scene: the travel stop and the collector in the
 * world, and three hidden windows on the canvas. LoadTripsData only validates world.json and keeps
 * nothing; BuildTrips takes the values from GameData later. The collector is built before the
 * windows because he and the selling window are linked to each other at the end.
 */
#include "core/DataFile.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UIImage.h"
#include "partners/PartnerTable.h"
#include "scenes/Build.h"
#include "scenes/GameData.h"
#include "scenes/Subsystems.h"
#include "travel/Collector.h"
#include "travel/UICollectorSell.h"
#include "travel/UITravelCompleted.h"
#include "travel/UITravelingPanel.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

// The travel stop stands among the houses; the collector is drawn over the seats he passes.
constexpr int kTravelOrder = -50;
constexpr int kCollectorOrder = 30;

// Takes the first two elements as x and y without any test, so the field must already have passed
// a Point check, as those in LoadTripsData do.
Vec2 Point(const json& v) {
    return {v[0].get<float>(), v[1].get<float>()};
}

// P needs a static Binding() whose Build returns the new component; the whole object is switched
// off, and the caller can still fill in its fields.
template <class P>
P* Hidden(Object* canvas) {
    P* p = P::Binding().Build(canvas);
    p->GetObject()->SetActive(false);
    return p;
}

void BuildTravelPost(Object* world, const json& travel) {
    auto* sr = build::Sprite(world, travel["name"], travel["sprite"], Point(travel["position"]),
                             kTravelOrder);
    // Set before the collider is added, since the collider copies it: the stop's collider is as
    // large as its picture.
    sr->size = Point(travel["size"]);
    sr->GetObject()->tag = "Travel";
    sr->GetObject()->AddComponent<Collider2D>()->size = sr->size;
}

// `data` is const, and json's operator[] on a const object is undefined for a missing key. A field
// read here therefore also needs an entry in LoadTripsData's check.
Collector* BuildCollector(Object* world, const json& data) {
    // He walks inside a spot of his own: local x 0 is where he waits.
    Object* spot = world->CreateChild("CollectorSpot");
    Vec2 at = Point(data["position"]);
    spot->localPosition = {at.x, at.y, 0};
    Object* o = spot->CreateChild("Collector");
    o->tag = "Collector";
    // Relative to the spot, not to the world: with position [3, 1] and startX -8 he begins at x -5
    // in the parent's space and waits at x 3.
    o->localPosition = {data["startX"].get<float>(), 0, 0};
    const std::string frames = data["frames"];
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Sprite(frames + "/Idle");
    sr->size = Point(data["size"]);
    sr->sortingOrder = kCollectorOrder;
    // The collider has its own size, so the area that reacts can differ from the drawn picture.
    o->AddComponent<Collider2D>()->size = Point(data["tapSize"]);

    auto* ani = o->AddComponent<SpriteAnimator>();
    AnimationClip idle, walk;
    idle.frames.push_back(sr->sprite);
    // Walk0 to Walk3, the same names LoadTripsData looks for; another frame has to be added in
    // both places.
    for (int i = 0; i < 4; ++i)
        walk.frames.push_back(Assets::Sprite(frames + "/Walk" + std::to_string(i)));
    walk.fps = data["walkFps"].get<float>();
    ani->AddState("Idle", idle);
    ani->AddState("Walk", walk);
    // One flag drives both transitions, and they start from any state: setting kWalkParameter true
    // leads to Walk, false to Idle.
    ani->AddAnyStateTransition("Walk", {{Collector::kWalkParameter, SpriteAnimator::IsTrue, 0}});
    ani->AddAnyStateTransition("Idle", {{Collector::kWalkParameter, SpriteAnimator::IsFalse, 0}});

    Object* bubble = o->CreateChild("Bubble");
    Vec2 off = Point(data["bubbleOffset"]);
    bubble->localPosition = {off.x, off.y, 0};
    auto* bs = bubble->AddComponent<SpriteRenderer>();
    bs->sprite = Assets::Sprite(data["bubble"]);
    bs->size = Point(data["bubbleSize"]);
    bs->sortingOrder = kCollectorOrder + 1;
    bubble->SetActive(false);

    auto* c = o->AddComponent<Collector>();
    // What Collector calls its canvas is this bubble in the world, not the UI canvas.
    c->canvas = Ref<Object>(bubble);
    c->ani = Ref<SpriteAnimator>(ani);
    return c;
}

}  // namespace

// On failure `error` is written without a null test, so callers must pass a string.
bool LoadTripsData(const std::string& dataDir, std::string* error) {
    using F = DataField;
    constexpr DataRange size{0, 20, true};
    constexpr DataRange fps{0, 60, true};
    DataReader r(dataDir + "/world.json");
    json doc;
    if (!r.Open(&doc) || !r.Check(doc, {{"travel.name", F::Text},
                                        {"travel.sprite", F::Picture},
                                        {"travel.position", F::Point},
                                        {"travel.size", F::Point, size},
                                        {"collector.position", F::Point},
                                        {"collector.startX", F::Number},
                                        {"collector.frames", F::Text},
                                        {"collector.walkFps", F::Number, fps},
                                        {"collector.size", F::Point, size},
                                        {"collector.tapSize", F::Point, size},
                                        {"collector.bubble", F::Picture},
                                        {"collector.bubbleOffset", F::Point},
                                        {"collector.bubbleSize", F::Point, size}})) {
        *error = r.Error();
        return false;
    }
    // `frames` is a path stem and not a picture, so the table above can only check it as text; the
    // five pictures made from it are looked up here.
    const std::string frames = doc["collector"]["frames"];
    for (const char* f : {"/Idle", "/Walk0", "/Walk1", "/Walk2", "/Walk3"})
        if (!DataReader::PictureExists(frames + f)) {
            *error = r.File() + ": collector.frames: no picture " + frames + f;
            return false;
        }
    return true;
}

std::string CheckTripsLayouts() {
    // All three checks run while the list is built; the first error in this order is the one
    // returned.
    for (const std::string& e :
         {UITravelingPanel::Binding().Check(), UITravelCompleted::Binding().Check(),
          UICollectorSell::Binding().Check()})
        if (!e.empty()) return e;
    return "";
}

void BuildTrips(Scene&, Object* world, Object* canvas) {
    const json& data = GameData::Get("world");
    BuildTravelPost(world, data["travel"]);
    Collector* collector = BuildCollector(world, data["collector"]);

    Hidden<UITravelingPanel>(canvas);
    auto* back = Hidden<UITravelCompleted>(canvas);
    // The heads by partner ID, so the head of ID n is entry n - 1.
    std::vector<const Partner*> byId;
    for (const Partner& p : PartnerTable::All()) {
        // An ID below 1 would give a negative index.
        if (p.ID < 1) continue;
        // Grows to the highest ID seen and fills gaps with null. IDs 3 and 1 give size 3 with
        // entry 1 null, which becomes an empty TextureRef below, so head 3 stays at index 2. If an
        // ID is repeated, the later partner wins.
        if ((int)byId.size() < p.ID) byId.resize(p.ID, nullptr);
        byId[p.ID - 1] = &p;
    }
    const Object* head = back->head->GetObject();
    for (const Partner* p : byId)
        back->headList.push_back(p ? Layouts::PictureFor(head, p->Head) : TextureRef{});
    // Runs once headList is complete.
    back->Init();

    auto* sell = Hidden<UICollectorSell>(canvas);
    sell->collector = Ref<Collector>(collector);
    collector->sellPanel = Ref<UICollectorSell>(sell);
}

}  // namespace pond
