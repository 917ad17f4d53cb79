#include "ads/FailWait.h"

#include <cmath>

namespace pond {

void FailWait::Update() {
    // Kept within one turn so a long wait never loses float precision.
    GetObject()->localRotation = std::fmod(GetObject()->localRotation + kDegreesPerFrame, 360.f);
}

}  // namespace pond
