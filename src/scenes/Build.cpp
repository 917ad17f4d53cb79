/*
 * Places a world sprite under a parent object and reads points from JSON.
 */
#include "scenes/Build.h"

#include "engine/render/Assets.h"

namespace pond::build {

using namespace engine;

SpriteRenderer* Sprite(Object* parent, const std::string& name, const std::string& sprite, Vec2 pos,
                       int order) {
    Object* o = parent->CreateChild(name);
    o->localPosition = {pos.x, pos.y, 0};
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Sprite(sprite);
    sr->sortingOrder = order;
    return sr;
}

// v must hold at least two numbers; [3, 4.5] gives x 3 and y 4.5, and further elements are
// ignored.
Vec2 Point(const nlohmann::json& v) {
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace pond::build
