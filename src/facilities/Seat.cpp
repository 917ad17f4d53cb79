/*
 * Takes one seat from not built to built and decides what a tap on it opens. ShowLevel clears
 * isUnlock once a record with a Level above 0 arrives, from SeatInit at start or from UpdateData
 * later. Selected reads that flag to send the tap to the building detail or to the partner picker.
 */
#include "facilities/Seat.h"

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/TapHandlers.h"
#include "engine/render/SpriteRenderer.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureItem.h"

namespace pond {

using namespace engine;

const TapHandlers::Selects<Seat> kSeatTaps{Seat::kTag};

namespace {
constexpr char kBucket[] = "Bucket";
constexpr int kLastLandSeat = 9;
}  // namespace

void Seat::Awake() {
    if (!spriteRenderer)
        spriteRenderer = Ref<SpriteRenderer>(GetObject()->GetComponent<SpriteRenderer>());
}

void Seat::ShowLevel(const FurnitureData& data) {
    GetObject()->SetActive(true);
    seatData = data;
    if (data.Level <= 0) return;
    isUnlock = false;
    if (spriteRenderer) spriteRenderer->sprite = data.Sprite;
    if (Object* bucket = GetObject()->Find(kBucket)) bucket->SetActive(true);
}

void Seat::SeatInit(const FurnitureData& data) {
    ShowLevel(data);
}

void Seat::Selected() {
    if (isUnlock) {
        if (item) item->PosShowDetail();
        return;
    }
    // An awaited or taken seat ignores the tap. selectedSeat is set before the event, so it is in
    // place when listeners run.
    if (!IsFree()) return;
    if (auto* mgr = FishSeatsManager::Instance()) mgr->selectedSeat = Ref<Seat>(this);
    Tool::EventManager::TriggerEvent(Tool::OpenSelectPartnerEvent{this, SelectedType::Seat});
    if (!GameManager::isCompletedGuide)
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"SelectSeat"});
}

void Seat::UpdateData(const FurnitureData& data) {
    // Checked before ShowLevel overwrites seatData: going from Level 0 to 1 adds progress, from 1
    // to 2 does not.
    if (seatData.Level <= 0) Common::AddRecordProgress(RecordType::SeatRecord);
    // The data's Level decides whether the locked look goes; a level record always has one.
    ShowLevel(data);
    Tool::EventManager::TriggerEvent(Tool::PlayCloudEvent{GetObject()->Position(), true});
}

int Seat::Index() const {
    return GetObject()->SiblingIndex();
}

bool Seat::OnWater() const {
    // Indexes start at 0, so 0 to 9 are land seats and 10 is the first on water.
    return Index() > kLastLandSeat;
}

Vec3 Seat::WalkTarget() const {
    return GetObject()->Position();
}

Vec3 Seat::SitPoint() const {
    return sitPosition ? sitPosition->Position() : GetObject()->Position();
}

}  // namespace pond
