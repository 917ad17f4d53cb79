/*
 * Steps through the frames by elapsed time, starting again from frame 0 whenever the component is
 * enabled.
 */
#include "engine/ui/UIFrameAnimation.h"

#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"

namespace engine {

void UIFrameAnimation::OnEnable() {
    clock_ = 0;
    frame_ = 0;
    Apply();
}

void UIFrameAnimation::Update() {
    if (frames.empty() || fps <= 0) return;
    clock_ += Time::deltaTime;
    // At 6 fps with 4 frames, a clock of 0.75 gives 4, which wraps to 0.
    int next = (int)(clock_ * fps) % (int)frames.size();
    if (next != frame_) {
        frame_ = next;
        Apply();
    }
}

void UIFrameAnimation::Apply() {
    if (frames.empty()) return;
    if (auto* img = GetObject()->GetComponent<UIImage>()) img->sprite = frames[frame_];
}

}  // namespace engine
