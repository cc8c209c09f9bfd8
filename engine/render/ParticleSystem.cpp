/*
 * Runs a CPU particle effect: each frame's Simulate emits from bursts and a steady rate, then ages
 * and moves the particles, and AppendTo turns the survivors into draws. Play resets the cycle
 * clock, the emission carry and the burst index together, and Simulate advances them. Positions
 * are in world space, so particles already out do not follow the transform.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

constexpr float kGravity = 9.81f;

// A direction inside the cone whose half angle has the cosine `cosMax`, around +y.
glm::vec3 ConeDirection(CosmeticRandom& random, float cosMax) {
    // Uniform in the cosine, not the angle, so directions cover the cone evenly instead of
    // bunching around +y.
    const float cosTheta = random.Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

void ParticleSystem::Enabled() {
    ActiveList<ParticleSystem>::Add(this);
    particles_.reserve(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)));
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::Disabled() {
    ActiveList<ParticleSystem>::Remove(this);
    playing_ = false;
    Clear();
}

void ParticleSystem::Play() {
    if (playing_) return;
    particles_.reserve(static_cast<std::size_t>(std::max(settings_.maxParticles, 0)));
    playing_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Restart() {
    Clear();
    // Play returns early while playing_ is set, so it has to be cleared first.
    playing_ = false;
    Play();
}

void ParticleSystem::Frame() { Simulate(settings_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (playing_) {
        // Bursts due by now fire first, so a burst at 0 shows on the first frame.
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= time_) {
            Emit(settings_.bursts[nextBurst_].count);
            // The index moves on only past fired bursts, so the list must be in time order: a late
            // entry holds back those behind it.
            ++nextBurst_;
        }
        if (settings_.emissionRate > 0.0f && time_ < settings_.duration) {
            // The fraction carries over: at 50 per second and 0.016 s steps, a carry of 0.8 emits
            // none, then 1.6 emits one and keeps 0.6.
            emitCarry_ += settings_.emissionRate * seconds;
            const int count = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(count);
            Emit(count);
        }
        time_ += seconds;
        if (time_ >= settings_.duration) {
            if (settings_.looping) {
                // Keeps the overshoot, so 1.25 s into a 1 s cycle resumes at 0.25; the floor
                // avoids a zero divisor.
                time_ = std::fmod(time_, std::max(settings_.duration, 1e-3f));
                nextBurst_ = 0;
            } else if (particles_.empty() && nextBurst_ >= settings_.bursts.size()) {
                playing_ = false;
            }
        }
    }
    const glm::vec3 fall{0.0f, -kGravity * settings_.gravity * seconds, 0.0f};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so that one is aged too; order is
            // not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (playing_ && !settings_.looping && time_ >= settings_.duration && particles_.empty()) playing_ = false;
}

float ParticleSystem::Draw(glm::vec2 range) { return random_.Range(range.x, range.y); }

void ParticleSystem::Emit(int count) {
    // Most frames of a steady emission emit nothing: those read no transform.
    if (count <= 0) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const float cosCone = std::cos(glm::radians(glm::clamp(settings_.coneAngle, 0.0f, 180.0f)));
    const auto capacity = static_cast<std::size_t>(std::max(settings_.maxParticles, 0));
    for (int k = 0; k < count && particles_.size() < capacity; ++k) {
        const glm::vec3 direction = rotation * ConeDirection(random_, cosCone);
        // A cosine limit of -1 allows every direction; the cube root spreads starts evenly through
        // the sphere's volume rather than crowding its centre.
        const glm::vec3 offset = ConeDirection(random_, -1.0f) * (settings_.shapeRadius * std::cbrt(random_.Value()));
        // The lifetime floor keeps the age / lifetime division in AppendTo finite.
        particles_.push_back({origin + offset, direction * Draw(settings_.startSpeed), Draw(settings_.startSize), 0.0f,
                              std::max(Draw(settings_.startLifetime), 1e-3f)});
    }
}

void ParticleSystem::AppendTo(std::vector<ParticleDraw>& out) const {
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const float size = settings_.shrink ? p.size * (1.0f - t * t) : p.size;
        glm::vec4 color = settings_.startColor;
        // Full alpha until 0.6 of the lifetime, half of it at 0.8, none at the end.
        if (settings_.fade) color.a *= 1.0f - glm::smoothstep(0.6f, 1.0f, t);
        out.push_back({p.position, size, color});
    }
}

}  // namespace rt
