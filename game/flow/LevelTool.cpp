/*
 * Lays a row of alternating road segments and places the boss area to match, and swaps hand-placed
 * runners for markers made from a template. Each generation clears the row held in brickList
 * before it fills the list again.
 */
#include "game/flow/LevelTool.h"

#include "game/flow/MapEntity.h"
#include "game/runner/PlayerEntity.h"

void LevelTool::GenerateBricks(int amount) {
    Clear();
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < amount; ++i) {
        const rt::Prefab* brick = i % 2 == 0 ? brick1 : brick2;
        if (!brick) continue;
        // Index 0 lands at -45.9, index 1 at 0 and index 2 at 45.9. The place follows the index,
        // so a missing prefab leaves a gap and does not pull later segments back.
        const glm::vec3 position(0.0f, 0.0f, static_cast<float>(i - 1) * kBrickLength);
        if (rt::GameObject* segment = brick->Instantiate(position, identity, lane.get())) brickList.push_back(segment);
    }
    // With 5 segments the last one stands at 3 * 45.9 = 137.7, which puts the boss area at 193.7.
    if (bossArea)
        bossArea->transform().SetLocalPosition(
            glm::vec3(0.0f, 0.0f, static_cast<float>(amount - 2) * kBrickLength + kBossAreaOffset));
}

void LevelTool::Clear() {
    for (const rt::Ref<rt::GameObject>& brick : brickList)
        if (brick) rt::GameObject::Destroy(brick.get());
    brickList.clear();
}

void LevelTool::ReplaceEntity() {
    if (!mapEntity || !entityTempTemplate) return;
    for (const rt::Ref<PlayerEntity>& member : mapEntity->tempPlayerEntityList) {
        if (!member) continue;
        const rt::Transform& from = member->transform();
        rt::GameObject* marker = entityTempTemplate->Instantiate(from.position(), from.rotation(),
                                                                 &mapEntity->transform(), false);
        if (auto* temp = marker ? marker->GetComponent<EntityTemp>() : nullptr) mapEntity->entityTempTFList.push_back(temp);
        rt::GameObject::Destroy(&member->gameObject());
    }
}
