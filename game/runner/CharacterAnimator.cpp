/*
 * Drives the animator, gloves and skin of one body model. Requests pass through PlayAnimation,
 * which remembers the state's hash and cross-fades at once or after a delay; clip events come back
 * from the animator and are raised again with that remembered hash. Restart returns a reused body
 * to its starting look and state.
 */
#include "game/runner/CharacterAnimator.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "game/data/NewSkinAsset.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/character/BodyRig.h"
#include "game/runner/AnimationKeyHash.h"

void CharacterAnimator::Created() {
    // The listener is attached only here, so cachedAnimator must be set before Created runs for
    // clip events to be passed on.
    if (cachedAnimator)
        cachedAnimator->AddEventListener([this](std::string_view eventName) { AnimationEvent(eventName); });
}

void CharacterAnimator::PlayAnimation(int stateHashName, float speed, bool isForce, float delay) {
    // An unforced request for the state already requested is dropped, so calling this repeatedly
    // does not restart the clip.
    if (!isForce && stateHashName == curAnimationHash) return;
    // Stored before any delay has passed: with a delay of 0.5, events raised during that half
    // second already carry the new hash, and a second unforced request for the same state is
    // ignored.
    curAnimationHash = stateHashName;
    curSpeed = speed;
    if (delay > 0.0f) {
        // Never cancelled: a later request does not stop this one landing.
        rt::Tweens::DelayedCall(this, delay, rt::Clock::Real, [this, stateHashName] { CrossFade(stateHashName); });
        return;
    }
    CrossFade(stateHashName);
}

void CharacterAnimator::CrossFade(int stateHashName) {
    if (cachedAnimator) cachedAnimator->CrossFade(stateHashName, 0.1f, true);
}

void CharacterAnimator::AnimationEvent(std::string_view eventName) { OnAnimationEvent.Invoke(curAnimationHash, eventName); }

void CharacterAnimator::SetSpeed(float speed) {
    if (cachedAnimator) cachedAnimator->SetSpeed(speed);
}

void CharacterAnimator::SetGloves(bool value) {
    if (gloveLeft) gloveLeft->SetActive(value);
    if (gloveRight) gloveRight->SetActive(value);
}

void CharacterAnimator::ChangeSkin(const NewSkinAssetData& skinData) {
    if (!body_SMR) return;
    // With a rig the colour goes through the rig; without one only body_SMR is tinted.
    if (bodyRig) bodyRig->SetSkinColor(skinData.mainColor);
    else body_SMR->SetColor(skinData.mainColor);
    // An empty texture name changes the colour alone and leaves the current texture on.
    if (skinData.texture.empty()) return;
    if (const rt::RenderAssets* assets = rt::RenderAssets::Current()) {
        const rt::TextureId texture = assets->textures.Find(skinData.texture);
        // An id outside the texture table is not applied, so the body keeps the texture it has.
        if (texture < assets->textures.Count()) {
            if (bodyRig) bodyRig->SetSkinTexture(texture);
            else FrameworkUtility::ChangeTextureProp(body_SMR.get(), texture);
        }
    }
}

void CharacterAnimator::Restart() {
    // Forgetting the last hash lets the next unforced request through even if it names the state
    // played before the restart.
    curAnimationHash = 0;
    curSpeed = 1.0f;
    if (cachedAnimator) {
        cachedAnimator->SetSpeed(1.0f);
        cachedAnimator->Play(AnimationKeyHash::IDLE_HASH, true);
    }
    if (bodyRig) {
        bodyRig->SetSkinColor(defaultSkinColor);
        // Skin textures are cleared part by part, as ChangeSkin may have set them through the rig;
        // parts without a renderer are skipped.
        for (std::size_t part = 0; part < kBodyPartCount; ++part)
            if (rt::MeshRenderer* renderer = bodyRig->skinRenderer(static_cast<BodyPart>(part))) renderer->ClearTexture();
    }
    SetGloves(false);
}
