#pragma once

#include "engine/core/Component.h"
#include "engine/core/CosmeticRandom.h"
#include "engine/render/ActiveList.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace rt {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

// The main settings of an effect. Ranges are [min, max], drawn uniformly
// per particle.
struct ParticleSettings {
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;  // UI effects keep going in slow motion
    glm::vec4 startColor{1.0f};
    glm::vec2 startSize{0.2f, 0.35f};
    glm::vec2 startSpeed{2.0f, 4.0f};
    glm::vec2 startLifetime{0.5f, 1.0f};
    float gravity = 1.0f;        // times 9.81 downwards
    float emissionRate = 0.0f;   // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0.1f;    // particles start inside this sphere
    float coneAngle = 180.0f;    // half angle around the transform's up; 180 throws everywhere
    int maxParticles = 200;
    bool shrink = true;          // size eases to nothing over the lifetime
    bool fade = true;            // and the colour fades out at the end
};

// CPU particles drawn as coloured billboards: bursts and continuous
// emission, simulated in world space. Storage is reserved for
// maxParticles when the effect starts, so playing allocates nothing.
class ParticleSystem final : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}
    ~ParticleSystem() override { ActiveList<ParticleSystem>::Remove(this); }

    ParticleSettings& main() { return settings_; }
    const ParticleSettings& main() const { return settings_; }
    void SetStartColor(glm::vec4 color) { settings_.startColor = color; }
    glm::vec4 startColor() const { return settings_.startColor; }

    // Starts a cycle from its beginning; no effect while already playing.
    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    // Clear and play from the start.
    void Restart();
    void Clear() { particles_.clear(); }
    // Playing: started and not stopped, and (without looping) still inside
    // its duration or with particles alive.
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances the effect; the frame hook calls it with the frame time.
    void Simulate(float seconds);
    void AppendTo(std::vector<ParticleDraw>& out) const;

    static const std::vector<ParticleSystem*>& Active() { return ActiveList<ParticleSystem>::Items(); }

protected:
    void Enabled() override;
    // A deactivated effect (a pooled one put away) stops and empties, so it
    // plays afresh when it comes back.
    void Disabled() override;
    void Frame() override;

private:
    friend class ActiveList<ParticleSystem>;

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float size;
        float age;
        float lifetime;
    };

    void Emit(int count);
    float Draw(glm::vec2 range);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    int activeListIndex_ = -1;
    CosmeticRandom random_;
};

}  // namespace rt
