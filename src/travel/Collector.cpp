/*
 * On start the collector stays hidden if today's mark is stored, otherwise he walks in; Move
 * serves both the arrival and the departure. The flags isWalk and left decide whether Selected
 * opens the trade window, which happens only while he stands waiting.
 */
#include "travel/Collector.h"

#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "core/TapHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "travel/UICollectorSell.h"

namespace pond {

using namespace engine;

const TapHandlers::Selects<Collector> kCollectorTaps{"Collector", true};

bool Collector::CameToday() {
    return SaveValues::HasMark(SaveKeys::DayKey(SaveKeys::Collector, Clocks::Trusted().Now()));
}

void Collector::MarkToday() {
    SaveValues::SetMark(SaveKeys::DayKey(SaveKeys::Collector, Clocks::Trusted().Now()));
}

void Collector::Init() {
    if (CameToday()) {
        left = true;
        GetObject()->SetActive(false);
        return;
    }
    Move(false);
}

void Collector::Move(bool isLeave) {
    isWalk = true;
    // Walking, he lets taps through to what he passes.
    SetTappable(false);
    if (canvas) canvas->SetActive(false);
    moveX = isLeave ? kLeaveX : kArriveX;
    if (ani) ani->SetBool(kWalkParameter, true);
    // A walk still under way is stopped first, so that two tweens do not pull at his x together.
    Tweens::Kill(GetObject());
    // The callback runs ten seconds later, so it goes through a Ref and gives up if that yields no
    // object.
    Ref<Collector> self(this);
    Tweens::LocalMoveX(GetObject(), moveX, kWalkSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self, isLeave] {
            Collector* c = self.get();
            if (!c) return;
            if (c->ani) c->ani->SetBool(kWalkParameter, false);
            c->isWalk = false;
            // Arriving restores what Move switched off at the start, the collider and the bubble;
            // leaving keeps both off and hides him.
            if (isLeave) {
                // Gone for the rest of this run.
                c->left = true;
                c->GetObject()->SetActive(false);
            } else {
                c->SetTappable(true);
                if (c->canvas) c->canvas->SetActive(true);
            }
        });
}

void Collector::SetTappable(bool on) {
    if (auto* box = GetObject()->GetComponent<Collider2D>()) box->SetEnabled(on);
}

void Collector::Selected() {
    if (isWalk || left) return;
    UICollectorSell* panel = sellPanel ? sellPanel.get() : UICollectorSell::Instance();
    if (panel) panel->Active();
}

}  // namespace pond
