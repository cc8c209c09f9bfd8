/*
 * Turns a frame's draw requests into flat lists ready for upload: instanced mesh batches,
 * world-text quads and UI quads. Build refills the lists in place, so what the accessors return
 * holds until the next Build. Mesh instances go through a counting sort: each is assigned a batch
 * and counted, the batches are ordered, and the instances are then written into contiguous ranges.
 * Text goes through the shared layout_ and glyphs_, which is why the two text passes run one after
 * the other. UI elements keep the order of the frame's list.
 */
#include "engine/render/FrameBatches.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace rt {
namespace {

// Only alpha is clamped; red, green and blue may exceed 1. For example (1, 0.5, 0, 0.5) at opacity
// 0.5 gives (0.25, 0.125, 0, 0.25).
glm::vec4 Premultiplied(glm::vec4 color, float opacity) {
    const float a = glm::clamp(color.a * opacity, 0.0f, 1.0f);
    return {color.r * a, color.g * a, color.b * a, a};
}

// Packs the mesh into bits 0 to 20, the material into 21 to 41 and the texture from 42 up. Mesh
// and material ids must stay below 2^21, or different kinds could share a key. Mesh 3 with
// material 1 and texture 0 gives 2097155.
std::uint64_t BatchKey(MeshId mesh, MaterialId material, TextureId texture) {
    return static_cast<std::uint64_t>(mesh) | (static_cast<std::uint64_t>(material) << 21) |
           (static_cast<std::uint64_t>(texture) << 42);
}

constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};

// Turns an element's rectangle corners about its pivot.
class Rotation {
public:
    Rotation(const UiDraw& draw)
        : pivot_{draw.rect.x + draw.rect.width * draw.pivot.x, draw.rect.y + draw.rect.height * draw.pivot.y},
          cos_(std::cos(glm::radians(draw.rotation))),
          sin_(std::sin(glm::radians(draw.rotation))),
          active_(draw.rotation != 0.0f) {}

    // With y pointing down, a positive angle turns counter-clockwise on screen: at 90 degrees an
    // offset of (1, 0) becomes (0, -1), which is upwards. Unrotated elements return early and keep
    // their exact coordinates.
    glm::vec2 Apply(glm::vec2 p) const {
        if (!active_) return p;
        const glm::vec2 d = p - pivot_;
        return pivot_ + glm::vec2{cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y};
    }

private:
    glm::vec2 pivot_;
    float cos_, sin_;
    bool active_;
};

struct QuadCorners {
    glm::vec2 min, max;      // screen
    glm::vec2 uvMin, uvMax;
    glm::vec2 localMin, localMax;
};

// Appends four vertices clockwise from the top left. Only positions are rotated; uv and local stay
// with their corners, so a fill turns along with its element.
void EmitQuad(std::vector<UiVertex>& out, const QuadCorners& q, glm::vec4 color, glm::vec4 params, const Rotation& r) {
    const glm::vec2 p[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    const glm::vec2 local[4] = {q.localMin, {q.localMax.x, q.localMin.y}, q.localMax, {q.localMin.x, q.localMax.y}};
    for (int i = 0; i < 4; ++i) out.push_back({glm::vec3(r.Apply(p[i]), 0.0f), uv[i], color, local[i], params});
}

// Angles are measured with y down, which makes the top negative. Origins other than 1 to 3 start
// at the bottom.
float RadialStart(int origin) {
    switch (origin) {
        case 1: return 0.0f;                      // right
        case 2: return -glm::half_pi<float>();    // top
        case 3: return glm::pi<float>();          // left
        default: return glm::half_pi<float>();    // bottom
    }
}

}  // namespace

void FrameBatches::Build(const RenderFrame& frame, const RenderAssets& assets) {
    BuildInstances(frame, assets);
    BuildWorldText(frame, assets);
    BuildUi(frame, assets);
}

// Open addressing with linear probing. The slot count must be a power of two for the mask, and one
// slot must be empty or the search would not end; BuildInstances sees to both. The result indexes
// unsorted_, and a new batch starts with a count of 0 that the caller raises.
std::uint32_t FrameBatches::BatchFor(MeshId mesh, MaterialId material, TextureId texture, bool transparent) {
    const std::uint64_t key = BatchKey(mesh, material, texture);
    const std::size_t mask = slotKeys_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & mask;
    while (slotKeys_[slot] != kEmptySlot && slotKeys_[slot] != key) slot = (slot + 1) & mask;
    if (slotKeys_[slot] == kEmptySlot) {
        slotKeys_[slot] = key;
        slotBatch_[slot] = static_cast<std::uint32_t>(unsorted_.size());
        unsorted_.push_back({mesh, material, texture, 0, 0, transparent});
    }
    return slotBatch_[slot];
}

void FrameBatches::BuildInstances(const RenderFrame& frame, const RenderAssets& assets) {
    unsorted_.clear();
    batches_.clear();
    // Keep the table at most half full: at least twice as many slots as the
    // batches of the last frame, never fewer than 256.
    std::size_t slots = 256;
    while (slots < cursor_.size() * 4) slots *= 2;
    // cursor_ still has the size of the last frame's batch list here. After 100 batches the loop
    // looks for 400 slots and stops at 512.
    if (slotKeys_.size() != slots) {
        slotKeys_.resize(slots);
        slotBatch_.resize(slots);
    }
    // The keys alone tell whether a slot is taken, so old values in slotBatch_ can stay.
    std::fill(slotKeys_.begin(), slotKeys_.end(), kEmptySlot);

    const std::size_t count = frame.instances.size();
    instanceBatch_.resize(count);
    const auto meshCount = static_cast<MeshId>(assets.meshes.Count());
    const auto materialCount = static_cast<MaterialId>(assets.materials.Count());
    const auto textureCount = static_cast<TextureId>(assets.textures.Count());
    constexpr std::uint32_t kSkipped = ~std::uint32_t{0};
    // A figure's parts take turns between a few kinds (a sphere, a capsule,
    // a sphere again): the batch last found for each mesh is remembered, and
    // the table is asked only when that mesh comes with another kind.
    struct Recent {
        std::uint64_t key = kEmptySlot;
        std::uint32_t batch = 0;
    };
    std::array<Recent, 16> recent{};
    for (std::size_t i = 0; i < count; ++i) {
        const MeshInstance& instance = frame.instances[i];
        if (instance.mesh >= meshCount) {
            instanceBatch_[i] = kSkipped;
            continue;
        }
        const MaterialId material = instance.material < materialCount ? instance.material : kDefaultMaterial;
        const TextureId texture = instance.texture < textureCount ? instance.texture : kWhiteTexture;
        // Checked before each possible insertion, so BatchFor finds an empty slot. With 256 slots
        // the table grows once it holds 128 batches.
        if (unsorted_.size() * 2 >= slotKeys_.size()) {
            // A frame with far more kinds than the last one: grow and re-key.
            slotKeys_.assign(slotKeys_.size() * 2, kEmptySlot);
            slotBatch_.resize(slotKeys_.size());
            // A copy is needed because BatchFor appends to unsorted_ while the old batches are
            // walked. Adding them back in the same order gives each its old index, so the entries
            // already in instanceBatch_ stay valid.
            const std::vector<DrawBatch> known = unsorted_;
            unsorted_.clear();
            for (const DrawBatch& b : known) {
                const std::uint32_t index = BatchFor(b.mesh, b.material, b.texture, b.transparent);
                unsorted_[index].count = b.count;
            }
            recent.fill(Recent{});
        }
        const std::uint64_t key = BatchKey(instance.mesh, material, texture);
        // Meshes 3 and 19 share an entry. The full key is compared, so a clash costs a table
        // lookup but cannot give the wrong batch.
        Recent& seen = recent[instance.mesh % recent.size()];
        if (seen.key != key) {
            seen.key = key;
            seen.batch = BatchFor(instance.mesh, material, texture, assets.materials.Get(material).transparent);
        }
        ++unsorted_[seen.batch].count;
        instanceBatch_[i] = seen.batch;
    }

    // Opaque before transparent; within each, grouped by material so the
    // GPU changes state as little as possible.
    order_.resize(unsorted_.size());
    for (std::uint32_t b = 0; b < order_.size(); ++b) order_[b] = b;
    // Sorts indices, not the batches themselves, because instanceBatch_ refers to positions in
    // unsorted_. Comparing down to the mesh makes the result independent of the order in which
    // kinds first appeared.
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const DrawBatch& x = unsorted_[a];
        const DrawBatch& y = unsorted_[b];
        if (x.transparent != y.transparent) return !x.transparent;
        if (x.material != y.material) return x.material < y.material;
        if (x.texture != y.texture) return x.texture < y.texture;
        return x.mesh < y.mesh;
    });
    cursor_.resize(unsorted_.size());
    // A running sum gives each batch its range: sorted counts of 3, 2 and 4 start at 0, 3 and 5,
    // and 9 instances are stored. cursor_ is indexed as unsorted_ is, while batches_ is in draw
    // order.
    std::uint32_t first = 0;
    for (std::uint32_t index : order_) {
        DrawBatch batch = unsorted_[index];
        batch.first = first;
        cursor_[index] = first;
        first += batch.count;
        batches_.push_back(batch);
    }
    instances_.resize(first);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t batch = instanceBatch_[i];
        if (batch == kSkipped) continue;
        const MeshInstance& source = frame.instances[i];
        // The cursor moves on with each write, so instances of a batch keep their order from the
        // frame.
        InstanceData& data = instances_[cursor_[batch]++];
        // glm stores columns, so a row gathers one component from each; the translation lands in
        // w. The fourth row of an affine matrix is constant and is left out.
        for (int r = 0; r < 3; ++r) data.rows[r] = glm::vec4(source.world[0][r], source.world[1][r], source.world[2][r], source.world[3][r]);
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1 stays at 255.
        for (int c = 0; c < 4; ++c) data.color[c] = static_cast<std::uint8_t>(glm::clamp(source.color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

void FrameBatches::BuildWorldText(const RenderFrame& frame, const RenderAssets& assets) {
    worldTextVertices_.clear();
    const glm::vec3 right = frame.camera.Right();
    const glm::vec3 up = frame.camera.Up();
    const glm::vec4 params{kModeText, 0.0f, 0.0f, 0.0f};
    for (const WorldTextDraw& text : frame.worldTexts) {
        glyphs_.clear();
        // Laid out in em around the anchor, then spread on the camera's plane.
        layout_.Layout(assets.font, frame.Text(text.text), text.style, 1.0f, text.color, TextBox{}, glyphs_);
        for (const GlyphQuad& g : glyphs_) {
            const glm::vec4 color = Premultiplied(g.color, 1.0f);
            const glm::vec2 corners[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
            const glm::vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
            for (int i = 0; i < 4; ++i) {
                // Layout has y down, hence the minus on up. At size 2 a corner at (0.5, -0.7) lies
                // 1 unit right of the anchor and 1.4 above it.
                const glm::vec3 p = text.position + (right * corners[i].x - up * corners[i].y) * text.size;
                worldTextVertices_.push_back({p, uvs[i], color, {0.0f, 0.0f}, params});
            }
        }
    }
}

void FrameBatches::BuildUi(const RenderFrame& frame, const RenderAssets& assets) {
    uiVertices_.clear();
    for (const UiDraw& draw : frame.ui) {
        if (draw.opacity <= 0.0f || draw.color.a <= 0.0f) continue;
        if (draw.kind == UiDraw::Kind::Image) AddImage(draw, assets);
        else AddText(frame, draw, assets);
    }
}

void FrameBatches::AddImage(const UiDraw& draw, const RenderAssets& assets) {
    const SpriteId id = draw.sprite < assets.sprites.Count() ? draw.sprite : kWhiteSprite;
    // With an empty library even the white fallback sprite does not exist, so Get must not be
    // reached.
    if (assets.sprites.Count() == 0) return;
    const Sprite& sprite = assets.sprites.Get(id);
    const glm::vec4 color = Premultiplied(draw.color, draw.opacity);
    const Rotation rotation(draw);
    const ScreenRect& r = draw.rect;
    QuadCorners q{{r.x, r.y}, {r.x + r.width, r.y + r.height}, sprite.uvMin, sprite.uvMax, {0, 0}, {1, 1}};

    // Fills are handled before slicing, so a filled image is drawn as a single quad even when it
    // is marked as sliced.
    if (draw.fill != FillMethod::None) {
        const float amount = glm::clamp(draw.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        const glm::vec2 size = q.max - q.min;
        const glm::vec2 uvSize = q.uvMax - q.uvMin;
        if (draw.fill == FillMethod::Horizontal) {
            // Rectangle, uv and local are cut together, so the sprite is cropped and not squeezed.
            // Origin 1 keeps the right edge: at width 200 and amount 0.25 the last 50 pixels
            // remain and localMin.x is 0.75.
            if (draw.fillOrigin == 1) {
                q.min.x = q.max.x - size.x * amount;
                q.uvMin.x = q.uvMax.x - uvSize.x * amount;
                q.localMin.x = 1.0f - amount;
            } else {
                q.max.x = q.min.x + size.x * amount;
                q.uvMax.x = q.uvMin.x + uvSize.x * amount;
                q.localMax.x = amount;
            }
        } else if (draw.fill == FillMethod::Vertical) {
            // Origin 1 keeps the top edge, other values the bottom one.
            if (draw.fillOrigin == 1) {
                q.max.y = q.min.y + size.y * amount;
                q.uvMax.y = q.uvMin.y + uvSize.y * amount;
                q.localMax.y = amount;
            } else {
                q.min.y = q.max.y - size.y * amount;
                q.uvMin.y = q.uvMax.y - uvSize.y * amount;
                q.localMin.y = 1.0f - amount;
            }
        } else {
            // A radial fill keeps the whole quad and passes the sweep as an angle: 0.25 becomes
            // about 1.57 radians.
            const glm::vec4 params{kModeRadial, amount * glm::two_pi<float>(), RadialStart(draw.fillOrigin),
                                   draw.fillClockwise ? 1.0f : -1.0f};
            EmitQuad(uiVertices_, q, color, params, rotation);
            return;
        }
        EmitQuad(uiVertices_, q, color, {kModeImage, 0, 0, 0}, rotation);
        return;
    }

    if (!draw.sliced || sprite.border <= 0.0f) {
        EmitQuad(uiVertices_, q, color, {kModeImage, 0, 0, 0}, rotation);
        return;
    }
    // Nine pieces: corners keep their size, edges stretch one way, the
    // middle both ways.
    const glm::vec2 size = q.max - q.min;
    // Opposite borders may meet but not overlap: a border of 12 in a height of 16 shrinks to 8.
    const glm::vec2 border = glm::min(glm::vec2(sprite.border * draw.sliceScale), size * 0.5f);
    // Slice scale is left out because it changes the size on screen, not the part of the sprite
    // sampled. A border of 12 in a 48-pixel sprite takes a quarter of its uv span.
    const glm::vec2 uvBorder = sprite.border * (sprite.uvMax - sprite.uvMin) / sprite.pixelSize;
    const float xs[4] = {q.min.x, q.min.x + border.x, q.max.x - border.x, q.max.x};
    const float ys[4] = {q.min.y, q.min.y + border.y, q.max.y - border.y, q.max.y};
    const float us[4] = {q.uvMin.x, q.uvMin.x + uvBorder.x, q.uvMax.x - uvBorder.x, q.uvMax.x};
    const float vs[4] = {q.uvMin.y, q.uvMin.y + uvBorder.y, q.uvMax.y - uvBorder.y, q.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips pieces without area, such as the middle row when the borders meet. It also
            // keeps the divisions below from seeing a zero size.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const QuadCorners piece{{xs[column], ys[row]},
                                    {xs[column + 1], ys[row + 1]},
                                    {us[column], vs[row]},
                                    {us[column + 1], vs[row + 1]},
                                    {(xs[column] - q.min.x) / size.x, (ys[row] - q.min.y) / size.y},
                                    {(xs[column + 1] - q.min.x) / size.x, (ys[row + 1] - q.min.y) / size.y}};
            EmitQuad(uiVertices_, piece, color, {kModeImage, 0, 0, 0}, rotation);
        }
    }
}

void FrameBatches::AddText(const RenderFrame& frame, const UiDraw& draw, const RenderAssets& assets) {
    glyphs_.clear();
    TextBox box{{draw.rect.x, draw.rect.y}, {draw.rect.width, draw.rect.height}, draw.horizontal, draw.vertical, draw.wrap};
    glm::vec4 color = draw.color;
    // Opacity goes into the alpha before layout, so the glyph colours are premultiplied with 1
    // below and do not fade twice.
    color.a *= draw.opacity;
    layout_.Layout(assets.font, frame.Text(draw.text), draw.style, draw.fontSize, color, box, glyphs_);
    const Rotation rotation(draw);
    if (draw.shadowColor.a > 0.0f) {
        // The shadow fades with the text: shadow alpha 0.5, text alpha 0.8 and opacity 0.5 give
        // 0.2.
        const glm::vec4 shadow = Premultiplied(draw.shadowColor, color.a);
        // Shadows get a loop of their own, ahead of the glyphs, so that no shadow covers a
        // neighbouring letter. The offset is added before rotation and turns with the text.
        for (const GlyphQuad& g : glyphs_) {
            const QuadCorners q{g.min + draw.shadowOffset, g.max + draw.shadowOffset, g.uvMin, g.uvMax, {0, 0}, {1, 1}};
            EmitQuad(uiVertices_, q, shadow, {kModeText, 0, 0, 0}, rotation);
        }
    }
    for (const GlyphQuad& g : glyphs_) {
        const QuadCorners q{g.min, g.max, g.uvMin, g.uvMax, {0, 0}, {1, 1}};
        EmitQuad(uiVertices_, q, Premultiplied(g.color, 1.0f), {kModeText, 0, 0, 0}, rotation);
    }
}

// Call after Build with the same frame, since batches and quads come from the stored lists but
// shadows and particles from the argument.
int FrameBatches::DrawCallCount(const RenderFrame& frame) const {
    const auto quadDraws = [](std::size_t vertices) {
        const std::size_t quads = vertices / 4;
        // Rounds up: 0 quads take no draw, 16384 take one and 16385 take two. 16384 quads have
        // 65536 vertices, just what 16-bit indices can reach.
        return static_cast<int>((quads + kMaxQuadsPerDraw - 1) / kMaxQuadsPerDraw);
    };
    int calls = 1;  // sky
    calls += static_cast<int>(batches_.size());
    calls += frame.shadows.empty() ? 0 : 1;
    calls += frame.particles.empty() ? 0 : 1;
    calls += quadDraws(worldTextVertices_.size());
    calls += quadDraws(uiVertices_.size());
    return calls;
}

}  // namespace rt
