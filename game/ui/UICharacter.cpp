/*
 * Dresses the preview body and places it in the camera's view. OnShow leads to Wear, which first
 * has ChangeAccessory choose the body and then PutOnHat add the hat. The body in use is read from
 * characterAnimation after each change of set, and is then moved to the UI layer. The stored
 * currentType tells ChangeColor whether an outfit set is on, and such a set refuses recolouring.
 */
#include "game/ui/UICharacter.h"

#include "game/data/AccessoryAsset.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/Layers.h"
#include "game/character/BodyRig.h"
#include "game/character/HatPrefabs.h"
#include "game/runner/CharacterAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <cmath>

void UICharacter::OnShow(AccessoryType outfit, AccessoryType hat) {
    ResetRotate();
    // Outfit and hat are captured by value, so the delayed call wears what was passed here.
    rt::Tweens::DelayedCall(this, 0.02f, rt::Clock::Real, [this, outfit, hat] { Wear(outfit, hat); });
}

void UICharacter::ResetRotate() { transform().SetEulerAngles({0.0f, 180.0f, 0.0f}); }

void UICharacter::ChangeColor(const NewSkinAssetData* skinData) {
    // Types numbered above 100 are outfit sets, the same test ChangeAccessory uses to pick the
    // body.
    if (static_cast<int>(currentType) > 100) {
        rt::Log::Error("Can not Change Color for Sets");
        return;
    }
    if (!characterAnimation) return;
    characterAnimation->ChangeAnimatorSet(AccessoryType::SET_0);
    if (CharacterAnimator* body = characterAnimation->currentAnimator.get(); body && skinData) body->ChangeSkin(*skinData);
    MoveBodyToUiLayer();
}

void UICharacter::ChangeAccessory(AccessoryType type) {
    // Recorded before the early returns, so ChangeColor judges by the latest choice on every path.
    currentType = type;
    if (!characterAnimation) return;
    if (static_cast<int>(type) > 100) {
        characterAnimation->ChangeAnimatorSet(type);
        MoveBodyToUiLayer();
        rt::Log::Error("Ui Outfit");
        return;
    }
    characterAnimation->ChangeAnimatorSet(AccessoryType::SET_0);
    CharacterAnimator* body = characterAnimation->currentAnimator.get();
    if (const NewSkinAssetData* skin = GameManager::Instance()->SkinData(); body && skin) body->ChangeSkin(*skin);
    MoveBodyToUiLayer();
    if (type == AccessoryType::HAT || !body) return;
    PutOnHat(type);
}

void UICharacter::Wear(AccessoryType outfit, AccessoryType hat) {
    // SET_0 or anything below it counts as no outfit. HAT is then passed on, which gives the plain
    // body in the player's skin without adding a hat.
    const bool dressed = static_cast<int>(outfit) > static_cast<int>(AccessoryType::SET_0);
    ChangeAccessory(dressed ? outfit : AccessoryType::HAT);
    // Must follow the body change, since the hat is attached to the current body's hatContainer.
    PutOnHat(hat);
}

void UICharacter::PutOnHat(AccessoryType type) {
    // The last hat goes before the new one is looked up, so a type without a hat model leaves the
    // head bare.
    if (currentAccessory) rt::GameObject::Destroy(&currentAccessory->gameObject());
    currentAccessory = nullptr;
    CharacterAnimator* body = characterAnimation ? characterAnimation->currentAnimator.get() : nullptr;
    const auto accessories = DataManager::Instance()->GetDataConfig<AccessoryAsset>();
    const AccessoryAssetData* data = accessories ? accessories->FindByType(type) : nullptr;
    const rt::Prefab* hat = data ? HatPrefabs::Find(data->model) : nullptr;
    if (!hat || !body) return;
    rt::GameObject* instance = hat->Instantiate(body->hatContainer.get());
    currentAccessory = instance ? &instance->transform() : nullptr;
    // The body was moved to the UI layer before this hat existed, so the hat needs its own move.
    if (currentAccessory) FrameworkUtility::SetLayerRecursively(currentAccessory.get(), Layers::UI.Get());
}

void UICharacter::PlaceInFrontOf(const rt::Camera& camera) {
    const rt::Transform& eye = camera.transform();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    const float aspect = rt::Screen::aspect();
    // Screen fractions to a direction through that pixel.
    const float x = (screenPoint.x * 2.0f - 1.0f) * tanHalf * aspect;
    // Screen y grows downwards and the camera's up is the reverse, hence the flip. The default
    // 0.26 gives 0.48 * tanHalf; with a 60 degree field of view and distance 6 that is about 1.66
    // units above the camera's axis.
    const float y = (1.0f - screenPoint.y * 2.0f) * tanHalf;
    const glm::vec3 middle = eye.position() + (eye.forward() + eye.right() * x + eye.up() * y) * distance;
    // The body stands on its feet: its middle is half its height above them.
    transform().SetPosition(middle - glm::vec3(0.0f, BodyRig::kHeight * 0.5f * transform().localScale().y, 0.0f));
}

void UICharacter::MoveBodyToUiLayer() {
    if (characterAnimation && characterAnimation->currentAnimator)
        FrameworkUtility::SetLayerRecursively(&characterAnimation->currentAnimator->transform(), Layers::UI.Get());
}
