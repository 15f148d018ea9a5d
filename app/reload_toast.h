// ReloadToast: the short note a hot reload leaves on screen ("Reloaded 2 files", or the first
// fault with its file and JSON path), from the template prefabs/ui/reload_toast.json. The
// session shows it after the scene restarts; it removes itself after its authored seconds.
// Leans on the UI Text it names and on the engine's delayed Destroy.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace wingrun {

class ReloadToast final : public platform::Component {
public:
    // --- authored
    platform::Ref<platform::Text> label;  // the text the message goes to
    float seconds = 3;                    // how long the note stays

    // Puts `message` on the label and starts the countdown to the note's removal.
    void Show(const std::string& message);
};

// The toast's text for a reload: "Reloaded N files" (one file: "Reloaded 1 file"), "Nothing to
// reload" when no file changed, else "Reload failed: " and the first fault.
std::string ReloadMessage(bool ok, std::size_t files, const std::vector<std::string>& faults);

}  // namespace wingrun
