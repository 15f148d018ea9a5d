// Tests for the balance targets' maths over small hand-made runs: a set of runs that meets every
// target passes them all, and each target, moved just onto its bound, still passes and, moved
// just past it, fails alone; a scenario without runs fails its targets rather than passing them.
#include "app/balance_targets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wingrun {
namespace {

// Targets over 6 levels, one seed, so each case can be worked out by hand.
BalanceTargets SmallTargets() {
    BalanceTargets t;
    t.levels = 6;
    t.seeds = {1};
    // Spans hold a first and a last level, both counted: here levels 1 and 2 are compared with
    // levels 5 and 6.
    t.difficultyEarly = {1, 2};
    t.difficultyLate = {5, 6};
    t.difficultyDrop = 2;
    t.upgradeSpan = {5, 6};
    t.upgradeLift = 2;
    // The order matters: entry i of the raised runs belongs to entry i of this list, so power
    // comes first and income second.
    t.upgrades = {"power", "income"};
    t.raisedBy = 5;
    t.raisedSpan = {3, 4};
    t.raisedChange = 0.1f;
    t.skillSpan = {2, 6};
    t.carelessShare = 0.5f;
    t.firstPurchase = {1, 2};
    // Over 6 levels these rates mean at least 3 purchases and at most 9.
    t.purchasesLow = 0.5f;
    t.purchasesHigh = 1.5f;
    t.claimShare = 0.5f;
    t.levelSecondsLow = 40;
    t.levelSecondsHigh = 80;
    return t;
}

// A run of `levels` levels from `first`, each won in 60 s at segment 5, earning 100 on the track
// and 100 at the claim, with something worth buying and no purchase.
BalanceRun Run(int first, int levels) {
    // The second argument is a count, not a last level: Run(3, 2) covers levels 3 and 4.
    BalanceRun run;
    for (int n = first; n < first + levels; ++n) {
        BalanceLevel l;
        l.level = n;
        l.won = true;
        l.seconds = 60;
        l.endRoadSegment = 5;
        l.coins = 80;
        l.targets = 20;
        l.claim = 100;
        // 80 + 20 + 100, written out rather than computed, so a test that changes coins leaves
        // this total alone. The claim of 100 is therefore exactly half, right on its bound.
        l.moneyEarned = 200;
        l.worthBuying = 3;
        run.levels.push_back(l);
    }
    return run;
}

// Runs that meet every target of SmallTargets.
ScenarioRuns Passing() {
    // Several values sit on their bounds on purpose, so that the cases below need only a small
    // step to cross one. Level n is at index n - 1 in the six-level runs.
    ScenarioRuns r;
    r.equal = {Run(1, 6)};
    for (BalanceLevel& l : r.equal[0].levels) l.endRoadSegment = l.level <= 2 ? 6 : 3;  // falls 3
    r.good = {Run(1, 6)};
    for (BalanceLevel& l : r.good[0].levels) {
        l.endRoadSegment = 7;  // 4 above equal power on levels 5-6
        l.coins = 160;         // track money 180
        l.upgradesBought = 1;
    }
    r.careless = {Run(1, 6)};
    // The bound is met exactly, so one more coin a level is enough to fail it.
    for (BalanceLevel& l : r.careless[0].levels) l.coins = 70;  // track money 90: half of 180
    r.typical = {Run(1, 6)};
    for (BalanceLevel& l : r.typical[0].levels) l.coins = 120;  // 140: between
    r.typical[0].levels[1].upgradesBought = 1;                  // after level 2
    r.typical[0].levels[3].upgradesBought = 2;                  // 3 in 6 levels: 0.5 a level
    r.raisedBase = {Run(3, 2)};
    // One set of runs per upgrade, in the order of the targets' upgrade list, each compared with
    // the base runs over the same levels 3 and 4.
    r.raised = {{Run(3, 2)}, {Run(3, 2)}};
    for (BalanceLevel& l : r.raised[0][0].levels) l.endRoadSegment = 6;  // +20 %
    for (BalanceLevel& l : r.raised[1][0].levels) l.moneyEarned = 220;   // +10 %
    return r;
}

// Returns a pointer into the caller's vector, good only while that vector lives and is not
// changed, or null when no verdict has exactly this name.
const TargetVerdict* Find(const std::vector<TargetVerdict>& verdicts, const std::string& name) {
    for (const TargetVerdict& v : verdicts) {
        if (v.name == name)
            return &v;
    }
    return nullptr;
}

TEST(BalanceTargetsTest, RunsThatMeetEveryTargetPassThemAll) {
    const auto verdicts = CheckBalanceTargets(SmallTargets(), Passing());
    // The count is checked first because the loop would pass on an empty or shortened list.
    ASSERT_EQ(verdicts.size(), 14u);
    for (const TargetVerdict& v : verdicts) EXPECT_TRUE(v.pass) << v.name << ": " << v.measured;
}

// One change to otherwise passing input, and the verdict it must give for one named target. All
// other targets must still pass.
struct BoundCase {
    const char* what;
    const char* target;  // the one verdict that changes
    std::function<void(ScenarioRuns&, BalanceTargets&)> change;
    bool pass;
};

// Applies one edit to every level of every run in a scenario.
void SetAll(std::vector<BalanceRun>& runs, const std::function<void(BalanceLevel&)>& set) {
    for (BalanceRun& run : runs) {
        for (BalanceLevel& l : run.levels) set(l);
    }
}

TEST(BalanceTargetsTest, EachTargetPassesOnItsBoundAndFailsJustPastIt) {
    // Makes a change that sets the equal-power segment on levels 5 and 6. The inner function
    // copies the segment, since it runs long after this call has returned. Early levels stay at 6,
    // so 4 is a fall of exactly 2 and 5 a fall of 1. Good runs reach 7, so even at 5 the upgrade
    // lift is still 2 and its target keeps passing.
    auto late = [](double segment) {
        return [segment](ScenarioRuns& r, BalanceTargets&) {
            for (BalanceLevel& l : r.equal[0].levels) {
                if (l.level >= 5)
                    l.endRoadSegment = static_cast<int>(segment);
            }
        };
    };
    const std::vector<BoundCase> cases = {
        {"difficulty falls by exactly the drop", "difficulty", late(4), true},
        {"difficulty falls by less", "difficulty", late(5), false},
        {"difficulty drop asked a bit higher", "difficulty",
         [](ScenarioRuns&, BalanceTargets& t) { t.difficultyDrop = 3.1f; }, false},
        {"upgrades lift by exactly the lift", "upgrades lift",
         [](ScenarioRuns& r, BalanceTargets&) {
             // Equal power reaches 3 on the late levels, so 5 is a lift of exactly 2.
             SetAll(r.good, [](BalanceLevel& l) { l.endRoadSegment = 5; });
         },
         true},
        {"upgrades lift by less", "upgrades lift",
         [](ScenarioRuns& r, BalanceTargets&) {
             SetAll(r.good, [](BalanceLevel& l) { l.endRoadSegment = 4; });
         },
         false},
        {"a raised upgrade changes the money by exactly a tenth", "upgrade income",
         [](ScenarioRuns&, BalanceTargets&) {}, true},
        {"a raised upgrade changes the money by less", "upgrade income",
         [](ScenarioRuns& r, BalanceTargets&) {
             // 219 against 200 is 9.5 %, just under the tenth asked for.
             SetAll(r.raised[1], [](BalanceLevel& l) { l.moneyEarned = 219; });
         },
         false},
        {"a raised upgrade that lowers the segment is felt too", "upgrade power",
         [](ScenarioRuns& r, BalanceTargets&) {
             // From 5 down to 4 is a change of 20 %: its size counts, not its direction.
             SetAll(r.raised[0], [](BalanceLevel& l) { l.endRoadSegment = 4; });
         },
         true},
        {"a raised upgrade that changes nothing", "upgrade power",
         [](ScenarioRuns& r, BalanceTargets&) {
             SetAll(r.raised[0], [](BalanceLevel& l) { l.endRoadSegment = 5; });
         },
         false},
        {"careless earns just over half of good", "skill careless",
         [](ScenarioRuns& r, BalanceTargets&) {
             // 71 + 20 is 91, one more than half of good's 180.
             SetAll(r.careless, [](BalanceLevel& l) { l.coins = 71; });
         },
         false},
        {"careless track money is before the claim", "skill careless",
         [](ScenarioRuns& r, BalanceTargets&) {
             // Only coins and targets count as track money, so a huge claim changes nothing here.
             // The claim target must hold as well, although the claim is now all the money
             // careless earns.
             SetAll(r.careless, [](BalanceLevel& l) { l.claim = l.moneyEarned = 10000; });
         },
         true},
        {"typical level with good", "skill typical",
         [](ScenarioRuns& r, BalanceTargets&) {
             // 160 + 20 equals good's 180, and typical has to stay strictly below it.
             SetAll(r.typical, [](BalanceLevel& l) { l.coins = 160; });
         },
         false},
        {"typical level with careless", "skill typical",
         [](ScenarioRuns& r, BalanceTargets&) {
             // 70 + 20 equals careless's 90, so the lower side is strict too.
             SetAll(r.typical, [](BalanceLevel& l) { l.coins = 70; });
         },
         false},
        {"first purchase on the row before level 3 is after level 2", "pacing first purchase",
         [](ScenarioRuns& r, BalanceTargets&) {
             // The purchase is moved, not removed: the total stays at 3 in 6 levels, so the
             // purchase rate still passes. Being bought before level 3 ended, it counts as made
             // after level 2.
             r.typical[0].levels[1].upgradesBought = 0;
             r.typical[0].levels[2].upgradesBought = 1;
             r.typical[0].levels[2].boughtBeforeEnd = 1;
         },
         true},
        {"first purchase after level 3", "pacing first purchase",
         [](ScenarioRuns& r, BalanceTargets&) {
             // The same move without the mark for a purchase before the end, so it counts after
             // level 3, outside the span of 1 to 2.
             r.typical[0].levels[1].upgradesBought = 0;
             r.typical[0].levels[2].upgradesBought = 1;
         },
         false},
        {"purchases just under the low rate", "pacing purchases",
         [](ScenarioRuns& r, BalanceTargets&) { r.typical[0].levels[3].upgradesBought = 1; },
         false},
        {"purchases at the high rate", "pacing purchases",
         [](ScenarioRuns& r, BalanceTargets&) { r.typical[0].levels[5].upgradesBought = 6; }, true},
        {"purchases over the high rate", "pacing purchases",
         [](ScenarioRuns& r, BalanceTargets&) { r.typical[0].levels[5].upgradesBought = 7; },
         false},
        {"good has nothing worth buying after level 5", "pacing good keeps buying",
         [](ScenarioRuns& r, BalanceTargets&) { r.good[0].levels[4].worthBuying = 0; }, false},
        {"nothing worth buying after the last level is fine", "pacing good keeps buying",
         [](ScenarioRuns& r, BalanceTargets&) { r.good[0].levels[5].worthBuying = 0; }, true},
        {"reports that do not say what is worth buying", "pacing good keeps buying",
         [](ScenarioRuns& r, BalanceTargets&) { r.good[0].levels[0].worthBuying = -1; }, false},
        {"one level's claim just over half", "claim",
         [](ScenarioRuns& r, BalanceTargets&) { r.good[0].levels[2].claim = 101; }, false},
        {"a level of exactly 80 s", "level seconds typical",
         [](ScenarioRuns& r, BalanceTargets&) { r.typical[0].levels[0].seconds = 80; }, true},
        {"a level just over 80 s", "level seconds typical",
         [](ScenarioRuns& r, BalanceTargets&) { r.typical[0].levels[0].seconds = 80.1; }, false},
        {"a level just under 40 s", "level seconds careless",
         [](ScenarioRuns& r, BalanceTargets&) { r.careless[0].levels[3].seconds = 39.9; }, false},
        {"a level still being played does not count", "level seconds good",
         [](ScenarioRuns& r, BalanceTargets&) {
             // Three seconds would be far below the 40 allowed, so this passes only if an
             // unfinished level is skipped.
             r.good[0].levels[5].ended = false;
             r.good[0].levels[5].seconds = 3;
         },
         true},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies for each case, so one case's change cannot leak into the next.
        ScenarioRuns runs = Passing();
        BalanceTargets targets = SmallTargets();
        c.change(runs, targets);
        const auto verdicts = CheckBalanceTargets(targets, runs);
        for (const TargetVerdict& v : verdicts) {
            if (v.name == c.target) {
                EXPECT_EQ(v.pass, c.pass) << v.measured << " [wanted: " << v.wanted << "]";
            } else {
                // This is what shows that a target fails alone.
                EXPECT_TRUE(v.pass) << "also changed: " << v.name << ": " << v.measured;
            }
        }
        // Without this check a misspelt target name would match no verdict and the case could pass
        // without testing its own target.
        EXPECT_NE(Find(verdicts, c.target), nullptr) << "no verdict " << c.target;
    }
}

TEST(BalanceTargetsTest, AScenarioWithoutRunsFailsItsTargets) {
    ScenarioRuns runs = Passing();
    // Typical is measured against careless as well as good, so losing these runs fails both skill
    // targets.
    runs.careless.clear();
    // Drops the last set, which is income's; power keeps its runs at index 0.
    runs.raised.pop_back();
    const auto verdicts = CheckBalanceTargets(SmallTargets(), runs);
    for (const char* name :
         {"skill careless", "skill typical", "upgrade income", "level seconds careless"}) {
        const TargetVerdict* v = Find(verdicts, name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_FALSE(v->pass) << name;
        // The measured text must say why, so that a scenario that never ran is not read as a bad
        // balance.
        EXPECT_NE(v->measured.find("no levels"), std::string::npos) << v->measured;
    }
    // Targets that do not use the missing runs are still judged as usual.
    EXPECT_TRUE(Find(verdicts, "difficulty")->pass);
}

}  // namespace
}  // namespace wingrun
