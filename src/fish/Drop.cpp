#include "fish/Drop.h"

#include "core/Common.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "core/SaveKeys.h"
#include "core/TapHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "fish/FishInfo.h"

namespace pond {

using namespace engine;

// A drop lying on a partner or a seat is what the player reaches for.
const TapHandlers::Selects<Drop> kDropTaps{Drop::kTag, true};

namespace {
constexpr float kJumpTime = 0.5f;
constexpr float kLandTime = 0.3f;
constexpr float kSlide = 0.2f;
constexpr float kFlightTime = 1.0f;

void CountLying(int value) {
    if (GameManager* gm = GameManager::Instance()) gm->FishCount(value);
}
}  // namespace

float Drop::RestY() const {
    // Just above the seat's tap box, so that a tap on the seat still opens it and the drops
    // of the bottom seats stay clear of the bottom bar.
    const Object* seat = GetObject()->Parent();
    const Collider2D* under = seat ? seat->GetComponent<Collider2D>() : nullptr;
    const Collider2D* own = GetObject()->GetComponent<Collider2D>();
    float top = under ? under->offset.y + under->size.y / 2 : 0;
    return top + (own ? own->size.y / 2 - own->offset.y : 0);
}

void Drop::ShowFish() {
    Object* o = GetObject();
    const float restY = RestY();
    o->localPosition = {0, restY, 0};
    o->localScale = Vec3::One();
    if (GameManager::isPickUp) {
        isClick = true;
        Selected();
        return;
    }
    isClick = false;
    bool isLeft = Random::Main().Range(0, 2) > 0;
    float x = isLeft ? Random::Main().Range(0.0f, -1.0f) : Random::Main().Range(0.0f, 1.0f);
    Tweens::LocalJump(o, {x, restY, 0}, 1, 1, kJumpTime).OnComplete([this, isLeft] {
        Land(isLeft);
    });
}

void Drop::Land(bool isLeft) {
    Object* o = GetObject();
    Tweens::PunchScale(o, {0, kSlide, 0}, kLandTime, 2, 1);
    Tweens::LocalMoveX(o, o->localPosition.x + (isLeft ? -kSlide : kSlide), kLandTime)
        .OnComplete([o] {
            // Free of the seat, so that the drop no longer follows it.
            if (Object* p = o->Parent()) o->SetParent(p->Parent(), true);
        });
    isClick = true;
    CountLying(+1);
}

void Drop::Park() {
    FishPools::Instance()->PushObject(GetObject()->name, GetObject());
}

void Drop::Selected() {
    if (!isClick) return;
    CountLying(-1);
    Audio::PlaySound("Pickup", 1);
    isClick = false;
    Object* o = GetObject();
    // A drop tapped while it still lands finishes landing at once before it flies.
    Tweens::Kill(o, true);
    GameManager* gm = GameManager::Instance();
    bool inPond = gm && gm->nowRoomType == RoomType::Pond;
    std::string name = o->name;

    if (isTicket) {
        if (inPond)
            Tweens::Move(o, gm->TicketPosition(), kFlightTime).OnComplete([this] { Park(); });
        else
            Park();
        GameManager::TicketCount(1);
        return;
    }

    auto toBag = [this, name] {
        Park();
        if (FishInfo* fi = FishInfo::Instance()) fi->AddFishCount(name, 1);
    };
    if (inPond)
        Tweens::Move(o, gm->BagPosition(), kFlightTime).OnComplete(toBag);
    else
        toBag();
    Common::AddProgress(SaveKeys::FishTask);
    Common::AddRecordProgress(RecordType::FishRecord);
    if (name == "TigerFish")
        Common::AddRecordProgress(RecordType::TigerFishRecord);
    else if (name == "Osteoglossid")
        Common::AddRecordProgress(RecordType::OsteoglossidRecord);
}

int Drop::LyingCount(const Scene& scene) {
    int n = 0;
    for (Drop* d : scene.FindAll<Drop>())
        if (d->isClick && d->GetObject()->ActiveInHierarchy()) ++n;
    return n;
}

}  // namespace pond
