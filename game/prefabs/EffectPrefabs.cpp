/*
 * Turns a constant table of particle looks into spawnable templates, one per pool kind. Template
 * finds a kind's row and returns the prefab at the same position in a list built once, on first
 * use. When that prefab is spawned, its builder reads the row and creates one object with a single
 * particle burst. Kinds gives the table's kinds in row order, so a caller can walk them and ask
 * Template for each.
 */
#include "game/prefabs/EffectPrefabs.h"

#include "engine/render/ParticleSystem.h"
#include "game/foundation/PoolElement.h"
#include "game/prefabs/MapShapes.h"
#include "game/services/ColoredParticleSystem.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

struct EffectLook {
    PoolType kind;
    glm::vec4 color;
    int count;
    glm::vec2 speed;
    glm::vec2 size;
    glm::vec2 lifetime;
    float gravity;
    float coneAngle;
    bool tinted;  // its spawner gives it a colour
};

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kFire{1.0f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kSpeed{0.3f, 0.95f, 1.0f, 1.0f};

// The tinted ones (death burst in the player's colour, upgrade sparkle in the
// skin's) are white so the caller's colour shows as given.
constexpr std::array<EffectLook, 7> kLooks{{
    {PoolType::FX_3, kWhite, 16, {2.0f, 4.0f}, {0.25f, 0.4f}, {0.3f, 0.6f}, 0.0f, 180.0f, false},  // pop on joining
    {PoolType::FX_5, MapShapes::kGold, 18, {2.0f, 4.0f}, {0.15f, 0.3f}, {0.4f, 0.8f}, 0.3f, 60.0f, false},  // coin sparkle
    {PoolType::FX_6, kWhite, 24, {3.0f, 6.0f}, {0.2f, 0.4f}, {0.4f, 0.8f}, 1.0f, 180.0f, true},  // death burst
    {PoolType::FX_14_1, kSpeed, 24, {3.0f, 6.0f}, {0.25f, 0.45f}, {0.3f, 0.7f}, 0.0f, 180.0f, false},  // speed burst
    {PoolType::FX_20, MapShapes::kHazardRed, 20, {4.0f, 7.0f}, {0.25f, 0.5f}, {0.4f, 0.8f}, 1.5f, 180.0f, false},  // smash
    {PoolType::FX_15, kFire, 40, {5.0f, 9.0f}, {0.5f, 0.9f}, {0.3f, 0.6f}, 0.0f, 180.0f, false},  // bomb blast
    {PoolType::FX_Upgrade, kWhite, 30, {1.5f, 3.0f}, {0.2f, 0.4f}, {0.6f, 1.2f}, -0.3f, 30.0f, true},  // upgrade
}};

rt::ParticleSettings Burst(const EffectLook& look) {
    rt::ParticleSettings settings;
    // Shorter than the shortest lifetime in the table (0.3), which is enough because the only
    // burst comes at time zero.
    settings.duration = 0.1f;
    settings.startColor = look.color;
    settings.startSize = look.size;
    settings.startSpeed = look.speed;
    settings.startLifetime = look.lifetime;
    settings.gravity = look.gravity;
    settings.bursts = {rt::ParticleBurst{0.0f, look.count}};
    settings.coneAngle = look.coneAngle;
    settings.maxParticles = look.count;
    return settings;
}

rt::GameObject* Build(const EffectLook& look, rt::Transform* parent) {
    rt::GameObject* root = rt::GameObject::Create(std::string(ToString(look.kind)), parent);
    if (!look.tinted) {
        root->AddComponent<PoolElement>();
        root->AddComponent<rt::ParticleSystem>(Burst(look));
        return root;
    }
    // A tinted effect carries this component where the others have a plain PoolElement; the system
    // must be in its list for the spawn colour to reach it.
    auto* colored = root->AddComponent<ColoredParticleSystem>();
    colored->splash_PSList.emplace_back(root->AddComponent<rt::ParticleSystem>(Burst(look)));
    return root;
}

const std::vector<std::unique_ptr<rt::Prefab>>& Templates() {
    static const std::vector<std::unique_ptr<rt::Prefab>> templates = [] {
        std::vector<std::unique_ptr<rt::Prefab>> made;
        // The builder keeps a reference to the row and runs later; this holds because look refers
        // to the static table's own element. A by-value loop variable would dangle.
        for (const EffectLook& look : kLooks)
            made.push_back(std::make_unique<rt::Prefab>(std::string(ToString(look.kind)),
                                                        [&look](rt::Transform* parent) { return Build(look, parent); }));
        return made;
    }();
    return templates;
}

constexpr std::array<PoolType, kLooks.size()> kKinds = [] {
    std::array<PoolType, kLooks.size()> kinds{};
    for (std::size_t i = 0; i < kLooks.size(); ++i) kinds[i] = kLooks[i].kind;
    return kinds;
}();

}  // namespace

std::span<const PoolType> EffectPrefabs::Kinds() { return kKinds; }

const rt::Prefab* EffectPrefabs::Template(PoolType kind) {
    // Row i and template i match because Templates fills its list in table order, so neither may
    // be reordered alone.
    for (std::size_t i = 0; i < kLooks.size(); ++i)
        if (kLooks[i].kind == kind) return Templates()[i].get();
    return nullptr;
}
