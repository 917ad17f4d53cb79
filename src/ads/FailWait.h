#pragma once
// The wait sign on an ad button: spins while no rewarded ad is ready.
#include "engine/scene/Component.h"

namespace pond {

class FailWait : public engine::Component {
  public:
    static constexpr float kDegreesPerFrame = 2;

    void Update() override;
};

}  // namespace pond
