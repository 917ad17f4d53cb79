/*
 * Sets the camera's orthographic size once from the screen's shape, and runs a shake that a flag
 * keeps from overlapping itself.
 */
#include "ui/GameCamera.h"

#include "engine/platform/Random.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tweens.h"

namespace pond {

using namespace engine;

void GameCamera::Start() {
    Camera* cam = GetObject()->GetComponent<Camera>();
    if (!cam) return;
    screenWidth = (float)Camera::screenWidth;
    screenHeight = (float)Camera::screenHeight;
    fact_aspect_ratio = screenWidth / screenHeight;
    // A screen of aspect 0.5 gets 9.6 * 0.56 / 0.5 = 10.752, so half the visible width stays 5.376
    // units.
    if (fact_aspect_ratio < kPadAspect) {
        // Keeps the visible world width of the design screen.
        cam->orthographicSize = orthographicsize * init_aspect_ratio / fact_aspect_ratio;
    } else {
        cam->orthographicSize = orthographicsize - 2;
        GetObject()->SetPosition({0, 0, -10});
    }
}

void GameCamera::Shake() {
    if (!_isCanShake) return;
    _isCanShake = false;
    Vec2 u = Random::Main().InsideUnitCircle();
    // The Ref covers a camera destroyed during the shake; a killed tween must free the flag too,
    // or no later shake could start.
    auto done = [life = Ref<Object>(GetObject()), this] {
        if (life) _isCanShake = true;
    };
    Tweens::ShakePosition(GetObject(), 0.2f, Vec2{0.5f * u.x, 0.5f * u.y}, 10, 90)
        .OnComplete(done)
        .OnKill(done);
}

}  // namespace pond
