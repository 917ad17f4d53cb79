#pragma once
// The far (left) edge of the mini-game's water: fish and bubbles that reach it leave.
#include "engine/scene/Component.h"

namespace pond {

class Edge : public engine::Component {
  public:
    void OnTouch(engine::Object* body);
};

}  // namespace pond
