// Engine log: stderr plus the innermost capture sink. Each line on stderr carries its level.
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {
// Head of a chain of captures linked through previous_; null while none is installed.
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = Log::VerboseFromEnvironment() ? LogLevel::Message : LogLevel::Warning;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return "debug: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Message(std::string_view text) {
    Write(LogLevel::Message, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::SetConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}
void Log::SetVerbose(bool verbose) {
    g_consoleLevel = verbose ? LogLevel::Message : LogLevel::Warning;
}

bool Log::VerboseFromEnvironment() {
    const char* value = std::getenv("WINGRUN_VERBOSE");
    // The null test comes first because a string_view cannot be built from a null pointer. Any
    // other text turns debug lines on, even "false".
    return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

void Log::Write(LogLevel level, std::string_view text) {
    // An installed capture takes the line in place of stderr, before the console level is looked
    // at.
    if (g_capture != nullptr) {
        g_capture->entries_.push_back({level, std::string(text)});
        return;
    }
    if (level >= g_consoleLevel) {
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

// previous_ takes the outer capture before g_capture is replaced. Captures must be destroyed in
// reverse order of creation, or g_capture could be left pointing at a dead one.
LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

// Matches the level exactly, so counting warnings leaves errors out.
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace platform
