#include "engine/render/Font.h"

#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

#include "engine/core/TextFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace rt {
namespace {

// Beyond Latin-1: the few symbols the screens use.
constexpr char32_t kExtraCodepoints[] = {0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605,
                                         0x2713, 0x2714, 0x2715, 0x20AC, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2013, 0x2014, 0xFFFD};

constexpr int kAtlasWidth = 1024;
constexpr int kGap = 1;

struct BakedGlyph {
    int face = 0;
    char32_t codepoint = 0;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* pixels = nullptr;
    int x = 0, y = 0;
};

bool ReadFile(std::string_view path, std::vector<unsigned char>& bytes) {
    // The largest face we ship is a few megabytes.
    constexpr std::uintmax_t kMaxBytes = 64u << 20;
    std::string error;
    const std::optional<std::string> text = TextFile::Read(std::string(path), kMaxBytes, error);
    if (!text) return false;
    bytes.assign(text->begin(), text->end());
    return !bytes.empty();
}

// Rows of glyphs, tallest first, left to right.
int PackShelves(std::vector<BakedGlyph>& glyphs) {
    std::vector<BakedGlyph*> order;
    for (BakedGlyph& g : glyphs) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const BakedGlyph* a, const BakedGlyph* b) { return a->height > b->height; });
    int x = kGap, y = kGap, rowHeight = 0;
    for (BakedGlyph* g : order) {
        if (x + g->width + kGap > kAtlasWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + kGap;
        rowHeight = std::max(rowHeight, g->height);
    }
    int height = 1;
    while (height < y + rowHeight + kGap) height *= 2;
    return height;
}

}  // namespace

bool Font::Load(TextureLibrary& textures, std::string* error, std::string_view regularPath, std::string_view boldPath) {
    const std::string_view paths[2] = {regularPath, boldPath};
    std::vector<unsigned char> files[2];
    stbtt_fontinfo infos[2];
    float scales[2];
    for (int f = 0; f < 2; ++f) {
        if (!ReadFile(paths[f], files[f]) || !stbtt_InitFont(&infos[f], files[f].data(), 0)) {
            if (error) *error = "cannot read font " + std::string(paths[f]);
            return false;
        }
        scales[f] = stbtt_ScaleForMappingEmToPixels(&infos[f], kBakeSize);
    }

    std::vector<char32_t> codepoints;
    for (char32_t c = kFirstDirect; c < kFirstDirect + kDirectCount; ++c) codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));

    std::vector<BakedGlyph> baked;
    const int padding = static_cast<int>(kDistanceRange);
    const auto onEdge = static_cast<unsigned char>(128);
    const float distanceScale = 128.0f / kDistanceRange;
    for (int f = 0; f < 2; ++f) {
        for (char32_t c : codepoints) {
            const int index = stbtt_FindGlyphIndex(&infos[f], static_cast<int>(c));
            if (index == 0 && c != '?') continue;
            BakedGlyph g;
            g.face = f;
            g.codepoint = c;
            g.pixels = stbtt_GetGlyphSDF(&infos[f], scales[f], index, padding, onEdge, distanceScale, &g.width,
                                         &g.height, &g.xoff, &g.yoff);
            baked.push_back(g);
        }
    }

    const int atlasHeight = PackShelves(baked);
    Image atlas(kAtlasWidth, atlasHeight, 1);
    for (int f = 0; f < 2; ++f) {
        FaceData& face = faces_[static_cast<std::size_t>(f)];
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&infos[f], &ascent, &descent, &lineGap);
        const float toEm = scales[f] / kBakeSize;
        face.ascent = static_cast<float>(ascent) * toEm;
        face.lineHeight = static_cast<float>(ascent - descent + lineGap) * toEm;
        face.extra.clear();
        face.kerning.assign(kKernCount * kKernCount, 0.0f);
        for (std::size_t a = 0; a < kKernCount; ++a) {
            for (std::size_t b = 0; b < kKernCount; ++b) {
                const int kern = stbtt_GetCodepointKernAdvance(&infos[f], static_cast<int>(kKernFirst + a),
                                                               static_cast<int>(kKernFirst + b));
                face.kerning[a * kKernCount + b] = static_cast<float>(kern) * toEm;
            }
        }
    }

    for (BakedGlyph& g : baked) {
        for (int row = 0; row < g.height; ++row) {
            std::memcpy(atlas.At(g.x, g.y + row), g.pixels + row * g.width, static_cast<std::size_t>(g.width));
        }
        if (g.pixels) stbtt_FreeSDF(g.pixels, nullptr);
        const stbtt_fontinfo& info = infos[g.face];
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(g.codepoint), &advance, &bearing);
        const float toEm = scales[g.face] / kBakeSize;
        Glyph glyph;
        glyph.uvMin = {static_cast<float>(g.x) / kAtlasWidth, static_cast<float>(g.y) / static_cast<float>(atlasHeight)};
        glyph.uvMax = {static_cast<float>(g.x + g.width) / kAtlasWidth,
                       static_cast<float>(g.y + g.height) / static_cast<float>(atlasHeight)};
        glyph.offset = glm::vec2{static_cast<float>(g.xoff), static_cast<float>(g.yoff)} / kBakeSize;
        glyph.size = glm::vec2{static_cast<float>(g.width), static_cast<float>(g.height)} / kBakeSize;
        glyph.advance = static_cast<float>(advance) * toEm;
        FaceData& face = faces_[static_cast<std::size_t>(g.face)];
        if (g.codepoint < kFirstDirect + kDirectCount) face.direct[g.codepoint - kFirstDirect] = glyph;
        else face.extra.emplace_back(g.codepoint, glyph);
        if (g.codepoint == '?') face.fallback = glyph;
    }
    for (FaceData& face : faces_) {
        std::sort(face.extra.begin(), face.extra.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    atlas_ = textures.Add("FontAtlas", std::move(atlas));
    loaded_ = true;
    return true;
}

const Glyph& Font::Find(FontStyle style, char32_t codepoint) const {
    const FaceData& face = GetFace(style);
    if (codepoint >= kFirstDirect && codepoint < kFirstDirect + kDirectCount) {
        const Glyph& glyph = face.direct[codepoint - kFirstDirect];
        return glyph.advance > 0.0f ? glyph : face.fallback;
    }
    const auto it = std::lower_bound(face.extra.begin(), face.extra.end(), codepoint,
                                     [](const auto& entry, char32_t cp) { return entry.first < cp; });
    if (it != face.extra.end() && it->first == codepoint) return it->second;
    return face.fallback;
}

float Font::Kerning(FontStyle style, char32_t left, char32_t right) const {
    const std::size_t a = left - kKernFirst;
    const std::size_t b = right - kKernFirst;
    if (left < kKernFirst || right < kKernFirst || a >= kKernCount || b >= kKernCount) return 0.0f;
    return GetFace(style).kerning[a * kKernCount + b];
}

glm::vec2 Font::Measure(std::string_view text, FontStyle style, float size) const {
    if (!loaded_) return {0.0f, 0.0f};
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    char32_t previous = 0;
    RichText::Visit(text, glm::vec4{1.0f}, [&](const TextRun& run) {
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = DecodeUtf8(run.text, i);
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0.0f;
                previous = 0;
                ++lines;
                continue;
            }
            line += Kerning(style, previous, c) + Find(style, c).advance;
            previous = c;
        }
    });
    widest = std::max(widest, line);
    return glm::vec2{widest, LineHeight(style) * static_cast<float>(lines)} * size;
}

}  // namespace rt
