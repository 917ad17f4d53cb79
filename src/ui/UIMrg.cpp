#include "ui/UIMrg.h"

#include "core/GameManager.h"

namespace pond {

void UIMrg::OpenGuidePanel() {
    if (GameManager::isCompletedGuide) return;
    // The tutorial's panel (and its step runner) is built with the tutorial.
}

}  // namespace pond
