// Analytics: one line per event, appended with O_APPEND so a line is never interleaved with
// another, and closed at once so nothing waits in a buffer when the process ends.
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// The log whose last write failed and was reported; cleared by the next line that gets
// through, so a log that keeps failing is reported once and not once per event.
std::string& ReportedFailure() {
    static std::string path;
    return path;
}

// Writes the whole line in one append; false with errno set when it did not all get out.
bool AppendLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::close(fd) == 0;
}

}  // namespace

std::string Analytics::LogPath() {
    if (!Engine::HasCurrent())
        return {};
    const std::string& folder = Engine::Current().config().dataDir;
    return folder.empty() ? std::string() : folder + "/" + std::string(kFileName);
}

std::string Analytics::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%.*s.%03dZ", static_cast<int>(length), text,
                  static_cast<int>(millis));
    return stamp;
}

void Analytics::Send(std::string_view kind, int level) {
    const std::string path = LogPath();
    if (path.empty())
        return;
    const nlohmann::json event = {{"event", kind}, {"level", level}, {"time", UtcNow()}};
    if (AppendLine(path, event.dump() + "\n")) {
        ReportedFailure().clear();
        return;
    }
    const int error = errno;
    if (ReportedFailure() == path)
        return;
    ReportedFailure() = path;
    Log::Error("analytics: cannot write " + path + ": " + std::strerror(error) +
               "; events are dropped until it can be written");
}

}  // namespace platform
