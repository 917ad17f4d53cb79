/*
 * Raises a bubble at a speed drawn afresh each time it is enabled, so a reused bubble does not
 * repeat its last one, and holds it still once the round has ended.
 */
#include "ui/Bubbles.h"

#include "engine/platform/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/FishGameMrg.h"

namespace pond {

using namespace engine;

void Bubbles::OnEnable() {
    auto* mrg = FishGameMrg::Instance();
    const FishGameTuning& t = mrg ? mrg->tuning : FishGameTuning{};
    isMove = true;
    speed = float(Random::Main().Range(t.bubbleSpeedMin, t.bubbleSpeedMax));
}

void Bubbles::Update() {
    auto* mrg = FishGameMrg::Instance();
    if (!isMove || !mrg || mrg->isEnd) return;
    if (auto* rt = GetObject()->GetComponent<RectTransform>())
        rt->anchoredPosition.y += speed * float(Time::deltaTime);
}

}  // namespace pond
