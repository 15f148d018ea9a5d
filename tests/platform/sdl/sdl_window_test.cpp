// Tests for where the desktop window opens: launched three times on a 1024 x 768 screen run by
// a window manager that frames its windows (as a desktop's does), the window's client area
// opens where the last launch left it and fully on screen, frame included. The test starts an
// X server and a window manager of its own (Xvfb, openbox) and measures with xwininfo and
// xprop, apart from SDL; it is skipped when one of them is missing.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/fixtures/temp_data_dir.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

bool OnPath(const std::string& program) {
    const std::string command = "command -v " + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Starts `args` with its output and complaints sent nowhere; 0 when it could not be started.
pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed != 0 ? 0 : pid;
}

void Stop(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// An X screen of the given size with openbox managing it; `display()` is empty when the pair
// could not be brought up. On a busy machine a server or its window manager now and then quits
// before it is ready; a fresh pair is started then, until one is ready or the time is up.
class FramedDisplay {
public:
    FramedDisplay(const fs::path& folder) {
        const auto until = std::chrono::steady_clock::now() + 90s;
        while (display_.empty() && std::chrono::steady_clock::now() < until) {
            StopBoth();
            TryStart(folder, until);
        }
    }
    ~FramedDisplay() { StopBoth(); }
    const std::string& display() const { return display_; }

private:
    static bool Exited(pid_t pid) { return pid <= 0 || ::waitpid(pid, nullptr, WNOHANG) == pid; }

    void TryStart(const fs::path& folder, std::chrono::steady_clock::time_point until) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        const std::string screen =
            std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                         "-nolisten", "tcp"});
        ::close(pipeFds[1]);
        char number[16] = {};
        const ssize_t n = server_ > 0 ? ::read(pipeFds[0], number, sizeof number - 1) : 0;
        ::close(pipeFds[0]);
        if (n <= 0)
            return;
        const std::string display = ":" + std::string(number, std::strlen(number) - 1);
        ::setenv("DISPLAY", display.c_str(), 1);
        // openbox runs its start-up command once it manages the screen.
        const fs::path ready = folder / "wm-ready";
        fs::remove(ready);
        manager_ = Spawn({"openbox", "--startup", "touch " + ready.string()});
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < until) {
            // A reaped process is forgotten; the other one is stopped before the next try.
            const bool managerGone = Exited(manager_), serverGone = Exited(server_);
            if (managerGone)
                manager_ = 0;
            if (serverGone)
                server_ = 0;
            if (managerGone || serverGone)
                return;
            std::this_thread::sleep_for(50ms);
        }
        if (fs::exists(ready))
            display_ = display;
    }
    void StopBoth() {
        Stop(manager_);
        Stop(server_);
        manager_ = server_ = 0;
    }

    pid_t server_ = 0;
    pid_t manager_ = 0;
    std::string display_;
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

std::string Output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    ::pclose(pipe);
    return text;
}

// The numbers after `pattern` in `text`, as many as the pattern has groups.
std::optional<std::vector<int>> Numbers(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern)))
        return std::nullopt;
    std::vector<int> out;
    for (std::size_t i = 1; i < m.size(); ++i) out.push_back(std::stoi(m[i]));
    return out;
}

struct Placed {
    ScreenRect client, frame;
};

// The window titled "Wingrun" as the X server has it: its client area, and the frame the
// window manager drew around it (from the frame extents it announces).
std::optional<Placed> Measure(const std::string& display) {
    const std::string info = Output("xwininfo -display " + display + " -name Wingrun 2>/dev/null");
    const std::string props =
        Output("xprop -display " + display + " -name Wingrun _NET_FRAME_EXTENTS 2>/dev/null");
    const auto x = Numbers(info, R"(Absolute upper-left X:\s+(-?\d+))");
    const auto y = Numbers(info, R"(Absolute upper-left Y:\s+(-?\d+))");
    const auto w = Numbers(info, R"(Width:\s+(\d+))");
    const auto h = Numbers(info, R"(Height:\s+(\d+))");
    // left, right, top, bottom
    const auto e = Numbers(props, R"(= (\d+), (\d+), (\d+), (\d+))");
    if (!x || !y || !w || !h || !e)
        return std::nullopt;
    const ScreenRect client{(*x)[0], (*y)[0], (*w)[0], (*h)[0]};
    const std::vector<int>& b = *e;
    const ScreenRect frame{client.x - b[0], client.y - b[2], client.width + b[0] + b[1],
                           client.height + b[2] + b[3]};
    return Placed{client, frame};
}

// One launch of the window as the game opens it (its remembered state in `engine`'s store):
// events are pumped as the desktop loop does until the window system has placed the window,
// which is then measured; closing it remembers the state for the next launch.
std::optional<Placed> Launch(Engine& engine, const std::string& display, std::string& error) {
    SdlBackendOptions options;  // the default portrait window, too tall for the screen
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(engine, options, error);
    if (!backend)
        return std::nullopt;
    engine.SetBackend(backend.get());
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < until) {
        backend->PumpEvents();
        std::this_thread::sleep_for(16ms);
    }
    const auto placed = Measure(display);
    engine.SetBackend(nullptr);
    backend.reset();
    if (!placed)
        error = "xwininfo and xprop found no framed window named Wingrun";
    return placed;
}

TEST(SdlWindowTest, ThreeLaunchesOpenTheClientAreaInOnePlaceFullyOnScreen) {
    for (const char* program : {"Xvfb", "openbox", "xwininfo", "xprop"}) {
        if (!OnPath(program))
            GTEST_SKIP() << program << " is not installed (scripts/setup installs it)";
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "SDL already talks to another display: run this test in a process of "
                        "its own (ctest does)";
    TempDataDir folder("wingrun-window");
    const char* previous = std::getenv("DISPLAY");
    const std::string saved = previous != nullptr ? previous : "";
    const FramedDisplay screen(folder.path());
    ASSERT_FALSE(screen.display().empty()) << "Xvfb with openbox did not start";

    Engine engine;
    std::vector<Placed> launches;
    for (int i = 0; i < 3; ++i) {
        std::string error;
        const auto placed = Launch(engine, screen.display(), error);
        ASSERT_TRUE(placed) << "launch " << i + 1 << ": " << error;
        launches.push_back(*placed);
    }
    if (!saved.empty())
        ::setenv("DISPLAY", saved.c_str(), 1);

    for (std::size_t i = 0; i < launches.size(); ++i) {
        const ScreenRect& c = launches[i].client;
        const ScreenRect& f = launches[i].frame;
        SCOPED_TRACE("launch " + std::to_string(i + 1) + ": client " + std::to_string(c.x) + "," +
                     std::to_string(c.y) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height) + ", frame " + std::to_string(f.x) + "," +
                     std::to_string(f.y) + " " + std::to_string(f.width) + "x" +
                     std::to_string(f.height));
        EXPECT_GT(f.height, c.height) << "the window manager framed the window";
        EXPECT_GE(f.x, 0);
        EXPECT_GE(f.y, 0);
        EXPECT_LE(f.x + f.width, kScreenWidth);
        EXPECT_LE(f.y + f.height, kScreenHeight);
        EXPECT_EQ(c, launches[0].client) << "the client area moved between launches";
    }
}

}  // namespace
}  // namespace platform
