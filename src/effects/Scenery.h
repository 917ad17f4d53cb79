#pragma once
// Chance for what only decorates (flights, butterflies, cars, lotus): a seeded stream of its
// own, so that scenery never moves the draws the game itself makes.
#include "engine/platform/Random.h"
#include "engine/scene/Math.h"

namespace pond::Scenery {

engine::Random& Random();
// Moves from `at` straight towards `to` by at most `step`, landing on it exactly.
engine::Vec3 MoveTowards(engine::Vec3 at, engine::Vec3 to, float step);

}  // namespace pond::Scenery
