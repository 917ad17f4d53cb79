#pragma once
// The main screen, the panel registry and the room chooser, over the game scene's canvas.
#include <string>

#include "engine/scene/Scene.h"

namespace pond {
// "" when the main screen's layouts hold every node its builder binds.
std::string CheckMainScreenLayouts();
void BuildMainScreen(engine::Scene& scene, engine::Object* canvas);
// Points the panel registry at every panel the scene holds; called once all are built.
void RegisterPanels(engine::Scene& scene);
}  // namespace pond
