/*
 * Returns a fish or bubble that touches the edge to the pool matching its tag; a body with another
 * tag is left alone.
 */
#include "ui/Edge.h"

#include "core/FishPools.h"
#include "ui/Bubbles.h"
#include "ui/FishGameMrg.h"
#include "ui/LittleFish.h"

namespace pond {

void Edge::OnTouch(engine::Object* body) {
    FishPools* pools = FishPools::Instance();
    if (!pools) return;
    if (body->tag == LittleFish::kTag) {
        pools->PushObject(FishGameMrg::kFishPool, body);
    } else if (body->tag == Bubbles::kTag) {
        // OnEnable sets it moving again on its next use.
        if (auto* b = body->GetComponent<Bubbles>()) b->isMove = false;
        pools->PushObject(FishGameMrg::kBubblePool, body);
    }
}

}  // namespace pond
