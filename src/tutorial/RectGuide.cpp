/*
 * Fits the mask's rectangle to the target; the final half sizes must be set before the starting
 * ones, which are derived from them.
 */
#include "tutorial/RectGuide.h"

namespace pond {

using namespace engine;

void RectGuide::Guide(Object* canvas, Object* target, TranslateType type, float time) {
    GuideBase::Guide(canvas, target, type, time);
    width = HalfWidth();
    height = HalfHeight();
    if (material) material->halfSize = {width, height};
}

void RectGuide::Guide(Object* canvas, Object* target, float scale, float time, TranslateType type,
                      float moveTime) {
    Guide(canvas, target, type, moveTime);
    scaleWidth = width * scale;
    scaleHeight = height * scale;
    if (material) material->halfSize = {scaleWidth, scaleHeight};
    StartScaling(time);
}

// Half sizes 100 and 50 with scale 3 start at 300 and 150 and are 200 and 100 at t 0.5.
void RectGuide::ScaleTo(float t) {
    if (material)
        material->halfSize = {scaleWidth + (width - scaleWidth) * t,
                              scaleHeight + (height - scaleHeight) * t};
}

}  // namespace pond
