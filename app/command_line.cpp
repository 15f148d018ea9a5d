// Command-line parsing with CLI11. CLI11 reports errors over several lines with a hint; the
// game prints exactly one line naming the flag and the value, then exits with code 2.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <sstream>

namespace wingrun {
namespace {

bool ParseSide(std::string_view text, int& out) {
    if (text.empty() || text.size() > 6)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= kMinSide &&
           out <= kMaxSide;
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void AddRunFlags(CLI::App& app, RunOptions& o, std::string& sizeText) {
    app.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    app.add_option("--frames", o.frames, "Run N frames, then end")->check(CLI::Range(1, 100000000));
    auto* autoplay =
        app.add_flag("--autoplay", o.autoplay, "A bot plays: touch to start, drag to steer");
    app.add_option("--levels", o.levels, "With --autoplay: the levels the bot plays")
        ->check(CLI::Range(1, 100000))
        ->needs(autoplay);
    app.add_option("--report", o.reportPath, "Write a JSON summary of the run to FILE");
    app.add_option("--data-dir", o.dataDir, "Folder for preferences, saves and screenshots");
    app.add_option("--content", o.contentDir, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--seed", o.seed, "Seed of all randomness")->check(CLI::NonNegativeNumber);
    app.add_option("--scene", o.scene, "Start in this scene (default: build index 0)");
    app.add_option("--screenshot", o.screenshotPath, "Write the last frame to FILE (PNG)");
    app.add_option("--size", sizeText, "Window or virtual screen size WxH (default 540x960)");
}

Command Exit(int code, std::string error, std::string output = {}) {
    Command c;
    c.kind = CommandKind::Exit;
    c.exitCode = code;
    c.error = std::move(error);
    c.output = std::move(output);
    return c;
}

}  // namespace

std::optional<platform::Vec2> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int w = 0, h = 0;
    if (!ParseSide(std::string_view(text).substr(0, x), w) ||
        !ParseSide(std::string_view(text).substr(x + 1), h)) {
        return std::nullopt;
    }
    return platform::Vec2(static_cast<float>(w), static_cast<float>(h));
}

Command ParseCommandLine(int argc, const char* const* argv) {
    Command command;
    CLI::App app("Wingrun: a 3D runner. Drag to steer; F11 fullscreen; R restarts the scene.",
                 "wingrun");
    std::string sizeText;
    AddRunFlags(app, command.run, sizeText);
    auto* validate = app.add_subcommand("validate", "Check every content file; exit 1 on a fault");
    validate->add_option("DIR", command.validate.contentDir, "The content folder to check");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Exit(0, {}, app.help());
    } catch (const CLI::CallForAllHelp&) {
        return Exit(0, {}, app.help("", CLI::AppFormatMode::All));
    } catch (const CLI::ParseError& e) {
        return Exit(2, "wingrun: " + OneLine(e.what()) + " (see wingrun --help)");
    }
    if (validate->parsed()) {
        command.kind = CommandKind::Validate;
        return command;
    }
    if (!sizeText.empty()) {
        const auto size = ParseSize(sizeText);
        if (!size) {
            return Exit(2, "wingrun: --size: '" + sizeText + "' is not WxH with each side from " +
                               std::to_string(kMinSide) + " to " + std::to_string(kMaxSide));
        }
        command.run.size = *size;
        command.run.sizeGiven = true;
    }
    return command;
}

}  // namespace wingrun
