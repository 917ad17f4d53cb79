#pragma once
// An interface picture: a texture or a flat colour, optionally filled only in part
// (progress bars, timers).
#include "Component.h"
#include "Math.h"
#include "Texture.h"

namespace engine {

class UIImage : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    TextureRef sprite;
    Color color{};
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool raycastTarget = true;
    bool preserveAspect = false;
};

}  // namespace engine
