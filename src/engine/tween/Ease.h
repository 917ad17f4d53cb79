#pragma once
// Easing curves: how a tween's progress (0..1 of its time) maps onto the share of the way
// from its start value to its end value.
namespace engine {

enum class Ease {
    Default,  // the service's default curve: OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,   // pulls back below 0 before leaving
    OutBack,  // overshoots above 1 before settling
    InOutBack,
    OutElastic,
    OutBounce,
};

// The curve's value at progress t; exactly 0 at t <= 0 and exactly 1 at t >= 1.
float EaseAt(Ease e, float t);

}  // namespace engine
