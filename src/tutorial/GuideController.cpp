/*
 * Passes a tutorial target to the mask: the shape and the tap area are set here, the size and the
 * movement by the component that Shape picks. The short Guide has to run first in both longer
 * ones, because FilterTaps reads the target it stores and Shape reads the type.
 */
#include "tutorial/GuideController.h"

#include <cstdio>

#include "tutorial/CircleGuide.h"
#include "tutorial/RectGuide.h"

namespace pond {

using namespace engine;

void GuideController::Awake() {
    Object* o = GetObject();
    mask = Ref<UIHoleMask>(o->GetComponent<UIHoleMask>());
    if (!mask) {
        std::fprintf(stderr, "mask 初始化失败!\n");
        // Both shapes stay null, so later Guide calls leave the mask alone.
        return;
    }
    circleGuide = Ref<CircleGuide>(o->GetComponent<CircleGuide>());
    rectGuide = Ref<RectGuide>(o->GetComponent<RectGuide>());
}

GuideBase* GuideController::Shape() const {
    // The casts give both branches one pointer type, which the conditional needs.
    return guideType == GuideType::Circle ? static_cast<GuideBase*>(circleGuide.get())
                                          : static_cast<GuideBase*>(rectGuide.get());
}

void GuideController::Guide(Object* t, GuideType type) {
    target = Ref<Object>(t);
    guideType = type;
    if (mask)
        mask->shape =
            type == GuideType::Circle ? UIHoleMask::Shape::Circle : UIHoleMask::Shape::Rect;
}

void GuideController::FilterTaps(Object* canvas) {
    if (!mask) return;
    mask->blocking = target.get() != nullptr;
    if (!target) return;
    auto c = GuideBase::CornersOf(canvas, target.get());
    // This is the target's own rectangle, not the hole's, so taps already fit while the hole is
    // still moving or changing size.
    mask->passRect = {c[0].x, c[0].y, c[3].x - c[0].x, c[1].y - c[0].y};
}

void GuideController::Guide(Object* canvas, Object* t, GuideType type, TranslateType translateType,
                            float time) {
    Guide(t, type);
    FilterTaps(canvas);
    if (GuideBase* s = Shape()) s->Guide(canvas, t, translateType, time);
}

void GuideController::Guide(Object* canvas, Object* t, GuideType type, float scale, float time,
                            TranslateType translateType, float moveTime) {
    Guide(t, type);
    FilterTaps(canvas);
    if (GuideBase* s = Shape()) s->Guide(canvas, t, scale, time, translateType, moveTime);
}

Vec2 GuideController::Center() const {
    GuideBase* s = Shape();
    return s ? s->Center() : Vec2{};
}

}  // namespace pond
