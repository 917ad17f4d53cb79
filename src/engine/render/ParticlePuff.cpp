#include "engine/render/ParticlePuff.h"

#include <cmath>

#include "engine/scene/Time.h"

namespace engine {

float ParticlePuff::NextUnit() {
    // 32-bit LCG (Numerical Recipes constants); the top 24 bits make the fraction.
    seed = seed * 1664525u + 1013904223u;
    return (float)(seed >> 8) / 16777216.f;
}

void ParticlePuff::Play() {
    particles_.clear();
    const float turn = 6.28318530718f;
    for (int i = 0; i < count; ++i) {
        // Spread evenly around the circle with a jitter, so no burst comes out lopsided.
        float a = (i + NextUnit()) / (float)count * turn;
        float reach = 0.5f + 0.5f * NextUnit();
        float spin = (NextUnit() - 0.5f) * 360.f;
        particles_.push_back({{std::cos(a), std::sin(a)}, reach, spin});
    }
    elapsed_ = 0;
    playing_ = count > 0 && duration > 0;
}

void ParticlePuff::Tick(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration) {
        elapsed_ = duration;
        playing_ = false;
        if (destroyWhenDone && GetObject()) Object::Destroy(GetObject());
    }
}

float ParticlePuff::Progress() const {
    return duration > 0 ? Clamp01(elapsed_ / duration) : 1;
}

Vec2 ParticlePuff::Offset(int i) const {
    const Particle& p = particles_.at(i);
    float t = Progress();
    float eased = 1 - (1 - t) * (1 - t);  // fast out, slowing down
    return p.direction * (distance * p.reach * eased);
}

void ParticlePuff::Start() {
    if (playOnStart) Play();
}

void ParticlePuff::Update() {
    Tick(Time::deltaTime);
}

}  // namespace engine
