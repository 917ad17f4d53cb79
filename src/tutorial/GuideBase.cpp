/*
 * Works out where the mask's hole belongs and carries it there. Guide stores the target's corners
 * and centre, and the shape classes take their sizes from those corners through HalfWidth and
 * HalfHeight. Position and size run on two separate timers, started by Guide and StartScaling;
 * Update advances both, writing the position straight to the mask and the size through the virtual
 * ScaleTo.
 */
#include "tutorial/GuideBase.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pond {

using namespace engine;

namespace {
// With nothing to point at, the hole is far larger than any screen.
constexpr float kEverywhere = 2000;
}  // namespace

std::array<Vec2, 4> GuideBase::CornersOf(const Object* canvas, const Object* target) {
    Rect r = RectTransform::CanvasRectOf(target);
    Rect whole = RectTransform::CanvasRectOf(canvas);
    Vec2 mid = whole.Center();
    // On a canvas 1080 wide that starts at x 0, a target at x 100 gets x -440.
    Vec2 lo{r.x - mid.x, r.y - mid.y};
    return {lo, Vec2{lo.x, lo.y + r.h}, Vec2{lo.x + r.w, lo.y + r.h}, Vec2{lo.x + r.w, lo.y}};
}

Vec2 GuideBase::Center() const {
    return material ? material->center : Vec2{center.x, center.y};
}

void GuideBase::Guide(Object* canvas, Object* t, TranslateType type, float time) {
    if (!material) material = Ref<UIHoleMask>(GetObject()->GetComponent<UIHoleMask>());
    target = Ref<Object>(t);
    if (!t) {
        center = {0, 0, center.z};
        targetCorners = {Vec2{-kEverywhere, -kEverywhere}, Vec2{-kEverywhere, kEverywhere},
                         Vec2{kEverywhere, kEverywhere}, Vec2{kEverywhere, -kEverywhere}};
        // The mask's centre is not set here; the corners alone give half sizes of 2000.
        return;
    }
    targetCorners = CornersOf(canvas, t);
    center = {targetCorners[0].x + HalfWidth(), targetCorners[0].y + HalfHeight(), center.z};
    if (type == TranslateType::Slow && time > 0) {
        // Starts from where the mask is now, so a glide cut short by a new target goes on without
        // a jump.
        startCenter = Center();
        centerTimer = 0;
        centerTime = time;
        isMoving = true;
    } else {
        isMoving = false;
        if (material) material->center = {center.x, center.y};
    }
}

void GuideBase::StartScaling(float time) {
    scaleTimer = 0;
    scaleTime = time;
    // Update divides by scaleTime, so a zero time must not set the flag.
    isScaling = time > 0;
    if (!isScaling) ScaleTo(1);
}

void GuideBase::Update() {
    float dt = Time::deltaTime;
    if (isScaling) {
        scaleTimer += dt / scaleTime;
        // The last frame lands on the target's size exactly.
        ScaleTo(std::min(scaleTimer, 1.f));
        if (scaleTimer >= 1) {
            scaleTimer = 0;
            isScaling = false;
        }
    }
    if (isMoving) {
        centerTimer += dt / centerTime;
        Vec2 to{center.x, center.y};
        if (material)
            material->center = startCenter + (to - startCenter) * std::min(centerTimer, 1.f);
        if (centerTimer >= 1) {
            centerTimer = 0;
            isMoving = false;
        }
    }
}

}  // namespace pond
