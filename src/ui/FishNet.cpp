/*
 * Passes a touching body that is tagged as a fish to LittleFish::Stop, which ignores repeats.
 */
#include "ui/FishNet.h"

#include "ui/LittleFish.h"

namespace pond {

void FishNet::OnTouch(engine::Object* body) {
    if (body->tag != LittleFish::kTag) return;
    if (auto* fish = body->GetComponent<LittleFish>()) fish->Stop();
}

}  // namespace pond
