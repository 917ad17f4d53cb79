#pragma once
// Small helpers the scene builders use to put interface and world objects together.
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace pond::build {

// A UI object with a rect placed at an anchor of its parent.
engine::Object* UIObject(engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size);
engine::UIImage* Image(engine::Object* parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
engine::UILabel* Label(engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, int fontSize,
                       engine::Color color = engine::Color::Hex(0x3b2a1a));
engine::UIButton* Button(engine::Object* parent, const std::string& name, const std::string& sprite,
                         engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// A world sprite; its size follows the picture at 100 pixels a unit.
engine::SpriteRenderer* Sprite(engine::Object* parent, const std::string& name,
                               const std::string& sprite, engine::Vec2 pos, int order);

}  // namespace pond::build
