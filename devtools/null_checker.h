// A log utility for development: says whether an engine object (a scene object or a
// component) is live, in rich-text colour markup for the log console. Called from anywhere on
// the main thread; no part of the game calls it. Leans on Ref liveness and the engine log.
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

class NullChecker {
public:
    // What the red message shows in place of the name a null object does not have.
    static constexpr const char* kNullName = "(null)";

    // "<color=green> NAME is not Null </color>" for a live object, else
    // "<color=red> (null) is Null </color>". A component is named by its object.
    template <class T>
    static void NullCheck(const platform::Ref<T>& obj) {
        static_assert(
            std::is_base_of_v<platform::GameObject, T> || std::is_base_of_v<platform::Component, T>,
            "NullCheck takes a scene object or a component");
        const T* live = obj.Get();
        if (live == nullptr) {
            platform::Log::Message(std::string("<color=red> ") + kNullName + " is Null </color>");
            return;
        }
        platform::Log::Message("<color=green> " + NameOf(*live) + " is not Null </color>");
    }

private:
    static const std::string& NameOf(const platform::GameObject& object) { return object.name(); }
    static const std::string& NameOf(const platform::Component& component) {
        return component.gameObject()->name();
    }
};
