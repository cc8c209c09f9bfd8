/*
 * Paints every sprite in code into one atlas image and records where each one lies. Build collects
 * the specs, gives each a CellPainter for its own cell, stores a Sprite per spec, then adds the
 * aliases and hands the image to the texture library. Shapes are signed distance functions: min
 * joins two, max keeps their overlap, max with a negated shape cuts a hole, subtracting a constant
 * grows and rounds a shape, and abs(d) minus a width makes a ring. A sprite's id is its position
 * in the list, so the order of the specs decides the ids.
 */
#include "engine/render/SpriteAtlas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace rt {
namespace {

using glm::vec2;
using glm::vec4;

// Shapes live in a cell's own space: x and y in [-1, 1], y up.
using Sdf = std::function<float(vec2)>;
using Shade = std::function<vec4(vec2)>;

// The atlas is always this many cells wide; more sprites add rows, not columns.
constexpr int kColumns = 8;
// A cell spans two units, from -1 to 1, so half its pixel size is the number of pixels per unit: a
// cell of 128 pixels would have 64.
constexpr float kUnitsToPixels = SpriteAtlas::kCell * 0.5f;

// Shows the sign rule that the shape functions share: negative inside, zero on the outline,
// positive outside. A point 0.5 from the centre of a circle of radius 0.7 gives -0.2.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the half size including the rounded corners, because r is taken off the box and added
// back as distance; r should therefore not exceed the smaller half size. At the centre of a box of
// half size 0.42 by 0.15 with r = 0.06, q is (-0.36, -0.09) and the result is -0.09 - 0.06 =
// -0.15, the way to the nearest side.
float Box(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A line with round ends that reach r beyond a and b. h is the position of the nearest point along
// the line, clamped so it stays between the ends. The two points must differ, or the division is
// by zero.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one square root at the end. The sign
// starts as outside and flips at each edge crossed, so either winding and concave outlines such as
// the crown work. It needs at least one point, and neighbouring points must differ.
float Polygon(vec2 p, std::initializer_list<vec2> points) {
    const vec2* v = points.begin();
    const auto n = static_cast<int>(points.size());
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last point, so the closing edge is included without
    // repeating the first point in the list.
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge counts only if p's height lies between its ends and p is on the proper side.
        // Pairing >= with < gives a corner shared by two edges to just one of them; counting it
        // twice would flip the sign back.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A five-pointed star of radius r, point up; innerRatio sets how deep the
// valleys between the points go.
float Star(vec2 p, float r, float innerRatio) {
    // k1 is (cos 36°, -sin 36°) and k2 its mirror image. Reflecting across their lines, together
    // with the two abs calls, folds the plane so that the star's ten half edges land on one, and
    // only that one has to be measured.
    const vec2 k1{0.809016994f, -0.587785252f};
    const vec2 k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    // After the shift by r the tip is the origin, and ba runs from the tip to the valley of a star
    // of radius 1, which is why h is clamped to r and not to 1. With r = 0.42 and innerRatio =
    // 0.45 the valleys lie 0.189 from the centre.
    const vec2 ba = innerRatio * vec2{-k1.y, k1.x} - vec2{0.0f, 1.0f};
    const float h = glm::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side > 0.0f ? 1.0f : (side < 0.0f ? -1.0f : 0.0f));
}

// Turns the point clockwise, so a shape evaluated at the result appears turned anticlockwise by
// the angle. A quarter turn takes (1, 0) to (0, -1).
vec2 Rotate(vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const vec4 kWhite = Rgb(1.0f, 1.0f, 1.0f);
const vec4 kGold = Rgb(1.0f, 0.80f, 0.16f);
const vec4 kGoldDark = Rgb(0.88f, 0.52f, 0.05f);
const vec4 kInk = Rgb(0.22f, 0.23f, 0.30f);

// Paints one cell of the atlas, layer by layer, in premultiplied alpha.
class CellPainter {
public:
    // cellX and cellY are the pixel position of the cell's top left corner, not its column and
    // row. The painter keeps a reference, so the image must outlive it.
    CellPainter(Image& image, int cellX, int cellY) : image_(image), x0_(cellX), y0_(cellY) {}

    // Samples the shape once per pixel and blends over what the cell already holds, so later fills
    // cover earlier ones. The loops stay inside the cell, which means a shape reaching past 1 is
    // cut off and cannot spill into its neighbour.
    void Fill(const Sdf& shape, const Shade& shade) const {
        for (int y = 0; y < SpriteAtlas::kCell; ++y) {
            for (int x = 0; x < SpriteAtlas::kCell; ++x) {
                // Takes the pixel's centre and flips y, since image rows run downwards while
                // shapes have y up. In a 128 pixel cell, pixel (0, 0) becomes about (-0.992,
                // 0.992).
                const vec2 p{(static_cast<float>(x) + 0.5f) / kUnitsToPixels - 1.0f,
                             1.0f - (static_cast<float>(y) + 0.5f) / kUnitsToPixels};
                // Turns the distance into pixels and then into coverage, which gives an edge one
                // pixel wide: on the outline 0.5, a quarter pixel inside 0.75, half a pixel
                // outside 0. Shapes that scale p before measuring return stretched distances, so
                // their edges come out slightly sharper.
                const float coverage = glm::clamp(0.5f - shape(p) * kUnitsToPixels, 0.0f, 1.0f);
                if (coverage > 0.0f) Blend(x, y, shade(p), coverage);
            }
        }
    }
    void Fill(const Sdf& shape, vec4 color) const {
        Fill(shape, [color](vec2) { return color; });
    }
    // The shape in `fill` with a rim of `width` in `outline` around it.
    void Outlined(const Sdf& shape, vec4 fill, vec4 outline, float width) const {
        // The grown shape goes first and the fill then covers its middle, so the rim lies wholly
        // outside the shape. Leave `width` free towards the cell's edge, and use an opaque fill,
        // or the outline colour shows through it.
        Fill([&](vec2 p) { return shape(p) - width; }, outline);
        Fill(shape, fill);
    }
    // Alpha straight from a function of the position (soft dots).
    void Glow(const std::function<float(vec2)>& alpha) const {
        for (int y = 0; y < SpriteAtlas::kCell; ++y) {
            for (int x = 0; x < SpriteAtlas::kCell; ++x) {
                const vec2 p{(static_cast<float>(x) + 0.5f) / kUnitsToPixels - 1.0f,
                             1.0f - (static_cast<float>(y) + 0.5f) / kUnitsToPixels};
                // Here the function's value is the coverage itself, with no outline involved; a
                // value of 0 leaves the pixel as it was.
                Blend(x, y, kWhite, glm::clamp(alpha(p), 0.0f, 1.0f));
            }
        }
    }

private:
    // Source-over blending with a premultiplied target. The colour comes in with straight alpha
    // and is multiplied here, so callers must not premultiply it. White at coverage 0.5 over an
    // empty pixel stores 128 in all four channels.
    void Blend(int x, int y, vec4 color, float coverage) const {
        std::uint8_t* px = image_.At(x0_ + x, y0_ + y);
        const float a = color.a * coverage;
        for (int c = 0; c < 4; ++c) {
            const float src = c < 3 ? color[c] * a : a;
            const float dst = static_cast<float>(px[c]) / 255.0f;
            // The clamp comes before the narrowing to a byte, where a value above 255 would wrap
            // round to a dark one.
            px[c] = static_cast<std::uint8_t>(std::lround(glm::clamp(src + dst * (1.0f - a), 0.0f, 1.0f) * 255.0f));
        }
    }

    Image& image_;
    int x0_, y0_;
};

// p.y = 1 gives `top` and p.y = -1 gives `bottom`; the middle of the cell is an even mix of the
// two.
vec4 VerticalShade(vec2 p, vec4 top, vec4 bottom) { return glm::mix(bottom, top, glm::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); }

// Points right. The left and up arrows reuse it by mirroring x or by swapping x and y before the
// call.
float Arrow(vec2 p) {
    return std::min(Box(p, {-0.25f, 0.0f}, {0.42f, 0.15f}, 0.06f),
                    Polygon(p, {{0.02f, 0.56f}, {0.8f, 0.0f}, {0.02f, -0.56f}}) - 0.05f);
}

// Fills the cell up to one pixel from its edge, the same margin that Build cuts off the sprite.
// The radius is in pixels: with 36, the corners end 37 pixels from the cell's edge, inside the
// border of 40 given to Button and RoundedRect.
float RoundedCell(vec2 p, float radiusPixels) {
    const float edge = 1.0f - 1.0f / kUnitsToPixels;
    return Box(p, {0.0f, 0.0f}, {edge, edge}, radiusPixels / kUnitsToPixels);
}

// One sprite to be painted: the name that Find matches, the border copied into its Sprite, and the
// function that Build calls once with a painter for the cell.
struct SpriteSpec {
    std::string name;
    float border;
    std::function<void(const CellPainter&)> paint;
};

// The hats' outlines, each in [-1, 1] cell space: the main part, and the
// trim (band, jewels, tip, horns) drawn over it in the accent colour.
enum class HatStyle { Dome, Tall, Cone, Crown, WideBrim, Horns, Ring, Phones };

// Several bodies multiply p.y before calling Circle, which flattens the circle to an ellipse, and
// cut its lower part off with a max against a height. HatTrim's positions are matched to these
// outlines by hand, so move both together.
float HatBody(vec2 p, HatStyle style) {
    switch (style) {
        case HatStyle::Dome:
            // The circle is cut flat at y = -0.25. The brim is centred at x = 0.25 and runs from
            // -0.37 to 0.87, so the peak sticks out to the right only.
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
            // In the scaled space the brim's ellipse tops out at -1.1 + 0.9 = -0.2, which is y =
            // -0.0625, and the cut removes what lies below y = -0.125. What remains is a thin
            // curved slice under the crown of the hat.
            return std::min(Box(p, {0, 0.0f}, {0.42f, 0.32f}, 0.2f),
                            std::max(Circle({p.x, p.y * 3.2f}, {0, -1.1f}, 0.9f), -0.9f - p.y * 3.2f + 0.5f));
        case HatStyle::Horns:
            return std::max(Circle({p.x, p.y * 1.2f}, {0, -0.36f}, 0.62f), -0.36f - p.y);
        case HatStyle::Ring:
            // A band of 0.16 either side of radius 0.62, flattened 2.6 times: its outer edge
            // reaches 0.78 sideways but only 0.3 up and down, like a ring seen at a slant.
            return std::abs(Circle({p.x, p.y * 2.6f}, {0, 0.0f}, 0.62f)) - 0.16f;
        case HatStyle::Phones:
            // Keeps the part of the ring above y = -0.2 as the head band; the ear pads are the
            // trim, centred on the band's radius at x = -0.6 and 0.6.
            return std::max(std::abs(Circle(p, {0, -0.2f}, 0.6f)) - 0.09f, -0.2f - p.y);
    }
    // Reached only by a value outside the enum. A distance of 1 is outside at every pixel, so
    // nothing is painted.
    return 1.0f;
}

// Painted after the body and with its own rim, so it covers the body where they overlap. The tall
// hat's band has the same half width, 0.46, as the hat itself, so only its rim stands out at the
// sides.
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

float Shirt(vec2 p) {
    return Polygon(p, {{-0.42f, 0.62f}, {-0.14f, 0.62f}, {0.0f, 0.48f}, {0.14f, 0.62f}, {0.42f, 0.62f},
                       {0.86f, 0.24f}, {0.62f, -0.04f}, {0.44f, 0.12f}, {0.44f, -0.72f}, {-0.44f, -0.72f},
                       {-0.44f, 0.12f}, {-0.62f, -0.04f}, {-0.86f, 0.24f}}) - 0.04f;
}

float ShirtMarkShape(vec2 p, ShirtMark mark) {
    switch (mark) {
        // Outside everywhere, so the Fill in ShirtIcon leaves a plain shirt.
        case ShirtMark::None: return 1.0f;
        case ShirtMark::Disc: return Circle(p, {0, 0.05f}, 0.24f);
        case ShirtMark::Stripes:
            // Stripes 0.14 high repeat every 0.36 units. std::fmod keeps the sign of its argument,
            // so the 2.0 keeps it positive across the cell; without it the pattern would break
            // below y = 0. The max with the shirt, shrunk by 0.02, stops the stripes just inside
            // its outline.
            return std::max(Shirt(p) + 0.02f, std::abs(std::fmod(p.y + 2.0f, 0.36f) - 0.18f) - 0.07f);
        case ShirtMark::Star: return Star(p - vec2{0.0f, 0.02f}, 0.3f, 0.45f);
        case ShirtMark::Plate: return Box(p, {0, 0.0f}, {0.26f, 0.28f}, 0.05f);
        case ShirtMark::Belt: return Box(p, {0, -0.46f}, {0.44f, 0.1f}, 0.0f);
    }
    return 1.0f;
}

// Alpha is left alone, so a rim is as opaque as the colour it is made from; a red of 0.9 becomes
// 0.495.
vec4 Darker(vec4 color) { return {color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a}; }

// An item's picture: its shape in its model's main colour with a darker
// rim, so pale items still read on a white card, and its trim.
SpriteSpec HatIcon(std::string name, HatStyle style, vec4 main, vec4 accent) {
    // The style and colours are captured by value because the function runs later, from Build,
    // when these parameters are gone.
    return {std::move(name), 0.0f, [style, main, accent](const CellPainter& c) {
                c.Outlined([style](vec2 p) { return HatBody(p, style); }, main, Darker(main), 0.06f);
                c.Outlined([style](vec2 p) { return HatTrim(p, style); }, accent, Darker(accent), 0.04f);
            }};
}

SpriteSpec ShirtIcon(std::string name, ShirtMark mark, vec4 main, vec4 accent) {
    return {std::move(name), 0.0f, [mark, main, accent](const CellPainter& c) {
                // The shirt gets a rim, but its mark is a plain fill, so the stripes and the belt
                // can run to the shirt's sides without a dark line around them.
                c.Outlined(Shirt, main, Darker(main), 0.06f);
                c.Fill([mark](vec2 p) { return ShirtMarkShape(p, mark); }, accent);
            }};
}

// Every wearable item's picture, "Icon_H1" ... "Icon_H19" and "Icon_SET_0"
// ... "Icon_SET_12", in the colours of its model; the shop's cards use the
// same pictures under "ShopIcon_" names (see Aliases).
std::vector<SpriteSpec> ItemIcons() {
    const vec4 black = Rgb(0.12f, 0.12f, 0.14f), white = Rgb(0.97f, 0.97f, 0.97f), gold = Rgb(1.0f, 0.78f, 0.15f);
    const vec4 red = Rgb(0.9f, 0.16f, 0.16f), brown = Rgb(0.55f, 0.33f, 0.16f), steel = Rgb(0.68f, 0.7f, 0.74f);
    struct Hat {
        HatStyle style;
        vec4 main, accent;
    };
    // The position in this table is the number in the name: the first entry is Icon_H1 and the
    // nineteenth Icon_H19. Inserting in the middle renames the pictures after it, so add at the
    // end and raise the limit in Aliases.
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
    // Numbered from 0, unlike the hats: the plain body is Icon_SET_0 and the thirteenth entry
    // Icon_SET_12. Aliases repeats that last number too.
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
    std::vector<SpriteSpec> icons;
    int number = 1;
    for (const Hat& hat : hats) icons.push_back(HatIcon("Icon_H" + std::to_string(number++), hat.style, hat.main, hat.accent));
    number = 0;
    for (const Set& set : sets)
        icons.push_back(ShirtIcon("Icon_SET_" + std::to_string(number++), set.mark, set.main, set.accent));
    return icons;
}

// The general sprites, in the order that gives them their ids. Many are painted plain white, since
// the UI shader multiplies a sprite by its vertex colour and white takes on the tint unchanged;
// those with several colours are meant to be seen as painted. White returns a distance of -1 at
// each pixel, which fills its cell to the edges.
std::vector<SpriteSpec> GlyphSpecs() {
    return {
        {"White", 0.0f, [](const CellPainter& c) { c.Fill([](vec2) { return -1.0f; }, kWhite); }},
        {"Button", 40.0f,
         [](const CellPainter& c) {
             // A lighter face over a darker lip at the bottom edge, like a
             // pressable key; the tint colours both.
             c.Fill([](vec2 p) { return RoundedCell(p, 36.0f); }, Rgb(0.78f, 0.78f, 0.8f));
             // The max keeps only the part of the face above y = -0.8, so the lowest tenth of the
             // cell still shows the darker lip.
             c.Fill([](vec2 p) { return std::max(RoundedCell(p, 36.0f), -(p.y + 0.8f)); },
                    [](vec2 p) { return VerticalShade(p, kWhite, Rgb(0.93f, 0.93f, 0.95f)); });
         }},
        {"RoundedRect", 40.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return RoundedCell(p, 36.0f); }, kWhite); }},
        {"BarFill", 24.0f,
         [](const CellPainter& c) {
             // A hard step instead of a gradient: the part above y = 0.1, some 45% of the height,
             // is white and the rest slightly grey, which reads as a shine along the bar.
             c.Fill([](vec2 p) { return RoundedCell(p, 20.0f); },
                    [](vec2 p) { return p.y > 0.1f ? kWhite : Rgb(0.88f, 0.88f, 0.9f); });
         }},
        {"Circle", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.97f); }, kWhite); }},
        {"SoftDot", 0.0f,
         [](const CellPainter& c) {
             // Alpha is 1 at the centre, about 0.35 halfway out and 0 from radius 1 on, so the
             // corners stay empty. smoothstep never exceeds 1, so pow gets no negative base.
             c.Glow([](vec2 p) {
                 const float r = glm::length(p);
                 return std::pow(1.0f - glm::smoothstep(0.0f, 1.0f, r), 1.5f);
             });
         }},
        {"Coin", 0.0f,
         [](const CellPainter& c) {
             // The dark disc becomes the coin's edge. The lighter face is smaller and sits 0.04
             // higher, which leaves 0.17 of edge below and 0.09 above, like a coin with some
             // thickness.
             c.Fill([](vec2 p) { return Circle(p, {0, 0}, 0.93f); }, kGoldDark);
             c.Fill([](vec2 p) { return Circle(p, {0, 0.04f}, 0.8f); },
                    [](vec2 p) { return VerticalShade(p, Rgb(1.0f, 0.9f, 0.4f), kGold); });
             c.Fill([](vec2 p) { return std::abs(Circle(p, {0, 0.04f}, 0.6f)) - 0.035f; }, kGoldDark);
             c.Fill([](vec2 p) { return Star(p - vec2{0, 0.02f}, 0.42f, 0.45f) - 0.02f; }, kGoldDark);
             // A glint at the upper left: Rotate tilts the box by 0.8 radians, and its radius
             // equals its half height, so its ends are round. At alpha 0.7 the gold shows through.
             c.Fill([](vec2 p) { return Box(Rotate(p - vec2{-0.42f, 0.45f}, 0.8f), {0, 0}, {0.16f, 0.06f}, 0.06f); },
                    vec4{1, 1, 1, 0.7f});
         }},
        {"Key", 0.0f,
         [](const CellPainter& c) {
             // Head, stem and two teeth are joined into one distance before outlining, so the rim
             // follows the whole key and draws no lines where the parts meet. The max with the
             // negated small circle makes the hole in the head.
             const Sdf key = [](vec2 p) {
                 const float head = std::max(Circle(p, {-0.42f, 0.42f}, 0.38f), -Circle(p, {-0.42f, 0.42f}, 0.15f));
                 float d = std::min(head, Segment(p, {-0.2f, 0.2f}, {0.66f, -0.66f}, 0.11f));
                 d = std::min(d, Segment(p, {0.38f, -0.38f}, {0.56f, -0.2f}, 0.09f));
                 return std::min(d, Segment(p, {0.6f, -0.6f}, {0.78f, -0.42f}, 0.09f));
             };
             c.Outlined(key, kGold, kGoldDark, 0.07f);
         }},
        {"Lock", 0.0f,
         [](const CellPainter& c) {
             const Sdf shackle = [](vec2 p) {
                 // The upper half of a ring, continued downwards by two straight legs. The legs
                 // end at y = -0.2 while the body's top is at 0.12, so the body, painted next,
                 // hides their ends.
                 const float ring = std::max(std::abs(Circle(p, {0, 0.22f}, 0.4f)) - 0.1f, 0.22f - p.y);
                 return std::min({ring, Segment(p, {-0.4f, 0.22f}, {-0.4f, -0.1f}, 0.1f),
                                  Segment(p, {0.4f, 0.22f}, {0.4f, -0.1f}, 0.1f)});
             };
             c.Outlined(shackle, Rgb(0.8f, 0.83f, 0.88f), kInk, 0.06f);
             c.Outlined([](vec2 p) { return Box(p, {0, -0.38f}, {0.66f, 0.5f}, 0.16f); }, kGold, kGoldDark, 0.07f);
             c.Fill([](vec2 p) { return std::min(Circle(p, {0, -0.28f}, 0.13f), Box(p, {0, -0.5f}, {0.05f, 0.17f}, 0.04f)); },
                    kGoldDark);
         }},
        {"Star", 0.0f,
         [](const CellPainter& c) {
             // Moved down by 0.06, because a five-pointed star reaches further up than down from
             // its centre. The tip ends at 0.9 - 0.06 + 0.03 = 0.87, and the rim brings it to
             // 0.94, still inside the cell.
             const Sdf star = [](vec2 p) { return Star(p - vec2{0, -0.06f}, 0.9f, 0.45f) - 0.03f; };
             c.Outlined(star, Rgb(1.0f, 0.86f, 0.2f), Rgb(0.96f, 0.56f, 0.08f), 0.07f);
         }},
        {"Gem", 0.0f,
         [](const CellPainter& c) {
             // A cut gem: a wide crown over a pointed pavilion, with a light facet.
             const Sdf gem = [](vec2 p) {
                 return Polygon(p, {{-0.85f, 0.25f}, {-0.45f, 0.7f}, {0.45f, 0.7f}, {0.85f, 0.25f}, {0.0f, -0.85f}});
             };
             c.Outlined(gem, Rgb(0.35f, 0.88f, 0.98f), Rgb(0.08f, 0.45f, 0.72f), 0.07f);
             c.Fill([](vec2 p) { return Polygon(p, {{-0.4f, 0.25f}, {-0.2f, 0.6f}, {0.2f, 0.6f}, {0.0f, 0.25f}}); },
                    Rgb(0.85f, 0.98f, 1.0f));
         }},
        {"Hand", 0.0f,
         [](const CellPainter& c) {
             const Sdf hand = [](vec2 p) {
                 // The raised finger, the palm, two knuckles and the thumb are merged into one
                 // shape, so the dark rim runs round the whole hand.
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
                         // Turns the point instead of the tooth, so one upright box yields eight
                         // teeth, 45 degrees apart. Each starts at 0.54, inside the disc of 0.64,
                         // which leaves no gap at its root.
                         const vec2 q = Rotate(p, glm::two_pi<float>() * static_cast<float>(k) / 8.0f);
                         d = std::min(d, Box(q, {0, 0.74f}, {0.15f, 0.2f}, 0.05f));
                     }
                     // The hole is cut after the teeth are joined; cut earlier, it could be filled
                     // again by a later min.
                     return std::max(d, -Circle(p, {0, 0}, 0.27f));
                 },
                 kWhite);
         }},
        {"ArrowRight", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Arrow(p); }, kWhite); }},
        {"ArrowLeft", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Arrow({-p.x, p.y}); }, kWhite); }},
        {"ArrowUp", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return Arrow({p.y, p.x}); }, kWhite); }},
        {"Check", 0.0f,
         [](const CellPainter& c) {
             // Both strokes share the point (-0.18, -0.44), where their round ends form a smooth
             // joint.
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
             // The triangle is drawn small and grown by 0.1 to round its corners, so its tip
             // reaches x = 0.72, not 0.62.
             c.Fill([](vec2 p) { return Polygon(p, {{-0.4f, 0.58f}, {0.62f, 0.0f}, {-0.4f, -0.58f}}) - 0.1f; }, kWhite);
         }},
        {"Heart", 0.0f,
         [](const CellPainter& c) {
             const Sdf heart = [](vec2 p) {
                 // Two circles form the lobes. The four-sided shape below them tapers to the
                 // point, and its upper corner at (0, 0.3) fills the space between the circles.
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
             const Sdf fingers = [](vec2 p) {
                 float d = Box(p, {0.05f, 0.12f}, {0.62f, 0.34f}, 0.2f);
                 // Four circles along the upper edge of the box make the knuckles. The lines
                 // painted below, at -0.27, 0 and 0.27, fall close to the midpoints between them.
                 for (float x : {-0.4f, -0.13f, 0.14f, 0.41f}) d = std::min(d, Circle(p, {x, 0.4f}, 0.17f));
                 return std::min(d, Box(p, {0.08f, -0.42f}, {0.44f, 0.36f}, 0.18f));
             };
             c.Outlined(fingers, skin, rim, 0.07f);
             for (float x : {-0.27f, 0.0f, 0.27f}) {
                 c.Fill([x](vec2 p) { return Segment(p, {x, 0.46f}, {x, 0.16f}, 0.025f); }, rim);
             }
             // The thumb goes last so that its rim shows across the fingers; merged into their
             // shape it would have no outline of its own.
             c.Outlined([](vec2 p) { return Segment(p, {-0.55f, -0.08f}, {0.2f, -0.12f}, 0.14f); }, skin, rim, 0.06f);
         }},
        {"Bag", 0.0f,
         [](const CellPainter& c) {
             const vec4 rim = Rgb(0.78f, 0.25f, 0.12f);
             // The handle is half a ring, cut at y = 0.3 and grown by 0.05. It is painted before
             // the bag, whose top edge then covers the cut ends.
             c.Fill([](vec2 p) { return std::max(std::abs(Circle(p, {0, 0.3f}, 0.32f)) - 0.07f, 0.3f - p.y) - 0.05f; }, rim);
             c.Outlined([](vec2 p) { return Polygon(p, {{-0.6f, 0.3f}, {0.6f, 0.3f}, {0.7f, -0.84f}, {-0.7f, -0.84f}}) - 0.05f; },
                        Rgb(1.0f, 0.55f, 0.25f), rim, 0.06f);
             c.Fill([](vec2 p) { return std::min(Circle(p, {-0.3f, 0.12f}, 0.07f), Circle(p, {0.3f, 0.12f}, 0.07f)); }, rim);
         }},
        {"Calendar", 0.0f,
         [](const CellPainter& c) {
             const Sdf page = [](vec2 p) { return Box(p, {0, -0.12f}, {0.78f, 0.72f}, 0.14f); };
             c.Outlined(page, kWhite, kInk, 0.06f);
             // Intersecting with the page itself gives the red header the page's rounded corners;
             // it covers the part from y = 0.3 up to the page's top at 0.6.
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
                 // The triangle's tip at x = 0.3 lies inside the body, which ends at 0.35, so the
                 // two join without a gap.
                 return std::min(Box(p, {-0.2f, 0.0f}, {0.55f, 0.4f}, 0.14f),
                                 Polygon(p, {{0.3f, 0.0f}, {0.86f, 0.4f}, {0.86f, -0.4f}}) - 0.04f);
             }, kWhite);
         }},
        {"Gift", 0.0f,
         [](const CellPainter& c) {
             const vec4 red = Rgb(0.96f, 0.28f, 0.34f);
             const vec4 rim = Rgb(0.7f, 0.12f, 0.2f);
             const vec4 ribbon = Rgb(1.0f, 0.86f, 0.25f);
             for (float x : {-0.22f, 0.22f}) {
                 // The two loops come first, so the lid painted later covers their lower parts and
                 // they seem to rise from behind it.
                 c.Outlined([x](vec2 p) { return std::abs(Circle(p, {x, 0.58f}, 0.17f)) - 0.06f; }, ribbon, rim, 0.05f);
             }
             c.Outlined([](vec2 p) { return Box(p, {0, -0.34f}, {0.68f, 0.5f}, 0.08f); }, red, rim, 0.06f);
             c.Outlined([](vec2 p) { return Box(p, {0, 0.26f}, {0.8f, 0.16f}, 0.06f); }, Rgb(1.0f, 0.42f, 0.45f), rim, 0.06f);
             // The overlap of a narrow upright strip with a wide box: the strip gives the ribbon
             // its width, and the box ends it at y = 0.42, the lid's top edge.
             c.Fill([](vec2 p) { return std::max(Box(p, {0, -0.2f}, {0.13f, 0.64f}, 0.0f), Box(p, {0, -0.1f}, {0.8f, 0.52f}, 0.06f)); },
                    ribbon);
         }},
        {"Hat", 0.0f, [](const CellPainter& c) { c.Fill([](vec2 p) { return HatBody(p, HatStyle::Tall); }, kWhite); }},
        {"Shirt", 0.0f, [](const CellPainter& c) { c.Fill(Shirt, kWhite); }},
        {"Music", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) {
                 // Scaling y by 1.3 flattens the note heads, so each is 0.24 wide but only about
                 // 0.18 high, measured from its centre.
                 const float heads = std::min(Circle({p.x, p.y * 1.3f}, {-0.36f, -0.62f}, 0.24f),
                                              Circle({p.x, p.y * 1.3f}, {0.4f, -0.44f}, 0.24f));
                 const float stems = std::min(Box(p, {-0.16f, 0.05f}, {0.07f, 0.5f}, 0.0f), Box(p, {0.6f, 0.18f}, {0.07f, 0.5f}, 0.0f));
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
                 // Each wave is a ring 0.13 thick, kept only where x exceeds 0.18 + 0.2 * |y|, so
                 // just the arc on the right is left. `waves` starts at 1, outside any shape, so
                 // the first ring replaces it.
                 for (float r : {0.32f, 0.6f})
                     waves = std::min(waves, std::max(std::abs(Circle(p, {0.0f, 0.0f}, r)) - 0.065f, 0.18f - p.x + std::abs(p.y) * 0.2f));
                 return std::min(body, std::max(waves, std::abs(p.y) - 0.62f));
             }, kWhite);
         }},
        {"Vibrate", 0.0f,
         [](const CellPainter& c) {
             c.Fill([](vec2 p) {
                 // The second box is cut out of the first, so the screen stays transparent and
                 // takes the colour of whatever lies behind the icon.
                 const float phone = std::max(Box(p, {0, 0}, {0.3f, 0.56f}, 0.1f), -Box(p, {0, 0.02f}, {0.19f, 0.38f}, 0.03f));
                 float waves = 1.0f;
                 // Four strokes form a zigzag; multiplying x by -1 or 1 draws the same one on both
                 // sides of the phone.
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

// The general sprites come before the item icons, so adding a general one moves the id of each
// icon by one. Look ids up by name instead of storing numbers.
std::vector<SpriteSpec> Specs() {
    std::vector<SpriteSpec> specs = GlyphSpecs();
    for (SpriteSpec& icon : ItemIcons()) specs.push_back(std::move(icon));
    return specs;
}

// Second names for painted sprites: the shop's item pictures, and the
// plates behind the reward pictures.
std::vector<std::pair<std::string, std::string>> Aliases() {
    // Pairs of the new name and the painted name. The painted one must exist, because Find answers
    // an unknown name with the white sprite and the alias would then silently show that.
    std::vector<std::pair<std::string, std::string>> aliases{{"RewardBG_Hat", "RoundedRect"},
                                                             {"RewardBG_Set", "RoundedRect"}};
    // The limits, 19 for hats and 12 for sets, repeat the sizes of the tables in ItemIcons. An
    // entry added there gets no shop name until the limit is raised here.
    for (int hat = 1; hat <= 19; ++hat) aliases.emplace_back("ShopIcon_H" + std::to_string(hat), "Icon_H" + std::to_string(hat));
    for (int set = 0; set <= 12; ++set)
        aliases.emplace_back("ShopIcon_SET_" + std::to_string(set), "Icon_SET_" + std::to_string(set));
    return aliases;
}

}  // namespace

void SpriteAtlas::Build(TextureLibrary& textures) {
    const std::vector<SpriteSpec> specs = Specs();
    // Rounds up to whole rows: the 62 specs need (62 + 7) / 8 = 8. The height then doubles from
    // one cell until the rows fit, so 65 specs would need 9 rows and get room for 16.
    const int rows = (static_cast<int>(specs.size()) + kColumns - 1) / kColumns;
    int height = kCell;
    while (height < rows * kCell) height *= 2;
    Image image(kColumns * kCell, height, 4);
    sprites_.clear();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const int cellX = static_cast<int>(i % kColumns) * kCell;
        const int cellY = static_cast<int>(i / kColumns) * kCell;
        // The painter is a temporary that lives for this call only; a paint function must not keep
        // it.
        specs[i].paint(CellPainter(image, cellX, cellY));
        // A pixel of margin keeps filtering from reaching the next cell.
        const float inset = specs[i].name == std::string_view("White") ? 8.0f : 1.0f;
        Sprite sprite;
        sprite.name = specs[i].name;
        // The margin is taken off all four sides. With cells of 128 pixels, the sprite in column 1
        // would start at u = 129 / 1024. White gives up 8 pixels a side, which costs nothing in an
        // evenly filled cell.
        sprite.uvMin = {(static_cast<float>(cellX) + inset) / static_cast<float>(image.width),
                        (static_cast<float>(cellY) + inset) / static_cast<float>(image.height)};
        sprite.uvMax = {(static_cast<float>(cellX + kCell) - inset) / static_cast<float>(image.width),
                        (static_cast<float>(cellY + kCell) - inset) / static_cast<float>(image.height)};
        // The size inside the margin, so it matches the texture coordinates: 126 for a cell of 128
        // pixels with an inset of 1.
        sprite.pixelSize = glm::vec2{static_cast<float>(kCell) - 2.0f * inset};
        sprite.border = specs[i].border;
        sprites_.push_back(std::move(sprite));
    }
    for (const auto& [alias, painted] : Aliases()) {
        // Copies the painted sprite, since a reference into the list could dangle once push_back
        // makes it grow. The alias shares the picture and border but gets an id of its own, after
        // the painted ones.
        Sprite sprite = sprites_[Find(painted)];
        sprite.name = alias;
        sprites_.push_back(std::move(sprite));
    }
    // The image is moved away here, so its width and height must have been read before this point.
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
