// Interface layout, run in the input phase (before hit tests) and before drawing. For each root
// canvas, a depth-first walk in hierarchy order carries the parent's frame (its rectangle in its
// own units, where its pivot sits in canvas space, and canvas units per local unit) down to the
// children; every active RectTransform is placed in it, and every enabled graphic is listed in
// that order. Sliders move their fill before their children are placed; selectables tint.
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace platform {

struct UiLayout::Frame {
    Rect local;             // the rectangle in its own units, around its pivot
    Vec2 pivotPoint{0, 0};  // canvas-space position of the pivot
    Vec2 scale{1, 1};       // canvas units per local unit
    float rotation = 0;     // degrees about the view axis
};

namespace {

// Canvas space to world: overlay canvas space is the screen (z 0); a world-space canvas is its
// object's local x-y plane.
Vec3 CanvasToWorld(const Canvas& canvas, Vec2 p) {
    if (canvas.isOverlay())
        return {p.x, p.y, 0};
    return canvas.transform()->TransformPoint({p.x, p.y, 0});
}

Vec2 WorldDeltaToCanvas(const Canvas& canvas, const Vec3& delta) {
    if (canvas.isOverlay())
        return {delta.x, delta.y};
    const Vec3 local = Vec3(canvas.transform()->worldToLocalMatrix() * Vec4(delta, 0.0f));
    return {local.x, local.y};
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Puts the object's Transform at `target` unless it is already there. Under a parent scaled to
// zero (a pop-in tween starting at 0) no local position reaches the target; it stays as it is.
void MoveTo(Transform& t, const Vec3& target) {
    const Vec3 offset = t.position() - target;
    if (glm::dot(offset, offset) <= 1e-6f)  // within a thousandth
        return;
    const Vec3 local = t.parent() ? t.parent()->InverseTransformPoint(target) : target;
    if (Finite(local))
        t.SetLocalPosition(local);
}

Vec2 SafeDivide(Vec2 a, Vec2 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0};
}

enum PartKind : std::uint8_t { kGraphic = 1, kSlider = 2, kSelectable = 4 };

std::uint8_t KindOf(Component* c) {
    std::uint8_t kind = 0;
    if (dynamic_cast<Graphic*>(c) != nullptr)
        kind |= kGraphic;
    if (dynamic_cast<Slider*>(c) != nullptr)
        kind |= kSlider;
    if (dynamic_cast<Selectable*>(c) != nullptr)
        kind |= kSelectable;
    return kind;
}

// The object's rectangle (the last one, should there be two). RectTransform is final, so an
// exact type test finds it, far cheaper than a cast through the class graph.
RectTransform* FindRect(const GameObject& go) {
    RectTransform* found = nullptr;
    for (const auto& c : go.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform))
            found = static_cast<RectTransform*>(c.get());
    }
    return found;
}

// Whether `parts` still describes the object's components, entry by entry: a component at a
// reused address has a new instance id.
bool Describes(const UiParts& parts, const GameObject& go) {
    const auto& list = go.components();
    if (parts.count != list.size())
        return false;
    for (std::size_t i = 0; i < parts.count; ++i) {
        if (parts.components[i] != list[i].get() || parts.ids[i] != list[i]->InstanceId())
            return false;
    }
    return true;
}

void Describe(UiParts& parts, const GameObject& go) {
    const auto& list = go.components();
    parts.count = list.size();
    if (parts.count > UiParts::kMaxComponents)
        return;
    for (std::size_t i = 0; i < parts.count; ++i) {
        parts.components[i] = list[i].get();
        parts.ids[i] = list[i]->InstanceId();
        parts.kinds[i] = KindOf(list[i].get());
    }
}

// Sliders move their fill and selectables tint (enabled ones, in component order); returns the
// first enabled graphic.
Graphic* VisitParts(Component* const* components, const std::uint8_t* kinds, std::size_t count) {
    Graphic* graphic = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        Component* comp = components[i];
        if (kinds[i] == 0 || !comp->enabled())
            continue;
        if ((kinds[i] & kGraphic) && graphic == nullptr)
            graphic = static_cast<Graphic*>(comp);
        if (kinds[i] & kSlider)
            static_cast<Slider*>(comp)->UpdateVisuals();
        if (kinds[i] & kSelectable)
            static_cast<Selectable*>(comp)->ApplyTint();
    }
    return graphic;
}

// The same visit for an object whose parts are not kept (no rectangle, or many components).
Graphic* VisitPartsUncached(const GameObject& go) {
    Graphic* graphic = nullptr;
    for (const auto& c : go.components()) {
        Component* comp = c.get();
        if (!comp->enabled())
            continue;
        if (auto* g = dynamic_cast<Graphic*>(comp); g && !graphic)
            graphic = g;
        if (auto* s = dynamic_cast<Slider*>(comp))
            s->UpdateVisuals();
        if (auto* s = dynamic_cast<Selectable*>(comp))
            s->ApplyTint();
    }
    return graphic;
}

}  // namespace

void UiLayout::Place(RectTransform& rt, const Frame& parent, Canvas& canvas, Frame& out) {
    Transform* t = rt.transform();
    // Something other than layout moved the object (a tween or game code setting its position):
    // keep that move by folding it into the anchored position.
    if (rt.laidOut_ && t->localPosition() != rt.writtenPosition_ && Finite(t->localPosition())) {
        const Vec3 was =
            t->parent() ? t->parent()->TransformPoint(rt.writtenPosition_) : rt.writtenPosition_;
        const Vec3 delta = t->position() - was;
        if (Finite(delta))
            rt.anchoredPosition += SafeDivide(WorldDeltaToCanvas(canvas, delta), parent.scale);
    }
    const Rect& p = parent.local;
    const Vec2 anchorLo = p.min() + p.size() * rt.anchorMin;
    const Vec2 anchorHi = p.min() + p.size() * rt.anchorMax;
    const Vec2 size = anchorHi - anchorLo + rt.sizeDelta;
    const Vec2 localPivot = glm::mix(anchorLo, anchorHi, rt.pivot) + rt.anchoredPosition;
    const Vec3 ownScale = t->localScale();

    out.local = {-size.x * rt.pivot.x, -size.y * rt.pivot.y, size.x, size.y};
    out.pivotPoint = parent.pivotPoint + parent.scale * localPivot;
    out.scale = parent.scale * Vec2(ownScale.x, ownScale.y);
    // Most interface objects are not turned: their angle is known without the Euler decomposition.
    const Quat& turn = t->localRotation();
    const bool unturned = turn.w == 1 && turn.x == 0 && turn.y == 0 && turn.z == 0;
    out.rotation =
        parent.rotation + (unturned ? 0.0f : math::DeltaAngle(0, t->localEulerAngles().z));

    const Vec2 a = out.pivotPoint + out.scale * out.local.min();
    const Vec2 b = out.pivotPoint + out.scale * out.local.max();
    rt.canvasRect_ = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    rt.localSize_ = size;
    rt.lossyScale_ = out.scale;

    MoveTo(*t, CanvasToWorld(canvas, rt.canvasRect_.center()));
    rt.writtenPosition_ = t->localPosition();
    rt.laidOut_ = true;
}

void UiLayout::LayoutCanvas(Canvas& canvas, Vec2 screenSize, std::vector<UiElement>& elements) {
    // Root frame: the whole screen at the canvas scale, or the world canvas's own rectangle.
    Frame root;
    if (canvas.isOverlay()) {
        const float f = canvas.ScaleFactorFor(screenSize);
        const Vec2 units = f > 0 ? screenSize / f : screenSize;
        root.local = {-units.x * 0.5f, -units.y * 0.5f, units.x, units.y};
        root.pivotPoint = screenSize * 0.5f;
        root.scale = {f, f};
    } else {
        const Vec2 s = canvas.worldSize;
        root.local = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }

    // Walk state: (object, parent frame) pairs, children pushed in reverse so they pop in order.
    struct Item {
        GameObject* object;
        Frame parent;
        bool isRoot;
    };
    // Kept between calls: a scene of many small world-space canvases (labels over targets) lays
    // each one out every frame, and a fresh stack per canvas would allocate each time.
    static std::vector<Item> stack;
    stack.clear();
    stack.push_back({canvas.gameObject(), root, true});
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        GameObject* go = item.object;
        if (!go->activeInHierarchy())
            continue;

        Frame frame = item.parent;
        RectTransform* rt = FindRect(*go);
        Graphic* graphic = nullptr;
        if (rt != nullptr && !Describes(rt->parts_, *go))
            Describe(rt->parts_, *go);
        if (rt != nullptr && rt->parts_.count <= UiParts::kMaxComponents) {
            // A copy: a tint or fill callback adding a component must not change the walk.
            const UiParts parts = rt->parts_;
            graphic = VisitParts(parts.components, parts.kinds, parts.count);
        } else {
            graphic = VisitPartsUncached(*go);
        }
        if (rt != nullptr) {
            if (item.isRoot) {
                // The root's rectangle is the canvas itself; an overlay root sits at the screen
                // centre, a world-space root stays where the scene put it.
                rt->canvasRect_ = Rect::FromMinMax(root.pivotPoint + root.scale * root.local.min(),
                                                   root.pivotPoint + root.scale * root.local.max());
                rt->localSize_ = root.local.size();
                rt->lossyScale_ = root.scale;
                if (canvas.isOverlay()) {
                    MoveTo(*go->transform(), {root.pivotPoint.x, root.pivotPoint.y, 0});
                }
                rt->writtenPosition_ = go->transform()->localPosition();
                rt->laidOut_ = true;
            } else {
                Place(*rt, item.parent, canvas, frame);
            }
        }
        if (graphic != nullptr && rt != nullptr) {
            elements.push_back({graphic, &canvas, rt->canvasRect_, frame.rotation});
        }
        const auto& children = go->transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back({(*it)->gameObject(), frame, false});
        }
    }
}

void UiLayout::Run(std::vector<Canvas*>& canvases, Vec2 screenSize,
                   std::vector<UiElement>& elements, Scope scope) {
    // Enable sequences are unique, so the order is total and std::sort keeps it without the
    // buffer std::stable_sort would allocate every frame. Most frames find it already sorted.
    const auto drawsFirst = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    };
    if (!std::is_sorted(canvases.begin(), canvases.end(), drawsFirst))
        std::sort(canvases.begin(), canvases.end(), drawsFirst);
    elements.clear();
    for (Canvas* c : canvases) {
        if ((scope == Scope::All || c->isOverlay()) && c->isRootCanvas())
            LayoutCanvas(*c, screenSize, elements);
    }
}

}  // namespace platform
