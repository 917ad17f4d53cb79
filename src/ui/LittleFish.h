#pragma once
// A small fish of the mini-game: swims from the right of the water strip to the left,
// and dissolves when the net catches it.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIImage.h"

namespace pond {

class LittleFish : public engine::Component {
  public:
    static constexpr char kTag[] = "GameFish";
    bool isMove = false;
    bool isCatch = false;
    float speed = 0;
    // The three looks, chosen by "Color_Int".
    std::vector<engine::TextureRef> looks;
    int colorInt = 0;

    void SetColor(int look);
    // Caught by the net: scores once, fades out and goes back to the pool.
    void Stop();
    void PushFish();

    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::ordered_json& out) override;
};

}  // namespace pond
