#pragma once
// The camera's share of start-up: its designer limits (data/camera.json) and the camera
// components on the game scene's main camera.
#include <string>

#include "engine/scene/Scene.h"

namespace pond {

bool LoadCameraData(const std::string& dataDir, std::string* error);

// Puts the camera fit, the drag and zoom and the world taps on `camera` (the object that
// carries the scene's main Camera), with the limits read by LoadCameraData.
void BuildCamera(engine::Scene& scene, engine::Object* camera);

}  // namespace pond
