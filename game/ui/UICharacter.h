#pragma once

#include "game/data/AccessoryType.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>

class CharacterAnimation;
struct NewSkinAssetData;
namespace rt {
class Camera;
}

// The shop's preview: a body that wears what the player looks at, standing
// in front of the camera on the UI layer, facing the viewer.
class UICharacter : public rt::Component {
public:
    rt::Ref<CharacterAnimation> characterAnimation;
    AccessoryType currentType = AccessoryType::HAT;

    // Where the preview stands: the screen point its middle covers (0..1
    // from the top left) and how far in front of the camera.
    glm::vec2 screenPoint{0.5f, 0.26f};
    float distance = 6.0f;

    // Faces the viewer at once and, a moment later, wears what the leader
    // wears: an outfit (SET_0: none) and a hat over it (HAT: none).
    void OnShow(AccessoryType outfit, AccessoryType hat);
    void ResetRotate();
    // The plain body in this skin; an outfit set keeps its own colours.
    void ChangeColor(const NewSkinAssetData* skinData);
    void ChangeAccessory(AccessoryType type);
    // The outfit's body, or the plain one, with the hat over it.
    void Wear(AccessoryType outfit, AccessoryType hat);
    // Stands the preview at screenPoint, `distance` in front of `camera`.
    void PlaceInFrontOf(const rt::Camera& camera);

    rt::Transform* CurrentAccessory() const { return currentAccessory.get(); }

private:
    void MoveBodyToUiLayer();
    // The hat of `type` on the current body in place of the last one; none for HAT.
    void PutOnHat(AccessoryType type);

    rt::Ref<rt::Transform> currentAccessory;
};
