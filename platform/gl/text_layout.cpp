// Text layout. Lines are measured first (so right and centred alignment know their width),
// then placed from the top of the box with the first line's ascent below the top edge.
#include "platform/gl/text_layout.h"

#include <algorithm>

namespace platform {
namespace {

// Turns a string into placed glyph rectangles in two steps. BreakLines cuts the text into byte
// ranges and uses Advance to measure each in em units, then Layout scales the widths by the font
// size and places the glyphs by the two alignment factors. The ranges begin and end on whole UTF-8
// characters, which NextCodepoint relies on as it moves the position forward.
float Advance(const FontAtlas& atlas, FontStyle style, std::string_view text, std::size_t begin,
              std::size_t end) {
    float width = 0;
    for (std::size_t pos = begin; pos < end;)
        width += atlas.Find(style, NextCodepoint(text, pos)).advance;
    return width;
}

// Splits at newlines, and at the last space that keeps a line within `maxWidth` (em units;
// 0: no wrapping). A word longer than the line stays whole on its own line.
void BreakLines(const FontAtlas& atlas, FontStyle style, std::string_view text, float maxWidth,
                std::vector<TextLine>& lines) {
    std::size_t lineStart = 0;
    // The comparison includes the end of the text, so a trailing newline gives one more, empty
    // line: "a\n" becomes "a" and "".
    while (lineStart <= text.size()) {
        std::size_t newline = text.find('\n', lineStart);
        if (newline == std::string_view::npos)
            newline = text.size();
        std::size_t begin = lineStart;
        while (true) {
            float width = 0;
            std::size_t lastSpace = std::string_view::npos;
            std::size_t pos = begin;
            std::size_t breakAt = newline;
            while (pos < newline) {
                const std::size_t at = pos;
                const char32_t c = NextCodepoint(text, pos);
                const float w = atlas.Find(style, c).advance;
                if (c == U' ')
                    lastSpace = at;
                // With one em per character and a limit of 6, "aa bb cc" overflows at the first c
                // and breaks at byte 5, giving "aa bb" and "cc". A space never triggers the break
                // itself, so text ending in a space gets no extra empty line.
                if (maxWidth > 0 && width + w > maxWidth && lastSpace != std::string_view::npos &&
                    c != U' ') {
                    breakAt = lastSpace;
                    break;
                }
                width += w;
            }
            if (breakAt == newline) {
                lines.push_back({begin, newline, Advance(atlas, style, text, begin, newline)});
                break;
            }
            // Measured again, because the running width also counts the space and the start of the
            // word that moves down.
            lines.push_back({begin, breakAt, Advance(atlas, style, text, begin, breakAt)});
            begin = breakAt + 1;  // the space that broke the line is dropped
        }
        lineStart = newline + 1;
    }
}

// Share of the spare width that goes to the left of a line; anchors not listed count as left.
float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float VerticalFactor(TextAnchor a) {  // 0: top, 0.5: middle, 1: bottom
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

void TextLayouter::Layout(const FontAtlas& atlas, std::string_view text, const TextSpec& spec,
                          std::vector<PlacedGlyph>& out) {
    // Cleared before the early return, so that empty text does not leave the caller with old
    // glyphs.
    out.clear();
    if (text.empty() || spec.size <= 0)
        return;
    std::vector<TextLine>& lines = lines_;
    lines.clear();
    // Converted to em units to match the glyph advances: a box 720 wide at size 36 holds 20 em.
    const float maxWidth = spec.wrap && spec.box.width > 0 ? spec.box.width / spec.size : 0;
    BreakLines(atlas, spec.style, text, maxWidth, lines);

    const FontMetrics& m = atlas.metrics(spec.style);
    const float lineHeight = m.lineHeight() * spec.lineSpacing * spec.size;
    // Line spacing counts only between baselines, so one line adds none. Non-empty text gives at
    // least one line, so the subtraction cannot wrap round.
    const float blockHeight = m.ascent * spec.size - m.descent * spec.size +
                              lineHeight * static_cast<float>(lines.size() - 1);
    // In a box from 0 to 100 a block 40 high starts at 100 for upper, 70 for middle and 40 for
    // lower alignment.
    const float top = spec.box.y + spec.box.height -
                      (spec.box.height - blockHeight) * VerticalFactor(spec.alignment);
    const float h = HorizontalFactor(spec.alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // A line of 3 em at size 20 is 60 wide; centred in a box of 200 it starts 70 from the
        // left. With a zero-width box the result is centred on the box's x.
        float penX = spec.box.x + (spec.box.width - line.width * spec.size) * h;
        const float baseline = top - m.ascent * spec.size - lineHeight * static_cast<float>(i);
        for (std::size_t pos = line.begin; pos < line.end;) {
            const Glyph& g = atlas.Find(spec.style, NextCodepoint(text, pos));
            if (g.visible) {
                out.push_back({{penX + g.min.x * spec.size, baseline + g.min.y * spec.size},
                               {penX + g.max.x * spec.size, baseline + g.max.y * spec.size},
                               g.uv0,
                               g.uv1});
            }
            // Outside the check, so that invisible glyphs such as spaces still move the pen.
            penX += g.advance * spec.size;
        }
    }
}

}  // namespace platform
