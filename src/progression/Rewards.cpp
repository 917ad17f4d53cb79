/*
 * Pays coins or tickets and drives a reward row's button pulse and progress read-out. The row owns
 * the tween, so Pulse and StopPulse must be given the same one. Missing widgets are skipped.
 */
#include "progression/Rewards.h"

#include "core/GameManager.h"
#include "engine/tween/Tweens.h"

namespace pond::Rewards {

using namespace engine;

void Pay(bool isCoin, int amount) {
    if (isCoin)
        GameManager::CoinCount(amount);
    else
        GameManager::TicketCount(amount);
}

void StopPulse(Tween& tweener, UIButton* button) {
    tweener.Kill(false);
    if (button) button->GetObject()->localScale = Vec3::One();
}

void Pulse(Tween& tweener, UIButton* button) {
    // Resetting first keeps a repeated call from stacking tweens on an enlarged button.
    StopPulse(tweener, button);
    if (!button) return;
    button->interactable = true;
    tweener = Tweens::Scale(button->GetObject(), 1.2f, 1.0f).SetLoops(-1, LoopType::Yoyo);
}

void ShowProgress(UILabel* text, UIProgressBar* slider, int progress, int target) {
    // Progress 2 of 4 gives 0.5; a target of 0 or less gives 0, not a division by zero.
    if (slider) slider->SetValue(target > 0 ? float(progress) / float(target) : 0.f);
    if (text) text->SetText(std::to_string(progress) + "/" + std::to_string(target));
}

const char* StatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Uncompleted:
            return "Uncompleted";
        case TaskStatus::Completed:
            return "Completed";
        case TaskStatus::Received:
            return "Received";
    }
    return "";
}

}  // namespace pond::Rewards
