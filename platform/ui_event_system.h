// UI event system: routes the single pointer to the top-most raycast target in the input phase
// (buttons before the full-screen touch surface) and raises press, release and click.
#pragma once

namespace platform {

class Input;

class UiEventSystem {
public:
    UiEventSystem();
    ~UiEventSystem();
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    void Route(const Input& input);
};

}  // namespace platform
