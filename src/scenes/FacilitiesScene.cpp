#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/FurnitureManager.h"
#include "scenes/Build.h"
#include "scenes/Subsystems.h"

namespace pond {

using namespace engine;

namespace {

// Drawn above the map and the houses, below the partners and the drops.
constexpr int kBoatOrder = 1;
constexpr int kSeatOrder = 2;
constexpr int kBucketOrder = 3;
constexpr int kDecorOrder = 2;

void Tappable(SpriteRenderer* sr, const char* tag) {
    sr->GetObject()->tag = tag;
    sr->GetObject()->AddComponent<Collider2D>()->size = sr->DrawSize();
}

void BuildSeats(Scene& scene, Object* world, const FurnitureCatalogue& data) {
    auto* mgr = scene.CreateObject("FishSeatsManager")->AddComponent<FishSeatsManager>();
    mgr->furnitureUpgrade = data.seatLine;
    mgr->furniturePrice = data.seatPrices;
    // Seat i is the i-th child: the saved array, the building entries and the walk use it.
    Object* list = world->CreateChild("SeatList");
    for (const SeatPlace& p : data.seats) {
        auto* sr =
            build::Sprite(list, p.name, data.seatPlaceholder.spriteName, p.position, kSeatOrder);
        Tappable(sr, Seat::kTag);
        Object* o = sr->GetObject();
        if (p.onWater) build::Sprite(o, "Boat", data.boatSprite, {0, -0.25f}, kBoatOrder);
        auto* bucket = build::Sprite(o, "Bucket", data.bucketSprite, p.bucketOffset, kBucketOrder);
        bucket->GetObject()->SetActive(false);
        Object* sit = o->CreateChild("SitPosition");
        sit->localPosition = {p.sitOffset.x, p.sitOffset.y, 0};

        auto* seat = o->AddComponent<Seat>();
        seat->seatData = data.seatPlaceholder;
        seat->seatDirection = p.direction;
        seat->onWater = p.onWater;
        seat->sitPosition = Ref<Object>(sit);
        seat->spriteRenderer = Ref<SpriteRenderer>(sr);
        // Its building entry (`item`) is linked by the building panel when that is built.
        mgr->seatList.push_back(Ref<Seat>(seat));
    }
}

void BuildDecor(Scene& scene, Object* world, const FurnitureCatalogue& data) {
    auto* mgr = scene.CreateObject("FurnitureManager")->AddComponent<FurnitureManager>();
    mgr->furniturePrice = data.furniturePrices;
    Object* list = world->CreateChild("FurnitureList");
    for (const DecorLine& d : data.decor) {
        mgr->furnitureInfoList.push_back(d.line);
        auto* sr =
            build::Sprite(list, d.line.name, d.placeholder.spriteName, d.position, kDecorOrder);
        Tappable(sr, Furniture::kTag);
        auto* f = sr->GetObject()->AddComponent<Furniture>();
        f->furnitureData = d.placeholder;
        f->spriteRenderer = Ref<SpriteRenderer>(sr);
        mgr->furnitureList.push_back(Ref<Furniture>(f));
    }
}

}  // namespace

bool LoadFacilitiesData(const std::string& dataDir, std::string* error) {
    return FurnitureCatalogue::Load(dataDir, error);
}

void BuildFacilities(Scene& scene, Object* world, Object*) {
    const FurnitureCatalogue& data = FurnitureCatalogue::Get();
    BuildSeats(scene, world, data);
    BuildDecor(scene, world, data);
    // The rest places and their manager come with the staff room; the building panel's
    // entries with the building panels.
}

}  // namespace pond
