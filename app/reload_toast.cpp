// The reload toast: its message and its timed removal.
#include "app/reload_toast.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_graphic.h"

namespace wingrun {

void ReloadToast::Show(const std::string& message) {
    // The label is optional: without one no text is set, but the countdown below still starts, so
    // the toast is removed either way.
    if (platform::Text* text = label.Get())
        text->SetText(message);
    platform::Destroy(gameObject(), seconds);
}

// A failure outranks the file count, and a failure without listed faults reads "Reload failed: see
// the log".
std::string ReloadMessage(bool ok, std::size_t files, const std::vector<std::string>& faults) {
    if (!ok)
        return "Reload failed: " + (faults.empty() ? std::string("see the log") : faults.front());
    if (files == 0)
        return "Nothing to reload";
    return "Reloaded " + std::to_string(files) + (files == 1 ? " file" : " files");
}

}  // namespace wingrun
