/*
 * Returns the row's old nodes to the pool, then turns the saved level id into the five numbers of
 * its block.
 */
#include "game/flow/LevelIndicator.h"

#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/flow/LevelNode.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/PoolManager.h"

std::array<int, 5> LevelIndicator::GetLevelArray(int level) {
    // Level 7 rounds up to 10 and gives 6 to 10.
    const int last = FrameworkUtility::RoundToMultipleOfFive(level);
    return {last - 4, last - 3, last - 2, last - 1, last};
}

void LevelIndicator::Release() {
    PoolManager* pool = PoolManager::Instance();
    for (const rt::Ref<LevelNode>& node : nodesList)
        if (node) pool->DespawnObject(&node->transform());
    // Emptying the list keeps a second Release from despawning the same nodes again.
    nodesList.clear();
}

std::array<int, 5> LevelIndicator::Reload() {
    Release();
    const DataLevel* dataLevel = DataManager::Instance()->GetData<DataLevel>();
    return GetLevelArray(dataLevel ? dataLevel->CurrentLevelId() : 0);
}
