/*
 * Builds the boss fight's particle effects in code and hands them out as pooled templates. Each
 * accessor holds one prefab, made on its first call, whose builder creates a root object and hangs
 * one or more named particle systems under it as children. Burst supplies the common one-shot
 * settings, and the builders then adjust cone, radius or shrinking before AddSystem attaches them.
 * RegisterFightPrefabs ties the templates to their pool kinds and must run before the pool is
 * asked for them. The thunder takes a separate path: it is built straight into a parent and
 * returned for its owner to play.
 */
#include "game/prefabs/FightEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/PoolAsset.h"
#include "game/foundation/PoolElement.h"
#include "game/services/ColoredParticleSystem.h"

#include <glm/vec4.hpp>

namespace {

using glm::vec2;
using glm::vec4;

// The vec2 arguments are ranges, low end in x and high end in y. The system's duration is the
// longest lifetime, so a lifetime of {0.3, 0.6} gives 0.6 and the system lasts as long as its last
// particle can. Capacity equals the burst count, so the whole burst fits.
rt::ParticleSettings Burst(vec4 color, int count, vec2 speed, vec2 size, vec2 lifetime, float gravity) {
    rt::ParticleSettings s;
    s.duration = lifetime.y;
    s.startColor = color;
    s.startSpeed = speed;
    s.startSize = size;
    s.startLifetime = lifetime;
    s.gravity = gravity;
    s.bursts = {{0.0f, count}};
    s.maxParticles = count;
    return s;
}

// Takes the settings by value, so a builder can pass a named variable it has adjusted or a
// temporary straight from Burst.
rt::ParticleSystem* AddSystem(rt::Transform& parent, const char* name, rt::ParticleSettings settings) {
    rt::GameObject* object = rt::GameObject::Create(name, &parent);
    return object->AddComponent<rt::ParticleSystem>(std::move(settings));
}

// A pooled effect: the element that gives it back, and its particle systems.
rt::GameObject* Effect(rt::Transform* parent, const char* name) {
    rt::GameObject* root = rt::GameObject::Create(name, parent);
    root->AddComponent<PoolElement>();
    return root;
}

// A pooled effect tinted at spawn: every system it lists takes the colour.
ColoredParticleSystem* TintedEffect(rt::Transform* parent, const char* name) {
    rt::GameObject* root = rt::GameObject::Create(name, parent);
    return root->AddComponent<ColoredParticleSystem>();
}

rt::GameObject* BuildMergeFlash(rt::Transform* parent) {
    rt::GameObject* root = Effect(parent, "FX_8_2");
    auto flash = Burst({1.0f, 1.0f, 0.85f, 1.0f}, 40, {4.0f, 9.0f}, {0.4f, 0.8f}, {0.3f, 0.6f}, 0.0f);
    flash.shapeRadius = 1.0f;
    AddSystem(root->transform(), "Flash", flash);
    return root;
}

rt::GameObject* BuildMergeStars(rt::Transform* parent) {
    rt::GameObject* root = Effect(parent, "FX_8");
    auto stars = Burst({1.0f, 0.85f, 0.2f, 1.0f}, 30, {3.0f, 6.0f}, {0.3f, 0.55f}, {0.8f, 1.4f}, 0.3f);
    stars.coneAngle = 50.0f;
    AddSystem(root->transform(), "Stars", stars);
    return root;
}

rt::GameObject* BuildHitSpark(rt::Transform* parent) {
    rt::GameObject* root = Effect(parent, "FX_9");
    // Two layers: small, fast sparks that fly out, and below them four large, almost still
    // particles that are gone within 0.15, giving a brief flash at the point of contact.
    AddSystem(root->transform(), "Sparks", Burst({1.0f, 0.95f, 0.6f, 1.0f}, 24, {6.0f, 12.0f}, {0.15f, 0.3f}, {0.15f, 0.35f}, 0.5f));
    AddSystem(root->transform(), "Core", Burst({1.0f, 1.0f, 1.0f, 1.0f}, 4, {0.0f, 0.5f}, {1.2f, 1.6f}, {0.1f, 0.15f}, 0.0f));
    return root;
}

rt::GameObject* BuildSpecialShock(rt::Transform* parent) {
    rt::GameObject* root = Effect(parent, "FX_10");
    auto ring = Burst({0.6f, 0.85f, 1.0f, 1.0f}, 60, {10.0f, 14.0f}, {0.3f, 0.5f}, {0.3f, 0.5f}, 0.0f);
    ring.coneAngle = 90.0f;  // out in a flat ring around the effect's up axis
    AddSystem(root->transform(), "Ring", ring);
    AddSystem(root->transform(), "Glow", Burst({1.0f, 1.0f, 1.0f, 1.0f}, 6, {0.0f, 1.0f}, {2.0f, 3.0f}, {0.2f, 0.3f}, 0.0f));
    return root;
}

rt::GameObject* BuildLanding(rt::Transform* parent) {
    ColoredParticleSystem* effect = TintedEffect(parent, "FX_13");
    rt::Transform& root = effect->transform();
    // Both systems are plain white, so the colour given at spawn shows unaltered.
    auto dust = Burst(vec4(1.0f), 36, {3.0f, 7.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, 0.6f);
    dust.coneAngle = 70.0f;
    effect->splash_PSList.emplace_back(AddSystem(root, "Dust", dust));
    // The debris has over three times the dust's gravity (2.0 against 0.6), so it drops back while
    // the dust still hangs. It must be listed too, or it would stay white beside tinted dust.
    effect->splash_PSList.emplace_back(
        AddSystem(root, "Debris", Burst(vec4(1.0f), 16, {6.0f, 10.0f}, {0.2f, 0.35f}, {0.6f, 1.0f}, 2.0f)));
    return &effect->gameObject();
}

rt::GameObject* BuildConfetti(rt::Transform* parent) {
    rt::GameObject* root = Effect(parent, "FX_16");
    // Several colours, one system each, shot up in a cone and drifting down.
    const vec4 colors[] = {{0.95f, 0.25f, 0.3f, 1}, {0.25f, 0.6f, 0.95f, 1}, {0.98f, 0.85f, 0.2f, 1}, {0.3f, 0.85f, 0.4f, 1}};
    // Four colours at 25 pieces each make 100 pieces per spawn, in four systems that share a name.
    for (const vec4& color : colors) {
        auto bits = Burst(color, 25, {8.0f, 14.0f}, {0.2f, 0.35f}, {2.5f, 4.0f}, 0.25f);
        bits.coneAngle = 30.0f;
        // The pieces keep their size for their whole life, which runs up to 4 seconds, longer than
        // any other effect here.
        bits.shrink = false;
        AddSystem(root->transform(), "Confetti", bits);
    }
    return root;
}

rt::GameObject* BuildSplash(rt::Transform* parent) {
    ColoredParticleSystem* effect = TintedEffect(parent, "FX_23");
    rt::Transform& root = effect->transform();
    // Both systems go into the list so that a punch or death colours the splash and its drops
    // alike.
    effect->splash_PSList.emplace_back(
        AddSystem(root, "Splash", Burst(vec4(1.0f), 30, {4.0f, 9.0f}, {0.3f, 0.6f}, {0.4f, 0.8f}, 1.5f)));
    effect->splash_PSList.emplace_back(
        AddSystem(root, "Drops", Burst(vec4(1.0f), 12, {2.0f, 4.0f}, {0.5f, 0.8f}, {0.3f, 0.5f}, 2.5f)));
    return &effect->gameObject();
}

}  // namespace

const rt::Prefab& FightEffects::MergeFlash() {
    // A function-local static: constructed once, at the first call, and at a fixed address
    // afterwards, which is what lets the pool table keep a pointer to it. The name repeats the one
    // the builder gives its root, so change both together. The accessors below work the same way.
    static const rt::Prefab prefab("FX_8_2", BuildMergeFlash);
    return prefab;
}
const rt::Prefab& FightEffects::MergeStars() {
    static const rt::Prefab prefab("FX_8", BuildMergeStars);
    return prefab;
}
const rt::Prefab& FightEffects::HitSpark() {
    static const rt::Prefab prefab("FX_9", BuildHitSpark);
    return prefab;
}
const rt::Prefab& FightEffects::SpecialShock() {
    static const rt::Prefab prefab("FX_10", BuildSpecialShock);
    return prefab;
}
const rt::Prefab& FightEffects::Landing() {
    static const rt::Prefab prefab("FX_13", BuildLanding);
    return prefab;
}
const rt::Prefab& FightEffects::Confetti() {
    static const rt::Prefab prefab("FX_16", BuildConfetti);
    return prefab;
}
const rt::Prefab& FightEffects::Splash() {
    static const rt::Prefab prefab("FX_23", BuildSplash);
    return prefab;
}

rt::ParticleSystem* FightEffects::BuildThunder(rt::Transform* parent) {
    rt::GameObject* object = rt::GameObject::Create("ThunderPS", parent);
    // Electric yellow: a pale blue clap vanished against the sky.
    auto bolt = Burst({1.0f, 0.92f, 0.3f, 1.0f}, 50, {10.0f, 18.0f}, {0.35f, 0.7f}, {0.2f, 0.45f}, 0.0f);
    // Kept silent on creation, since the object sits in the scene before the leap; whoever holds
    // the returned pointer has to start it.
    bolt.playOnAwake = false;
    bolt.coneAngle = 90.0f;
    bolt.shapeRadius = 0.5f;
    return object->AddComponent<rt::ParticleSystem>(bolt);
}

// Taking each address also constructs the prefab, but its builder does not run until something is
// spawned. The kind, the accessor and the prefab's name must agree row by row, as nothing here
// checks them.
void RegisterFightPrefabs(PoolAsset& poolAsset) {
    poolAsset.Add(PoolType::FX_8_2, &FightEffects::MergeFlash());
    poolAsset.Add(PoolType::FX_8, &FightEffects::MergeStars());
    poolAsset.Add(PoolType::FX_9, &FightEffects::HitSpark());
    poolAsset.Add(PoolType::FX_10, &FightEffects::SpecialShock());
    poolAsset.Add(PoolType::FX_13, &FightEffects::Landing());
    poolAsset.Add(PoolType::FX_16, &FightEffects::Confetti());
    poolAsset.Add(PoolType::FX_23, &FightEffects::Splash());
}
