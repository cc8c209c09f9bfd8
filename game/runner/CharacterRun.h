#pragma once
#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/core/Object.h"
#include <glm/vec3.hpp>
#include <functional>
#include <vector>

class Character;
class PlayerEntity;

// Moves a crowd member sideways into another lane while it keeps running,
// and picks the lane to move to from the lane race's ranking of the lanes
// (most blocked first, clearest last). Lanes are 0 to 4 across the road.
class CharacterRun : public rt::Component {
public:
    rt::Ref<Character> character;
    bool isAvoid = false;
    float avoidTimes = 1.0f;
    float avoidDuration = 1.0f;
    bool isMove = false;
    float moveTimes = 0.0f;
    float moveDuration = 1.0f;
    float moveMultiphier = 0.0f;
    glm::vec3 moveLanePosition{0.0f};
    glm::vec3 moveEntityPosition{0.0f};
    rt::Ref<PlayerEntity> moveEntity;
    std::function<void()> moveCompleteCallback;
    std::vector<int> cachedSafeLaneIndexList;
    std::vector<int> testLaneList;
    std::vector<int> testSafeLaneList;
    rt::Listeners<Character*> OnCharacterAvoid;

    // Moved by its owner's OnUpdate, never by a frame hook.
    CharacterRun() { SkipPerFrameHooks(); }

    void OnInit(Character* owner) { character = owner; }
    void OnUpdate(float deltaTime);
    void Avoid();
    void Run() { isAvoid = false; }
    void MoveToLandByIndex(const glm::vec3& lanePosition, int laneIndex, float laneMoveMultiphier, float duration,
                           std::function<void()> onComplete);
    void SetSafeLaneIndexList(const std::vector<int>& tempSafeLaneIndexList);
    const std::vector<int>& GetSafeLaneIndexList(const glm::vec3& lanePosition) const;
    int GetSafeLaneIndex(const glm::vec3& lanePosition, int laneIndex);
    // The random rule: stay, or one lane to either side, within the road.
    int GetSafeLaneIndex1(const glm::vec3& lanePosition, int laneIndex) const;
    // The planned rule: a step towards the clearest lane, never into the most blocked one.
    int GetSafeLaneIndex2(const glm::vec3& lanePosition, int laneIndex);

private:
    int PlannedLane(const glm::vec3& lanePosition, int laneIndex);
    int AdjacentLane(const glm::vec3& lanePosition, int laneIndex);
};
