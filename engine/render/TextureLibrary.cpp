/*
 * Textures live in one growing list and a TextureId is an index into it, so ids stay valid because
 * entries are never removed.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>

namespace rt {

TextureLibrary::TextureLibrary() {
    // Has to be the first Add, since kWhiteTexture is index 0.
    Image white(4, 4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    Add("White", std::move(white), true);
}

TextureId TextureLibrary::Add(std::string name, Image image, bool repeat) {
    Texture texture;
    texture.name = std::move(name);
    texture.image = std::move(image);
    texture.repeat = repeat;
    textures_.push_back(std::move(texture));
    return static_cast<TextureId>(textures_.size() - 1);
}

void TextureLibrary::Update(TextureId id, Image image) {
    textures_[id].image = std::move(image);
    ++textures_[id].version;
}

// Names may repeat; the first match wins. Compare the result with Count() before passing it to
// Get.
TextureId TextureLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < textures_.size(); ++i) {
        if (textures_[i].name == name) return static_cast<TextureId>(i);
    }
    return static_cast<TextureId>(textures_.size());
}

}  // namespace rt
