#pragma once
// Builds the partner picker, hidden, under the main canvas, and the partner row it shares
// with the partner panel.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace pond {

class PartnerItem;

engine::Object* BuildSelectPartnerPanel(engine::Scene& scene, engine::Object* canvas);

// One partner row (780 x 186) under `parent`, anchored at its top centre. Picker rows
// (`isItem`) press `Move`; partner panel rows press `InfoDetail` and show the name.
PartnerItem* BuildPartnerItem(engine::Object* parent, int index, bool isItem);

}  // namespace pond
