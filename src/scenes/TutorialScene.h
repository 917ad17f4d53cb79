#pragma once
// The tutorial's share of start-up: its steps (data/guide.json) and its panel over the
// main screen.
#include <string>

#include "engine/scene/Scene.h"

namespace pond {

bool LoadTutorialData(const std::string& dataDir, std::string* error);
std::string CheckTutorialLayouts();
void BuildTutorial(engine::Scene& scene, engine::Object* canvas);

}  // namespace pond
