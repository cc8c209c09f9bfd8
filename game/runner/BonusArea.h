#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

#include <vector>

class BonusCube;

// The runway of numbered cubes behind the stage that the beaten boss is
// thrown across. Laid out hidden when the fighter reaches the stage, shown
// when the fight is won.
class BonusArea final : public rt::Component {
public:
    // Where the first cube's centre lies along the row, in cube lengths.
    static constexpr float kFirstCubeOffset = 0.75f;

    const rt::Prefab* bonusCubeTemplate = nullptr;
    int cubeAmount = 0;
    rt::Ref<rt::Transform> boundary;
    rt::Ref<rt::Transform> container;
    std::vector<rt::Ref<BonusCube>> cubeList;
    rt::Ref<rt::Transform> firstCubeView;

    BonusArea() { SkipPerFrameHooks(); }

    // A new row of cubeAmount cubes at `pivot`, valued fromValue, +0.1, +0.2, ...
    void Spawn(const glm::vec3& pivot, int fromValue);
    void Release();
    void SetVisible(bool value);
    void SetStartPos(const glm::vec3& startPos);
    void SetDirection(const glm::vec3& dir);

protected:
    void Created() override { SetVisible(false); }
};
