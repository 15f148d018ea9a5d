// The analytics service: level started, completed and failed, each with its level number,
// appended as one JSON line per event to analytics.jsonl in the data folder. Called from any
// frame phase on the main thread (the level flow handlers); leans on the current engine's data
// folder and nlohmann::json. Without a data folder nothing is written.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    static void LevelStarted(int level) { Send("level_started", level); }
    static void LevelCompleted(int level) { Send("level_completed", level); }
    static void LevelFailed(int level) { Send("level_failed", level); }

    // The log of the current engine's data folder; empty when it has none (tests, in-memory
    // runs) or when there is no engine.
    static std::string LogPath();

    // The wall-clock UTC time in ISO 8601 with milliseconds: "2024-05-01T12:34:56.789Z".
    static std::string UtcNow();

private:
    // Appends {"event": kind, "level": level, "time": UtcNow()} and flushes it to the
    // operating system. A line that cannot be written is dropped: the first failure on a log
    // is one error line, later ones are silent until a line gets through again, and play goes
    // on either way.
    static void Send(std::string_view kind, int level);
};

}  // namespace platform
