#pragma once

#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

#include <string>

// A picture the screens swap on an image: a sprite of the atlas and its
// tint. Our atlas draws shapes in white, so the colour is half the picture
// (an affordable upgrade is the same button shape as one out of reach, in
// another colour).
struct UiPicture {
    std::string sprite = "White";
    glm::vec4 color{1.0f};

    void ApplyTo(rt::UiImage* image) const {
        if (!image) return;
        image->SetSprite(sprite);
        image->SetColor(color);
    }
    bool ShownOn(const rt::UiImage* image) const {
        return image && image->spriteName() == sprite && image->color() == color;
    }
};
