// Taps as the bot makes them through the scripted pointer: a tap takes two frames, down on the
// spot, then up, so the interface sees a press and a click. Used by every bot screen helper.
#pragma once

#include "platform/core/math.h"

namespace platform {
class Button;
class GameObject;
class ScriptedPointer;
}  // namespace platform

namespace wingrun {

// Puts the finger down at `at` (screen pixels), or lifts it when it is down: true on the frame
// of the lift, when the tap is complete.
bool TapAt(platform::ScriptedPointer& pointer, platform::Vec2 at);
// A tap on the middle of `button`; false while the button has no laid-out rectangle.
bool TapButton(platform::ScriptedPointer& pointer, const platform::Button& button);
// Whether `object` is on the screen at (almost) its full size, so a tap lands where it is
// drawn: popped-up controls grow from a small scale.
bool ShownAtFullSize(const platform::GameObject* object);

}  // namespace wingrun
