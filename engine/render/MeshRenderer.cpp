/*
 * Moves a renderer's settings between its own copy and a packed list of draws, with a parallel
 * list of owners so that the renderer whose entry changes place can be told its new slot.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace rt {

MeshRenderer::MeshRenderer(MeshId mesh, MaterialId material) {
    own_.mesh = mesh;
    own_.material = material;
}

std::vector<MeshDraw>& MeshRenderer::Draws() {
    static std::vector<MeshDraw> draws;
    return draws;
}

std::vector<MeshRenderer*>& MeshRenderer::Owners() {
    static std::vector<MeshRenderer*> owners;
    return owners;
}

void MeshRenderer::Enabled() {
    if (slot_ >= 0) return;
    own_.transform = &transform();
    slot_ = static_cast<int>(Draws().size());
    Draws().push_back(own_);
    Owners().push_back(this);
}

void MeshRenderer::Leave() {
    if (slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(slot_);
    std::vector<MeshDraw>& draws = Draws();
    std::vector<MeshRenderer*>& owners = Owners();
    own_ = draws[slot];
    // The last draw fills the gap.
    draws[slot] = draws.back();
    owners[slot] = owners.back();
    // When the leaving renderer is itself the last one, this writes its own slot, so slot_ can be
    // reset only afterwards.
    owners[slot]->slot_ = static_cast<int>(slot);
    draws.pop_back();
    owners.pop_back();
    slot_ = -1;
}

}  // namespace rt
