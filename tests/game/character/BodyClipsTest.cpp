/*
 * Compares each state's baked animation table with the function it stands for. Both clips are
 * sampled at the same times into two poses, and the largest rotation and position differences over
 * all body parts must stay within the tolerances of BodyClips.
 */
#include "engine/anim/AnimationClip.h"
#include "game/character/BodyClips.h"
#include "game/character/BodyPart.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const kStates[] = {"Idle", "Idle_Fight", "Run", "Jump", "Jump_Boss", "Slide",
                               "Spin", "Attack_1", "Attack_2", "Attack_Special", "Celebrate"};

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(cosHalf));
}

// Times between the baked samples (a prime count of steps) are where a table
// strays furthest from its function; the ends are where a one-shot clip
// holds its last pose.
TEST(BodyClips, BakedPosesStayWithinTheToleranceOfTheFunctions) {
    constexpr int kSteps = 997;
    for (const char* state : kStates) {
        SCOPED_TRACE(state);
        const auto baked = BodyClips::Baked(state);
        const auto exact = BodyClips::Unbaked(state);
        ASSERT_TRUE(baked && exact);
        // Makes sure that a table is compared with a function, and not a clip with its own kind,
        // which would always agree.
        EXPECT_TRUE(baked->baked());
        EXPECT_FALSE(exact->baked());
        rt::Pose fromTable, fromFunction;
        fromTable.Resize(kBodyPartCount);
        fromFunction.Resize(kBodyPartCount);
        float worstAngle = 0.0f, worstDistance = 0.0f;
        for (int step = 0; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            // Both poses start afresh at each time, so nothing left from the step before can enter
            // the comparison.
            fromTable.Reset();
            fromFunction.Reset();
            baked->Sample(t, fromTable);
            exact->Sample(t, fromFunction);
            for (std::size_t part = 0; part < kBodyPartCount; ++part) {
                worstAngle = std::max(worstAngle, AngleDegrees(fromTable[part].rotation, fromFunction[part].rotation));
                worstDistance =
                    std::max(worstDistance, glm::distance(fromTable[part].position, fromFunction[part].position));
            }
        }
        EXPECT_LE(worstAngle, BodyClips::kToleranceDegrees);
        EXPECT_LE(worstDistance, BodyClips::kToleranceMetres);
    }
}

}  // namespace
