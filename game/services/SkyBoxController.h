#pragma once

#include "game/foundation/SceneSingleton.h"
#include "game/services/SkyBoxPresetData.h"

#include <vector>

// Switches the sky and the fog between presets: 0 for the NORMAL mode, 1
// for HARD.
class SkyBoxController : public SceneSingleton<SkyBoxController> {
public:
    std::vector<SkyBoxPresetData> skyBoxDatasList;

    SkyBoxController() { SkipPerFrameHooks(); }

    // The index is clamped to the presets there are.
    void SetSkyBox(int index);
    void RandomSkyBox();
};
