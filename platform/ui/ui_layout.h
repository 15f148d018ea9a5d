// Interface layout: walks each canvas's tree in hierarchy order, turns every RectTransform into
// a canvas-space rectangle, writes the rectangle's centre into the object's Transform position
// (screen pixels, z 0, for overlays; the canvas plane for world space), and lists the visible
// graphics in draw order. Run by the UiEventSystem in the input phase (the overlays, which take
// the pointer) and by the render list (every canvas).
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace platform {

class Canvas;

// One visible graphic, in draw order (later ones draw over earlier ones and are hit first).
struct UiElement {
    Ref<Graphic> graphic;      // reads null once the graphic is destroyed
    Canvas* canvas = nullptr;  // the root canvas it belongs to (listed only while enabled)
    Rect rect;                 // canvas space (screen pixels for an overlay)
    float rotation = 0;        // degrees about the view axis, from the local rotations above
};

class UiLayout {
public:
    // Which canvases a run lays out: all of them, or only the screen overlays.
    enum class Scope { All, Overlays };

    // Sorts `canvases` into draw order (sorting order, then the order they were switched on),
    // lays out those in `scope` and replaces `elements` with their visible graphics.
    static void Run(std::vector<Canvas*>& canvases, Vec2 screenSize,
                    std::vector<UiElement>& elements, Scope scope = Scope::All);
    // Lays out one root canvas, appending its visible graphics.
    static void LayoutCanvas(Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& elements);

private:
    struct Frame;
    static void Place(RectTransform& rt, const Frame& parent, Canvas& canvas, Frame& out);
};

}  // namespace platform
