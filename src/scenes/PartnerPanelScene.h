#pragma once
// Builds the partner panel with one row per partner of the cast and the partner's info
// window, hidden, under the main canvas, and gives the skip-rest ad its reaction.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace pond {

class UIPartnerPanel;

UIPartnerPanel* BuildPartnerPanels(engine::Scene& scene, engine::Object* canvas);

}  // namespace pond
