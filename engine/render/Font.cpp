/*
 * Turns two font faces into one distance-field atlas plus metrics, and answers glyph, kerning and
 * text-size queries from them. Load either reads a baked file through ReadBaked or runs Bake on
 * the font files; both fill faces_ and picture_, and Load then gives the picture to the texture
 * library. Save writes the same data in the order ReadBaked expects, so the two must change
 * together. Metrics are kept as fractions of an em, which lets Measure scale them by the wanted
 * size at the end.
 */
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
#include <fstream>
#include <optional>
#include <string>

namespace rt {
namespace {

// Beyond Latin-1: the few symbols the screens use.
constexpr char32_t kExtraCodepoints[] = {0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605,
                                         0x2713, 0x2714, 0x2715, 0x20AC, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2013, 0x2014, 0xFFFD};

constexpr int kAtlasWidth = 1024;
// Empty pixels between glyphs, so that texture filtering does not pull in a neighbour's edge.
constexpr int kGap = 1;

// One glyph between rasterising and copying into the atlas. pixels belongs to stb_truetype until
// Bake frees it. A glyph without an outline, such as the space, gets no pixels and keeps the zero
// sizes set here, so it takes no picture area but still has an advance.
struct BakedGlyph {
    int face = 0;
    char32_t codepoint = 0;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* pixels = nullptr;
    int x = 0, y = 0;
};

// An empty file counts as a failure, just like one that cannot be read.
bool ReadFile(std::string_view path, std::vector<unsigned char>& bytes) {
    // The largest face we ship is a few megabytes.
    constexpr std::uintmax_t kMaxBytes = 64u << 20;
    const Result<std::string> text = TextFile::Read(std::string(path), kMaxBytes);
    if (!text) return false;
    bytes.assign(text->begin(), text->end());
    return !bytes.empty();
}

// Rows of glyphs, tallest first, left to right.
int PackShelves(std::vector<BakedGlyph>& glyphs) {
    // Sorting pointers leaves the glyphs in their own order while x and y are written through
    // them; the vector must not grow meanwhile.
    std::vector<BakedGlyph*> order;
    for (BakedGlyph& g : glyphs) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const BakedGlyph* a, const BakedGlyph* b) { return a->height > b->height; });
    int x = kGap, y = kGap, rowHeight = 0;
    for (BakedGlyph* g : order) {
        // With glyphs 500 wide, the first two start at 1 and 502. The third would need 1003 + 500
        // + 1 = 1504 pixels, more than 1024, so it opens a new row.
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
    // Rounded up to a power of two: one row 40 high needs 1 + 40 + 1 = 42 and gets 64.
    int height = 1;
    while (height < y + rowHeight + kGap) height *= 2;
    return height;
}

}  // namespace

// Set at build time; empty means that Load goes straight to the font files.
std::string_view Font::BakedPath() {
#ifdef CROWDRUN_FONT_ATLAS
    return CROWDRUN_FONT_ATLAS;
#else
    return {};
#endif
}

Result<void> Font::Load(TextureLibrary& textures, std::string_view regularPath, std::string_view boldPath) {
    const bool defaultFaces = regularPath == kRegularPath && boldPath == kBoldPath;
    // The baked file holds only the default pair of faces, so other paths skip it. If it is
    // missing or rejected, Bake takes over.
    const bool read = defaultFaces && !BakedPath().empty() && ReadBaked(std::string(BakedPath()));
    if (!read) {
        if (Result<void> baked = Bake(regularPath, boldPath); !baked) return baked;
    }
    atlas_ = textures.Add("FontAtlas", std::move(picture_));
    // The pixels now belong to the library, so a later Save would have no picture to write.
    picture_ = Image();
    loaded_ = true;
    return {};
}

Result<void> Font::Bake(std::string_view regularPath, std::string_view boldPath) {
    const std::string_view paths[2] = {regularPath, boldPath};
    // stbtt_fontinfo points into these bytes instead of copying them, so they must live as long as
    // infos is used.
    std::vector<unsigned char> files[2];
    stbtt_fontinfo infos[2];
    float scales[2];
    for (int f = 0; f < 2; ++f) {
        if (!ReadFile(paths[f], files[f]) || !stbtt_InitFont(&infos[f], files[f].data(), 0))
            return Failure{"cannot read font " + std::string(paths[f])};
        scales[f] = stbtt_ScaleForMappingEmToPixels(&infos[f], kBakeSize);
    }

    std::vector<char32_t> codepoints;
    for (char32_t c = kFirstDirect; c < kFirstDirect + kDirectCount; ++c) codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));

    std::vector<BakedGlyph> baked;
    const int padding = static_cast<int>(kDistanceRange);
    const auto onEdge = static_cast<unsigned char>(128);
    // The edge is stored as 128, and the value drops to 0 at kDistanceRange pixels outside, which
    // is also the padding around the glyph. Half that range outside gives 128 - 64 = 64.
    const float distanceScale = 128.0f / kDistanceRange;
    for (int f = 0; f < 2; ++f) {
        for (char32_t c : codepoints) {
            const int index = stbtt_FindGlyphIndex(&infos[f], static_cast<int>(c));
            // Index 0 means the face lacks the character. '?' is kept even then, because it
            // becomes the fallback glyph.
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
        // Converts font units to ems. For a face with 2048 units per em this is 1/2048, so an
        // advance of 1024 becomes 0.5.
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
            // Copied row by row, since the glyph's rows are g.width bytes long and the atlas rows
            // are kAtlasWidth.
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
        // Find searches this list by halving, and kExtraCodepoints is not in ascending order.
        std::sort(face.extra.begin(), face.extra.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    picture_ = std::move(atlas);
    return {};
}

namespace {

// The baked file: this tag, then per face its metrics, its glyphs and its
// kerning table, then the atlas picture; numbers as the machine holds them
// (the desktop and the web both little-endian).
constexpr char kBakedTag[8] = {'C', 'R', 'F', 'O', 'N', 'T', '0', '1'};

// Writes values as raw memory, so changing the fields of Glyph changes the file format too.
class Writer {
public:
    explicit Writer(std::ofstream& out) : out_(out) {}
    template <typename T>
    void Put(const T& value) {
        out_.write(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    template <typename T>
    void PutAll(const T* values, std::size_t count) {
        out_.write(reinterpret_cast<const char*>(values), static_cast<std::streamsize>(sizeof(T) * count));
    }

private:
    std::ofstream& out_;
};

// Reads raw values in sequence from bytes it does not own. A read that would pass the end returns
// false and moves nothing, so calls can be chained with ||.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        return GetAll(&value, 1);
    }
    template <typename T>
    bool GetAll(T* values, std::size_t count) {
        const std::size_t size = sizeof(T) * count;
        // at_ never exceeds the size, so the subtraction cannot wrap. With 10 bytes and at_ at 8,
        // a request for 4 fails because only 2 remain.
        if (count > bytes_.size() || bytes_.size() - at_ < size) return false;
        std::memcpy(values, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// Needs the picture that Bake leaves in picture_, so it has to run before Load hands that picture
// over.
bool Font::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    Writer w(out);
    w.PutAll(kBakedTag, sizeof(kBakedTag));
    for (const FaceData& face : faces_) {
        w.Put(face.ascent);
        w.Put(face.lineHeight);
        w.PutAll(face.direct.data(), face.direct.size());
        w.Put(static_cast<std::uint32_t>(face.extra.size()));
        for (const auto& [codepoint, glyph] : face.extra) {
            w.Put(codepoint);
            w.Put(glyph);
        }
        w.PutAll(face.kerning.data(), face.kerning.size());
        w.Put(face.fallback);
    }
    w.Put(static_cast<std::int32_t>(picture_.width));
    w.Put(static_cast<std::int32_t>(picture_.height));
    w.PutAll(picture_.pixels.data(), picture_.pixels.size());
    return static_cast<bool>(out);
}

bool Font::ReadBaked(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return false;
    Reader r(bytes);
    char tag[sizeof(kBakedTag)];
    if (!r.GetAll(tag, sizeof(tag)) || std::memcmp(tag, kBakedTag, sizeof(tag)) != 0) return false;
    // Parsed into locals and moved into the font only at the end, so a rejected file leaves faces_
    // and picture_ as they were.
    std::array<FaceData, 2> faces;
    for (FaceData& face : faces) {
        std::uint32_t extras = 0;
        // The count comes from the file, so it is bounded before the resize below allocates by it.
        if (!r.Get(face.ascent) || !r.Get(face.lineHeight) || !r.GetAll(face.direct.data(), face.direct.size()) ||
            !r.Get(extras) || extras > 4096)
            return false;
        face.extra.resize(extras);
        for (auto& [codepoint, glyph] : face.extra)
            if (!r.Get(codepoint) || !r.Get(glyph)) return false;
        face.kerning.resize(kKernCount * kKernCount);
        if (!r.GetAll(face.kerning.data(), face.kerning.size()) || !r.Get(face.fallback)) return false;
    }
    std::int32_t width = 0, height = 0;
    if (!r.Get(width) || !r.Get(height) || width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
    Image picture(width, height, 1);
    // Leftover bytes also reject the file: they mean its layout differs from the one read here.
    if (!r.GetAll(picture.pixels.data(), picture.pixels.size()) || !r.AtEnd()) return false;
    faces_ = std::move(faces);
    picture_ = std::move(picture);
    return true;
}

const Glyph& Font::Find(FontStyle style, char32_t codepoint) const {
    const FaceData& face = GetFace(style);
    if (codepoint >= kFirstDirect && codepoint < kFirstDirect + kDirectCount) {
        const Glyph& glyph = face.direct[codepoint - kFirstDirect];
        // A direct slot without a positive advance counts as missing. The space passes, as it has
        // an advance though no picture.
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
    // The subtractions above can wrap for small codepoints, so the originals are compared as well.
    // Pairs outside the table get no kerning.
    if (left < kKernFirst || right < kKernFirst || a >= kKernCount || b >= kKernCount) return 0.0f;
    return GetFace(style).kerning[a * kKernCount + b];
}

// Works in ems and multiplies by size last: lines of 3 and 5 ems at size 20 give a width of 100.
// Counting starts at one line, so empty text still has a line's height, and a trailing newline
// adds another.
glm::vec2 Font::Measure(std::string_view text, FontStyle style, float size) const {
    if (!loaded_) return {0.0f, 0.0f};
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    char32_t previous = 0;
    // line and previous live outside the callback, so width and kerning carry on from one run to
    // the next.
    RichText::Visit(text, glm::vec4{1.0f}, [&](const TextRun& run) {
        for (std::size_t i = 0; i < run.text.size();) {
            const char32_t c = DecodeUtf8(run.text, i);
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0.0f;
                // Keeps the last letter of this line from kerning with the first of the next.
                previous = 0;
                ++lines;
                continue;
            }
            line += Kerning(style, previous, c) + Find(style, c).advance;
            previous = c;
        }
    });
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, line);
    return glm::vec2{widest, LineHeight(style) * static_cast<float>(lines)} * size;
}

}  // namespace rt
