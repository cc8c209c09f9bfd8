/*
 * Applies a preset's sky and fog together to the current render settings, if there are any.
 */
#include "game/services/SkyBoxController.h"

#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

void SkyBoxController::SetSkyBox(int index) {
    // Clamping needs at least one preset: an empty list would give an upper bound of -1, below the
    // lower.
    if (skyBoxDatasList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(skyBoxDatasList.size()) - 1);
    const SkyBoxPresetData& preset = skyBoxDatasList[static_cast<std::size_t>(index)];
    rt::RenderSettings* settings = rt::RenderSettings::Current();
    if (!settings) return;
    settings->SetSkybox(preset.material);
    settings->SetFogColor(preset.fogColor);
}

void SkyBoxController::RandomSkyBox() {
    SetSkyBox(rt::Random::Range(0, static_cast<int>(skyBoxDatasList.size())));
}
