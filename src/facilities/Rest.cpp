#include "facilities/Rest.h"

#include <cstdio>

#include "core/Common.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Clock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Time.h"
#include "engine/text/TextTables.h"
#include "facilities/FurnitureItem.h"
#include "facilities/StaffRoomManager.h"

namespace pond {

using namespace engine;

const TapHandlers::Selects<Rest> kRestTaps{Rest::kTag};

void Rest::Awake() {
    if (!spriteRenderer)
        spriteRenderer = Ref<SpriteRenderer>(GetObject()->GetComponent<SpriteRenderer>());
    if (!isStart) ShowTimer(false);
}

std::string Rest::HolderKey() const {
    return SaveKeys::RestPlacePartner(GetObject()->name);
}

std::string Rest::Holder() const {
    return SaveValues::GetString(HolderKey(), SaveKeys::NobodyResting);
}

int Rest::Index() const {
    return GetObject()->SiblingIndex();
}

std::string Rest::TimeText(int secondsLeft) {
    // No hours field: the rest line keeps every rest under an hour.
    int s = secondsLeft < 0 ? 0 : secondsLeft;
    char m[8], sec[8];
    std::snprintf(m, sizeof m, "%02d", s % 3600 / 60);
    std::snprintf(sec, sizeof sec, "%02d", s % 60);
    return engine::TextTables::Format("TimeMinutesSeconds", {{"m", m}, {"s", sec}});
}

void Rest::ShowTimer(bool on) {
    if (!timeText) return;
    Object* panel = timeText->GetObject()->Parent();
    (panel ? panel : timeText->GetObject())->SetActive(on);
}

void Rest::StartCountdown(int seconds) {
    subTime = seconds;
    timer = 0;
    isStart = true;
    ShowTimer(true);
    // Written at once so that a new rest never shows the last one's figure.
    if (timeText) timeText->SetText(TimeText(subTime));
}

void Rest::ShowLevel(const FurnitureData& data) {
    GetObject()->SetActive(true);
    restData = data;
    if (data.Level <= 0) return;
    isUnlock = false;
    if (spriteRenderer) spriteRenderer->sprite = data.Sprite;
}

void Rest::RestInit(const FurnitureData& data) {
    ShowLevel(data);
    PartnerInit();
}

void Rest::PartnerInit() {
    std::string holder = Holder();
    if (holder.find(SaveKeys::NobodyResting) != std::string::npos) return;
    RestGuest* control = RestGuest::Find(holder);
    if (!control || control->GuestName().empty()) {
        // A holder the cast no longer has cannot be restored; the place is free again.
        SaveValues::DeleteKey(HolderKey());
        return;
    }
    isUsed = true;
    partnerControl = Ref<RestGuest>(control);
    control->MarkResting(*this);

    DateTime now = Clocks::Trusted().Now();
    // A missing end (a damaged save) reads as now: the rest is over.
    DateTime end = SaveValues::GetDateTime(SaveKeys::PartnerRest(holder), now);
    Object* body = control->GetObject();
    if (end > now) {
        body->SetPosition(GetObject()->Position());
        body->SetActive(true);
        control->SetRest();
        control->SitRest(*this);
        StartCountdown((int)(end - now));
    } else {
        body->SetActive(true);
        CompletedRest();
    }
}

void Rest::Selected() {
    if (isUnlock) {
        if (item) item->PosShowDetail();
        return;
    }
    if (isUsed) {
        if (partnerControl) partnerControl->Selected();
        return;
    }
    if (auto* mgr = StaffRoomManager::Instance()) mgr->selectedRest = Ref<Rest>(this);
    Tool::EventManager::TriggerEvent(Tool::OpenSelectPartnerEvent{this, SelectedType::Rest});
    if (!GameManager::isCompletedGuide)
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"SelectRest"});
}

void Rest::OnTriggerEnter2D(Collider2D* other) {
    if (isUsed || !other) return;
    Object* body = other->GetObject();
    if (body->tag != kPartnerTag) return;
    if (auto* control = body->GetComponent<RestGuest>()) ToRest(control);
}

void Rest::ToRest(RestGuest* control) {
    if (!control) return;
    isUsed = true;
    // The picker put it here; it lies at the centre so its head is on the pillow.
    control->GetObject()->SetPosition(GetObject()->Position());
    control->SetRest();
    if (!control->GuestName().empty()) RestoresVP(*control);
    partnerControl = Ref<RestGuest>(control);
    control->SitRest(*this);
    Common::AddProgress(SaveKeys::RestTask);
}

void Rest::RestoresVP(RestGuest& guest) {
    std::string holder = Holder();
    std::string name = guest.GuestName();
    // Stale keys name someone else: the newcomer lies down, but nothing is stored or counted.
    if (holder != SaveKeys::NobodyResting && holder != name) return;
    SaveValues::SetString(HolderKey(), name);
    int seconds = (int)(restData.RestTime * 60);
    DateTime end = Clocks::Trusted().Now().AddSeconds(seconds);
    guest.MarkResting(*this);
    SaveValues::SetDateTime(SaveKeys::PartnerRest(name), end);
    StartCountdown(seconds);
}

void Rest::Update() {
    if (!isStart) return;
    timer += Time::deltaTime;
    if (timer < 1) return;
    timer = 0;
    subTime -= 1;
    if (timeText) timeText->SetText(TimeText(subTime));
    // The tutorial's rest waits for its last steps to tap the partner and end it.
    if (subTime <= 0 && GameManager::isCompletedGuide) CompletedRest();
}

void Rest::CompletedRest() {
    isStart = false;
    ShowTimer(false);
    if (RestGuest* control = RestGuest::Find(Holder())) control->CompletedRest();
    isUsed = false;
    partnerControl = Ref<RestGuest>();
    SaveValues::DeleteKey(HolderKey());
}

void Rest::UpdateData(const FurnitureData& data) {
    if (restData.Level <= 0) Common::AddRecordProgress(RecordType::RestRecord);
    ShowLevel(data);
    Tool::EventManager::TriggerEvent(Tool::PlayCloudEvent{GetObject()->Position(), true});
}

}  // namespace pond
