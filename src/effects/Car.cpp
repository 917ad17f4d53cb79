/*
 * Init puts the car at one end of its lane and aims it at the other, and Update drives it there
 * and calls Init again on arrival.
 */
#include "effects/Car.h"

#include "effects/Scenery.h"
#include "engine/scene/Time.h"

namespace pond {

using namespace engine;

void Car::Init() {
    Random& r = Scenery::Random();
    skin = r.Range(1, skinCount);
    auto* sr = GetObject()->GetComponent<SpriteRenderer>();
    // Skins count from 1 and the list from 0, so skin 3 takes skinSprite[2]. A number beyond the
    // list keeps the current picture.
    if (sr && skin >= 1 && skin <= (int)skinSprite.size()) sr->sprite = skinSprite[skin - 1];
    Object* o = GetObject();
    o->localPosition = isLeft ? Vec3{-edgeX, rightwardLane, 0} : Vec3{edgeX, leftwardLane, 0};
    speed = (float)r.Range(3, 11);
    o->localScale = {isLeft ? -1.f : 1.f, 1, 1};
    target = isLeft ? Vec3{edgeX, rightwardLane, 0} : Vec3{-edgeX, leftwardLane, 0};
    isMove = true;
}

void Car::Start() {
    Init();
}

void Car::Update() {
    if (!isMove) return;
    Object* o = GetObject();
    o->localPosition = Scenery::MoveTowards({o->localPosition.x, o->localPosition.y, 0}, target,
                                            speed * Time::deltaTime);
    // This exact comparison relies on MoveTowards ending on the target itself.
    if (o->localPosition == target) {
        isMove = false;
        Init();
    }
}

}  // namespace pond
