#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/flow/RoadArea.h"

#include <vector>

class Gate;

// The road of a level: its lane marking, fences, the breakable gate and the
// points of the boss area every later phase of the level reads.
class Road final : public rt::Component {
public:
    rt::Ref<rt::GameObject> lane;
    const rt::Prefab* gateTemplate = nullptr;
    rt::Ref<rt::Transform> gateContainer;
    rt::Ref<rt::Transform> cachedBossFightTransform;
    rt::Ref<rt::Transform> cachedPlayerFightTransform;
    rt::Ref<rt::Transform> cachedBonusAreaTransform;
    rt::Ref<rt::Transform> cachedGateTransform;
    rt::Ref<rt::Transform> cachedMergeLineTransform;
    rt::Ref<rt::Transform> cachedBossStageTransform;
    rt::Ref<rt::Transform> cachedCameraFightTransform;
    rt::Ref<rt::Transform> cachedCastleFightTransform;
    std::vector<rt::Ref<rt::GameObject>> cachedFencesTransform;
    rt::Ref<Gate> gate;
    // The surface's width across the road's centre line (the fences stand
    // just outside its edges); its top is at the road's own height.
    float width = 0.0f;

    Road() { SkipPerFrameHooks(); }

    // A fresh gate under gateContainer, replacing the standing one.
    void SpawnGate();
    void DespawnGate();
    void SetFences(bool value);
    void SetLane(bool value);
    // Where the surface lies in the world now (roads run along +Z unturned).
    RoadArea Area() const;

    rt::Transform* GetBossFightTransform() const { return cachedBossFightTransform.get(); }
    rt::Transform* GetPlayerFightTransform() const { return cachedPlayerFightTransform.get(); }
    rt::Transform* GetBonusAreaTransform() const { return cachedBonusAreaTransform.get(); }
    rt::Transform* GetGateTransform() const { return cachedGateTransform.get(); }
    rt::Transform* GetMergeLineTransform() const { return cachedMergeLineTransform.get(); }
    rt::Transform* GetBossStageTransform() const { return cachedBossStageTransform.get(); }
    rt::Transform* GetCameraFightTransform() const { return cachedCameraFightTransform.get(); }
    rt::Transform* GetCastleFightTransform() const { return cachedCastleFightTransform.get(); }
};
