#pragma once
// A helper the scene builders use to put world objects together; windows come from
// layout files (data/ui).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace pond::build {

// A world sprite; its size follows the picture at 100 pixels a unit.
engine::SpriteRenderer* Sprite(engine::Object* parent, const std::string& name,
                               const std::string& sprite, engine::Vec2 pos, int order);
// A designer point, [x, y].
engine::Vec2 Point(const nlohmann::json& v);

}  // namespace pond::build
