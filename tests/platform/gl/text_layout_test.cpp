// Tests for text layout: alignment inside a box, word wrap at spaces, newlines, and a label
// aligned around a point.
#include "platform/gl/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Lays out short strings with a real font and judges the result by the geometry of the quads that
// come back, in a space where y grows upward. The fixture builds one atlas for the whole suite,
// shares it through statics and records whether the build worked; SetUp skips the test when it did
// not. Tests fill a TextSpec, call Layout, and reduce the glyphs to a bounding box with Extent or
// to a number of lines with LineCount.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new FontAtlas;
        std::string error;
        ready_ = atlas_->Build("/usr/share/fonts/truetype/dejavu", error);
    }
    static void TearDownTestSuite() { delete atlas_; }
    void SetUp() override {
        if (!ready_)
            GTEST_SKIP() << "DejaVu fonts are not installed";
    }

    std::vector<PlacedGlyph> Layout(std::string_view text, const TextSpec& spec) {
        std::vector<PlacedGlyph> out;
        layouter_.Layout(*atlas_, text, spec, out);
        return out;
    }
    static Rect Extent(const std::vector<PlacedGlyph>& glyphs) {
        // Inverted start values let the first glyph replace both corners. With no glyphs the box
        // stays inverted, so pass text that has visible characters.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const auto& g : glyphs) {
            lo = glm::min(lo, g.min);
            hi = glm::max(hi, g.max);
        }
        return Rect::FromMinMax(lo, hi);
    }
    // Distinct baselines, judged by the bottom of glyphs without descenders.
    static int LineCount(const std::vector<PlacedGlyph>& glyphs, float size) {
        std::vector<float> tops;
        for (const auto& g : glyphs) tops.push_back(g.max.y);
        std::sort(tops.begin(), tops.end());
        int lines = tops.empty() ? 0 : 1;
        for (std::size_t i = 1; i < tops.size(); ++i) {
            // Neighbouring tops on one line differ only by letter height, so a new line needs a
            // jump of more than half the text size: 15 units at size 30.
            if (tops[i] - tops[i - 1] > size * 0.5f)
                ++lines;
        }
        return lines;
    }

    static FontAtlas* atlas_;
    static bool ready_;
    TextLayouter layouter_;
};
FontAtlas* TextLayoutTest::atlas_ = nullptr;
bool TextLayoutTest::ready_ = false;

TEST_F(TextLayoutTest, OneGlyphPerVisibleCharacter) {
    TextSpec spec;
    spec.size = 20;
    // Five characters give three quads, because the two spaces place none.
    EXPECT_EQ(Layout("A B C", spec).size(), 3u);
    EXPECT_TRUE(Layout("", spec).empty());
}

struct AlignCase {
    TextAnchor anchor;
    // A negative share skips the centre checks; the corner anchors are judged by their edges
    // instead.
    float expectedCenterX;  // share of the box width
    float expectedCenterY;  // share of the box height
};

TEST_F(TextLayoutTest, AlignsTheBlockInsideTheBox) {
    const Rect box{100, 200, 400, 300};
    const AlignCase cases[] = {
        {TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {TextAnchor::UpperLeft, -1, -1},
        {TextAnchor::LowerRight, -1, -1},
    };
    for (const AlignCase& c : cases) {
        TextSpec spec;
        spec.size = 40;
        spec.alignment = c.anchor;
        spec.box = box;
        const Rect e = Extent(Layout("Hello", spec));
        const float pad = FontAtlas::kFieldRange * spec.size;  // quads reach past the ink
        EXPECT_GE(e.x, box.x - pad - 1);
        EXPECT_LE(e.x + e.width, box.x + box.width + pad + 1);
        if (c.expectedCenterX >= 0) {
            EXPECT_NEAR(e.center().x, box.x + box.width * c.expectedCenterX, 4.0f);
            EXPECT_NEAR(e.center().y, box.y + box.height * c.expectedCenterY, 12.0f);
        }
        if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_NEAR(e.x, box.x - pad, 4.0f);
            // The box top is 200 + 300 = 500, so the text's top edge must lie above 460, within
            // one text size of it.
            EXPECT_GT(e.y + e.height, box.y + box.height - 40);
        }
        if (c.anchor == TextAnchor::LowerRight) {
            EXPECT_NEAR(e.x + e.width, box.x + box.width + pad, 4.0f);
            EXPECT_LT(e.y, box.y + 20);
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesToStayInsideTheBox) {
    TextSpec spec;
    spec.size = 30;
    spec.box = {0, 0, 200, 400};
    const auto glyphs = Layout("one two three four five six", spec);
    EXPECT_GT(LineCount(glyphs, spec.size), 1);
    // The ink must end by x = 200, but a quad may reach past it by the field's padding.
    EXPECT_LE(Extent(glyphs).max().x, 200.0f + FontAtlas::kFieldRange * spec.size);
    spec.wrap = false;
    EXPECT_EQ(LineCount(Layout("one two three four five six", spec), spec.size), 1);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxStaysWhole) {
    TextSpec spec;
    spec.size = 30;
    spec.box = {0, 0, 50, 400};
    // There is no space to break at, so the word overflows the 50-unit box on a single line.
    EXPECT_EQ(LineCount(Layout("Unbreakable", spec), spec.size), 1);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineHeightApart) {
    TextSpec spec;
    spec.size = 30;
    const auto glyphs = Layout("A\nA", spec);
    ASSERT_EQ(glyphs.size(), 2u);
    // The first line sits higher, which makes the gap positive; using the same letter twice
    // cancels its own offset from the baseline.
    const float gap = glyphs[0].min.y - glyphs[1].min.y;
    // Line height is stored per unit of text size, hence the factor 30.
    EXPECT_NEAR(gap, atlas_->metrics(FontStyle::Regular).lineHeight() * 30, 0.01f);
    spec.lineSpacing = 2;
    const auto spaced = Layout("A\nA", spec);
    EXPECT_NEAR(spaced[0].min.y - spaced[1].min.y, gap * 2, 0.01f);
}

TEST_F(TextLayoutTest, ALabelCentresOnItsPoint) {
    TextSpec spec;
    spec.size = 1;  // world units
    spec.alignment = TextAnchor::MiddleCenter;
    spec.wrap = false;
    // No box is set, so the text is expected to centre on the origin.
    const Rect e = Extent(Layout("100", spec));
    EXPECT_NEAR(e.center().x, 0.0f, 0.05f);
    EXPECT_NEAR(e.center().y, 0.0f, 0.25f);
}

}  // namespace
}  // namespace platform
