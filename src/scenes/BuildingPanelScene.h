#pragma once
// The building panel and its detail window, built hidden under the main canvas.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace pond {

// Builds both panels (hidden) with an entry per seat, rest place and decor line, links each
// world object to its entry, and returns the building panel's object.
engine::Object* BuildBuildingPanels(engine::Scene& scene, engine::Object* canvas);

}  // namespace pond
