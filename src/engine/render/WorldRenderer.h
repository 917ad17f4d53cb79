#pragma once
// Draws a scene's sprites and particle puffs through its camera: clears with the camera's
// background, then draws in sortingOrder (ties: by world y, higher first, when sortByY is
// set; else tree order), culling what lies off the target.
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

class ParticlePuff;
class SpriteRenderer;

class WorldRenderer {
  public:
    bool sortByY = false;

    void Draw(Scene& scene, Camera& camera, RenderTarget& target);
    // Items drawn and skipped as off-target by the last Draw.
    int DrawnCount() const { return drawn_; }
    int CulledCount() const { return culled_; }

  private:
    struct Item {
        int order;
        float y;
        int seq;
        SpriteRenderer* sprite;
        ParticlePuff* puff;
    };
    void Collect(Object* o);
    std::vector<Item> items_;
    int drawn_ = 0;
    int culled_ = 0;
};

}  // namespace engine
