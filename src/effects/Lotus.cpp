/*
 * Gives the object's SpriteAnimator a random "Action" at Start, or leaves things be if it has
 * none.
 */
#include "effects/Lotus.h"

#include "effects/Scenery.h"

namespace pond {

using namespace engine;

void Lotus::Awake() {
    animator = Ref<SpriteAnimator>(GetObject()->GetComponent<SpriteAnimator>());
}

void Lotus::Start() {
    int action = Scenery::Random().Range(0, 2);
    if (animator) animator->SetInteger("Action", action);
}

}  // namespace pond
