/*
 * Init draws a leg's speed, target and duration, and Update moves the butterfly and counts the
 * seconds down. Time ends a leg, not arrival, so a butterfly that reaches its point early stays
 * there until the count runs out.
 */
#include "effects/Butterfly.h"

#include "effects/Scenery.h"
#include "engine/scene/Time.h"

namespace pond {

using namespace engine;

Vec3 Butterfly::RandomPoint() const {
    Random& r = Scenery::Random();
    float x = r.Range(area.x, area.x + area.w);
    float y = r.Range(area.y, area.y + area.h);
    return {x, y, 0};
}

void Butterfly::Awake() {
    animator = Ref<SpriteAnimator>(GetObject()->GetComponent<SpriteAnimator>());
}

void Butterfly::Start() {
    // Each sibling shows its own look.
    if (animator) animator->SetInteger("Index", GetObject()->SiblingIndex());
    GetObject()->localPosition = RandomPoint();
    Init();
}

void Butterfly::Init() {
    Random& r = Scenery::Random();
    speed = r.Range(0.1f, 1.f);
    target = RandomPoint();
    moveTime = r.Range(20.f, 30.f);
    isMove = true;
}

void Butterfly::Update() {
    if (!isMove) return;
    float dt = Time::deltaTime;
    timer += dt;
    Object* o = GetObject();
    o->localPosition =
        Scenery::MoveTowards({o->localPosition.x, o->localPosition.y, 0}, target, speed * dt);
    if (timer > 1) {
        timer = 0;
        moveTime -= 1;
        // The test is strict: a moveTime of exactly 20 stands at 0 after 20 steps and ends the leg
        // on the 21st.
        if (moveTime < 0) {
            isMove = false;
            Init();
        }
    }
}

}  // namespace pond
