#pragma once

#include "engine/core/Result.h"
#include "engine/render/Image.h"
#include "engine/render/TextureLibrary.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class FontStyle : std::uint8_t { Regular, Bold };

// One baked glyph. Metrics are in em (multiply by the font size in pixels);
// offset is from the pen on the baseline to the quad's top-left, y down.
struct Glyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    float advance = 0.0f;
};

// The system's copy of the font on the desktop; the web build packs it with
// the game's content.
#ifndef CROWDRUN_FONT_DIR
#define CROWDRUN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

// DejaVu Sans, regular and bold, baked into one atlas of signed distances
// so large titles stay as sharp as small labels. The game's build bakes it
// into a file (tools/font_atlas), so a start only reads it; without that
// file the faces are baked at start, as the web build does.
class Font {
public:
    static constexpr float kBakeSize = 40.0f;      // atlas pixels per em
    static constexpr float kDistanceRange = 6.0f;  // atlas pixels from the edge to 0 or 1
    static constexpr std::string_view kRegularPath = CROWDRUN_FONT_DIR "/DejaVuSans.ttf";
    static constexpr std::string_view kBoldPath = CROWDRUN_FONT_DIR "/DejaVuSans-Bold.ttf";
    // Where the build leaves the baked atlas; empty where it bakes none.
    static std::string_view BakedPath();

    // Adds the atlas to textures: the baked file's when the default faces
    // are asked for and the file reads, else both faces baked now. On failure
    // (a missing font file) fails, naming the file, and draws nothing.
    Result<void> Load(TextureLibrary& textures, std::string_view regularPath = kRegularPath,
                      std::string_view boldPath = kBoldPath);
    // Bakes both faces, keeping the atlas picture for Save or Load.
    Result<void> Bake(std::string_view regularPath = kRegularPath, std::string_view boldPath = kBoldPath);
    // The baked faces and atlas to a file and back; a file of another
    // layout or cut short reads as nothing.
    bool Save(const std::string& path) const;
    bool ReadBaked(const std::string& path);

    bool Loaded() const { return loaded_; }
    TextureId Atlas() const { return atlas_; }

    // Code points outside the baked set come back as '?'.
    const Glyph& Find(FontStyle style, char32_t codepoint) const;
    float Kerning(FontStyle style, char32_t left, char32_t right) const;
    float Ascent(FontStyle style) const { return GetFace(style).ascent; }
    float LineHeight(FontStyle style) const { return GetFace(style).lineHeight; }

    // Size in pixels of text (rich tags ignored, '\n' starts a line) set at
    // `size` pixels per em without wrapping.
    glm::vec2 Measure(std::string_view text, FontStyle style, float size) const;

private:
    static constexpr char32_t kFirstDirect = 32;
    static constexpr char32_t kDirectCount = 224;  // U+0020 .. U+00FF
    static constexpr char32_t kKernFirst = 32;
    static constexpr std::size_t kKernCount = 95;  // printable ASCII

    struct FaceData {
        float ascent = 0.0f;
        float lineHeight = 0.0f;
        std::array<Glyph, kDirectCount> direct{};
        std::vector<std::pair<char32_t, Glyph>> extra;  // sorted by code point
        std::vector<float> kerning;  // kKernCount x kKernCount, em
        Glyph fallback{};
    };

    const FaceData& GetFace(FontStyle style) const { return faces_[static_cast<std::size_t>(style)]; }

    std::array<FaceData, 2> faces_;
    Image picture_;  // the atlas baked or read, until it goes to the textures
    TextureId atlas_ = kWhiteTexture;
    bool loaded_ = false;
};

}  // namespace rt
