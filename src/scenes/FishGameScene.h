#pragma once
// Builds the net-catching mini-game over the main screen and its fish and bubble templates.
#include <string>

#include "engine/scene/Scene.h"

namespace pond {

engine::Object* BuildFishGame(engine::Scene& scene, engine::Object* canvas);
// The layout files the mini-game binds, checked at start.
std::string CheckFishGameLayouts();

}  // namespace pond
