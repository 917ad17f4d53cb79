#pragma once
// Builds the lucky-draw hire panel and its result window, hidden, under the main canvas,
// and gives the draw-again ad its reaction.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace pond {

class UIGachaPanel;

UIGachaPanel* BuildGachaPanels(engine::Scene& scene, engine::Object* canvas);

}  // namespace pond
