#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace rt {
class WorldText;
}

class PlayerEntity;
struct NewSkinAssetData;

// The scenery and the closing show of the crowd battle: one of several
// castle models in a random material, the two flags raised at the end, two
// fireworks, the defender standing on the castle, and the routes the
// garrison comes out by and the winner climbs up by. The outcome is called
// over the gate the moment it is decided. A win sends the winner up to the
// player's flag, raises it under fireworks, throws the defender off and wins
// the level soon after; a loss has the defender raise the enemy flag and
// loses the level 1 s later, without a revive offer.
class Castle : public rt::Component {
public:
    // How high a raised flag climbs its pole, and how fast.
    static constexpr float kFlagHeight = 15.0f;
    static constexpr float kFlagRaiseTime = 0.5f;
    // Real seconds from the end of the show to the level's end.
    static constexpr float kWinDelay = 1.5f;
    static constexpr float kLoseDelay = 1.0f;
    // The winner runs up the ramp faster than it ran the road, and steps to
    // the flag in this many seconds: the climb is a beat, not a wait.
    static constexpr float kClimbSpeedFactor = 1.6f;
    static constexpr float kToFlagTime = 0.5f;
    // The outcome called over the gate: gold for the player's win, the
    // garrison's red for its.
    static constexpr const char* kWinText = "VICTORY!";
    static constexpr const char* kLoseText = "DEFEAT";
    static constexpr glm::vec4 kWinColor{1.0f, 0.72f, 0.05f, 1.0f};
    static constexpr glm::vec4 kLoseColor{0.94f, 0.23f, 0.28f, 1.0f};
    static constexpr float kResultSize = 3.2f;

    std::vector<rt::Ref<rt::GameObject>> castleList;
    std::vector<rt::Ref<rt::MeshRenderer>> castleRendererList;
    std::vector<rt::MaterialId> castleMaterialList;
    rt::Ref<rt::Transform> flagPlayer;
    rt::Ref<rt::Transform> flagEnemy;
    std::vector<rt::Ref<rt::Transform>> waypointPlayer;
    std::vector<rt::Ref<rt::Transform>> waypointEnemy;
    rt::Ref<rt::Transform> playerFlagTransform;
    rt::Ref<rt::Transform> enemyFlagTransform;
    rt::Ref<rt::Transform> enemyJumpTransform;
    rt::Ref<rt::Transform> enemyGateTransform;
    rt::Ref<rt::GameObject> effectFirework1;
    rt::Ref<rt::GameObject> effectFirework2;
    rt::Ref<rt::WorldText> resultLabel;
    rt::Ref<PlayerEntity> enemy;
    rt::Ref<PlayerEntity> player;
    rt::Ref<rt::GameObject> cachedCastle;
    rt::MaterialId cachedMaterial = rt::kDefaultMaterial;

    Castle() { SkipPerFrameHooks(); }

    // Flags down, fireworks off, no outcome called, a fresh castle look, the defender in place.
    void Initiate();
    void RandomCastle();
    void ShowCastle();
    void HideCastle();
    // A raise always starts from the bottom, even on a flag already up.
    void ShowFlagPlayer();
    void ShowFlagEnemy();
    void HideFlagPlayer();
    void HideFlagEnemy();
    void SetFirework1(bool value);
    void SetFirework2(bool value);
    void SetEnemySkin(const NewSkinAssetData* enemySkin);
    rt::Transform* GetEnemyGateTransform() const { return enemyGateTransform.get(); }
    // The winner's position, then the climb. Valid until the next call.
    std::span<const glm::vec3> GetPlayerPath();
    // The way out of the gate, then `enemyPosition`. Valid until the next call.
    std::span<const glm::vec3> GetEnemyPath(const glm::vec3& enemyPosition);

    void OnFightWin(PlayerEntity* winner);
    void OnFightLose();

private:
    void ShowFlag(rt::Transform* flag);
    void ShowResult(const char* text, const glm::vec4& color);
    void OnWinnerClimbed();
    void OnWinnerAtFlag();
    void OnDefenderLanded();

    std::vector<glm::vec3> playerPoints_;
    std::vector<glm::vec3> enemyPoints_;
};
