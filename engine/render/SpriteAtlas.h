#pragma once

#include "engine/render/SpriteRecipes.h"
#include "engine/render/TextureLibrary.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using SpriteId = std::uint32_t;

// Sprite 0 is a plain white square: a UI rect without a picture.
constexpr SpriteId kWhiteSprite = 0;

struct Sprite {
    std::string name;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 pixelSize{0.0f};
    // Width in atlas pixels of the corners that a sliced (9-slice) draw
    // keeps unscaled; 0 for a picture that simply stretches.
    float border = 0.0f;
};

// The UI's pictures, painted from signed distances into one RGBA atlas at
// start (premultiplied alpha, so edges stay clean when scaled). The atlas
// paints its own plain shapes first, white so the UI tints them: "White",
// "Button", "RoundedRect", "BarFill", "Circle" and "SoftDot". The game's
// icons follow, from the recipes it adds at start (Recipes).
class SpriteAtlas {
public:
    static constexpr int kCell = 128;

    // The game's pictures, for every atlas built after they are added.
    static SpriteRecipes& Recipes();

    void Build(TextureLibrary& textures);

    TextureId Atlas() const { return atlas_; }
    const Sprite& Get(SpriteId id) const { return sprites_[id]; }
    std::size_t Count() const { return sprites_.size(); }
    // For set-up code: widgets look their sprite up once. Returns
    // kWhiteSprite for an unknown name.
    SpriteId Find(std::string_view name) const;
    bool Contains(std::string_view name) const;

private:
    std::vector<Sprite> sprites_;
    TextureId atlas_ = kWhiteTexture;
};

}  // namespace rt
