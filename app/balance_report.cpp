// Reading a run report. Fields a level entry lacks read as nothing happened (0, not won); a
// field of the wrong kind makes the entry, and so the report, unreadable.
#include "app/balance_report.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace wingrun {
namespace {

// "upgrades_bought" is a list of {"name", "level"} (older reports: a count).
void ReadUpgrades(const nlohmann::json& entry, BalanceLevel& level) {
    // An absent key leaves the count at 0 and the name list empty, as BalanceLevel starts them.
    const auto it = entry.find("upgrades_bought");
    if (it == entry.end())
        return;
    // A plain count fills upgradesBought and leaves the names empty. A string or null here makes
    // get throw, which ParseBalanceRun turns into its error line.
    if (!it->is_array()) {
        level.upgradesBought = it->get<int>();
        return;
    }
    // The count is the list's length, so an entry without a name still counts and shows as "?":
    // [{"name": "power"}, 3] gives 2 and the names "power" and "?".
    level.upgradesBought = static_cast<int>(it->size());
    for (const nlohmann::json& bought : *it)
        level.upgrades.push_back(bought.is_object() ? bought.value("name", std::string("?"))
                                                    : std::string("?"));
}

void ReadSquad(const nlohmann::json& entry, BalanceLevel& level) {
    // Both an absent key and an explicit null mean the squad was not measured. Another value that
    // is not an object makes value() throw below.
    const auto it = entry.find("squad_on_end_road");
    if (it == entry.end() || it->is_null())
        return;
    // This flag tells a measured 0 from a figure never taken; the table prints blanks when it is
    // false.
    level.onEndRoad = true;
    level.fireRate = it->value("fire_rate", 0.0);
    level.fireRange = it->value("fire_range", 0.0);
    level.power = it->value("power", 0.0);
}

BalanceLevel LevelOf(const nlohmann::json& entry) {
    BalanceLevel level;
    // value() falls back to its default just for a missing key. A key that is there with the wrong
    // type, null included, throws, and the entry is refused.
    level.level = entry.value("level", 0);
    level.levelTemplate = entry.value("template", std::string());
    // Without this key a level counts as ended, so it enters the pooled means of the target
    // checks.
    level.ended = entry.value("ended", true);
    level.won = entry.value("won", false);
    level.seconds = entry.value("seconds", 0.0);
    level.moneyEarned = entry.value("money_earned", 0.0);
    level.coins = entry.value("money_coins", 0.0);
    level.targets = entry.value("money_targets", 0.0);
    level.claim = entry.value("money_claim", 0.0);
    level.balance = entry.value("balance", 0.0);
    level.nextPrice = entry.value("next_price", 0.0);
    // -1 has to stay apart from 0: 0 says nothing was left worth buying, -1 that the report is
    // silent, and the pacing target treats the two differently.
    level.worthBuying = entry.value("worth_buying", -1);
    ReadUpgrades(entry, level);
    level.boughtBeforeEnd = entry.value("upgrades_bought_before_end", 0);
    level.endRoadSegment = entry.value("end_road_segment", 0);
    level.doorsPassed = entry.value("doors_passed", 0);
    level.runwayAircraftJoined = entry.value("runway_aircraft_joined", 0);
    level.flagsTorn = entry.value("flags_torn", 0);
    ReadSquad(entry, level);
    return level;
}

std::string PlayerOf(const nlohmann::json& report, const std::string& fallback) {
    const auto autoplay = report.find("autoplay");
    if (autoplay == report.end() || !autoplay->is_object())
        return fallback;
    const auto player = autoplay->find("player");
    // The type is tested before get because this runs outside ParseBalanceRun's try block, where a
    // throw would reach the caller.
    return player != autoplay->end() && player->is_string() ? player->get<std::string>() : fallback;
}

}  // namespace

bool ParseBalanceRun(const std::string& text, const std::string& path,
                     const std::string& fallbackPlayer, BalanceRun& out, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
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
    // Player "good" with path "runs/a.json" gives the label "good (a.json)".
    out.label = PlayerOf(report, fallbackPlayer) + " (" +
                std::filesystem::path(path).filename().string() + ")";
    // Clearing lets a caller reuse `out`. A failure further down leaves the label and the levels
    // read so far in it, so its content counts only when true is returned.
    out.levels.clear();
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const nlohmann::json& entry = (*levels)[i];
        // Type errors thrown anywhere under LevelOf end here, so one bad entry refuses the report.
        // The index in the message counts from 0.
        try {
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
    // Opening a directory as a stream can succeed on Linux and then yield no text, which would be
    // reported as bad JSON. The error_code overload keeps the test from throwing.
    if (!in || std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot be read";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseBalanceRun(text, path, fallbackPlayer, out, error);
}

}  // namespace wingrun
