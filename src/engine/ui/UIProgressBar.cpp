#include "engine/ui/UIProgressBar.h"

namespace engine {

void UIProgressBar::SetValue(float v) {
    value_ = Clamp01(v);
    if (auto* f = fill.get()) {
        f->filled = true;
        f->SetFillAmount(value_);
    }
}

}  // namespace engine
