/*
 * Shows a step's object, points the mask at its target and keeps the hand on the hole's centre.
 */
#include "tutorial/Step.h"

#include <cstdio>

#include "engine/ui/RectTransform.h"
#include "tutorial/GuideController.h"

namespace pond {

using namespace engine;

void Step::Excute(GuideController& guideController, Object* canvas) {
    GetObject()->SetActive(true);
    if (!targetPath.empty() && canvas) {
        // A path that finds nothing replaces the target with null, so the hole covers everything
        // and taps pass.
        target = engine::Ref<Object>(canvas->Find(targetPath));
        if (!target) std::fprintf(stderr, "tutorial: %s: no such node\n", targetPath.c_str());
    }
    guideController.Guide(canvas, target.get(), guideType, scale, scaleTime, translateType,
                          tranTime);
    // PlaceHand does nothing until this is set.
    controller = Ref<GuideController>(&guideController);
    PlaceHand();
}

void Step::LateUpdate() {
    PlaceHand();
}

void Step::PlaceHand() {
    if (!targetPos || !controller) return;
    const Vec2 at = controller->Center();
    targetPos->localPosition = {at.x, at.y, 0};
    RectTransform* rt = targetPos->GetComponent<RectTransform>();
    if (rt) rt->anchoredPosition = {at.x, at.y};
}

}  // namespace pond
