/*
 * Flash saves the renderers' colour and texture overrides and paints over them; a real-time timer
 * or disabling then has Restore write them back and empty the list that IsFlashing reads.
 */
#include "game/fight/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

void HitFlash::Flash() {
    // A flash over a flash keeps the colours from before the first.
    Restore();
    renderers_.clear();
    gameObject().GetComponentsInChildren(renderers_);
    for (rt::MeshRenderer* renderer : renderers_) {
        saved_.push_back(
            {renderer, renderer->hasColor(), renderer->color(), renderer->hasTexture(), renderer->texture()});
        renderer->SetColor(flashColor);
        renderer->SetTexture(rt::kWhiteTexture);
    }
    // The number ties the timer to its own flash: with a second hit at 0.05 s, the first timer
    // finds a mismatch at 0.12 s and the colour stays until 0.17 s.
    const unsigned flash = ++flashes_;
    rt::Tweens::DelayedCall(this, kDuration, rt::Clock::Real, [this, flash] {
        if (flashes_ == flash) Restore();
    });
}

void HitFlash::Restore() {
    for (const Saved& saved : saved_) {
        rt::MeshRenderer* renderer = saved.renderer.get();
        if (!renderer) continue;
        if (saved.hasColor) renderer->SetColor(saved.color);
        else renderer->ClearColor();
        if (saved.hasTexture) renderer->SetTexture(saved.texture);
        else renderer->ClearTexture();
    }
    saved_.clear();
}
