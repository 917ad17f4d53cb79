#pragma once
// A small burst of particles flying out from the object and fading (dust when a fish
// lands, sparkles on a purchase). Deterministic: the directions come from a seed.
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class ParticlePuff : public Component {
  public:
    TextureRef sprite;  // nullptr: flat squares of color
    int count = 8;
    float duration = 0.6f;          // seconds
    float distance = 1.0f;          // world units the fastest particle travels
    Vec2 particleSize{0.2f, 0.2f};  // world units at the start; shrinks to endScale
    float endScale = 0.5f;
    Color color{};
    int sortingOrder = 0;
    uint32_t seed = 1;  // each Play draws from it and moves it on
    bool playOnStart = true;
    bool destroyWhenDone = false;

    struct Particle {
        Vec2 direction;  // unit vector
        float reach;     // fraction of distance, 0.5..1
        float spin;      // degrees over the whole burst
    };

    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Advances the burst; Update calls it with the frame time.
    void Tick(float dt);
    // 0 at the start, 1 at the end.
    float Progress() const;
    const std::vector<Particle>& Particles() const { return particles_; }
    // Where particle i is now, relative to the object, in world units.
    Vec2 Offset(int i) const;
    float Alpha() const { return color.a * (1 - Progress()); }
    float Scale() const { return Lerp(1, endScale, Progress()); }
    float Angle(int i) const { return particles_.at(i).spin * Progress(); }

    void Start() override;
    void Update() override;

  private:
    float NextUnit();  // [0, 1)
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace engine
