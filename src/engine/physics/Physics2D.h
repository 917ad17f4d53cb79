#pragma once
// Queries and contacts over a scene's 2D colliders: which box a world point falls on (the
// one drawn on top wins) and trigger-enter calls when two boxes start to overlap.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"

namespace engine {

class Physics2D {
  public:
    // The top-most live collider under the point: highest sortingOrder of a SpriteRenderer
    // on the same object (none counts as 0), then the last in tree order.
    static Collider2D* OverlapPoint(Scene& scene, Vec2 world);
    // Every live collider under the point, top-most first.
    static std::vector<Collider2D*> OverlapPointAll(Scene& scene, Vec2 world);
    // Finds the overlapping pairs in which at least one box is a trigger and calls
    // OnTriggerEnter2D on the enabled components of both objects when a pair is new.
    // Run once a frame, before Update.
    static void Step(Scene& scene);
    // Forgets the contacts kept for a scene (when it is unloaded).
    static void Forget(const Scene& scene);
};

}  // namespace engine
