#pragma once

namespace rt {
class SpriteRecipes;
}

// The game's pictures for the sprite atlas: its glyphs (coin, key, gem,
// fist, hat, shirt, arrows, ...) and a picture of every hat and outfit, in
// the colours of its model, under "Icon_" and the shop's "ShopIcon_" names.
class GameIcons {
public:
    static void Register(rt::SpriteRecipes& recipes);
};
