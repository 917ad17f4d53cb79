#include "engine/platform/Random.h"

namespace engine {

namespace {
constexpr uint32_t k24 = 1u << 24;
}

Random& Random::Main() {
    static Random main;
    return main;
}

void Random::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    inc_ = (stream << 1) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    auto rot = static_cast<uint32_t>(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

uint32_t Random::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: exact integer steps, the same everywhere.
    uint64_t m = uint64_t{NextU32()} * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = uint64_t{NextU32()} * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    auto span = static_cast<uint32_t>(int64_t{max} - int64_t{min});
    return static_cast<int>(int64_t{min} + Below(span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1; the division is exact-rounded.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(k24 - 1);
}

float Random::Range(float min, float max) {
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    double k = NextU32() >> 8;
    // The product is exact in double and followed by a division, so no fused multiply-add
    // can change the rounding between compilers.
    double span = static_cast<double>(hi) - static_cast<double>(lo);
    auto v = static_cast<float>(static_cast<double>(lo) + (span * k) / double(k24 - 1));
    return v < lo ? lo : (v > hi ? hi : v);
}

Vec2 Random::InsideUnitCircle() {
    // Integer lattice of radius 2^23 with rejection: the in-disc test is exact.
    constexpr int64_t r = 1 << 23;
    for (;;) {
        int64_t x = int64_t{Below(2 * r + 1)} - r;
        int64_t y = int64_t{Below(2 * r + 1)} - r;
        if (x * x + y * y <= r * r)
            return {static_cast<float>(x) / float(r), static_cast<float>(y) / float(r)};
    }
}

float Random::Rotation() {
    double k = NextU32() >> 8;
    auto deg = static_cast<float>(k * 360.0 / double(k24));
    return deg < 360.0f ? deg : 0.0f;
}

}  // namespace engine
