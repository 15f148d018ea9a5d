// UI event system: pointer routing in the input phase. Each frame: lay the overlays out, then
// for each pointer event find the top-most raycast target under it (last drawn first) and send
// down (press), drag (held and moved) or up and click (release; a cancel sends up alone) to
// the object found by walking up from the hit object to the nearest one that handles the call.
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"

namespace platform {
namespace {

// The nearest object from `start` upwards with an enabled component implementing I.
template <class I>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* go = start; go != nullptr;) {
        if (go->activeInHierarchy()) {
            for (const auto& c : go->components()) {
                if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr)
                    return go;
            }
        }
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call` on every enabled component of `go` implementing I. The components are collected
// first: a handler may add or remove components or switch the object off.
template <class I, class F>
void Execute(GameObject* go, F&& call) {
    if (go == nullptr || !go->activeInHierarchy())
        return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components()) {
        if (dynamic_cast<I*>(c.get()) != nullptr)
            targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (c != nullptr && c->isActiveAndEnabled())
            call(*dynamic_cast<I*>(c));
    }
}

}  // namespace

UiEventSystem::UiEventSystem() = default;
UiEventSystem::~UiEventSystem() = default;

void UiEventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) {
        canvases_.push_back(canvas);
    }
}

void UiEventSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    // The element list may point into the canvas's tree; the next layout rebuilds it.
    std::erase_if(elements_, [canvas](const UiElement& e) { return e.canvas == canvas; });
}

const std::vector<UiElement>& UiEventSystem::Layout(Vec2 screenSize) {
    UiLayout::Run(canvases_, screenSize, elements_);
    return elements_;
}

std::vector<Graphic*> UiEventSystem::RaycastAll(Vec2 p) const {
    std::vector<Graphic*> hits;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (g == nullptr || !it->canvas->isOverlay() || !g->raycastTarget)
            continue;
        if (it->rect.Contains(p))
            hits.push_back(g);
    }
    return hits;
}

GameObject* UiEventSystem::Raycast(Vec2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (g == nullptr || !it->canvas->isOverlay() || !g->raycastTarget)
            continue;
        if (it->rect.Contains(p))
            return g->gameObject();
    }
    return nullptr;
}

GameObject* UiEventSystem::pointerPress() const {
    return press_.Get();
}

void UiEventSystem::BeginRouting() {
    // Only overlays take the pointer. World-space canvases (labels over the track, many of
    // them) are laid out where they are drawn, by the render list, or on demand.
    UiLayout::Run(canvases_, Engine::Current().screenSize(), elements_, UiLayout::Scope::Overlays);
}

PointerEventData UiEventSystem::DataAt(Vec2 position) const {
    PointerEventData data;
    data.position = position;
    data.delta = down_ ? position - lastPosition_ : Vec2(0, 0);
    data.pressPosition = pressPosition_;
    data.pointerCurrentRaycast = pointerOver_;
    data.pointerPress = press_.Get();
    data.dragging = dragging_;
    return data;
}

void UiEventSystem::Route(const PointerEvent& event) {
    pointerOver_ = Raycast(event.position);
    PointerEventData data = DataAt(event.position);
    switch (event.kind) {
        case PointerEventKind::Down:
            if (!down_)
                Press(data);
            down_ = true;
            break;
        case PointerEventKind::Move:
            if (down_)
                Drag(data);
            break;
        case PointerEventKind::Up:
        case PointerEventKind::Cancel:
            if (down_)
                Release(data, event.kind == PointerEventKind::Up);
            down_ = false;
            break;
    }
    lastPosition_ = event.position;
}

void UiEventSystem::EndRouting(Vec2 position) {
    pointerOver_ = Raycast(position);
}

void UiEventSystem::Press(const PointerEventData& base) {
    PointerEventData data = base;
    data.pressPosition = data.position;
    data.delta = {0, 0};
    data.dragging = false;
    pressPosition_ = data.position;
    dragging_ = false;

    GameObject* hit = pointerOver_;
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    GameObject* click = HandlerObject<IPointerClickHandler>(hit);
    press_ = down ? down : click;
    clickTarget_ = click;
    dragTarget_ = HandlerObject<IDragHandler>(hit);
    data.pointerPress = press_.Get();
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiEventSystem::Drag(PointerEventData& data) {
    GameObject* target = dragTarget_.Get();
    if (target == nullptr)
        return;
    if (!dragging_ && glm::distance(data.position, pressPosition_) >= kDragThreshold) {
        dragging_ = true;
        data.dragging = true;
        Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag taken by another object than the press ends the press: no click follows.
        if (press_.Get() != nullptr && press_.Get() != target) {
            Execute<IPointerUpHandler>(press_.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            press_ = nullptr;
            clickTarget_ = nullptr;
            data.pointerPress = nullptr;
        }
    }
    if (dragging_ && data.delta != Vec2(0, 0)) {
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void UiEventSystem::Release(PointerEventData& data, bool clicks) {
    GameObject* pressed = press_.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = clickTarget_.Get();
    if (clicks && click != nullptr && HandlerObject<IPointerClickHandler>(pointerOver_) == click) {
        Execute<IPointerClickHandler>(click,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (dragging_) {
        Execute<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    press_ = nullptr;
    clickTarget_ = nullptr;
    dragTarget_ = nullptr;
    dragging_ = false;
}

}  // namespace platform
