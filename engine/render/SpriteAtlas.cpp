#include "engine/render/SpriteAtlas.h"

#include "engine/render/SignedDistance.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace rt {
namespace {

using glm::vec2;
using glm::vec4;

// The atlas is always this many cells wide; more sprites add rows, not columns.
constexpr int kColumns = 8;
// A cell spans two units, from -1 to 1, so half its pixel size is the number of pixels per unit: a
// cell of 128 pixels would have 64.
constexpr float kUnitsToPixels = SpriteAtlas::kCell * 0.5f;

vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const vec4 kWhite = Rgb(1.0f, 1.0f, 1.0f);

float RoundedCell(vec2 p, float radiusPixels) {
    const float edge = 1.0f - 1.0f / kUnitsToPixels;
    return sdf::Box(p, {0.0f, 0.0f}, {edge, edge}, radiusPixels / kUnitsToPixels);
}

// The plain shapes every UI draws with, before any game picture.
std::vector<SpriteRecipe> Shapes() {
    return {
        {"White", 0.0f, [](const CellPainter& c) { c.Fill([](vec2) { return -1.0f; }, kWhite); }},
        {"Button", 40.0f,
         [](const CellPainter& c) {
             // A lighter face over a darker lip at the bottom edge, like a
             // pressable key; the tint colours both.
             c.Fill([](vec2 p) { return RoundedCell(p, 36.0f); }, Rgb(0.78f, 0.78f, 0.8f));
             c.Fill([](vec2 p) { return std::max(RoundedCell(p, 36.0f), -(p.y + 0.8f)); },
                    [](vec2 p) { return CellPainter::VerticalShade(p, kWhite, Rgb(0.93f, 0.93f, 0.95f)); });
         }},
        {"RoundedRect", 40.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return RoundedCell(p, 36.0f); }, kWhite); }},
        {"BarFill", 24.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) { return RoundedCell(p, 20.0f); },
                    [](vec2 p) { return p.y > 0.1f ? kWhite : Rgb(0.88f, 0.88f, 0.9f); });
         }},
        {"Circle", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return sdf::Circle(p, {0, 0}, 0.97f); }, kWhite); }},
        {"SoftDot", 0.0f,
         [](const CellPainter& c) {
             c.Glow([](vec2 p) {
                 const float r = glm::length(p);
                 return std::pow(1.0f - glm::smoothstep(0.0f, 1.0f, r), 1.5f);
             });
         }},
    };
}

}  // namespace

SpriteRecipes& SpriteAtlas::Recipes() {
    static SpriteRecipes recipes;
    return recipes;
}

void SpriteAtlas::Build(TextureLibrary& textures) {
    std::vector<SpriteRecipe> recipes = Shapes();
    recipes.insert(recipes.end(), Recipes().recipes().begin(), Recipes().recipes().end());
    const int rows = (static_cast<int>(recipes.size()) + kColumns - 1) / kColumns;
    int height = kCell;
    while (height < rows * kCell) height *= 2;
    Image image(kColumns * kCell, height, 4);
    sprites_.clear();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const int cellX = static_cast<int>(i % kColumns) * kCell;
        const int cellY = static_cast<int>(i / kColumns) * kCell;
        recipes[i].paint(CellPainter(image, cellX, cellY));
        // A pixel of margin keeps filtering from reaching the next cell.
        const float inset = recipes[i].name == std::string_view("White") ? 8.0f : 1.0f;
        Sprite sprite;
        sprite.name = recipes[i].name;
        sprite.uvMin = {(static_cast<float>(cellX) + inset) / static_cast<float>(image.width),
                        (static_cast<float>(cellY) + inset) / static_cast<float>(image.height)};
        sprite.uvMax = {(static_cast<float>(cellX + kCell) - inset) / static_cast<float>(image.width),
                        (static_cast<float>(cellY + kCell) - inset) / static_cast<float>(image.height)};
        sprite.pixelSize = glm::vec2{static_cast<float>(kCell) - 2.0f * inset};
        sprite.border = recipes[i].border;
        sprites_.push_back(std::move(sprite));
    }
    for (const auto& [alias, painted] : Recipes().aliases()) {
        Sprite sprite = sprites_[Find(painted)];
        sprite.name = alias;
        sprites_.push_back(std::move(sprite));
    }
    atlas_ = textures.Add("SpriteAtlas", std::move(image));
}

SpriteId SpriteAtlas::Find(std::string_view name) const {
    // A linear search with string comparisons, in which the first match wins. An unknown name
    // gives the white sprite rather than an error.
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i].name == name) return static_cast<SpriteId>(i);
    }
    return kWhiteSprite;
}

bool SpriteAtlas::Contains(std::string_view name) const {
    // Tells a missing name apart from the white sprite, which Find's result alone cannot do.
    return std::any_of(sprites_.begin(), sprites_.end(), [name](const Sprite& s) { return s.name == name; });
}

}  // namespace rt
