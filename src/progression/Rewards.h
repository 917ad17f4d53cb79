#pragma once
// What the task, record and sign-in rows share: paying a reward, the pulsing of a reward
// button that waits, and the row's progress read-out.
#include <string>

#include "core/Types.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace pond::Rewards {

inline constexpr float kSlideOutX = 1200;  // where a finished row slides to
inline constexpr float kSlideOutTime = 0.8f;

void Pay(bool isCoin, int amount);
// Stops the pulsing and puts the button back at full size.
void StopPulse(engine::Tween& tweener, engine::UIButton* button);
// Makes the button usable and lets it pulse until stopped.
void Pulse(engine::Tween& tweener, engine::UIButton* button);
// "progress/target" and the bar filled to their ratio.
void ShowProgress(engine::UILabel* text, engine::UIProgressBar* slider, int progress, int target);
// The status as the driver spells it.
const char* StatusName(TaskStatus status);

}  // namespace pond::Rewards
