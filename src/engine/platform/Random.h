#pragma once
// The game's source of chance: a seedable PCG32 generator with its own conversions to
// integers, reals, points and angles, so that one seed gives the same draws on every
// platform and library version.
#include <cstdint>

#include "engine/scene/Math.h"

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0, uint64_t stream = 54) { Seed(seed, stream); }

    static Random& Main();

    void Seed(uint64_t seed) { Seed(seed, 54); }
    void Seed(uint64_t seed, uint64_t stream);

    uint32_t NextU32();
    // Uniform in [0, bound), without bias; bound 0 gives 0.
    uint32_t Below(uint32_t bound);

    int Range(int min, int max);        // [min, max); min >= max gives min
    float Range(float min, float max);  // [min, max], either order
    float Value();                      // [0, 1]
    Vec2 InsideUnitCircle();            // a point of the closed unit disc
    float Rotation();                   // degrees in [0, 360)

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

}  // namespace engine
