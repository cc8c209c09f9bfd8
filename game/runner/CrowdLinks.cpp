/*
 * Lets crowd code call the fight, obstacle, item, camera and in-game screen code whether or not
 * those parts are in the build. Each header is probed with __has_include, and the macro defined
 * beside it selects a real body or an empty one at compile time, so callers need no conditions of
 * their own. The Linked queries report which choice was made for fights, obstacles and items.
 */
#include "game/runner/CrowdLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/foundation/UIManager.h"
#include "game/runner/Character.h"
#include "game/runner/PlayerEntity.h"

#if __has_include("game/fight/CharacterFight.h")
#include "game/fight/CharacterFight.h"
// Defined in the same branch as the include, so the bodies below use CharacterFight only when its
// header was found.
#define CROWD_HAS_FIGHT 1
#endif
#if __has_include("game/runner/Obstacle.h")
#include "game/runner/Obstacle.h"
#define CROWD_HAS_OBSTACLE 1
#endif
#if __has_include("game/runner/Item.h")
#include "game/runner/Item.h"
#define CROWD_HAS_ITEM 1
#endif
#if __has_include("game/flow/CameraController.h")
#include "game/flow/CameraController.h"
#define CROWD_HAS_CAMERA 1
#endif
#if __has_include("game/ui/ScreenInGame.h")
#include "game/ui/ScreenInGame.h"
#define CROWD_HAS_SCREEN 1
#endif
rt::Ref<CharacterFight> CrowdLinks::AddFight(rt::GameObject& object) {
#ifdef CROWD_HAS_FIGHT
    return object.AddComponent<CharacterFight>();
#else
    (void)object;
    // The other Fight methods accept this empty reference and do nothing with it.
    return {};
#endif
}

void CrowdLinks::FightInit(const rt::Ref<CharacterFight>& fight, Character* owner) {
#ifdef CROWD_HAS_FIGHT
    if (fight) fight->OnInit(owner);
#else
    (void)fight;
    (void)owner;
#endif
}

void CrowdLinks::FightUpdate(const rt::Ref<CharacterFight>& fight, float deltaTime) {
#ifdef CROWD_HAS_FIGHT
    if (fight) fight->OnUpdate(deltaTime);
#else
    (void)fight;
    (void)deltaTime;
#endif
}

void CrowdLinks::FightChase(const rt::Ref<CharacterFight>& fight, rt::Transform* target) {
#ifdef CROWD_HAS_FIGHT
    if (fight) fight->Chase(target);
#else
    (void)fight;
    (void)target;
#endif
}

void CrowdLinks::TouchObstacle(rt::GameObject& touched, PlayerEntity* member) {
#ifdef CROWD_HAS_OBSTACLE
    // The touched object may be a child of the obstacle, so the search goes up through its
    // parents. An object that belongs to no obstacle is ignored.
    if (Obstacle* obstacle = touched.GetComponentInParent<Obstacle>()) obstacle->AffectPlayer(member);
#else
    (void)touched;
    (void)member;
#endif
}

void CrowdLinks::TouchItem(rt::GameObject& touched, PlayerEntity* member) {
#ifdef CROWD_HAS_ITEM
    // Found the same way as an obstacle, so one touched object can be offered to both methods and
    // only the matching one acts.
    if (Item* item = touched.GetComponentInParent<Item>()) item->AffectPlayer(member);
#else
    (void)touched;
    (void)member;
#endif
}

void CrowdLinks::CameraSpeedUpStart() {
#ifdef CROWD_HAS_CAMERA
    // The manager must exist by now, while its camera may still be unset; the other camera calls
    // follow the same rule.
    if (GameManager::Instance()->cameraController) GameManager::Instance()->cameraController->OnSpeedUpStart();
#endif
}

void CrowdLinks::CameraSpeedUpComplete() {
#ifdef CROWD_HAS_CAMERA
    if (GameManager::Instance()->cameraController) GameManager::Instance()->cameraController->OnSpeedUpComplete();
#endif
}

void CrowdLinks::CameraInGame() {
#ifdef CROWD_HAS_CAMERA
    if (GameManager::Instance()->cameraController) GameManager::Instance()->cameraController->DoTransformInGame();
#endif
}

void CrowdLinks::SetTutorialHint(bool shown) {
#ifdef CROWD_HAS_SCREEN
    // The request is dropped, not remembered, if there is no such screen at the time.
    if (ScreenInGame* screen = UIManager::Instance()->GetScreen<ScreenInGame>()) screen->SetTutorial(shown);
#else
    (void)shown;
#endif
}

// Tells whether the fight code is built in, not whether a given member has a fight component.
bool CrowdLinks::FightLinked() {
#ifdef CROWD_HAS_FIGHT
    return true;
#else
    return false;
#endif
}

bool CrowdLinks::ObstaclesLinked() {
#ifdef CROWD_HAS_OBSTACLE
    return true;
#else
    return false;
#endif
}

// Lets a caller tell a touch that met no item from a build where TouchItem is empty.
bool CrowdLinks::ItemsLinked() {
#ifdef CROWD_HAS_ITEM
    return true;
#else
    return false;
#endif
}
