/*
 * Lays a row of pooled cubes along the container's z axis and puts an end wall behind it. Spawn
 * first returns the old row to the pool and leaves the new one hidden until SetVisible(true).
 * Position and direction act on the container, so the cubes and the wall move with it.
 */
#include "game/runner/BonusArea.h"

#include "engine/core/GameObject.h"
#include "game/foundation/PoolManager.h"
#include "game/runner/BonusCube.h"

void BonusArea::Spawn(const glm::vec3& pivot, int fromValue) {
    Release();
    SetVisible(false);
    if (!container) return;
    container->SetPosition(pivot);
    PoolManager* pool = PoolManager::Instance();
    for (int order = 0; order < cubeAmount; ++order) {
        rt::Transform* clone = pool->SpawnObject(bonusCubeTemplate);
        BonusCube* cube = clone ? clone->gameObject().GetComponent<BonusCube>() : nullptr;
        if (!cube) continue;
        cube->Initiate(static_cast<float>(order), cubeAmount, fromValue);
        clone->SetParent(container.get(), false);
        // In cube lengths the centres lie at 0.75, 1.75, 2.75 and so on; with ten cubes the last
        // is at 9.75 and the wall at 10.25.
        clone->SetLocalPosition(glm::vec3(0.0f, 0.0f, (static_cast<float>(order) + kFirstCubeOffset) * cube->size.z));
        clone->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        clone->gameObject().SetActive(true);
        cubeList.push_back(cube);
        // If the last cube could not be made, the wall stays hidden, as Release has switched it
        // off.
        if (order == cubeAmount - 1 && boundary) {
            // The end wall stands half a cube past the last one, in the row's own frame.
            boundary->gameObject().SetActive(true);
            boundary->SetLocalPosition(glm::vec3(0.0f, 0.0f, clone->localPosition().z + 0.5f * cube->size.z));
        }
    }
    firstCubeView.reset();
    if (!cubeList.empty()) firstCubeView = cubeList.front()->viewTF;
}

void BonusArea::Release() {
    if (boundary) boundary->gameObject().SetActive(false);
    PoolManager* pool = PoolManager::Instance();
    for (const rt::Ref<BonusCube>& cube : cubeList)
        if (cube) pool->DespawnObject(&cube->transform());
    cubeList.clear();
}

void BonusArea::SetVisible(bool value) {
    if (container) container->gameObject().SetActive(value);
}

void BonusArea::SetStartPos(const glm::vec3& startPos) {
    if (container) container->SetPosition(startPos);
}

void BonusArea::SetDirection(const glm::vec3& dir) {
    if (container) container->SetRotation(rt::rotation::LookRotation(dir));
}
