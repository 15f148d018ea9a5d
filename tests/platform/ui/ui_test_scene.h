// Test helper: an engine with a chosen virtual screen and a screen-space canvas, plus builders
// for rectangles, images, buttons and the scripted pointer that the UI tests share.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace platform::testing {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

class UiScene {
public:
    explicit UiScene(Vec2 screen = {540, 960}) : engine(Config(screen)) {
        canvasObject = engine.ActiveScene().CreateGameObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }

    static EngineConfig Config(Vec2 screen) {
        EngineConfig c;
        c.screenSize = screen;
        return c;
    }

    Canvas* AddCanvas(const char* name, int sortingOrder) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    RectTransform* AddRect(const char* name, const RectSpec& spec, GameObject* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject(
            name, (parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = spec.anchorMin;
        rt->anchorMax = spec.anchorMax;
        rt->pivot = spec.pivot;
        rt->anchoredPosition = spec.position;
        rt->sizeDelta = spec.size;
        return rt;
    }

    Image* AddImage(const char* name, const RectSpec& spec, bool raycast = true,
                    GameObject* parent = nullptr) {
        auto* img = AddRect(name, spec, parent)->gameObject()->AddComponent<Image>();
        img->raycastTarget = raycast;
        return img;
    }

    // A full-screen raycast image, as a touch surface is authored.
    Image* AddFullScreen(const char* name, GameObject* parent = nullptr) {
        return AddImage(name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, true, parent);
    }

    void Layout() { Canvas::ForceUpdateCanvases(); }

    // One frame with the finger at `p` (screen pixels), down or up: pressed, moved or lifted
    // there as it was before.
    void Pointer(Vec2 p, bool down) {
        SinglePointer& finger = engine.scriptedInput().pointer;
        if (down)
            finger.Press(kFinger, p);
        else
            finger.Release(kFinger, p);
        engine.RunFrame();
    }
    // A press and a release over two frames.
    void Tap(Vec2 p) {
        Pointer(p, true);
        Pointer(p, false);
    }

    static constexpr PointerId kFinger = 0;

    Engine engine;
    GameObject* canvasObject;
    Canvas* canvas;
};

}  // namespace platform::testing
