/*
 * Holds one fixed-seed random stream, created on first use, and a step towards a point.
 */
#include "effects/Scenery.h"

#include <cmath>

namespace pond::Scenery {

engine::Random& Random() {
    static engine::Random r(2026, 11);
    return r;
}

engine::Vec3 MoveTowards(engine::Vec3 at, engine::Vec3 to, float step) {
    engine::Vec3 d = to - at;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // From (0, 0, 0) to (3, 4, 0) with step 2, len is 5 and the result (1.2, 1.6, 0).
    if (len <= step || len == 0) return to;
    return at + d * (step / len);
}

}  // namespace pond::Scenery
