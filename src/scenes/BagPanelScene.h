#pragma once
// The bag and fish market window of the main canvas.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "fish/FishData.h"

namespace pond {

// Builds the hidden bag panel under the canvas, one row per fish of the loaded fish table.
engine::Object* BuildBagPanel(engine::Scene& scene, engine::Object* canvas);
// The same with the rows of a given table.
engine::Object* BuildBagPanel(engine::Scene& scene, engine::Object* canvas,
                              const std::vector<FishData>& table);

}  // namespace pond
