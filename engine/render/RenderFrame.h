#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/Font.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureLibrary.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Screen-space rectangle in surface pixels, origin top-left, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The sky behind everything, by the height h (sine of the elevation) of the
// view direction: the horizon colour straight ahead, blending into the top
// colour towards the zenith by 1 - (1 - h)^3 (quick at first, so a camera
// looking down at the road still shows a gradient), and likewise into the
// bottom colour below the horizon.
struct SkyGradient {
    glm::vec4 top{0.33f, 0.66f, 0.96f, 1.0f};
    glm::vec4 horizon{0.80f, 0.92f, 1.0f, 1.0f};
    glm::vec4 bottom{0.80f, 0.92f, 1.0f, 1.0f};
};

// Linear distance fog between start and end (distance from the camera).
struct FogSettings {
    bool enabled = true;
    glm::vec4 color{0.80f, 0.92f, 1.0f, 1.0f};
    float start = 40.0f;
    float end = 140.0f;
};

struct DirectionalLight {
    glm::vec3 direction{-0.35f, -0.85f, 0.4f};  // the way the light travels
    glm::vec4 color{1.0f, 0.98f, 0.94f, 1.0f};
    float intensity = 0.6f;
};

// One drawn mesh. The colour and texture are final: the renderer's own
// overrides when it has them, else its material's.
struct MeshInstance {
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
    MeshId mesh = 0;
    MaterialId material = kDefaultMaterial;
    TextureId texture = kWhiteTexture;
};

// A soft dark disc on the ground under a character. Layout is the GPU's
// instance layout.
struct BlobShadowDraw {
    glm::vec3 position{0.0f};
    float radius = 0.5f;
    float opacity = 0.35f;
};

// A camera-facing round particle. Layout is the GPU's instance layout.
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 0.2f;  // world diameter
    glm::vec4 color{1.0f};
};

// Text stored in the frame's own buffer, so a frame fills without allocating.
struct TextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

struct WorldTextDraw {
    glm::vec3 position{0.0f};  // centre of the text block
    TextSpan text;
    float size = 1.0f;  // world units per em
    glm::vec4 color{1.0f};
    FontStyle style = FontStyle::Bold;
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };
enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

// One UI element in screen space, drawn in list order. Opacity already
// includes the canvas groups above the element.
struct UiDraw {
    enum class Kind : std::uint8_t { Image, Text };

    Kind kind = Kind::Image;
    ScreenRect rect;
    glm::vec4 color{1.0f};
    float opacity = 1.0f;
    float rotation = 0.0f;      // degrees, counter-clockwise on screen, about the pivot
    glm::vec2 pivot{0.5f};      // 0..1 inside rect, (0, 0) top-left

    // Image
    SpriteId sprite = kWhiteSprite;
    bool sliced = false;        // keep the sprite's corners unscaled (rounded buttons)
    float sliceScale = 1.0f;    // screen pixels per atlas pixel for sliced corners
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Text (rich text colour tags allowed)
    TextSpan text;
    float fontSize = 40.0f;     // pixels per em
    FontStyle style = FontStyle::Regular;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;
    // A copy of the glyphs drawn first, `shadowOffset` pixels away (y down),
    // in `shadowColor`; none while its alpha is 0.
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f};
};

inline const glm::vec4 kDefaultAmbient{0.55f, 0.58f, 0.64f, 1.0f};

// Everything one frame draws. Clear() empties the lists and keeps their
// capacity, so a warm frame is filled without allocating.
class RenderFrame {
public:
    glm::ivec2 surfaceSize{540, 960};  // drawable pixels
    CameraView camera;
    SkyGradient sky;
    FogSettings fog;
    DirectionalLight light;
    glm::vec4 ambient = kDefaultAmbient;
    glm::vec4 clearColor{0.80f, 0.92f, 1.0f, 1.0f};

    std::vector<MeshInstance> instances;
    std::vector<BlobShadowDraw> shadows;
    std::vector<ParticleDraw> particles;
    std::vector<WorldTextDraw> worldTexts;
    std::vector<UiDraw> ui;

    void Clear();
    TextSpan StoreText(std::string_view text);
    std::string_view Text(TextSpan span) const { return std::string_view(textBuffer_).substr(span.offset, span.length); }

    // Shorthands for the common UI elements.
    UiDraw& AddImage(const ScreenRect& rect, SpriteId sprite, glm::vec4 color, float opacity = 1.0f);
    UiDraw& AddText(const ScreenRect& rect, std::string_view text, float fontSize, glm::vec4 color, float opacity = 1.0f);
    WorldTextDraw& AddWorldText(glm::vec3 position, std::string_view text, float size, glm::vec4 color);

private:
    std::string textBuffer_;
};

}  // namespace rt
