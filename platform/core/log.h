// Engine log: debug, warning and error lines, written to stderr and to any capture sink.
// Called from anywhere on the main thread; tests install a LogCapture to read what was said.
// The game's plain diagnostics are debug lines: stderr shows them only when verbose (--verbose,
// or WINGRUN_VERBOSE set to anything but "" or "0"); warnings and errors always show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Message is the debug level: the game's plain logs.
enum class LogLevel { Message, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Lines below this level are kept from stderr (captures still see everything). Starts at
    // Warning, or at Message when WINGRUN_VERBOSE asks for it.
    static void SetConsoleLevel(LogLevel level);
    // Debug lines on stderr too (the --verbose flag).
    static void SetVerbose(bool verbose);
    // Whether WINGRUN_VERBOSE (read when the program starts) asks for debug lines.
    static bool VerboseFromEnvironment();
};

// While alive, records every log line; captures nest (the innermost one records).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace platform
