// Font atlas: signed-distance-field glyphs of the DejaVu fonts (stb_truetype), packed into one
// single-channel image so every piece of text, on screen or in 3D, draws from one texture.
// Built once at renderer start-up, or read from its cache file in the data folder when that
// was made from the same fonts by the same atlas format; glyph lookups and layout run in the
// render phase.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class FontStyle { Regular, Bold };

// One glyph, measured in em units (multiply by the font size in pixels); y points up from the
// baseline. uv0 is the atlas corner at the glyph's bottom-left, uv1 at its top-right.
struct Glyph {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 uv0{0, 0}, uv1{0, 0};
    float advance = 0;
    bool visible = false;
};

struct FontMetrics {
    float ascent = 0.8f, descent = -0.2f, lineGap = 0;  // em units
    float lineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
public:
    static constexpr int kSize = 1024;
    // Distance, in em units, that the field spans from the glyph edge to 0 or 255.
    static constexpr float kFieldRange = 0.125f;

    // Reads the fonts from `fontFolder`; false with a one-line reason when a font is missing
    // or does not parse. With a `cacheFolder`, the atlas is read from its cache file there when
    // that matches the fonts and this atlas format, and written there after a build otherwise
    // (a cache that cannot be written only costs the next start its build).
    bool Build(const std::string& fontFolder, std::string& error,
               const std::string& cacheFolder = "");

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const FontMetrics& metrics(FontStyle style) const { return metrics_[Index(style)]; }
    // The glyph of a code point, or of '?' when the fonts lack it.
    const Glyph& Find(FontStyle style, char32_t codepoint) const;

    // The cache file's name in its folder.
    static constexpr const char* kCacheFile = "font_atlas.cache";

private:
    static int Index(FontStyle s) { return s == FontStyle::Bold ? 1 : 0; }
    bool BuildFrom(const std::vector<std::uint8_t>& regular, const std::vector<std::uint8_t>& bold,
                   const std::string& fontFolder, std::string& error);
    bool AddFont(const std::vector<std::uint8_t>& bytes, const std::string& path, FontStyle style,
                 std::string& error);
    // The cache file (font_atlas_cache.cpp): `key` names the fonts and the atlas format.
    bool ReadCache(const std::string& path, std::uint64_t key);
    bool WriteCache(const std::string& path, std::uint64_t key) const;

    std::vector<std::uint8_t> pixels_;
    FontMetrics metrics_[2];
    std::unordered_map<char32_t, Glyph> glyphs_[2];
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

// The style a text's font path asks for: bold when the path names a bold face ("Bold" in any
// letter case), regular otherwise. The atlas holds the two DejaVu Sans faces only.
FontStyle StyleForFont(std::string_view font);

// Decodes the next UTF-8 code point from `text` at `pos`, advancing it; a malformed byte reads
// as U+FFFD so broken text still shows where it breaks.
char32_t NextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace platform
