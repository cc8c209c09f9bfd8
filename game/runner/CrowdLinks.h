#pragma once
#include "engine/core/Object.h"

class Character;
class CharacterFight;
class PlayerEntity;
namespace rt {
class GameObject;
class Transform;
}  // namespace rt

// The one place where the crowd calls into the parts built beside it:
// combat, obstacles, pickups, the camera rig and the run screen. Each call is made only once that part is in the build;
// until then the crowd runs without it.
class CrowdLinks {
public:
    // Puts the fight companion on a character's template; null while combat is not linked.
    static rt::Ref<CharacterFight> AddFight(rt::GameObject& object);
    static void FightInit(const rt::Ref<CharacterFight>& fight, Character* owner);
    static void FightUpdate(const rt::Ref<CharacterFight>& fight, float deltaTime);
    static void FightChase(const rt::Ref<CharacterFight>& fight, rt::Transform* target);
    // The nearest Obstacle / Item at or above the touched object acts on the member.
    static void TouchObstacle(rt::GameObject& touched, PlayerEntity* member);
    static void TouchItem(rt::GameObject& touched, PlayerEntity* member);
    static void CameraSpeedUpStart();
    static void CameraSpeedUpComplete();
    static void CameraInGame();
    static void SetTutorialHint(bool shown);
    // Whether the part that each call reaches is linked in this build.
    static bool FightLinked();
    static bool ObstaclesLinked();
    static bool ItemsLinked();
};
