#pragma once

#include "engine/render/CellPainter.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// How to paint one picture of the atlas.
struct SpriteRecipe {
    std::string name;
    // Width in atlas pixels of the corners that a sliced (9-slice) draw
    // keeps unscaled; 0 for a picture that simply stretches.
    float border = 0.0f;
    std::function<void(const CellPainter&)> paint;
};

// The pictures a game adds to the sprite atlas, in the order they are
// painted, and second names for painted ones. A name already there keeps
// its first recipe, so adding the same set twice changes nothing.
class SpriteRecipes {
public:
    void Add(SpriteRecipe recipe);
    // `alias` finds the picture painted as `painted`.
    void AddAlias(std::string alias, std::string painted);

    const std::vector<SpriteRecipe>& recipes() const { return recipes_; }
    const std::vector<std::pair<std::string, std::string>>& aliases() const { return aliases_; }

private:
    std::vector<SpriteRecipe> recipes_;
    std::vector<std::pair<std::string, std::string>> aliases_;
};

}  // namespace rt
