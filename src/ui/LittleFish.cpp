/*
 * Runs one pooled fish from its enabling to its return to the pool. OnEnable clears the state left
 * by an earlier catch and picks a random speed and height; Update then moves the fish left until
 * it reaches a goal beyond the strip. Stop ends the movement, reports the score to FishGameMrg and
 * schedules PushFish for the end of the fade.
 */
#include "ui/LittleFish.h"

#include <algorithm>

#include "core/FishPools.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Random.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/FishGameMrg.h"

namespace pond {

using namespace engine;

namespace {
constexpr float kDissolveSeconds = 1;
}

void LittleFish::SetColor(int look) {
    colorInt = look;
    auto* img = GetObject()->GetComponent<UIImage>();
    if (img && look >= 0 && look < (int)looks.size()) img->sprite = looks[look];
}

void LittleFish::OnEnable() {
    auto* mrg = FishGameMrg::Instance();
    if (auto* img = GetObject()->GetComponent<UIImage>()) {
        Tweens::Kill(GetObject());
        img->color.a = 1;
    }
    isMove = true;
    isCatch = false;
    // Without a manager the default tuning applies; the const reference keeps that temporary alive
    // to the end of the method.
    const FishGameTuning& t = mrg ? mrg->tuning : FishGameTuning{};
    speed = float(Random::Main().Range(t.fishSpeedMin, t.fishSpeedMax));
    if (auto* rt = GetObject()->GetComponent<RectTransform>())
        rt->anchoredPosition = {t.fishEnterMargin,
                                float(Random::Main().Range(t.fishHeightMin, t.fishHeightMax + 1))};
}

void LittleFish::Update() {
    auto* mrg = FishGameMrg::Instance();
    if (!isMove || !mrg || mrg->isEnd) return;
    auto* rt = GetObject()->GetComponent<RectTransform>();
    if (!rt) return;
    // x counts from the strip's right edge, so the goal is negative: a strip 800 wide with a
    // margin of 200 gives -1000. The max below stops a long frame from overshooting it.
    const float goal = -mrg->StripWidth() - mrg->tuning.fishLeaveMargin;
    float& x = rt->anchoredPosition.x;
    x = std::max(goal, x - speed * float(Time::deltaTime));
}

void LittleFish::Stop() {
    // Further touches during the fade must neither score again nor schedule a second return to the
    // pool.
    if (isCatch) return;
    Audio::PlaySound("Catch", 0.6f);
    isMove = false;
    if (auto* img = GetObject()->GetComponent<UIImage>()) Tweens::Fade(img, 0, kDissolveSeconds);
    Invoke(
        "PushFish", [this] { PushFish(); }, kDissolveSeconds);
    isCatch = true;
    if (auto* mrg = FishGameMrg::Instance()) mrg->AddScore();
}

void LittleFish::PushFish() {
    if (auto* pools = FishPools::Instance()) pools->PushObject(GetObject()->name, GetObject());
}

void LittleFish::Describe(nlohmann::ordered_json& out) {
    out["colorInt"] = colorInt;
    out["isCatch"] = isCatch;
}

}  // namespace pond
