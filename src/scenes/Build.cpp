#include "scenes/Build.h"

#include "engine/render/Assets.h"

namespace pond::build {

using namespace engine;

Object* UIObject(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = parent->CreateChild(name);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return o;
}

UIImage* Image(Object* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
               Vec2 pos, Vec2 size) {
    auto* img = UIObject(parent, name, anchor, pos, size)->AddComponent<UIImage>();
    if (!sprite.empty()) img->sprite = Assets::Sprite(sprite, (int)size.x, (int)size.y);
    return img;
}

UILabel* Label(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               int fontSize, Color color) {
    auto* l = UIObject(parent, name, anchor, pos, size)->AddComponent<UILabel>();
    l->fontSize = fontSize;
    l->color = color;
    return l;
}

UIButton* Button(Object* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                 Vec2 pos, Vec2 size) {
    UIImage* img = Image(parent, name, sprite, anchor, pos, size);
    return img->GetObject()->AddComponent<UIButton>();
}

SpriteRenderer* Sprite(Object* parent, const std::string& name, const std::string& sprite, Vec2 pos,
                       int order) {
    Object* o = parent->CreateChild(name);
    o->localPosition = {pos.x, pos.y, 0};
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Sprite(sprite);
    sr->sortingOrder = order;
    return sr;
}

}  // namespace pond::build
