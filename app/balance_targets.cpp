// Each target pools the levels of a scenario's runs over all seeds. A level counts once it has
// ended; means are over the pooled levels, shares are sums over sums. A target whose levels
// are missing from the runs fails and says so.
#include "app/balance_targets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/balance_number.h"

namespace wingrun {
namespace {

using Span = BalanceTargets::LevelSpan;

// Comparisons with the authored bounds, which are floats: a measure on the bound meets it.
constexpr double kSlack = 1e-6;
// The slack is 1e-6 for bounds up to 1 in size and grows with larger ones, so a bound of 100
// allows 0.0001. A float bound of 0.2 widens to about 0.200000003, and a measured 0.2 still meets
// it.
bool AtLeast(double value, double bound) {
    return value >= bound - kSlack * std::max(1.0, std::abs(bound));
}
bool AtMost(double value, double bound) {
    return value <= bound + kSlack * std::max(1.0, std::abs(bound));
}

std::string SpanText(const Span& span) {
    return std::to_string(span.first) + "-" + std::to_string(span.last);
}

std::string Number(double value) {
    return BalanceNumber(value);
}

// Rounds to a tenth of a percent: 0.1234 becomes 123.4, then 123, then 12.3.
std::string Percent(double share) {
    return BalanceNumber(std::round(share * 1000) / 10) + " %";
}

// The ended levels of `runs` within `span`.
std::vector<const BalanceLevel*> LevelsIn(const std::vector<BalanceRun>& runs, const Span& span) {
    // The pointers refer into `runs`, so the runs must outlive the result and stay unchanged while
    // it is used. Levels come run by run, not sorted by level number.
    std::vector<const BalanceLevel*> out;
    for (const BalanceRun& run : runs) {
        for (const BalanceLevel& level : run.levels) {
            // Both ends of the span are included, and a span whose first exceeds its last matches
            // nothing.
            if (level.ended && level.level >= span.first && level.level <= span.last)
                out.push_back(&level);
        }
    }
    return out;
}

template <class Measure>
double Sum(const std::vector<const BalanceLevel*>& levels, Measure measure) {
    double sum = 0;
    for (const BalanceLevel* level : levels) sum += measure(*level);
    return sum;
}

// Each level weighs the same, so a run with more levels in the span pulls the mean harder. The 0
// for an empty list avoids a division by zero; the target functions test for empty lists first, so
// that it is not taken for a measurement.
template <class Measure>
double Mean(const std::vector<const BalanceLevel*>& levels, Measure measure) {
    return levels.empty() ? 0 : Sum(levels, measure) / static_cast<double>(levels.size());
}

double Segment(const BalanceLevel& l) {
    return l.endRoadSegment;
}
// The claim is left out, so the skill targets compare what was earned from coins and targets.
double TrackMoney(const BalanceLevel& l) {
    return l.coins + l.targets;
}
double Money(const BalanceLevel& l) {
    return l.moneyEarned;
}

// Builds a failing verdict around `what`: "1-5" reads "no levels 1-5 in the runs", and
// LevelSeconds passes "at all".
TargetVerdict Missing(std::string name, const std::string& what, std::string wanted) {
    return {std::move(name), "no levels " + what + " in the runs", std::move(wanted), false};
}

// Compares the mean end-road segment of an early and a late span, both from runs without
// purchases, so upgrades cannot hide the rise in difficulty. Means of 8 early and 5 late fall by
// 3, which meets a wanted drop of 2; getting further on the late levels gives a negative fall.
TargetVerdict Difficulty(const BalanceTargets& t, const ScenarioRuns& runs) {
    const std::string wanted = "falls by " + Number(t.difficultyDrop) + " or more";
    const auto early = LevelsIn(runs.equal, t.difficultyEarly);
    const auto late = LevelsIn(runs.equal, t.difficultyLate);
    if (early.empty() || late.empty())
        return Missing("difficulty", SpanText(t.difficultyEarly) + "/" + SpanText(t.difficultyLate),
                       wanted);
    const double a = Mean(early, Segment), b = Mean(late, Segment);
    return {"difficulty",
            "equal power: segment " + Number(a) + " on levels " + SpanText(t.difficultyEarly) +
                ", " + Number(b) + " on " + SpanText(t.difficultyLate) + " (falls by " +
                Number(a - b) + ")",
            wanted, AtLeast(a - b, t.difficultyDrop)};
}

// Takes the same levels from the buying runs and the equal-power runs, so the difference in mean
// segment comes from comparing like levels. Means of 7 and 5 rise by 2.
TargetVerdict UpgradeLift(const BalanceTargets& t, const ScenarioRuns& runs) {
    const std::string wanted = "rises by " + Number(t.upgradeLift) + " or more";
    const auto bought = LevelsIn(runs.good, t.upgradeSpan);
    const auto equal = LevelsIn(runs.equal, t.upgradeSpan);
    if (bought.empty() || equal.empty())
        return Missing("upgrades lift", SpanText(t.upgradeSpan), wanted);
    const double a = Mean(bought, Segment), b = Mean(equal, Segment);
    return {"upgrades lift",
            "levels " + SpanText(t.upgradeSpan) + ": segment " + Number(a) + " with purchases, " +
                Number(b) + " at equal power (rises by " + Number(a - b) + ")",
            wanted, AtLeast(a - b, t.upgradeLift)};
}

// The relative change from `base` to `value`; a change from nothing is whole.
double Change(double value, double base) {
    // Handled apart because dividing by 0 would give NaN when both are 0. A change from 0 to
    // anything else is infinite and so meets any finite bound.
    if (base == 0)
        return value == 0 ? 0 : std::numeric_limits<double>::infinity();
    // The sign is dropped: going from 10 to 8 and from 10 to 12 are both a change of 0.2.
    return std::abs(value - base) / std::abs(base);
}

// Holds runs with one upgrade raised against the base runs over the same span. The larger of the
// two relative changes decides: segment 5 to 5.5 is 10 % and money 200 to 202 is 1 %, so 10 % is
// held to the bound.
TargetVerdict RaisedUpgrade(const BalanceTargets& t, const std::string& upgrade,
                            const std::vector<BalanceRun>& raised,
                            const std::vector<BalanceRun>& base) {
    const std::string name = "upgrade " + upgrade;
    const std::string wanted =
        "segment or money changes by " + Percent(t.raisedChange) + " or more";
    const auto with = LevelsIn(raised, t.raisedSpan);
    const auto without = LevelsIn(base, t.raisedSpan);
    if (with.empty() || without.empty())
        return Missing(name, SpanText(t.raisedSpan), wanted);
    const double segment = Change(Mean(with, Segment), Mean(without, Segment));
    const double money = Change(Mean(with, Money), Mean(without, Money));
    return {name,
            "+" + std::to_string(t.raisedBy) + " levels, levels " + SpanText(t.raisedSpan) +
                ": segment " + Number(Mean(with, Segment)) + " vs " +
                Number(Mean(without, Segment)) + " (" + Percent(segment) + "), money " +
                Number(Mean(with, Money)) + " vs " + Number(Mean(without, Money)) + " (" +
                Percent(money) + ")",
            wanted, AtLeast(std::max(segment, money), t.raisedChange)};
}

std::vector<TargetVerdict> Skill(const BalanceTargets& t, const ScenarioRuns& runs) {
    const std::string share = "careless at most " + Percent(t.carelessShare) + " of good";
    const auto good = LevelsIn(runs.good, t.skillSpan);
    const auto careless = LevelsIn(runs.careless, t.skillSpan);
    const auto typical = LevelsIn(runs.typical, t.skillSpan);
    // All three kinds of run are needed. Both verdicts are still returned, so the result has the
    // same names whether or not levels were found.
    if (good.empty() || careless.empty() || typical.empty()) {
        return {Missing("skill careless", SpanText(t.skillSpan), share),
                Missing("skill typical", SpanText(t.skillSpan), "between careless and good")};
    }
    const double g = Mean(good, TrackMoney), c = Mean(careless, TrackMoney),
                 y = Mean(typical, TrackMoney);
    // When the good runs earned no track money the ratio is set to infinity, which fails any
    // finite share instead of dividing by 0.
    const double ratio = g > 0 ? c / g : std::numeric_limits<double>::infinity();
    const std::string levels = "levels " + SpanText(t.skillSpan) + ": track money a level ";
    // The first verdict allows slack at its bound; the second is strict, so a typical mean equal
    // to the careless or the good one fails.
    return {{"skill careless",
             levels + "careless " + Number(c) + ", good " + Number(g) + " (" + Percent(ratio) + ")",
             share, AtMost(ratio, t.carelessShare)},
            {"skill typical",
             levels + "careless " + Number(c) + ", typical " + Number(y) + ", good " + Number(g),
             "between careless and good", c < y && y < g}};
}

// The level after which a run's first purchase came: a purchase made before a level ended
// came on the row before its run, after the level before it. 0 when it bought nothing.
int FirstPurchaseAfter(const BalanceRun& run) {
    // Relies on the rows being in play order and stops at the first with a purchase. If that row
    // is level 4, the answer is 3 when something was bought before its end, otherwise 4.
    // Unfinished levels are looked at too, unlike in LevelsIn.
    for (const BalanceLevel& level : run.levels) {
        if (level.upgradesBought > 0)
            return level.boughtBeforeEnd > 0 ? level.level - 1 : level.level;
    }
    return 0;
}

std::vector<TargetVerdict> Pacing(const BalanceTargets& t, const ScenarioRuns& runs) {
    std::vector<TargetVerdict> out;
    std::string firsts;
    // Starts false without typical runs, so an empty set does not pass for want of a
    // counterexample.
    bool inTime = !runs.typical.empty();
    for (const BalanceRun& run : runs.typical) {
        const int after = FirstPurchaseAfter(run);
        firsts += (firsts.empty() ? "" : ", ") + (after > 0 ? std::to_string(after) : "never");
        // Each run must fall in the window by itself; nothing is averaged. With a window of 2 to
        // 4, first purchases after 3 and 5 fail. A run that never bought gives 0, which is below
        // any window starting at 1 or later.
        inTime = inTime && after >= t.firstPurchase.first && after <= t.firstPurchase.last;
    }
    out.push_back({"pacing first purchase", "typical: first purchase after level " + firsts,
                   "after level " + std::to_string(t.firstPurchase.first) + " to " +
                       std::to_string(t.firstPurchase.last),
                   inTime});

    const std::string rateWanted =
        Number(t.purchasesLow) + " to " + Number(t.purchasesHigh) + " a level";
    const auto typical = LevelsIn(runs.typical, {1, t.levels});
    if (typical.empty()) {
        out.push_back(Missing("pacing purchases", "1-" + std::to_string(t.levels), rateWanted));
    } else {
        // Purchases over pooled levels: 6 upgrades bought in 8 ended levels give 0.75 a level. The
        // rate must meet both the low and the high bound.
        const double rate =
            Mean(typical, [](const BalanceLevel& l) { return double(l.upgradesBought); });
        out.push_back(
            {"pacing purchases",
             "typical: " + Number(rate) + " a level over levels 1-" + std::to_string(t.levels),
             rateWanted, AtLeast(rate, t.purchasesLow) && AtMost(rate, t.purchasesHigh)});
    }

    // Before the last level, at each level's end, something is still worth buying.
    int dry = 0;
    // Turns false if there are no good runs or if a level looked at has worthBuying -1; the
    // verdict then fails with a message of its own, not as a dry level.
    bool said = !runs.good.empty();
    // The last level is left out because running out of things to buy there is allowed.
    for (const BalanceLevel* level : LevelsIn(runs.good, {1, t.levels - 1})) {
        said = said && level->worthBuying >= 0;
        // Keeps the lowest dry level. The list goes run by run, so a later run can lower it: dry
        // at 9 in one run and at 6 in the next gives 6. 0 can stand for none because the span
        // starts at 1.
        if (level->worthBuying == 0 && (dry == 0 || level->level < dry))
            dry = level->level;
    }
    out.push_back({"pacing good keeps buying",
                   !said      ? "the good bot's reports do not say what is worth buying"
                   : dry == 0 ? "good: something worth buying after every level"
                              : "good: nothing worth buying after level " + std::to_string(dry),
                   "something worth buying until level " + std::to_string(t.levels),
                   said && dry == 0});
    return out;
}

// The bound is held against the worst single level; the overall share is shown for information.
// Claims of 10 out of 100 and 40 out of 80 are 27.8 % overall but 50 % at worst, so a bound of 40
// % fails.
TargetVerdict Claim(const BalanceTargets& t, const ScenarioRuns& runs) {
    const std::string wanted = "at most " + Percent(t.claimShare) + " of a level's money";
    const auto good = LevelsIn(runs.good, {1, t.levels});
    if (good.empty())
        return Missing("claim", "1-" + std::to_string(t.levels), wanted);
    double worst = 0;
    int worstLevel = 0;
    for (const BalanceLevel* level : good) {
        // A level that earned nothing counts as a share of 0, which avoids dividing by zero.
        const double share = level->moneyEarned > 0 ? level->claim / level->moneyEarned : 0;
        if (share > worst) {
            worst = share;
            worstLevel = level->level;
        }
    }
    // The tiny floor keeps the division defined when the runs earned nothing at all.
    const double mean =
        Sum(good, [](const BalanceLevel& l) { return l.claim; }) / std::max(Sum(good, Money), 1e-9);
    return {"claim",
            "good: the claim is " + Percent(mean) + " of its money, " + Percent(worst) +
                " at most (level " + std::to_string(worstLevel) + ")",
            wanted, AtMost(worst, t.claimShare)};
}

TargetVerdict LevelSeconds(const BalanceTargets& t, const std::string& bot,
                           const std::vector<BalanceRun>& runs) {
    const std::string name = "level seconds " + bot;
    const std::string wanted =
        Number(t.levelSecondsLow) + " to " + Number(t.levelSecondsHigh) + " s each";
    // Takes in levels of any number from 1 up. An entry whose report gave no level number was read
    // as 0 and stays out.
    const auto levels = LevelsIn(runs, {1, std::numeric_limits<int>::max()});
    if (levels.empty())
        return Missing(name, "at all", wanted);
    // Starting from the first level needs the empty test above. Checking the shortest and the
    // longest time is enough to hold each level to the range.
    double lo = levels.front()->seconds, hi = lo;
    for (const BalanceLevel* level : levels) {
        lo = std::min(lo, level->seconds);
        hi = std::max(hi, level->seconds);
    }
    return {name, bot + ": " + Number(lo) + " to " + Number(hi) + " s", wanted,
            AtLeast(lo, t.levelSecondsLow) && AtMost(hi, t.levelSecondsHigh)};
}

}  // namespace

// Verdicts come out in a fixed order, and a target without levels still gets one, failing.
// UncountedReason can then be asked about each by name.
std::vector<TargetVerdict> CheckBalanceTargets(const BalanceTargets& targets,
                                               const ScenarioRuns& runs) {
    std::vector<TargetVerdict> out;
    out.push_back(Difficulty(targets, runs));
    out.push_back(UpgradeLift(targets, runs));
    // Raised runs are matched to upgrades by position. If there are fewer run lists than upgrades,
    // the rest get an empty list and a failing verdict rather than a read past the end.
    for (std::size_t i = 0; i < targets.upgrades.size(); ++i) {
        // Being a named const vector, it lets the conditional below yield a reference, so the run
        // lists are not copied.
        static const std::vector<BalanceRun> kNone;
        out.push_back(RaisedUpgrade(targets, targets.upgrades[i],
                                    i < runs.raised.size() ? runs.raised[i] : kNone,
                                    runs.raisedBase));
    }
    for (TargetVerdict& v : Skill(targets, runs)) out.push_back(std::move(v));
    for (TargetVerdict& v : Pacing(targets, runs)) out.push_back(std::move(v));
    out.push_back(Claim(targets, runs));
    out.push_back(LevelSeconds(targets, "good", runs.good));
    out.push_back(LevelSeconds(targets, "equal power", runs.equal));
    out.push_back(LevelSeconds(targets, "careless", runs.careless));
    out.push_back(LevelSeconds(targets, "typical", runs.typical));
    return out;
}

// Matches the verdict's full name, such as "upgrade power". The pointer refers into `targets` and
// is valid as long as that entry is.
const std::string* UncountedReason(const BalanceTargets& targets, const std::string& name) {
    for (const BalanceTargets::Uncounted& u : targets.uncounted) {
        if (u.target == name)
            return &u.reason;
    }
    return nullptr;
}

}  // namespace wingrun
