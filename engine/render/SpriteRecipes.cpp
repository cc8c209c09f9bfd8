#include "engine/render/SpriteRecipes.h"

#include <algorithm>

namespace rt {

void SpriteRecipes::Add(SpriteRecipe recipe) {
    const auto same = [&](const SpriteRecipe& r) { return r.name == recipe.name; };
    if (std::none_of(recipes_.begin(), recipes_.end(), same)) recipes_.push_back(std::move(recipe));
}

void SpriteRecipes::AddAlias(std::string alias, std::string painted) {
    const auto same = [&](const auto& a) { return a.first == alias; };
    if (std::none_of(aliases_.begin(), aliases_.end(), same)) aliases_.emplace_back(std::move(alias), std::move(painted));
}

}  // namespace rt
