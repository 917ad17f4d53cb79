/*
 * Sets the mask's radius so that the circle encloses the target, with the base class supplying the
 * half sizes and the timing.
 */
#include "tutorial/CircleGuide.h"

#include <cmath>

namespace pond {

using namespace engine;

void CircleGuide::Guide(Object* canvas, Object* target, TranslateType type, float time) {
    GuideBase::Guide(canvas, target, type, time);
    r = std::hypot(HalfWidth(), HalfHeight());
    if (material) material->radius = r;
}

void CircleGuide::Guide(Object* canvas, Object* target, float scale, float time, TranslateType type,
                        float moveTime) {
    Guide(canvas, target, type, moveTime);
    scaleR = r * scale;
    if (material) material->radius = scaleR;
    StartScaling(time);
}

// With r 50 and scale 3 the radius starts at 150, is 100 at t 0.5 and ends at 50.
void CircleGuide::ScaleTo(float t) {
    if (material) material->radius = scaleR + (r - scaleR) * t;
}

}  // namespace pond
