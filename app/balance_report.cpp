// Reading a run report. Fields a level entry lacks read as nothing happened (0, not won); a
// field of the wrong kind makes the entry, and so the report, unreadable.
#include "app/balance_report.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace wingrun {
namespace {

// Turns a report into a BalanceRun: the file reader loads the whole text and hands it to the text
// parser, which checks the outer shape, builds the label, then converts the entries in order
// through the helpers above it. A wrong type inside an entry surfaces as an exception, which the
// entry loop turns into a false return and an error line. The label and the entries before a bad
// one are already in `out` by then, so `out` counts only after a true return.
int UpgradesIn(const nlohmann::json& entry) {
    const auto it = entry.find("upgrades_bought");
    if (it == entry.end())
        return 0;
    // A list counts by its length, so three items read as 3. Other kinds must convert to a number;
    // a string or null throws.
    if (it->is_array())
        return static_cast<int>(it->size());
    return it->get<int>();
}

BalanceLevel LevelOf(const nlohmann::json& entry) {
    BalanceLevel level;
    // value() falls back only when the key is absent; a key present as null or text throws.
    level.level = entry.value("level", 0);
    // Absent means finished, so only an explicit false marks a level that was cut off.
    level.ended = entry.value("ended", true);
    level.won = entry.value("won", false);
    level.seconds = entry.value("seconds", 0.0);
    level.moneyEarned = entry.value("money_earned", 0.0);
    level.upgradesBought = UpgradesIn(entry);
    level.endRoadSegment = entry.value("end_road_segment", 0);
    return level;
}

// Unlike the level fields, a player of the wrong kind falls back instead of failing the report.
std::string PlayerOf(const nlohmann::json& report, const std::string& fallback) {
    const auto autoplay = report.find("autoplay");
    if (autoplay == report.end() || !autoplay->is_object())
        return fallback;
    const auto player = autoplay->find("player");
    return player != autoplay->end() && player->is_string() ? player->get<std::string>() : fallback;
}

}  // namespace

bool ParseBalanceRun(const std::string& text, const std::string& path,
                     const std::string& fallbackPlayer, BalanceRun& out, std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value.
    const nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
    if (report.is_discarded()) {
        error = path + ": not JSON";
        return false;
    }
    const auto levels = report.is_object() ? report.find("levels") : report.end();
    if (!report.is_object() || levels == report.end() || !levels->is_array()) {
        error = path + ": no \"levels\" list (not an autoplay report)";
        return false;
    }
    // Player "good" and path "out/a.json" give "good (a.json)".
    out.label = PlayerOf(report, fallbackPlayer) + " (" +
                std::filesystem::path(path).filename().string() + ")";
    out.levels.clear();
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const nlohmann::json& entry = (*levels)[i];
        try {
            // Thrown so that this case shares the handler of the type errors; the index it reports
            // counts from 0.
            if (!entry.is_object())
                throw std::invalid_argument("not an object");
            out.levels.push_back(LevelOf(entry));
        } catch (const std::exception&) {
            error = path + ": levels[" + std::to_string(i) + "] is not a level entry";
            return false;
        }
    }
    return true;
}

bool ReadBalanceRun(const std::string& path, const std::string& fallbackPlayer, BalanceRun& out,
                    std::string& error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory can succeed on Linux, so the stream state alone does not rule one out.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot be read";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseBalanceRun(text, path, fallbackPlayer, out, error);
}

}  // namespace wingrun
