#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using TextureId = std::uint32_t;

// Texture 0 is plain white, so "no texture" multiplies colours by one and
// needs no separate shader path.
constexpr TextureId kWhiteTexture = 0;

struct Texture {
    std::string name;
    Image image;
    bool repeat = false;      // wrap (scrolling road) or clamp (atlases)
    bool smooth = true;       // linear filtering with mipmaps when repeating
    std::uint32_t version = 0;  // bumped on every change; backends re-upload when it moves
};

class TextureLibrary {
public:
    TextureLibrary();

    TextureId Add(std::string name, Image image, bool repeat = false);
    const Texture& Get(TextureId id) const { return textures_[id]; }
    // Replaces the pixels of an existing texture (for pictures drawn at run time).
    void Update(TextureId id, Image image);
    std::size_t Count() const { return textures_.size(); }
    // For set-up code only; returns Count() when nothing has that name.
    TextureId Find(std::string_view name) const;

private:
    std::vector<Texture> textures_;
};

}  // namespace rt
