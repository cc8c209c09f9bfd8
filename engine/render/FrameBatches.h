#pragma once

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextLayout.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rt {

// Per-instance data of a mesh batch, in the GPU's attribute layout: the
// three rows of the affine world matrix and an 8-bit colour. Kept small
// because thousands are written and uploaded every frame.
struct InstanceData {
    glm::vec4 rows[3];
    std::uint8_t color[4];
};

// One instanced draw: every instance of one mesh with one material and texture.
struct DrawBatch {
    MeshId mesh = 0;
    MaterialId material = kDefaultMaterial;
    TextureId texture = kWhiteTexture;
    std::uint32_t first = 0;  // into InstanceData()
    std::uint32_t count = 0;
    bool transparent = false;
};

// A vertex of the UI and text pass. The UI uses pixel positions with z = 0;
// world text uses world positions. Colour is premultiplied.
struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;   // 0..1 across the element, for radial fills
    glm::vec4 params;  // x: mode, y: radial amount, z: radial start angle, w: radial direction
};

// The CPU half of drawing a frame, shared by every backend: groups mesh
// instances into batches (opaque first, then transparent) and turns UI and
// text into quads. Lists are reused, so a warm frame allocates nothing.
class FrameBatches {
public:
    static constexpr float kModeImage = 0.0f;
    static constexpr float kModeText = 1.0f;
    static constexpr float kModeRadial = 2.0f;
    // Quads per draw of the UI and text passes (16-bit indices).
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;

    void Build(const RenderFrame& frame, const RenderAssets& assets);

    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<InstanceData>& Instances() const { return instances_; }
    const std::vector<UiVertex>& UiVertices() const { return uiVertices_; }
    const std::vector<UiVertex>& WorldTextVertices() const { return worldTextVertices_; }

    // Draw calls the frame takes: sky, one per batch, shadows, particles,
    // world text and UI (the last two one per kMaxQuadsPerDraw quads).
    int DrawCallCount(const RenderFrame& frame) const;

private:
    void BuildInstances(const RenderFrame& frame, const RenderAssets& assets);
    void BuildUi(const RenderFrame& frame, const RenderAssets& assets);
    void BuildWorldText(const RenderFrame& frame, const RenderAssets& assets);
    void AddImage(const UiDraw& draw, const RenderAssets& assets);
    void AddText(const RenderFrame& frame, const UiDraw& draw, const RenderAssets& assets);
    std::uint32_t BatchFor(MeshId mesh, MaterialId material, TextureId texture, bool transparent);

    std::vector<DrawBatch> batches_;
    std::vector<DrawBatch> unsorted_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> instanceBatch_;
    std::vector<std::uint32_t> cursor_;
    std::vector<std::uint64_t> slotKeys_;
    std::vector<std::uint32_t> slotBatch_;
    std::vector<InstanceData> instances_;
    std::vector<UiVertex> uiVertices_;
    std::vector<UiVertex> worldTextVertices_;
    std::vector<GlyphQuad> glyphs_;
    TextLayout layout_;
};

}  // namespace rt
