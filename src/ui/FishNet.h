#pragma once
// The net's catch area: a fish that touches it is caught.
#include "engine/scene/Component.h"

namespace pond {

class FishNet : public engine::Component {
  public:
    void OnTouch(engine::Object* body);
};

}  // namespace pond
