// Interface graphics: draw colour, canvas lookup and the fill geometry of filled images
// (horizontal, vertical, radial 90 / 180 / 360), used by the back end when it draws the
// interface part of the render list.
#include "platform/ui/ui_graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Image::SetFillAmount(float amount) {
    fillAmount = math::Clamp01(amount);
}

float Image::clampedFillAmount() const {
    return math::Clamp01(fillAmount);
}

namespace {

void AddRect(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
    for (const Vec2 corner : {lo, Vec2(lo.x, hi.y), hi, lo, hi, Vec2(hi.x, lo.y)})
        out.push_back(corner);
}

// Unit direction at `degrees`, with the tiny leftovers of sin and cos snapped to 0 so a ray
// along an edge of the rectangle stays on it.
Vec2 Direction(float degrees) {
    const float r = degrees * math::kDeg2Rad;
    Vec2 d{std::cos(r), std::sin(r)};
    if (std::abs(d.x) < 1e-6f)
        d.x = 0;
    if (std::abs(d.y) < 1e-6f)
        d.y = 0;
    return d;
}

// Where the ray from `c` (inside or on the border of `rect`) along `d` leaves the rectangle.
Vec2 ExitPoint(const Rect& rect, Vec2 c, Vec2 d) {
    float t = 1e30f;
    if (d.x > 0)
        t = std::min(t, (rect.x + rect.width - c.x) / d.x);
    if (d.x < 0)
        t = std::min(t, (rect.x - c.x) / d.x);
    if (d.y > 0)
        t = std::min(t, (rect.y + rect.height - c.y) / d.y);
    if (d.y < 0)
        t = std::min(t, (rect.y - c.y) / d.y);
    return c + d * t;
}

// A fan from `c` sweeping `sweep` degrees (negative: clockwise) from `start` degrees, clipped
// to the rectangle: the boundary points are the start ray, every corner passed, the end ray.
void AddRadial(std::vector<Vec2>& out, const Rect& rect, Vec2 c, float start, float sweep) {
    const float sign = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::abs(sweep);
    struct Mark {
        float offset;
        Vec2 point;
    };
    std::vector<Mark> marks{{0, ExitPoint(rect, c, Direction(start))},
                            {span, ExitPoint(rect, c, Direction(start + sweep))}};
    const Vec2 corners[4] = {
        rect.min(), {rect.x, rect.y + rect.height}, rect.max(), {rect.x + rect.width, rect.y}};
    for (const Vec2& k : corners) {
        if (glm::distance(k, c) < 1e-4f)
            continue;  // the fan's own corner (radial 90)
        const float angle = std::atan2(k.y - c.y, k.x - c.x) * math::kRad2Deg;
        const float offset = std::fmod(std::fmod((angle - start) * sign, 360.0f) + 360.0f, 360.0f);
        if (offset > 0 && offset < span)
            marks.push_back({offset, k});
    }
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        out.insert(out.end(), {c, marks[i].point, marks[i + 1].point});
    }
}

}  // namespace

std::vector<Vec2> Image::FillTriangles(const Rect& rect) const {
    std::vector<Vec2> out;
    const float a = clampedFillAmount();
    const Vec2 lo = rect.min(), hi = rect.max();
    if (type != ImageType::Filled || a >= 1.0f) {
        AddRect(out, lo, hi);
        return out;
    }
    if (a <= 0.0f)
        return out;
    const float cw = fillClockwise ? -1.0f : 1.0f;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                AddRect(out, {hi.x - rect.width * a, lo.y}, hi);
            } else {
                AddRect(out, lo, {lo.x + rect.width * a, hi.y});
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
                AddRect(out, {lo.x, hi.y - rect.height * a}, hi);
            } else {
                AddRect(out, lo, {hi.x, lo.y + rect.height * a});
            }
            break;
        case FillMethod::Radial90: {
            // Corners in Origin90 order; clockwise fills start on the corner's vertical edge.
            const int o = std::clamp(fillOrigin, 0, 3);
            const Vec2 corner[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            const float startCw = 90.0f - 90.0f * static_cast<float>(o);
            const float start = fillClockwise ? startCw : startCw - 90.0f;
            AddRadial(out, rect, corner[o], start, cw * 90.0f * a);
            break;
        }
        case FillMethod::Radial180: {
            // Edge midpoints in Origin180 order; clockwise fills start on the edge's left end.
            const int o = std::clamp(fillOrigin, 0, 3);
            const Vec2 mid = rect.center();
            const Vec2 edge[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
            const float startCw = 180.0f - 90.0f * static_cast<float>(o);
            const float start = fillClockwise ? startCw : startCw - 180.0f;
            AddRadial(out, rect, edge[o], start, cw * 180.0f * a);
            break;
        }
        case FillMethod::Radial360: {
            // Origin360: Bottom, Right, Top, Left, as angles from the centre.
            const int o = std::clamp(fillOrigin, 0, 3);
            const float start = -90.0f + 90.0f * static_cast<float>(o);
            AddRadial(out, rect, rect.center(), start, cw * 360.0f * a);
            break;
        }
    }
    return out;
}

}  // namespace platform
