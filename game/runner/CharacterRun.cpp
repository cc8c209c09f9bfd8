/*
 * Steers a runner sideways over a timed move and chooses which lane it should aim for.
 * MoveToLandByIndex records the start, target and callback; OnUpdate then steers each frame and,
 * once time is up, straightens the runner and runs the callback. Lane choice is separate:
 * GetSafeLaneIndex uses either a random rule or one planned from the cached ranking, and the
 * planned rule falls back on the random one.
 */
#include "game/runner/CharacterRun.h"
#include "engine/core/Random.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/runner/PlayerEntity.h"
#include <algorithm>

namespace {
constexpr int kLastLane = 4;
}

void CharacterRun::OnUpdate(float deltaTime) {
    // Counts even when no move is under way, because GetSafeLaneIndex compares it with
    // avoidDuration.
    avoidTimes += deltaTime;
    if (!isMove) return;
    moveTimes += deltaTime;
    if (!moveEntity) return;
    if (moveTimes <= moveDuration) {
        // Both positions were fixed when the move began, so the sideways value is constant
        // throughout: 2 units to cover, a multiplier of 1 and a duration of 0.5 give 4.
        const float lateral = (moveLanePosition.x - moveEntityPosition.x) * moveMultiphier / moveDuration;
        moveEntity->Move2({lateral, 0.0f, 1.0f});
        return;
    }
    // Cleared before the callback runs; clearing it afterwards would cancel a move the callback
    // had just started.
    isMove = false;
    moveEntity->Move2({0.0f, 0.0f, 1.0f});
    // Taken out first: the callback may start the next move.
    std::function<void()> completed = std::move(moveCompleteCallback);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    moveCompleteCallback = nullptr;
    if (completed) completed();
}

void CharacterRun::Avoid() {
    // Raises the event once per avoidance; Run must clear the flag before it can be raised again.
    if (isAvoid) return;
    isAvoid = true;
    OnCharacterAvoid.Invoke(character.get());
}

// A new request replaces one still under way, and the earlier callback is dropped without being
// called.
void CharacterRun::MoveToLandByIndex(const glm::vec3& lanePosition, int laneIndex, float laneMoveMultiphier,
                                     float duration, std::function<void()> onComplete) {
    (void)laneIndex;
    moveEntity = dynamic_cast<PlayerEntity*>(character.get());
    moveTimes = 0.0f;
    moveDuration = duration;
    moveLanePosition = lanePosition;
    moveCompleteCallback = std::move(onComplete);
    moveEntityPosition = character ? character->GetPosition() : glm::vec3(0.0f);
    moveMultiphier = laneMoveMultiphier;
    isMove = true;
}

void CharacterRun::SetSafeLaneIndexList(const std::vector<int>& tempSafeLaneIndexList) {
    cachedSafeLaneIndexList.assign(tempSafeLaneIndexList.begin(), tempSafeLaneIndexList.end());
}

const std::vector<int>& CharacterRun::GetSafeLaneIndexList(const glm::vec3& lanePosition) const {
    (void)lanePosition;
    return cachedSafeLaneIndexList;
}

int CharacterRun::GetSafeLaneIndex(const glm::vec3& lanePosition, int laneIndex) {
    return avoidTimes < avoidDuration ? GetSafeLaneIndex2(lanePosition, laneIndex)
                                      : GetSafeLaneIndex1(lanePosition, laneIndex);
}

int CharacterRun::GetSafeLaneIndex1(const glm::vec3& lanePosition, int laneIndex) const {
    (void)lanePosition;
    // The two draws are separate: if Value is uniform from 0 to 1, the runner stays half the time
    // and tries each side a quarter of the time. At lane 0 or 4 the outward step is clamped, so it
    // stays three times in four.
    if (rt::Random::Value() < 0.5f) return laneIndex;
    return rt::Random::Value() < 0.5f ? std::max(0, laneIndex - 1) : std::min(laneIndex + 1, kLastLane);
}

int CharacterRun::GetSafeLaneIndex2(const glm::vec3& lanePosition, int laneIndex) {
    int lane = laneIndex;
    // The planned lane counts only if Guarded returns true; otherwise the random rule decides.
    if (FrameworkUtility::Guarded([&] { lane = PlannedLane(lanePosition, laneIndex); })) return lane;
    return GetSafeLaneIndex1(lanePosition, laneIndex);
}

int CharacterRun::PlannedLane(const glm::vec3& lanePosition, int laneIndex) {
    const std::vector<int>& ranking = cachedSafeLaneIndexList;
    if (ranking.size() <= 2) return AdjacentLane(lanePosition, laneIndex);

    // This copy is what AdjacentLane reads when a later ranking has two entries or fewer.
    testLaneList = ranking;
    const auto own = std::find(ranking.begin(), ranking.end(), laneIndex);
    // A runner whose lane is not ranked stays where it is.
    if (own == ranking.end()) return laneIndex;
    const std::size_t k = static_cast<std::size_t>(own - ranking.begin());
    const int last = ranking.back();
    const int mostBlocked = ranking.front();
    // Walk one lane per remaining entry towards the clearest side, turning
    // away when the first step would enter the most blocked lane while the
    // runner's own lane is ranked second.
    testSafeLaneList.assign(1, laneIndex);
    const int toward = laneIndex < last ? 1 : -1;
    for (std::size_t i = k + 1; i < ranking.size(); ++i) {
        int step = testSafeLaneList.back() + toward;
        // With ranking 3, 2, 0, 1, 4 and the runner in lane 2, k is 1 and the clearest lane is 4;
        // the step to 3 would enter the most blocked lane, so it goes to 1 instead.
        if (step == mostBlocked && k == 1) step = testSafeLaneList.back() - toward;
        testSafeLaneList.push_back(step);
    }
    // Only the first step decides the result. It is missing when the runner is already in the
    // clearest lane, and refused when it is the most blocked lane; either way the runner stays.
    if (testSafeLaneList.size() > 1 && testSafeLaneList[1] != mostBlocked) return testSafeLaneList[1];
    return testSafeLaneList.front();
}

int CharacterRun::AdjacentLane(const glm::vec3& lanePosition, int laneIndex) {
    if (testLaneList.empty()) return GetSafeLaneIndex1(lanePosition, laneIndex);
    bool right = true;
    bool left = true;
    for (int lane : testLaneList) {
        // For whole numbers this matches exactly laneIndex + 1, and the next test exactly
        // laneIndex - 1. From lane 2 with 3, 0, 4 listed, right is ruled out and left gives 1.
        if (lane > laneIndex && lane < laneIndex + 2) right = false;
        if (lane < laneIndex && lane > laneIndex - 2) left = false;
    }
    // Each copied ranking serves one call; until PlannedLane fills it again, the random rule
    // answers.
    testLaneList.clear();
    if (right) return laneIndex + 1;
    if (left) return laneIndex - 1;
    return GetSafeLaneIndex1(lanePosition, laneIndex);
}
