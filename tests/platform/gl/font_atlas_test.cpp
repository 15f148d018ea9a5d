// Tests for the font atlas and UTF-8 decoding: glyphs of both faces exist with sane metrics,
// unknown code points fall back to '?', the atlas comes back from its cache file unchanged and
// is built again when the file is cut short or was made for other fonts, broken UTF-8 cannot
// run past the text, and the style a font path asks for.
#include "platform/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

// Checks the glyphs and metrics of an atlas built from the system's DejaVu fonts, and the helpers
// that decode UTF-8 and choose a style from a font path. The fixture builds one atlas for the
// whole suite and keeps it, with the outcome and the error, in static members. SetUp skips the
// fixture's tests when that build failed, while the tests written with plain TEST need no
// installed fonts.
constexpr const char* kFonts = "/usr/share/fonts/truetype/dejavu";

class FontAtlasTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. A failure is stored rather than reported, because
    // the decision to skip is made for each test in SetUp.
    static void SetUpTestSuite() {
        atlas_ = new FontAtlas;
        std::string error;
        ready_ = atlas_->Build(kFonts, error);
        error_ = error;
    }
    static void TearDownTestSuite() { delete atlas_; }
    void SetUp() override {
        if (!ready_)
            GTEST_SKIP() << error_;
    }
    static FontAtlas* atlas_;
    static bool ready_;
    static std::string error_;
};
FontAtlas* FontAtlasTest::atlas_ = nullptr;
bool FontAtlasTest::ready_ = false;
std::string FontAtlasTest::error_;

TEST_F(FontAtlasTest, GlyphsHaveInkInsideTheAtlasAndAdvance) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        // The last two characters, e acute and the euro sign, lie beyond ASCII, so the atlas must
        // hold more than the basic set.
        for (char32_t c : {U'A', U'g', U'0', U'$', U'\u00e9', U'\u20ac'}) {
            const Glyph& g = atlas_->Find(style, c);
            EXPECT_TRUE(g.visible) << static_cast<int>(c);
            // Advances are in ems, so these bounds allow from a fifth of the font size to one and
            // a half times it.
            EXPECT_GT(g.advance, 0.2f);
            EXPECT_LT(g.advance, 1.5f);
            EXPECT_GT(g.max.x, g.min.x);
            EXPECT_GT(g.max.y, g.min.y);
            for (float v : {g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y}) {
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
            }
        }
    }
    // 'g' hangs below the baseline, 'A' does not (quads reach kFieldRange beyond the ink).
    const float pad = FontAtlas::kFieldRange;
    EXPECT_LT(atlas_->Find(FontStyle::Regular, U'g').min.y, -0.15f - pad);
    EXPECT_GT(atlas_->Find(FontStyle::Regular, U'A').min.y, -0.02f - pad);
}

TEST_F(FontAtlasTest, SpaceAdvancesWithoutInkAndBoldIsWider) {
    const Glyph& space = atlas_->Find(FontStyle::Regular, U' ');
    EXPECT_FALSE(space.visible);
    EXPECT_GT(space.advance, 0.1f);
    EXPECT_GT(atlas_->Find(FontStyle::Bold, U'W').advance,
              atlas_->Find(FontStyle::Regular, U'W').advance);
}

TEST_F(FontAtlasTest, MissingCodePointsDrawAsQuestionMark) {
    const Glyph& question = atlas_->Find(FontStyle::Regular, U'?');
    const Glyph& missing = atlas_->Find(FontStyle::Regular, U'\u4e16');  // not in the charset
    // The same corner in the atlas means the same picture, and the same advance means that layout
    // treats the two alike.
    EXPECT_EQ(missing.uv0, question.uv0);
    EXPECT_EQ(missing.advance, question.advance);
}

TEST_F(FontAtlasTest, MetricsDescribeALineTallerThanAnEm) {
    const FontMetrics& m = atlas_->metrics(FontStyle::Regular);
    EXPECT_GT(m.ascent, 0.6f);
    // Heights count upwards from the baseline, so the descent is negative.
    EXPECT_LT(m.descent, 0.0f);
    EXPECT_GT(m.lineHeight(), 1.0f);
    EXPECT_LT(m.lineHeight(), 1.5f);
}

TEST(FontAtlasBuildTest, AMissingFontFolderIsAOneLineError) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Build("/nonexistent/fonts", error));
    // The message must name the exact file that was tried, the folder joined with the font's file
    // name.
    EXPECT_NE(error.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

struct Utf8Case {
    std::string text;
    std::vector<char32_t> expected;
};

TEST(NextCodepointTest, DecodesWellFormedAndReplacesBrokenSequences) {
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xffa" would read the 'a' as part of the number.
    const std::vector<Utf8Case> cases = {
        {"Ab", {U'A', U'b'}},
        {"\xc3\xa9t\xc3\xa9", {U'\u00e9', U't', U'\u00e9'}},
        {"\xe2\x82\xac", {U'\u20ac'}},
        {"\xf0\x9f\x98\x80", {U'\U0001F600'}},
        {"\xff"
         "a",
         {U'\uFFFD', U'a'}},  // not a lead byte
        {"\xc3"
         "a",
         {U'\uFFFD', U'a'}},               // lead without its continuation
        {"a\xe2\x82", {U'a', U'\uFFFD'}},  // truncated at the end
    };
    for (const Utf8Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no step of its own, since NextCodepoint moves pos. The two assertions stop
        // the test if it stands still or passes the end. For "\xc3" then "a", the broken lead uses
        // up one byte and the 'a' is still decoded; for a cut-off "\xe2\x82", both bytes become a
        // single replacement character.
        for (std::size_t pos = 0; pos < c.text.size();) {
            const std::size_t before = pos;
            got.push_back(NextCodepoint(c.text, pos));
            ASSERT_GT(pos, before);
            ASSERT_LE(pos, c.text.size());
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(FontAtlasTest, ComesBackFromItsCacheFileAsBuilt) {
    const TempDataDir dir("wingrun-atlas");
    const std::string cache = dir.File(FontAtlas::kCacheFile);
    FontAtlas first;
    std::string error;
    ASSERT_TRUE(first.Build(kFonts, error, dir.path())) << error;
    EXPECT_EQ(first.pixels(), atlas_->pixels());
    const std::string written = FileBytes(cache);
    ASSERT_GT(written.size(), first.pixels().size());

    // A pixel marked in the file shows in the next atlas: it was read, not built.
    std::string marked = written;
    marked[marked.size() - 1] = static_cast<char>(marked.back() ^ 0x5A);
    WriteBytes(cache, marked);
    FontAtlas cached;
    ASSERT_TRUE(cached.Build(kFonts, error, dir.path())) << error;
    EXPECT_EQ(cached.pixels().back(), static_cast<std::uint8_t>(marked.back()));
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        EXPECT_EQ(cached.metrics(style).lineHeight(), atlas_->metrics(style).lineHeight());
        for (char32_t c : {U'A', U'g', U' ', U'€', U'☺'}) {
            const Glyph& a = cached.Find(style, c);
            const Glyph& b = atlas_->Find(style, c);
            EXPECT_EQ(a.uv0, b.uv0);
            EXPECT_EQ(a.uv1, b.uv1);
            EXPECT_EQ(a.min, b.min);
            EXPECT_EQ(a.advance, b.advance);
            EXPECT_EQ(a.visible, b.visible);
        }
    }
}

// A file cut short, or one whose key names other fonts or another atlas format, is built again
// and replaced.
TEST_F(FontAtlasTest, ACacheFileCutShortOrOfOtherFontsIsBuiltAgain) {
    const TempDataDir dir("wingrun-atlas");
    const std::string cache = dir.File(FontAtlas::kCacheFile);
    std::string error;
    ASSERT_TRUE(FontAtlas().Build(kFonts, error, dir.path())) << error;
    const std::string good = FileBytes(cache);
    std::string otherKey = good;
    otherKey[8] = static_cast<char>(otherKey[8] ^ 1);  // the key follows the 8-byte magic
    otherKey.back() = static_cast<char>(otherKey.back() ^ 0x5A);
    for (const std::string& bad : {good.substr(0, good.size() / 2), otherKey, std::string("x")}) {
        WriteBytes(cache, bad);
        FontAtlas atlas;
        ASSERT_TRUE(atlas.Build(kFonts, error, dir.path())) << error;
        EXPECT_EQ(atlas.pixels(), atlas_->pixels());
        EXPECT_EQ(FileBytes(cache), good);
    }
}

TEST(StyleForFontTest, BoldPathsInAnyCaseAskForBold) {
    EXPECT_EQ(StyleForFont(""), FontStyle::Regular);
    EXPECT_EQ(StyleForFont("fonts/DejaVuSans.ttf"), FontStyle::Regular);
    EXPECT_EQ(StyleForFont("fonts/DejaVuSans-Bold.ttf"), FontStyle::Bold);
    EXPECT_EQ(StyleForFont("fonts/TITLE_BOLD.TTF"), FontStyle::Bold);
    // Shorter than the word it is compared with, so the search must cope with a path that cannot
    // hold it.
    EXPECT_EQ(StyleForFont("bol"), FontStyle::Regular);
}

}  // namespace
}  // namespace platform
