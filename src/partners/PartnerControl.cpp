/*
 * Runs one partner's working cycle, from the walk to a seat through waits and catches to the
 * moment it leaves. MoveToSeat sets the target, Update walks there and hands over to the seat, and
 * SitSeat starts the cooldown. When the cooldown reaches zero, ActionChange turns the waiting pose
 * into the catching one, and the animator's FishingCompleted event spends vitality and either
 * restarts the cooldown or calls LeaveSeat. The Status in the shared Partner record decides
 * whether ticks and taps count, so each change of activity must set it.
 */
#include "partners/PartnerControl.h"

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "core/FishPools.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "facilities/Rest.h"
#include "facilities/Seat.h"
#include "fish/FishInfo.h"
#include "partners/FishPartnersMrg.h"
#include "partners/WorldProgressBar.h"

namespace pond {

using namespace engine;

const TapHandlers::Selects<PartnerControl> kPartnerTaps{"Partner"};

namespace {
// Measured after the frame's step, so the walk may end up to half a unit short; SitSeat covers the
// rest by placing the partner on the seat.
constexpr float kArriveDistance = 0.5f;
// A tap shakes the bar's scale: 0.2 s, strength 0.3, 10 shakes a second, fading.
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 0.3f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
}  // namespace

// The cooldown ends by timer, but the catch ends by animation: without these two events a catch
// would never pay out or return to waiting.
void PartnerControl::Awake() {
    if (auto* a = ani.get()) {
        a->OnEvent("FishingCompleted", [this] { FishingCompleted(); });
        a->OnEvent("FishingBegin", [this] { FishingBegin(); });
    }
}

// Level is read first because a partner that is not owned stops there, with no income, vitality or
// travel state restored. An owned one with Income 20 at level 3 reports 60.
void PartnerControl::InitPartnerData() {
    if (!partnerData) return;
    Partner& p = *partnerData;
    GetObject()->name = p.Name_en;
    p.Level = SaveValues::GetInt(p.Name_en, 0);
    if (p.Level <= 0) return;
    // A level past the top (it would multiply the income) or a negative used vitality (it
    // would fish past the bar) is no figure play can make: each reads as the nearest one.
    p.Level = std::min(p.Level, FishPartnersMrg::kTopLevel);
    // Seats are not restored: nobody is fishing right after a start.
    if (p.Status == Status::Working) p.Status = Status::Free;
    p.NowVP = std::max(SaveValues::GetInt(SaveKeys::PartnerVP(p.Name_en), 0), 0);
    GameManager::IncomeCount(Common::SaturatingMul(p.Income, p.Level));
    if (auto* mrg = FishPartnersMrg::Instance()) mrg->MaxLevel = std::max(mrg->MaxLevel, p.Level);
    // Checked last, so a saved journey wins over the Free set above.
    if (SaveValues::HasKey(SaveKeys::PartnerTravel(p.Name_en))) p.Status = Status::Travel;
}

// Movement ---------------------------------------------------------------------------

void PartnerControl::MoveToSeat(Seat* seat) {
    // Status becomes Working at departure, not on arrival. Until SitSeat clears isWalk, that flag
    // alone keeps Update from counting down a cooldown during the walk.
    if (!seat) return;
    if (boat && seat->onWater) boat->SetActive(true);
    SetWalk();
    isWalk = true;
    sitSeat = Ref<Seat>(seat);
    target = Ref<Object>(seat->GetObject());
    if (partnerData) partnerData->Status = Status::Working;
}

void PartnerControl::Update() {
    Object* self = GetObject();
    if (isWalk && target) {
        Vec3 at = self->Position();
        Vec3 to = target->Position();
        float dx = to.x - at.x, dy = to.y - at.y;
        float dist = std::sqrt(dx * dx + dy * dy);
        float step = speed * Time::deltaTime;
        // A step that would reach or pass the target lands exactly on it. This prevents
        // overshooting and also keeps a distance of 0 out of the division below.
        if (dist <= step)
            at = {to.x, to.y, 0};
        else
            at = {at.x + dx / dist * step, at.y + dy / dist * step, 0};
        self->SetPosition(at);
        dx = to.x - at.x;
        dy = to.y - at.y;
        // The distance is taken again from the new position, so arrival counts in the same frame.
        // isWalk is not cleared here: SitSeat, SitRest and LeaveSeat do that, and while it stays
        // set SitDown is called again next frame.
        if (std::sqrt(dx * dx + dy * dy) < kArriveDistance) {
            if (auto* seat = sitSeat.get()) seat->SitDown(*this);
            if (boat) boat->SetActive(false);
        }
    }
    // The cooldown falls in whole seconds: 2.5 goes to 1.5, 0.5 and -0.5, so the catch starts on
    // the third tick. From then on fishCD is not above 0 and this block rests until
    // FishingCompleted sets a new cooldown.
    if (fishCD > 0 && !isWalk && partnerData && partnerData->Status == Status::Working) {
        timer += Time::deltaTime;
        if (timer >= 1) {
            timer = 0;
            fishCD -= 1;
            AddBarFill(addTimer);
            if (fishCD <= 0) ActionChange();
        }
    }
}

// Reads sitSeat, so the seat must be stored first. A CD of 10 with a ReduceCD of 2 gives 8;
// nothing here stops the result from reaching 0 or less, which is why callers test it before
// dividing.
float PartnerControl::SeatCooldown() const {
    float cd = partnerData ? partnerData->CD : 0;
    if (auto* seat = sitSeat.get()) cd -= seat->seatData.ReduceCD;
    return cd;
}

void PartnerControl::SitSeat(Seat* seat) {
    sitSeat = Ref<Seat>(seat);
    isWalk = false;
    fishCD = SeatCooldown();
    // The share of the bar that one second fills: a cooldown of 8 gives 0.125.
    addTimer = fishCD > 0 ? 1 / fishCD : 0;
    if (seat) {
        // A seat without its own sitting point uses the position of its object.
        Object* point = seat->sitPosition ? seat->sitPosition.get() : seat->GetObject();
        Vec3 at = point->Position();
        GetObject()->SetPosition({at.x, at.y, 0});
    }
}

// Ends a shift and hides the partner. sitSeat is deliberately left set: FishingCompleted still
// needs it after this call to drop the last catch at the seat.
void PartnerControl::LeaveSeat() {
    SetWalk();
    // A recall while walking must not carry on towards the old seat once shown again.
    isWalk = false;
    if (boat) boat->SetActive(false);
    if (partnerData) partnerData->Status = Status::Free;
    GetObject()->SetActive(false);
    if (auto* seat = sitSeat.get()) {
        seat->isUsed = false;
        seat->isSelected = false;
    }
    // Undoes the mirroring of a right-hand seat; otherwise the next left-hand seat would show the
    // partner turned the wrong way.
    if (spriteRenderer) spriteRenderer->flipX = false;
    SetBarFill(0);
}

// Fishing ----------------------------------------------------------------------------

void PartnerControl::ActionChange() {
    // Swaps the two poses of a pair: 1 and 2, 3 and 4, 5 and 6, where the odd number waits and the
    // even one catches. The same call therefore starts a catch or ends one, depending on aniNum,
    // and one call too many reverses the pose.
    switch (aniNum) {
        case 1:
            SetLeftSideFishing();
            break;
        case 2:
            SetLeftSideFishingIdle();
            break;
        case 3:
            SetFrontFishing();
            break;
        case 4:
            SetFrontFishingIdle();
            break;
        case 5:
            SetBackFishing();
            break;
        case 6:
            SetBackFishingIdle();
            break;
        default:
            break;  // walking and resting have no catch
    }
}

void PartnerControl::FishingBegin() {
    ActionChange();
}

void PartnerControl::FishingCompleted() {
    if (!partnerData) return;
    Partner& p = *partnerData;
    SetBarFill(0);
    // Tested before the point is spent. With a limit of 10, the catch at 9 used raises it to 10
    // and fishing goes on; the next one finds 10 and sends the partner away.
    if (p.NowVP < FishPartnersMrg::UpgradeMaxVP(p.Level, p.MaxVP)) {
        p.NowVP += 1;
        fishCD = SeatCooldown();
        addTimer = fishCD > 0 ? 1 / fishCD : 0;
        // Between multiples of five the count lives in memory only: with 7 used, the save still
        // holds 5.
        if (p.NowVP % 5 == 0 || p.NowVP == p.MaxVP)
            SaveValues::SetInt(SaveKeys::PartnerVP(p.Name_en), p.NowVP);
        ActionChange();
    } else {
        LeaveSeat();
    }
    // The sound switch of the settings comes with the audio manager.
    Audio::PlaySound(FishSound(), 1);

    // The catch that sends the partner away still drops its fish (and maybe a ticket).
    Object* seat = sitSeat ? sitSeat->GetObject() : nullptr;
    auto* pools = FishPools::Instance();
    if (seat && pools) {
        if (auto* info = FishInfo::Instance())
            pools->GetObject(info->RandomSelect(p.Skill + p.Level), seat);
        if (auto* gm = GameManager::Instance(); gm && gm->AddFishCount()) {
            pools->GetObject("Ticket", seat);
            gm->RestTargetTicket();
        }
    }
    // Until the tutorial is done, a single catch ends the shift. If the partner was already spent,
    // LeaveSeat runs a second time and just sets the same state again.
    if (!GameManager::isCompletedGuide) {
        LeaveSeat();
        Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ContinuousClick"});
    }
}

std::string PartnerControl::FishSound() {
    return "Fish" + std::to_string(Random::Main().Range(1, 7));
}

// Taps -------------------------------------------------------------------------------

void PartnerControl::Selected() {
    if (!partnerData) return;
    switch (partnerData->Status) {
        case Status::Rest:
            Tool::EventManager::TriggerEvent(Tool::OpenPartnerInfoEvent{partnerData->Name_en});
            if (!GameManager::isCompletedGuide)
                Tool::EventManager::TriggerEvent(Tool::GuideStepEvent{"ClickRest"});
            break;
        case Status::Working:
            ShakeBar();
            ClickAddTimer();
            break;
        default:
            break;
    }
}

// The first test keeps a tap during the catch from calling ActionChange, which would swap back to
// waiting before the payout. With 0.5 s left, a tap leaves -0.3 and starts the catch at once,
// without waiting for the next tick.
void PartnerControl::ClickAddTimer() {
    if (fishCD <= 0) return;
    fishCD -= kTapSeconds;
    AddBarFill(addTimer);
    if (fishCD <= 0) ActionChange();
}

void PartnerControl::ShakeBar() {
    Object* bar = sliderImage ? sliderImage->GetObject() : nullptr;
    if (!bar) return;
    // Quick taps overlap: the running shake is stopped and the scale reset so that the new one
    // starts from the true size.
    Tweens::Kill(bar);
    bar->localScale = Vec3::One();
    // 10 a second over 0.2 s makes 2 swings; the lower bound keeps at least one for shorter times.
    const int shakes = std::max(1, (int)std::lround(kShakeVibrato * kShakeSeconds));
    Tweens::Value(0, 1, kShakeSeconds,
                  [bar, shakes](float t) {
                      // Each shake swings out and back along its own direction, turned about
                      // half round from the last one, and fades over the whole shake.
                      float pos = t * shakes;
                      // At t = 1 pos is 2, which would begin a third swing; the cap keeps k at 1,
                      // where the sine has returned to 0.
                      int k = std::min((int)pos, shakes - 1);
                      float swing = std::sin(3.14159265f * (pos - k));
                      // Swing 0 points to 45 degrees and swing 1 to 270. The direction changes
                      // only where the sine is 0, so the bar doesn't jump.
                      float angle = (180.0f + (k % 2 ? 1 : -1) * kShakeRandomness / 2) * k + 45;
                      float r = angle * 3.14159265f / 180;
                      float s = kShakeStrength * (1 - t) * swing;
                      bar->localScale = {1 + s * std::cos(r), 1 + s * std::sin(r), 1};
                  })
        .SetTarget(bar)
        .SetEase(Ease::Linear)
        .OnComplete([bar] { bar->localScale = Vec3::One(); });
}

// Resting ----------------------------------------------------------------------------

void PartnerControl::SetTapArea(float side) {
    if (boxCollider) boxCollider->size = {side, side};
}

void PartnerControl::SitRest(Rest& rest) {
    // Only the place and tap box are handled here; the Rest status comes from MarkResting.
    // LeaveRest restores the smaller box.
    SetTapArea(kRestTapArea);
    sitRest = Ref<Rest>(&rest);
    isWalk = false;
}

std::string PartnerControl::GuestName() const {
    return partnerData ? partnerData->Name_en : std::string();
}

void PartnerControl::MarkResting(Rest& place) {
    sitRest = Ref<Rest>(&place);
    if (partnerData) partnerData->Status = Status::Rest;
}

void PartnerControl::LeaveRest() {
    SetWalk();
    if (partnerData) partnerData->Status = Status::Free;
    GetObject()->SetActive(false);
    SetBarFill(0);
    // The rest place's isUsed is cleared here once rest places exist.
    SetTapArea(kTapArea);
}

// Only a completed rest clears the used vitality; LeaveRest alone keeps it. The zero is saved at
// once so that a restart can't bring the tiredness back.
void PartnerControl::CompletedRest() {
    if (partnerData) {
        partnerData->NowVP = 0;
        SaveValues::SetInt(SaveKeys::PartnerVP(partnerData->Name_en), 0);
    }
    LeaveRest();
}

// Animation --------------------------------------------------------------------------

void PartnerControl::SetAnimation(int number) {
    // Both numbers are set together because ActionChange picks the next pose from aniNum, not from
    // the animator.
    aniNum = number;
    if (ani) ani->SetInteger(kAnimationParameter, number);
}

void PartnerControl::PlaceBar(float xPixels, float yPixels) {
    if (!sliderImage) return;
    // For example, -25 and 150 pixels become -0.2 and 1.2 units, relative to the bar's parent.
    sliderImage->GetObject()->localPosition = {xPixels * kBarUnitsPerPixel,
                                               yPixels * kBarUnitsPerPixel, 0};
}

void PartnerControl::SetBarFill(float f) {
    if (sliderImage) sliderImage->SetFillAmount(f);
}

void PartnerControl::AddBarFill(float f) {
    if (sliderImage) sliderImage->AddFillAmount(f);
}

void PartnerControl::SetWalk() {
    SetAnimation(0);
}

void PartnerControl::SetLeftSideFishingIdle() {
    SetAnimation(1);
    // A right-hand partner comes back here after each catch, since both sides share number 1;
    // flipX tells which side the bar belongs on.
    bool flipped = spriteRenderer && spriteRenderer->flipX;
    PlaceBar(flipped ? 25 : -25, 150);
}

void PartnerControl::SetLeftSideFishing() {
    // The catching poses leave the bar where the waiting pose put it.
    SetAnimation(2);
}

void PartnerControl::SetFrontFishingIdle() {
    SetAnimation(3);
    PlaceBar(10, 150);
}

void PartnerControl::SetFrontFishing() {
    SetAnimation(4);
}

void PartnerControl::SetBackFishingIdle() {
    SetAnimation(5);
    PlaceBar(-10, 150);
}

void PartnerControl::SetBackFishing() {
    SetAnimation(6);
}

void PartnerControl::SetRightSideFishingIdle() {
    // There is no separate right-hand animation: the left one is mirrored, and flipX stays set
    // until LeaveSeat.
    SetAnimation(1);
    PlaceBar(25, 150);
    if (spriteRenderer) spriteRenderer->flipX = true;
}

void PartnerControl::SetRest() {
    SetAnimation(7);
    // Lying down, the figure fills the picture's middle band: the bar hangs below it.
    PlaceBar(0, -95);
    SetBarFill(0);
}

}  // namespace pond
