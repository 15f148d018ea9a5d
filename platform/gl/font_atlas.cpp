// Font atlas building. Glyphs are rendered as signed distance fields at a fixed pixel size and
// packed row by row; the field lets one texture serve text from tiny labels to large titles.
#include "platform/gl/font_atlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "platform/content/content_source.h"

namespace platform {
namespace {
// Turns two font files into one single-channel image with metrics and glyph tables per style, and
// decodes the text that is looked up in them. Build hashes the font bytes and tries the cache
// under that key; on a miss BuildFrom clears the image, pen and tables, runs AddFont for regular
// and then bold, and the result is written back. Both faces pack into the same image through the
// same pen, so the second continues where the first stopped. NextCodepoint yields the code points
// Find takes, and StyleForFont picks the table.
constexpr float kPixelsPerEm = 40.0f;
constexpr int kPadding = 5;  // kFieldRange * kPixelsPerEm
constexpr unsigned char kOnEdge = 128;
// One pixel of distance is worth 25.6 steps, so 5 pixels outside the edge the field reaches 128 -
// 5 * 25.6 = 0, just where the padding ends.
constexpr float kDistanceScale = 128.0f / kPadding;

// The code points every text of the game draws from: ASCII, Latin-1 and a few symbols.
std::vector<char32_t> Charset() {
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c) out.push_back(c);
    for (char32_t c = 160; c < 256; ++c) out.push_back(c);
    // U+FFFD belongs here because NextCodepoint returns it for malformed input.
    for (char32_t c : {U'\u2026', U'\u20AC', U'\u2022', U'\u2190', U'\u2191', U'\u2192', U'\u2193',
                       U'\u2605', U'\u2713', U'\u2715', U'\uFFFD'}) {
        out.push_back(c);
    }
    return out;
}

// Fonts are a few hundred kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFontBytes = 32u << 20;

std::vector<std::uint8_t> ReadFont(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path, kMaxFontBytes);
    if (!bytes)
        return {};
    return {bytes->begin(), bytes->end()};
}

// Bump when the glyph set, the field's size or the packing changes: older cache files are then
// rebuilt.
constexpr std::uint64_t kAtlasFormat = 1;

// FNV-1a over the format, the atlas constants and both fonts' bytes.
std::uint64_t CacheKey(const std::vector<std::uint8_t>& regular,
                       const std::vector<std::uint8_t>& bold) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mix(kAtlasFormat);
    mix(static_cast<std::uint64_t>(FontAtlas::kSize));
    mix(static_cast<std::uint64_t>(kPixelsPerEm * 1000));
    mix(static_cast<std::uint64_t>(kPadding));
    // Only the number of code points is mixed in, so swapping one symbol for another keeps the key
    // unchanged unless kAtlasFormat moves too.
    mix(Charset().size());
    for (const auto* font : {&regular, &bold}) {
        // Mixing the length first marks where one font ends and the next begins.
        mix(font->size());
        for (std::uint8_t b : *font) {
            h ^= b;
            h *= 1099511628211ull;
        }
    }
    return h;
}
}  // namespace

bool FontAtlas::Build(const std::string& fontFolder, std::string& error,
                      const std::string& cacheFolder) {
    const std::vector<std::uint8_t> regular = ReadFont(fontFolder + "/DejaVuSans.ttf");
    const std::vector<std::uint8_t> bold = ReadFont(fontFolder + "/DejaVuSans-Bold.ttf");
    // With a font missing there is nothing worth caching, so BuildFrom runs directly and AddFont
    // reports the face in error.
    if (cacheFolder.empty() || regular.empty() || bold.empty())
        return BuildFrom(regular, bold, fontFolder, error);
    const std::uint64_t key = CacheKey(regular, bold);
    const std::string cachePath = cacheFolder + "/" + kCacheFile;
    if (ReadCache(cachePath, key))
        return true;
    if (!BuildFrom(regular, bold, fontFolder, error))
        return false;
    WriteCache(cachePath, key);
    return true;
}

bool FontAtlas::BuildFrom(const std::vector<std::uint8_t>& regular,
                          const std::vector<std::uint8_t>& bold, const std::string& fontFolder,
                          std::string& error) {
    pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    for (auto& table : glyphs_) table.clear();
    return AddFont(regular, fontFolder + "/DejaVuSans.ttf", FontStyle::Regular, error) &&
           AddFont(bold, fontFolder + "/DejaVuSans-Bold.ttf", FontStyle::Bold, error);
}

bool FontAtlas::AddFont(const std::vector<std::uint8_t>& bytes, const std::string& path,
                        FontStyle style, std::string& error) {
    stbtt_fontinfo font;
    if (bytes.empty() || stbtt_InitFont(&font, bytes.data(), 0) == 0) {
        error = "font " + path + " is missing or unreadable (install fonts-dejavu-core)";
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, kPixelsPerEm);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    // scale is pixels per font unit, so dividing by pixels per em gives ems per font unit: at 2048
    // units to the em, 40 / 2048 / 40 = 1 / 2048.
    const float em = scale / kPixelsPerEm;  // font units -> em
    FontMetrics& m = metrics_[Index(style)];
    m.ascent = static_cast<float>(ascent) * em;
    m.descent = static_cast<float>(descent) * em;
    m.lineGap = static_cast<float>(gap) * em;

    auto& table = glyphs_[Index(style)];
    for (char32_t c : Charset()) {
        const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(c));
        // Index 0 is the font's missing-glyph shape. Leaving such code points out of the table
        // lets Find substitute '?'; the space stays because text needs its advance.
        if (index == 0 && c != U' ')
            continue;
        Glyph g;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
        g.advance = static_cast<float>(advance) * em;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
        // A glyph without an outline, such as the space, has no field: it takes no atlas room but
        // still enters the table with its advance, visible left false.
        if (sdf != nullptr && w > 0 && h > 0) {
            // Wraps when the glyph plus one blank column no longer fits: at penX_ 1000 a width of
            // 23 gives 1024 and stays, while 24 gives 1025 and starts a new row.
            if (penX_ + w + 1 > kSize) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            // Tested after the wrap, since that may have moved penY_ down. The field must be freed
            // here because this return skips the release below.
            if (penY_ + h + 1 > kSize) {
                stbtt_FreeSDF(sdf, nullptr);
                error = "font atlas is full";
                return false;
            }
            for (int row = 0; row < h; ++row) {
                std::copy_n(
                    sdf + row * w, w,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(penY_ + row) * kSize + penX_);
            }
            // Bitmap rows run downwards from yoff below the baseline; em space runs upwards.
            g.min = {static_cast<float>(xoff) / kPixelsPerEm,
                     -static_cast<float>(yoff + h) / kPixelsPerEm};
            // With xoff -3, w 30, yoff -35 and h 40, x runs from -0.075 to 0.675 em and y from
            // -0.125 to 0.875. The padding is included, so the quad covers the whole field.
            g.max = {static_cast<float>(xoff + w) / kPixelsPerEm,
                     -static_cast<float>(yoff) / kPixelsPerEm};
            // Image rows run downwards, so the bottom-left corner has the larger v: a 30 by 40
            // glyph at pen (1, 1) gets uv0 (1, 41) / 1024 and uv1 (31, 1) / 1024.
            g.uv0 = {static_cast<float>(penX_) / kSize, static_cast<float>(penY_ + h) / kSize};
            g.uv1 = {static_cast<float>(penX_ + w) / kSize, static_cast<float>(penY_) / kSize};
            g.visible = true;
            penX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h);
        }
        if (sdf != nullptr)
            stbtt_FreeSDF(sdf, nullptr);
        table[c] = g;
    }
    return true;
}

const Glyph& FontAtlas::Find(FontStyle style, char32_t codepoint) const {
    const auto& table = glyphs_[Index(style)];
    auto it = table.find(codepoint);
    if (it != table.end())
        return it->second;
    it = table.find(U'?');
    // Static so the returned reference stays valid; it is invisible and has no advance, which
    // covers lookups before a build.
    static const Glyph kNone;
    return it != table.end() ? it->second : kNone;
}

FontStyle StyleForFont(std::string_view font) {
    constexpr std::string_view kBold = "bold";
    // Adding to i rather than subtracting from the size keeps names shorter than four characters
    // from wrapping the unsigned length.
    for (std::size_t i = 0; i + kBold.size() <= font.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < kBold.size() && match; ++k) {
            match = std::tolower(static_cast<unsigned char>(font[i + k])) == kBold[k];
        }
        if (match)
            return FontStyle::Bold;
    }
    return FontStyle::Regular;
}

// The caller must ensure pos < text.size(), as the lead byte is read unchecked. Every path moves
// pos forward, so a loop over the text ends.
char32_t NextCodepoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text uses up the rest and reads as one U+FFFD.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        pos = text.size();
        return U'\uFFFD';
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        // Stops on the offending byte without consuming it, so E2 41 42 gives U+FFFD and then 'A'
        // and 'B'.
        if ((b & 0xC0) != 0x80) {
            pos += static_cast<std::size_t>(i);
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace platform
