/*
 * Runs the warm-up on the first enabling only, and counts that enabling even when warmupOnStart is
 * off.
 */
#include "game/services/ShaderVariantPreloader.h"

#include "engine/render/RenderBackend.h"

void ShaderVariantPreloader::Enabled() {
    if (started_) return;
    started_ = true;
    if (warmupOnStart) WarmupShaderVariantCollection();
}

void ShaderVariantPreloader::WarmupShaderVariantCollection() {
    if (target) target->WarmUp();
}
