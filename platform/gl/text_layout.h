// Text layout: places the glyphs of a text block (lines, word wrap, alignment inside a box) in
// a flat 2D space, y up, in the units of the given size. The interface pass maps the result
// onto the screen and the label pass into the world. Pure CPU work over the font atlas.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/font_atlas.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct PlacedGlyph {
    Vec2 min, max;  // in layout units
    Vec2 uv0, uv1;  // atlas corners at min and max
};

struct TextSpec {
    FontStyle style = FontStyle::Regular;
    float size = 36;        // em size in layout units
    float lineSpacing = 1;  // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    // The box the block is aligned in; a box of zero size aligns around its corner point.
    Rect box;
    bool wrap = true;  // break lines at spaces to fit the box width (when it has one)
};

// A line of a laid-out block: a byte range of the text and its width in em units.
struct TextLine {
    std::size_t begin, end;
    float width;
};

// Keeps its line storage between calls, so laying out text every frame does not allocate.
class TextLayouter {
public:
    // Replaces `out` with the glyphs of `text`.
    void Layout(const FontAtlas& atlas, std::string_view text, const TextSpec& spec,
                std::vector<PlacedGlyph>& out);

private:
    std::vector<TextLine> lines_;
};

}  // namespace platform
