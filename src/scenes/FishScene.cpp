#include "engine/physics/Collider2D.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefabs.h"
#include "fish/Drop.h"
#include "fish/FishInfo.h"
#include "scenes/Subsystems.h"

namespace pond {

using namespace engine;

namespace {

// A drop template: the picture, a tap box as large as the picture, and the drop itself
// (added last, so that the others are ready when its show step runs).
Prefabs::Builder DropTemplate(const std::string& sprite, bool isTicket) {
    return [sprite, isTicket](Object& o) {
        const FishLayout& layout = FishInfo::LoadedLayout();
        o.tag = Drop::kTag;
        auto* sr = o.AddComponent<SpriteRenderer>();
        sr->sprite = Assets::Sprite(sprite);
        sr->sortingOrder = layout.dropOrder;
        if (sr->sprite && sr->sprite->Width() > 0)
            sr->size = {layout.dropWidth,
                        layout.dropWidth * sr->sprite->Height() / sr->sprite->Width()};
        auto* box = o.AddComponent<Collider2D>();
        box->size = sr->DrawSize();
        box->SetContacts(false);  // drops are tapped, never touched
        o.AddComponent<Drop>(isTicket);
    };
}

}  // namespace

bool LoadFishData(const std::string& dataDir, std::string* error) {
    return FishInfo::Load(dataDir, error);
}

void BuildFish(Scene&, Object* world, Object*) {
    const FishLayout& layout = FishInfo::LoadedLayout();
    for (const auto& f : FishInfo::LoadedTable())
        Prefabs::Register("Fish/" + f.fishName, DropTemplate(f.sprite, false));
    Prefabs::Register(std::string("Fish/") + Drop::kTicketName,
                      DropTemplate(layout.ticketSprite, true));

    Object* info = world->CreateChild("FishInfo");
    info->localPosition = {layout.fishInfoPosition.x, layout.fishInfoPosition.y, 0};
    auto* fi = info->AddComponent<FishInfo>();
    fi->fishList = FishInfo::LoadedTable();

    // The mini-game's entry: hidden until enough bag changes bring it up.
    Object* game = world->CreateChild("GameFish");
    game->localPosition = {layout.gameFishPosition.x, layout.gameFishPosition.y, 0};
    game->tag = "FishGame";
    auto* sr = game->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Sprite(layout.gameFishSprite);
    sr->sortingOrder = layout.dropOrder - 1;
    game->AddComponent<Collider2D>()->size = sr->DrawSize();
    game->SetActive(false);
    fi->gameFish = Ref<Object>(game);
}

}  // namespace pond
