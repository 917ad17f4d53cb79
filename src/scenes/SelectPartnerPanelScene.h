#pragma once
// Builds the partner picker, hidden, under the main canvas, and the partner row it shares
// with the partner panel.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace pond {

class PartnerItem;

engine::Object* BuildSelectPartnerPanel(engine::Scene& scene, engine::Object* canvas);

// One picker row (data/ui/PartnerItem.json) under `parent`, anchored at its top centre;
// its button is `Move`.
PartnerItem* BuildPartnerItem(engine::Object* parent, int index);
// The vitality faces (little, some and much used) drawn at the size of the node `face`.
std::vector<engine::TextureRef> FacePictures(const engine::Object* face);

}  // namespace pond
