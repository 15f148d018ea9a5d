// The broadphase against brute force over long random histories (adds, moves, removals, flag
// changes, settling and lifting out), and the contact tracker's event order and re-entrancy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/broadphase.h"

namespace platform {
namespace {

using PairList = std::vector<std::pair<ProxyId, ProxyId>>;

// What the test last told the broadphase about one proxy. The brute-force checks read nothing
// else, so every Add, Move, SetFlags and Remove on the broadphase needs the same change made here.
struct Shadow {
    Aabb box;
    bool active, trigger;
};

// Runs random edits on a broadphase and on its own plain record of it, then compares the answers.
// One history belongs to one broadphase for its whole life, and that broadphase must start empty,
// because the proxy counts and ids are compared too.
class BroadphaseHistory {
public:
    explicit BroadphaseHistory(unsigned seed) : random_(seed) {}

    Aabb RandomBox() {
        std::uniform_real_distribution<float> pos(-20, 20), len(0.1f, 3);
        // The low corner falls within -20..20 on x, -2..2 on y and -100..100 on z, so boxes crowd
        // together on y and spread out along z.
        const Vec3 lo(pos(random_), pos(random_) * 0.1f, pos(random_) * 5);
        Vec3 size(len(random_), len(random_), len(random_));
        if (Chance(0.05)) {
            size.z = 80;  // now and then a long piece of road
        }
        return {lo, lo + size};
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Needs at least one live proxy, as the index range would otherwise be 0 to -1. Pass only
    // calls it with five or more.
    ProxyId AnyLive() {
        auto it = shadow_.begin();
        std::advance(it, std::uniform_int_distribution<int>(0, int(shadow_.size()) - 1)(random_));
        return it->first;
    }

    // One pass: a few random edits, then pairs and a query checked against brute force.
    void Pass(Broadphase& bp, double moveShare) {
        const int edits = std::uniform_int_distribution<int>(0, 6)(random_);
        // Runs past `edits` while fewer than five proxies live, so even a first pass that drew 0
        // edits adds five, and a removal that leaves four is followed by an add.
        for (int e = 0; e < edits || shadow_.size() < 5; ++e) {
            // With five or more live, an edit adds with chance 0.3, removes with 0.7 * 0.2 = 0.14
            // and otherwise redraws the flags. Adds outweigh removals, so the population grows by
            // about 0.16 per edit.
            if (shadow_.size() < 5 || Chance(0.3)) {
                const Shadow s{RandomBox(), Chance(0.2), Chance(0.5)};
                shadow_[bp.Add(s.box, s.active, s.trigger)] = s;
            } else if (Chance(0.2)) {
                const ProxyId id = AnyLive();
                bp.Remove(id);
                shadow_.erase(id);
            } else {
                const ProxyId id = AnyLive();
                Shadow& s = shadow_[id];
                s.active = Chance(0.2);
                s.trigger = Chance(0.5);
                bp.SetFlags(id, s.active, s.trigger);
            }
        }
        for (auto& [id, s] : shadow_) {
            if (!Chance(moveShare)) {
                continue;
            }
            // Both corners shift by the same step, so a box keeps its size and drifts only along
            // z.
            const Vec3 step(0, 0, std::uniform_real_distribution<float>(-2, 2)(random_));
            s.box = {s.box.min + step, s.box.max + step};
            bp.Move(id, s.box);
        }
        std::vector<ProxyPair> found;
        bp.FindPairs(found);
        PairList got;
        // Neither the order within a pair nor the order of the pairs matters here: both are
        // normalised to match BrutePairs. Duplicates are kept, so a pair reported twice fails the
        // comparison.
        for (const ProxyPair& p : found) got.emplace_back(std::min(p.a, p.b), std::max(p.a, p.b));
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, BrutePairs()) << "pairs differ";
        const Aabb query = RandomBox();
        std::vector<ProxyId> hits;
        bp.Query(query, hits);
        std::sort(hits.begin(), hits.end());
        ASSERT_EQ(hits, BruteQuery(query)) << "query differs";
        ASSERT_EQ(bp.proxyCount(), static_cast<int>(shadow_.size()));
    }

private:
    PairList BrutePairs() const {
        PairList out;
        for (auto a = shadow_.begin(); a != shadow_.end(); ++a) {
            for (auto b = std::next(a); b != shadow_.end(); ++b) {
                // One proxy may supply both halves of the rule: an active trigger pairs with a
                // passive solid, while two passive triggers do not pair.
                const bool rule = (a->second.active || b->second.active) &&
                                  (a->second.trigger || b->second.trigger);
                if (rule && a->second.box.Overlaps(b->second.box)) {
                    out.emplace_back(a->first, b->first);
                }
            }
        }
        return out;
    }
    // Flags play no part in a query: every live box that overlaps counts.
    std::vector<ProxyId> BruteQuery(const Aabb& q) const {
        std::vector<ProxyId> out;
        for (const auto& [id, s] : shadow_) {
            if (s.box.Overlaps(q)) {
                out.push_back(id);
            }
        }
        return out;
    }

    std::mt19937 random_;
    std::map<ProxyId, Shadow> shadow_;  // ordered: brute-force results come out sorted
};

TEST(BroadphaseTest, PairsAndQueriesMatchBruteForceOverRandomHistories) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        BroadphaseHistory history(seed);
        Broadphase bp;
        // Busy stretches, calm stretches (proxies settle), then busy again (they lift out).
        for (int pass = 0; pass < 400; ++pass) {
            // Integer division switches the share every 50 passes: passes 0 to 49 move about 30%
            // of the proxies, 50 to 99 about 1%, and so on.
            const double moveShare = (pass / 50) % 2 == 0 ? 0.3 : 0.01;
            history.Pass(bp, moveShare);
            // A failed ASSERT inside Pass only returns from Pass, so the loop has to stop itself
            // here.
            if (testing::Test::HasFatalFailure()) {
                FAIL() << "seed " << seed << " pass " << pass;
            }
        }
    }
}

TEST(BroadphaseTest, SweepsAnyAxis) {
    for (int axis = 0; axis < 3; ++axis) {
        Broadphase bp(axis);
        const ProxyId trigger = bp.Add({{0, 0, 0}, {1, 1, 1}}, false, true);
        const ProxyId body = bp.Add({{5, 5, 5}, {6, 6, 6}}, true, false);
        std::vector<ProxyPair> found;
        bp.FindPairs(found);
        EXPECT_TRUE(found.empty());
        // Now overlaps the trigger by 0.5 on all three axes, so the pair must be found whichever
        // axis is swept.
        bp.Move(body, {{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}});
        bp.FindPairs(found);
        ASSERT_EQ(found.size(), 1u) << "axis " << axis;
        EXPECT_EQ(std::minmax(found[0].a, found[0].b), std::minmax(trigger, body));
    }
}

// ---------------------------------------------------------------- contact tracker

struct TestContact {
    int a, b;
    std::string tag;  // set by prepareEnter: shows which record an event carries
    // The tag is not part of the identity, so a fresh record with an empty tag still matches the
    // contact already held.
    std::pair<int, int> key() const { return {a, b}; }
};

using Events = std::vector<std::string>;

std::string Describe(ContactEvent e, const TestContact& c) {
    const char* what = e == ContactEvent::Enter  ? "enter"
                       : e == ContactEvent::Stay ? "stay"
                                                 : "exit";
    return std::string(what) + " " + std::to_string(c.a) + "-" + std::to_string(c.b) + " " + c.tag;
}

class TrackerTest : public ::testing::Test {
protected:
    void Update(std::vector<TestContact> current) {
        // Numbers contacts in the order they enter. A contact that stays is not prepared again and
        // keeps its first number.
        tracker.Update(current,
                       [this](TestContact& c) { c.tag = "#" + std::to_string(++entered); });
        Drain();
    }
    void Drain() {
        tracker.Drain(
            [this](ContactEvent e, const TestContact& c) { events.push_back(Describe(e, c)); });
    }
    // Empties the list, so each expectation sees only the events since the previous Take.
    Events Take() {
        Events out;
        out.swap(events);
        return out;
    }
    ContactTracker<TestContact> tracker;
    Events events;
    int entered = 0;
};

TEST_F(TrackerTest, ExitsComeFirstThenEntersAndStaysInKeyOrder) {
    Update({{1, 2, ""}, {3, 4, ""}});
    EXPECT_EQ(Take(), (Events{"enter 1-2 #1", "enter 3-4 #2"}));
    // 1-2 is gone, 1-5 is new and 3-4 continues. Enters and stays share one key order, so the
    // enter of 1-5 precedes the stay of 3-4, which still shows #2 although its new record has no
    // tag.
    Update({{1, 5, ""}, {3, 4, ""}});
    EXPECT_EQ(Take(), (Events{"exit 1-2 #1", "enter 1-5 #3", "stay 3-4 #2"}));
    Update({});
    EXPECT_EQ(Take(), (Events{"exit 1-5 #3", "exit 3-4 #2"}));
}

TEST_F(TrackerTest, RemovedContactsExitWithTheRecordTheyEnteredWith) {
    Update({{1, 2, ""}, {2, 3, ""}, {4, 5, ""}});
    Take();
    // The exits are delivered by the Drain that follows; 4-5 does not match and stays held.
    tracker.RemoveIf([](const TestContact& c) { return c.a == 2 || c.b == 2; });
    Drain();
    EXPECT_EQ(Take(), (Events{"exit 1-2 #1", "exit 2-3 #2"}));
    EXPECT_EQ(tracker.contacts().size(), 1u);
}

TEST_F(TrackerTest, EventsRaisedDuringDispatchWaitForTheCurrentOne) {
    Update({{1, 2, ""}, {3, 4, ""}});
    Take();
    bool removed = false;
    // Both contacts continue, so two stays are waiting before the first callback runs.
    tracker.Update(std::vector<TestContact>{{1, 2, ""}, {3, 4, ""}}, [](TestContact&) {});
    tracker.Drain([&](ContactEvent e, const TestContact& c) {
        events.push_back(Describe(e, c) + " begins");
        if (!removed) {  // the first callback ends contact 3-4 from inside the dispatch
            removed = true;
            // The stay of 3-4 is already queued at this point, so it is still delivered, and the
            // exit comes after it.
            tracker.RemoveIf([](const TestContact& k) { return k.a == 3; });
            Drain();  // nested: returns at once
        }
        events.push_back(Describe(e, c) + " ends");
    });
    EXPECT_EQ(Take(), (Events{"stay 1-2 #1 begins", "stay 1-2 #1 ends", "stay 3-4 #2 begins",
                              "stay 3-4 #2 ends", "exit 3-4 #2 begins", "exit 3-4 #2 ends"}));
}

}  // namespace
}  // namespace platform
