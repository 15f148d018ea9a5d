// The browser build's entry point: starts the game once the page has loaded the content and
// the stored data folder, and returns; the page's frame loop keeps it running. A game that
// cannot start says why on the page and in the console; every log line reaches the console.
#include <string>

#include "app/web_game.h"
#include "platform/core/log.h"

extern "C" void wingrun_web_show_fault(const char* text);

int main() {
    // The browser's console filters by level itself (debug lines only when asked for), so every
    // line reaches it, each at its level (the page's printErr).
    platform::Log::SetVerbose(true);
    static wingrun::WebGame game;
    std::string error;
    if (!game.Start(error)) {
        platform::Log::Error("Wingrun cannot start: " + error);
        wingrun_web_show_fault(error.c_str());
        return 1;
    }
    return 0;
}
