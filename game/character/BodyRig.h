#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "game/character/BodyPart.h"

#include <glm/vec4.hpp>

#include <array>

// The humanoid body every character wears: a chunky capsule-bodied figure
// with a round head, 1.8 units tall at scale 1, feet at y = 0, facing +z.
// Rigid parts under the root (pelvis, chest, head, arms with hands, legs
// with feet) are posed by the root's animator with the BodyClips states;
// the hands carry two boxing gloves (hidden until a fight) and the head a
// mount for hats. Every part has one skin-coloured shape; the skin (colour
// or texture) is set on all of them through per-renderer overrides, so the
// shared material stays as it is.
class BodyRig final : public rt::Component {
public:
    static constexpr float kHeight = 1.8f;

    // The body template ("Body"). Instances start in "Idle", gloves hidden.
    static const rt::Prefab& Template();
    // Its builder: the whole hierarchy under `parent`, wired.
    static rt::GameObject* Build(rt::Transform* parent);

    rt::Animator* animator() const { return animator_.get(); }
    rt::Transform* part(BodyPart part) const { return parts_[ToIndex(part)].get(); }
    rt::Transform* hatMount() const { return hatMount_.get(); }
    rt::GameObject* gloveLeft() const { return gloves_[0].get(); }
    rt::GameObject* gloveRight() const { return gloves_[1].get(); }

    void ShowGloves(bool shown);

    // The torso's renderer: the body mesh that carries the skin.
    rt::MeshRenderer* bodyRenderer() const { return skin_[ToIndex(BodyPart::Chest)].get(); }
    rt::MeshRenderer* skinRenderer(BodyPart part) const { return skin_[ToIndex(part)].get(); }
    void SetSkinColor(const glm::vec4& color);
    void SetSkinTexture(rt::TextureId texture);

    // Grey: the colour of a runner nobody has claimed yet.
    static constexpr glm::vec4 kDefaultSkin{0.72f, 0.73f, 0.76f, 1.0f};

private:
    rt::Ref<rt::Animator> animator_;
    std::array<rt::Ref<rt::Transform>, kBodyPartCount> parts_;
    rt::Ref<rt::Transform> hatMount_;
    std::array<rt::Ref<rt::GameObject>, 2> gloves_;
    std::array<rt::Ref<rt::MeshRenderer>, kBodyPartCount> skin_;
};
