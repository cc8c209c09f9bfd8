/*
 * Describes the game's pictures as distance functions and gives them to the atlas as named
 * recipes. A shape is a function of a point, negative inside and positive outside, in a cell from
 * -1 to 1 with y up. std::min joins two shapes, std::max keeps their overlap, max with a negated
 * shape cuts a hole, and subtracting a number grows the outline. Register moves the glyphs and the
 * item icons into the registry, then adds alias names. Within a recipe the layers are painted in
 * call order, so later ones cover earlier ones.
 */
#include "game/recipes/GameIcons.h"

#include "engine/render/SignedDistance.h"
#include "engine/render/SpriteRecipes.h"

#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using glm::vec2;
using glm::vec4;
using rt::CellPainter;
using rt::SpriteRecipe;
using rt::sdf::Box;
using rt::sdf::Circle;
using rt::sdf::Polygon;
using rt::sdf::Rotate;
using rt::sdf::Segment;
using rt::sdf::Star;
using Shape = CellPainter::Shape;

vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const vec4 kWhite = Rgb(1.0f, 1.0f, 1.0f);
const vec4 kGold = Rgb(1.0f, 0.80f, 0.16f);
const vec4 kGoldDark = Rgb(0.88f, 0.52f, 0.05f);
const vec4 kInk = Rgb(0.22f, 0.23f, 0.30f);

// The shaft ends at x = 0.17 and the head's back edge is at 0.02, so the two overlap and join
// without a gap. The tip points to +x, and the other arrows reuse this one by changing the point
// passed in: swapping x and y sends the cell's (0, 0.8) to (0.8, 0), the tip, which makes the
// arrow point up.
float Arrow(vec2 p) {
    return std::min(Box(p, {-0.25f, 0.0f}, {0.42f, 0.15f}, 0.06f),
                    Polygon(p, {{0.02f, 0.56f}, {0.8f, 0.0f}, {0.02f, -0.56f}}) - 0.05f);
}

// The hats' outlines, each in [-1, 1] cell space: the main part, and the
// trim (band, jewels, tip, horns) drawn over it in the accent colour.
enum class HatStyle { Dome, Tall, Cone, Crown, WideBrim, Horns, Ring, Phones };

// Gives the distance to a hat's main part. Several styles scale p.y before measuring, which
// squashes a circle into an ellipse; the result is then no longer a true distance, so rims come
// out thinner vertically than horizontally.
float HatBody(vec2 p, HatStyle style) {
    switch (style) {
        case HatStyle::Dome:
            // The circle's top lands at (0.7 - 0.3) / 1.25 = 0.32, and the second term of the max
            // cuts away what is below y = -0.25. The peak's box is centred at x = 0.25, so it
            // sticks out past the dome on the right only, to 0.87 against 0.7.
            return std::min(std::max(Circle({p.x, p.y * 1.25f}, {0, -0.3f}, 0.7f), -0.25f - p.y),
                            Box(p, {0.25f, -0.36f}, {0.62f, 0.1f}, 0.08f));
        case HatStyle::Tall:
            return std::min(Box(p, {0, 0.1f}, {0.46f, 0.56f}, 0.06f), Box(p, {0, -0.5f}, {0.82f, 0.1f}, 0.08f));
        case HatStyle::Cone:
            return std::min(Polygon(p, {{-0.5f, -0.45f}, {0.0f, 0.72f}, {0.5f, -0.45f}}) - 0.04f,
                            Box(p, {0, -0.5f}, {0.74f, 0.08f}, 0.06f));
        case HatStyle::Crown:
            return Polygon(p, {{-0.7f, -0.5f}, {-0.7f, 0.45f}, {-0.35f, 0.0f}, {0.0f, 0.55f}, {0.35f, 0.0f},
                               {0.7f, 0.45f}, {0.7f, -0.5f}}) - 0.04f;
        case HatStyle::WideBrim:
            return std::min(Box(p, {0, 0.0f}, {0.42f, 0.32f}, 0.2f),
                            std::max(Circle({p.x, p.y * 3.2f}, {0, -1.1f}, 0.9f), -0.9f - p.y * 3.2f + 0.5f));
        case HatStyle::Horns:
            return std::max(Circle({p.x, p.y * 1.2f}, {0, -0.36f}, 0.62f), -0.36f - p.y);
        case HatStyle::Ring:
            // Taking abs of a circle's distance and subtracting 0.16 leaves a band 0.32 wide. With
            // y scaled by 2.6 it spans 0.46 to 0.78 sideways but only about 0.18 to 0.3 at the
            // top, like a hoop seen from a low angle.
            return std::abs(Circle({p.x, p.y * 2.6f}, {0, 0.0f}, 0.62f)) - 0.16f;
        case HatStyle::Phones:
            return std::max(std::abs(Circle(p, {0, -0.2f}, 0.6f)) - 0.09f, -0.2f - p.y);
    }
    // Reached only by a value outside the enum. A distance of 1 counts as well outside the shape
    // at every point, so such a style paints nothing.
    return 1.0f;
}

// Placed to fit HatBody's measurements: the bands of Tall and WideBrim repeat the body's
// half-widths of 0.46 and 0.42, and the cone's ball is centred on its tip at 0.72. Moving a body
// part there means moving its trim here.
float HatTrim(vec2 p, HatStyle style) {
    switch (style) {
        case HatStyle::Dome: return Circle(p, {0, 0.28f}, 0.1f);
        case HatStyle::Tall: return Box(p, {0, -0.26f}, {0.46f, 0.12f}, 0.0f);
        case HatStyle::Cone: return std::min(Circle(p, {0, 0.72f}, 0.16f), Box(p, {0, -0.1f}, {0.32f, 0.07f}, 0.03f));
        case HatStyle::Crown:
            return std::min({Circle(p, {-0.35f, -0.22f}, 0.11f), Circle(p, {0.0f, -0.22f}, 0.13f),
                             Circle(p, {0.35f, -0.22f}, 0.11f)});
        case HatStyle::WideBrim: return Box(p, {0, -0.18f}, {0.42f, 0.09f}, 0.0f);
        case HatStyle::Horns:
            // Both lower corners of each horn lie inside the helmet's shell, so no gap shows at
            // the root. The second horn is the first with x negated.
            return std::min(Polygon(p, {{-0.56f, -0.1f}, {-0.86f, 0.7f}, {-0.3f, 0.1f}}),
                            Polygon(p, {{0.56f, -0.1f}, {0.86f, 0.7f}, {0.3f, 0.1f}})) - 0.04f;
        case HatStyle::Ring: return Circle(p, {0.36f, 0.12f}, 0.08f);
        case HatStyle::Phones:
            return std::min(Box(p, {-0.6f, -0.42f}, {0.16f, 0.26f}, 0.1f), Box(p, {0.6f, -0.42f}, {0.16f, 0.26f}, 0.1f));
    }
    return 1.0f;
}

// What sits on an outfit's shirt, in its accent colour.
enum class ShirtMark { None, Disc, Stripes, Star, Plate, Belt };

// One closed outline, traced from the left of the collar round by the right sleeve and the hem,
// with the V of the neck at (0, 0.48). It takes just a point, so it can be handed to the painter
// directly, and the stripes reuse it as their limit.
float Shirt(vec2 p) {
    return Polygon(p, {{-0.42f, 0.62f}, {-0.14f, 0.62f}, {0.0f, 0.48f}, {0.14f, 0.62f}, {0.42f, 0.62f},
                       {0.86f, 0.24f}, {0.62f, -0.04f}, {0.44f, 0.12f}, {0.44f, -0.72f}, {-0.44f, -0.72f},
                       {-0.44f, 0.12f}, {-0.62f, -0.04f}, {-0.86f, 0.24f}}) - 0.04f;
}

float ShirtMarkShape(vec2 p, ShirtMark mark) {
    switch (mark) {
        case ShirtMark::None: return 1.0f;
        case ShirtMark::Disc: return Circle(p, {0, 0.05f}, 0.24f);
        case ShirtMark::Stripes:
            // Stripes repeat every 0.36 and are 0.14 tall. Adding 2 keeps fmod's argument
            // positive, since fmod keeps the sign and would break the pattern below y = 0; at y =
            // -0.02 the remainder is 0.18, the middle of a stripe. The max with the shirt, shrunk
            // by 0.02, holds the stripes inside its edge.
            return std::max(Shirt(p) + 0.02f, std::abs(std::fmod(p.y + 2.0f, 0.36f) - 0.18f) - 0.07f);
        case ShirtMark::Star: return Star(p - vec2{0.0f, 0.02f}, 0.3f, 0.45f);
        case ShirtMark::Plate: return Box(p, {0, 0.0f}, {0.26f, 0.28f}, 0.05f);
        case ShirtMark::Belt: return Box(p, {0, -0.46f}, {0.44f, 0.1f}, 0.0f);
    }
    return 1.0f;
}

vec4 Darker(vec4 color) { return {color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a}; }

// An item's picture: its shape in its model's main colour with a darker
// rim, so pale items still read on a white card, and its trim.
SpriteRecipe HatIcon(std::string name, HatStyle style, vec4 main, vec4 accent) {
    // The lambda copies the style and colours because it outlives this call inside the recipe.
    return {std::move(name), 0.0f, [style, main, accent](const CellPainter& c) {
                c.Outlined([style](vec2 p) { return HatBody(p, style); }, main, Darker(main), 0.06f);
                c.Outlined([style](vec2 p) { return HatTrim(p, style); }, accent, Darker(accent), 0.04f);
            }};
}

SpriteRecipe ShirtIcon(std::string name, ShirtMark mark, vec4 main, vec4 accent) {
    return {std::move(name), 0.0f, [mark, main, accent](const CellPainter& c) {
                c.Outlined(Shirt, main, Darker(main), 0.06f);
                // Filled without a rim of its own, so the mark looks printed on the cloth.
                // ShirtMark::None gives 1 at every point, so a plain shirt needs no special case.
                c.Fill([mark](vec2 p) { return ShirtMarkShape(p, mark); }, accent);
            }};
}

// Every wearable item's picture, "Icon_H1" ... "Icon_H19" and "Icon_SET_0"
// ... "Icon_SET_12", in the colours of its model; the shop's cards use the
// same pictures under "ShopIcon_" names (see Register).
std::vector<SpriteRecipe> ItemIcons() {
    const vec4 black = Rgb(0.12f, 0.12f, 0.14f), white = Rgb(0.97f, 0.97f, 0.97f), gold = Rgb(1.0f, 0.78f, 0.15f);
    const vec4 red = Rgb(0.9f, 0.16f, 0.16f), brown = Rgb(0.55f, 0.33f, 0.16f), steel = Rgb(0.68f, 0.7f, 0.74f);
    struct Hat {
        HatStyle style;
        vec4 main, accent;
    };
    // The position in this array is the hat's number: the first entry becomes Icon_H1 and the
    // nineteenth Icon_H19. Inserting in the middle renumbers everything after it, and adding one
    // means raising the alias loop's limit in Register too.
    const Hat hats[] = {
        {HatStyle::Dome, red, white},                                  // cap
        {HatStyle::Tall, black, red},                                  // top hat
        {HatStyle::Crown, gold, red},                                  // crown
        {HatStyle::WideBrim, brown, black},                            // cowboy hat
        {HatStyle::Horns, steel, Rgb(0.96f, 0.92f, 0.8f)},            // horned helmet
        {HatStyle::Cone, Rgb(1.0f, 0.35f, 0.75f), Rgb(1.0f, 0.9f, 0.2f)},  // party cone
        {HatStyle::Dome, Rgb(0.2f, 0.45f, 0.9f), white},              // beanie
        {HatStyle::Ring, Rgb(1.0f, 0.92f, 0.45f), white},             // halo
        {HatStyle::Horns, Rgb(0.45f, 0.06f, 0.08f), red},             // devil horns
        {HatStyle::Tall, white, Rgb(0.82f, 0.84f, 0.88f)},            // chef hat
        {HatStyle::Dome, Rgb(1.0f, 0.85f, 0.1f), red},                // propeller cap
        {HatStyle::Horns, white, Rgb(1.0f, 0.72f, 0.82f)},            // bunny ears
        {HatStyle::WideBrim, black, white},                            // pirate hat
        {HatStyle::Cone, Rgb(0.45f, 0.2f, 0.75f), gold},              // wizard hat
        {HatStyle::Phones, black, red},                                // headphones
        {HatStyle::Dome, Rgb(0.3f, 0.3f, 0.32f), brown},              // bowler
        {HatStyle::Dome, steel, red},                                  // knight helmet
        {HatStyle::Tall, black, gold},                                 // graduation cap
        {HatStyle::Crown, Rgb(0.25f, 0.65f, 0.25f), Rgb(1.0f, 0.4f, 0.6f)},  // flower crown
    };
    struct Set {
        ShirtMark mark;
        vec4 main, accent;
    };
    // Numbered by position as well, but from 0, so the thirteen entries end at Icon_SET_12.
    const Set sets[] = {
        {ShirtMark::None, Rgb(0.35f, 0.6f, 0.95f), white},             // plain body
        {ShirtMark::Disc, Rgb(0.18f, 0.36f, 0.9f), Rgb(1.0f, 0.85f, 0.1f)},  // hero
        {ShirtMark::Plate, Rgb(0.45f, 0.45f, 0.5f), steel},            // knight
        {ShirtMark::Belt, Rgb(0.14f, 0.14f, 0.17f), red},              // ninja
        {ShirtMark::Plate, Rgb(0.93f, 0.93f, 0.95f), red},             // astronaut
        {ShirtMark::Stripes, Rgb(0.95f, 0.95f, 0.9f), red},            // pirate
        {ShirtMark::Disc, Rgb(0.6f, 0.65f, 0.7f), gold},               // robot
        {ShirtMark::Star, Rgb(0.85f, 0.6f, 0.35f), gold},              // sheriff
        {ShirtMark::Belt, Rgb(0.5f, 0.2f, 0.7f), gold},                // king
        {ShirtMark::Plate, Rgb(0.15f, 0.7f, 0.3f), white},             // footballer
        {ShirtMark::Stripes, Rgb(0.98f, 0.8f, 0.15f), steel},          // firefighter
        {ShirtMark::Plate, red, gold},                                 // samurai
        {ShirtMark::Star, Rgb(0.15f, 0.2f, 0.55f), gold},              // wizard
    };
    std::vector<SpriteRecipe> icons;
    int number = 1;
    for (const Hat& hat : hats) icons.push_back(HatIcon("Icon_H" + std::to_string(number++), hat.style, hat.main, hat.accent));
    number = 0;
    for (const Set& set : sets)
        icons.push_back(ShirtIcon("Icon_SET_" + std::to_string(number++), set.mark, set.main, set.accent));
    return icons;
}

// The game's glyphs: its objects (coin, key, gem, fist, ...) in their own
// colours, and its symbols in white for the UI to tint.
std::vector<SpriteRecipe> GlyphRecipes() {
    return {
        {"Coin", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.93f); }, kGoldDark);
             // The face is shifted up by 0.04, which leaves the dark rim 0.09 thick at the top and
             // 0.17 at the bottom and gives the coin some depth.
             c.Fill([](vec2 p) { return Circle(p, {0, 0.04f}, 0.8f); },
                    [](vec2 p) { return CellPainter::VerticalShade(p, Rgb(1.0f, 0.9f, 0.4f), kGold); });
             c.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0.04f}, 0.6f)) - 0.035f; }, kGoldDark);
             c.Fill([](vec2 p) { return Star(p - vec2{0, 0.02f}, 0.42f, 0.45f) - 0.02f; }, kGoldDark);
             // The glint's centre is moved to the origin, the point is turned there and then
             // measured, in that order; turning first would swing the glint round the coin's
             // centre instead of tilting it in place.
             c.Fill([](vec2 p) { return Box(Rotate(p - vec2{-0.42f, 0.45f}, 0.8f), {0, 0}, {0.16f, 0.06f}, 0.06f); },
                    vec4{1, 1, 1, 0.7f});
         }},
        {"Key", 0.0f,
         [](const CellPainter& c) {
             const Shape key = [](vec2 p) {
                 // The negated small circle punches the hole. The shaft starts 0.31 from the
                 // head's centre with a radius of 0.11, so its round end stays about 0.05 clear of
                 // the hole's edge.
                 const float head = std::max(Circle(p, {-0.42f, 0.42f}, 0.38f), -Circle(p, {-0.42f, 0.42f}, 0.15f));
                 float d = std::min(head, Segment(p, {-0.2f, 0.2f}, {0.66f, -0.66f}, 0.11f));
                 d = std::min(d, Segment(p, {0.38f, -0.38f}, {0.56f, -0.2f}, 0.09f));
                 return std::min(d, Segment(p, {0.6f, -0.6f}, {0.78f, -0.42f}, 0.09f));
             };
             c.Outlined(key, kGold, kGoldDark, 0.07f);
         }},
        {"Lock", 0.0f,
         [](const CellPainter& c) {
             const Shape shackle = [](vec2 p) {
                 const float ring = std::max(std::abs(Circle(p, {0, 0.22f}, 0.4f)) - 0.1f, 0.22f - p.y);
                 return std::min({ring, Segment(p, {-0.4f, 0.22f}, {-0.4f, -0.1f}, 0.1f),
                                  Segment(p, {0.4f, 0.22f}, {0.4f, -0.1f}, 0.1f)});
             };
             c.Outlined(shackle, Rgb(0.8f, 0.83f, 0.88f), kInk, 0.06f);
             // The body's top is at 0.12 and the shackle's legs run down to -0.1, so the body has
             // to be painted after the shackle to cover their ends.
             c.Outlined([](vec2 p) { return Box(p, {0, -0.38f}, {0.66f, 0.5f}, 0.16f); }, kGold, kGoldDark, 0.07f);
             c.Fill([](vec2 p) { return std::min(Circle(p, {0, -0.28f}, 0.13f), Box(p, {0, -0.5f}, {0.05f, 0.17f}, 0.04f)); },
                    kGoldDark);
         }},
        {"Star", 0.0f,
         [](const CellPainter& c) {
             const Shape star = [](vec2 p) { return Star(p - vec2{0, -0.06f}, 0.9f, 0.45f) - 0.03f; };
             c.Outlined(star, Rgb(1.0f, 0.86f, 0.2f), Rgb(0.96f, 0.56f, 0.08f), 0.07f);
         }},
        {"Gem", 0.0f,
         [](const CellPainter& c) {
             // A cut gem: a wide crown over a pointed pavilion, with a light facet.
             const Shape gem = [](vec2 p) {
                 return Polygon(p, {{-0.85f, 0.25f}, {-0.45f, 0.7f}, {0.45f, 0.7f}, {0.85f, 0.25f}, {0.0f, -0.85f}});
             };
             c.Outlined(gem, Rgb(0.35f, 0.88f, 0.98f), Rgb(0.08f, 0.45f, 0.72f), 0.07f);
             c.Fill([](vec2 p) { return Polygon(p, {{-0.4f, 0.25f}, {-0.2f, 0.6f}, {0.2f, 0.6f}, {0.0f, 0.25f}}); },
                    Rgb(0.85f, 0.98f, 1.0f));
         }},
        {"Hand", 0.0f,
         [](const CellPainter& c) {
             const Shape hand = [](vec2 p) {
                 // One raised finger, then the palm, two folded knuckles and the thumb, all joined
                 // into a single distance so that one rim runs round the whole hand instead of
                 // round every piece.
                 float d = Segment(p, {-0.14f, -0.1f}, {-0.14f, 0.7f}, 0.14f);
                 d = std::min(d, Box(p, {0.08f, -0.45f}, {0.36f, 0.33f}, 0.2f));
                 d = std::min(d, Circle(p, {0.12f, -0.1f}, 0.13f));
                 d = std::min(d, Circle(p, {0.34f, -0.14f}, 0.12f));
                 return std::min(d, Segment(p, {-0.3f, -0.38f}, {-0.52f, -0.1f}, 0.12f));
             };
             c.Outlined(hand, kWhite, kInk, 0.07f);
         }},
        {"Gear", 0.0f,
         [](const CellPainter& c) {
             c.Fill(
                 [](vec2 p) {
                     float d = Circle(p, {0, 0}, 0.64f);
                     for (int k = 0; k < 8; ++k) {
                         // Turning the point by an eighth of a turn per step measures the same
                         // upright tooth in eight places. A tooth spans 0.54 to 0.94 from the
                         // centre and the disc ends at 0.64, so an overlap of 0.1 joins them.
                         const vec2 q = Rotate(p, glm::two_pi<float>() * static_cast<float>(k) / 8.0f);
                         d = std::min(d, Box(q, {0, 0.74f}, {0.15f, 0.2f}, 0.05f));
                     }
                     return std::max(d, -Circle(p, {0, 0}, 0.27f));
                 },
                 kWhite);
         }},
        {"ArrowRight", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Arrow(p); }, kWhite); }},
        {"ArrowLeft", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Arrow({-p.x, p.y}); }, kWhite); }},
        {"ArrowUp", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Arrow({p.y, p.x}); }, kWhite); }},
        {"Check", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) { return std::min(Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.44f}, 0.14f),
                                                 Segment(p, {-0.18f, -0.44f}, {0.64f, 0.5f}, 0.14f)); },
                    kWhite);
         }},
        {"Cross", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) { return std::min(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f),
                                                 Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f)); },
                    kWhite);
         }},
        {"Play", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) { return Polygon(p, {{-0.4f, 0.58f}, {0.62f, 0.0f}, {-0.4f, -0.58f}}) - 0.1f; }, kWhite);
         }},
        {"Heart", 0.0f,
         [](const CellPainter& c) {
             const Shape heart = [](vec2 p) {
                 // The polygon fills the space under and between the two lobes. Its side corners
                 // lie about 0.42 from the lobes' centres, right on their edges, so the sides
                 // leave the circles without a step.
                 return std::min({Circle(p, {-0.37f, 0.3f}, 0.42f), Circle(p, {0.37f, 0.3f}, 0.42f),
                                  Polygon(p, {{-0.76f, 0.14f}, {0.0f, -0.8f}, {0.76f, 0.14f}, {0.0f, 0.3f}})});
             };
             c.Outlined(heart, Rgb(0.98f, 0.26f, 0.36f), Rgb(0.75f, 0.1f, 0.2f), 0.06f);
             c.Fill([](vec2 p) { return Circle(p, {-0.4f, 0.36f}, 0.13f); }, vec4{1, 1, 1, 0.6f});
         }},
        {"Fist", 0.0f,
         [](const CellPainter& c) {
             const vec4 skin = Rgb(1.0f, 0.78f, 0.58f);
             const vec4 rim = Rgb(0.62f, 0.34f, 0.22f);
             const Shape fingers = [](vec2 p) {
                 float d = Box(p, {0.05f, 0.12f}, {0.62f, 0.34f}, 0.2f);
                 for (float x : {-0.4f, -0.13f, 0.14f, 0.41f}) d = std::min(d, Circle(p, {x, 0.4f}, 0.17f));
                 return std::min(d, Box(p, {0.08f, -0.42f}, {0.44f, 0.36f}, 0.18f));
             };
             c.Outlined(fingers, skin, rim, 0.07f);
             // The creases fall midway between the knuckles, which sit 0.27 apart: those at -0.4
             // and -0.13 have theirs at about -0.27. They stop near y = 0.16, above the thumb that
             // is painted last.
             for (float x : {-0.27f, 0.0f, 0.27f}) {
                 c.Fill([x](vec2 p) { return Segment(p, {x, 0.46f}, {x, 0.16f}, 0.025f); }, rim);
             }
             c.Outlined([](vec2 p) { return Segment(p, {-0.55f, -0.08f}, {0.2f, -0.12f}, 0.14f); }, skin, rim, 0.06f);
         }},
        {"Bag", 0.0f,
         [](const CellPainter& c) {
             const vec4 rim = Rgb(0.78f, 0.25f, 0.12f);
             // Subtracting 0.05 after the cut lets the handle's ends reach down to y = 0.25, below
             // the top of the bag, and painting the bag next hides them.
             c.Fill([](vec2 p) { return std::max(std::abs(Circle(p, {0, 0.3f}, 0.32f)) - 0.07f, 0.3f - p.y) - 0.05f; }, rim);
             c.Outlined([](vec2 p) { return Polygon(p, {{-0.6f, 0.3f}, {0.6f, 0.3f}, {0.7f, -0.84f}, {-0.7f, -0.84f}}) - 0.05f; },
                        Rgb(1.0f, 0.55f, 0.25f), rim, 0.06f);
             c.Fill([](vec2 p) { return std::min(Circle(p, {-0.3f, 0.12f}, 0.07f), Circle(p, {0.3f, 0.12f}, 0.07f)); }, rim);
         }},
        {"Calendar", 0.0f,
         [](const CellPainter& c) {
             const Shape page = [](vec2 p) { return Box(p, {0, -0.12f}, {0.78f, 0.72f}, 0.14f); };
             c.Outlined(page, kWhite, kInk, 0.06f);
             // Reuses the page's own outline, so the red header keeps its rounded top corners; the
             // page ends at y = 0.6 and the header covers the part above 0.3.
             c.Fill([page](vec2 p) { return std::max(page(p), 0.3f - p.y); }, Rgb(0.95f, 0.27f, 0.3f));
             for (float x : {-0.4f, 0.4f}) c.Fill([x](vec2 p) { return Segment(p, {x, 0.5f}, {x, 0.82f}, 0.07f); }, kInk);
             for (float y : {0.02f, -0.28f, -0.58f}) {
                 for (float x : {-0.45f, 0.0f, 0.45f}) {
                     c.Fill([x, y](vec2 p) { return Box(p, {x, y}, {0.12f, 0.1f}, 0.04f); }, Rgb(0.7f, 0.74f, 0.8f));
                 }
             }
         }},
        {"VideoCamera", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) {
                 return std::min(Box(p, {-0.2f, 0.0f}, {0.55f, 0.4f}, 0.14f),
                                 Polygon(p, {{0.3f, 0.0f}, {0.86f, 0.4f}, {0.86f, -0.4f}}) - 0.04f);
             }, kWhite);
         }},
        {"Gift", 0.0f,
         [](const CellPainter& c) {
             const vec4 red = Rgb(0.96f, 0.28f, 0.34f);
             const vec4 rim = Rgb(0.7f, 0.12f, 0.2f);
             const vec4 ribbon = Rgb(1.0f, 0.86f, 0.25f);
             // The bow's loops reach down to y = 0.35 and the lid's top is at 0.42, so the lid,
             // painted later, covers their lowest part.
             for (float x : {-0.22f, 0.22f}) {
                 c.Outlined([x](vec2 p) { return std::abs(Circle(p, {x, 0.58f}, 0.17f)) - 0.06f; }, ribbon, rim, 0.05f);
             }
             c.Outlined([](vec2 p) { return Box(p, {0, -0.34f}, {0.68f, 0.5f}, 0.08f); }, red, rim, 0.06f);
             c.Outlined([](vec2 p) { return Box(p, {0, 0.26f}, {0.8f, 0.16f}, 0.06f); }, Rgb(1.0f, 0.42f, 0.45f), rim, 0.06f);
             c.Fill([](vec2 p) { return std::max(Box(p, {0, -0.2f}, {0.13f, 0.64f}, 0.0f), Box(p, {0, -0.1f}, {0.8f, 0.52f}, 0.06f)); },
                    ribbon);
         }},
        {"Hat", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return HatBody(p, HatStyle::Tall); }, kWhite); }},
        {"Shirt", 0.0f, [](const CellPainter& c) { c.Fill(Shirt, kWhite); }},
        {"Music", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) {
                 // y is scaled by 1.3 to make oval heads, so the centres given are in scaled units
                 // too: -0.62 means about y = -0.48 in the cell.
                 const float heads = std::min(Circle({p.x, p.y * 1.3f}, {-0.36f, -0.62f}, 0.24f),
                                              Circle({p.x, p.y * 1.3f}, {0.4f, -0.44f}, 0.24f));
                 const float stems = std::min(Box(p, {-0.16f, 0.05f}, {0.07f, 0.5f}, 0.0f), Box(p, {0.6f, 0.18f}, {0.07f, 0.5f}, 0.0f));
                 // The beam's ends, -0.23 and 0.67, are the outer edges of the two stems (-0.16 -
                 // 0.07 and 0.6 + 0.07) and have to move with them.
                 const float beam = Polygon(p, {{-0.23f, 0.42f}, {0.67f, 0.62f}, {0.67f, 0.82f}, {-0.23f, 0.62f}});
                 return std::min({heads, stems, beam});
             }, kWhite);
         }},
        {"Speaker", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) {
                 const float body = std::min(Box(p, {-0.52f, 0.0f}, {0.16f, 0.22f}, 0.04f),
                                             Polygon(p, {{-0.4f, 0.22f}, {0.04f, 0.56f}, {0.04f, -0.56f}, {-0.4f, -0.22f}}));
                 float waves = 1.0f;
                 // Each arc is a ring 0.13 wide, kept only where x is at least 0.18 + 0.2 * |y|, a
                 // wedge opening to the right of the speaker.
                 for (float r : {0.32f, 0.6f})
                     waves = std::min(waves, std::max(std::abs(Circle(p, {0.0f, 0.0f}, r)) - 0.065f, 0.18f - p.x + std::abs(p.y) * 0.2f));
                 return std::min(body, std::max(waves, std::abs(p.y) - 0.62f));
             }, kWhite);
         }},
        {"Vibrate", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) {
                 const float phone = std::max(Box(p, {0, 0}, {0.3f, 0.56f}, 0.1f), -Box(p, {0, 0.02f}, {0.19f, 0.38f}, 0.03f));
                 float waves = 1.0f;
                 // Multiplying x by side draws the same zigzag to the left and to the right of the
                 // phone.
                 for (float side : {-1.0f, 1.0f})
                     waves = std::min({waves, Segment(p, {side * 0.5f, 0.36f}, {side * 0.66f, 0.18f}, 0.06f),
                                       Segment(p, {side * 0.66f, 0.18f}, {side * 0.5f, 0.0f}, 0.06f),
                                       Segment(p, {side * 0.5f, 0.0f}, {side * 0.66f, -0.18f}, 0.06f),
                                       Segment(p, {side * 0.66f, -0.18f}, {side * 0.5f, -0.36f}, 0.06f)});
                 return std::min(phone, waves);
             }, kWhite);
         }},
    };
}

}  // namespace

void GameIcons::Register(rt::SpriteRecipes& recipes) {
    for (SpriteRecipe& glyph : GlyphRecipes()) recipes.Add(std::move(glyph));
    for (SpriteRecipe& icon : ItemIcons()) recipes.Add(std::move(icon));
    // The plates behind the reward pictures, and the shop's names for the
    // item pictures.
    recipes.AddAlias("RewardBG_Hat", "RoundedRect");
    recipes.AddAlias("RewardBG_Set", "RoundedRect");
    // These loops restate the numbering of ItemIcons, from 1 to 19 and from 0 to 12; an item added
    // there without widening them gets no ShopIcon_ name.
    for (int hat = 1; hat <= 19; ++hat) recipes.AddAlias("ShopIcon_H" + std::to_string(hat), "Icon_H" + std::to_string(hat));
    for (int set = 0; set <= 12; ++set)
        recipes.AddAlias("ShopIcon_SET_" + std::to_string(set), "Icon_SET_" + std::to_string(set));
}
