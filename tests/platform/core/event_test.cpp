// Events raise on a snapshot in subscription order; (object, member) removal takes the last one.
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Raises events whose handlers append to a local log or bump a counter, then compares the result
// with the expected order. Listener stands for a subscribed object: its two members have the same
// signature, so removal has to match the member as well as the object. Lambdas cover handlers that
// are removed by id.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, HandlersRunInSubscriptionOrder) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Add([&](int v) { log.push_back("fn" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1", "fn1"}));
}

TEST(Event, RaisingWithoutHandlersDoesNothing) {
    Event<int> e;
    e.Invoke(3);
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, ChangesDuringARaiseTakeEffectNextTime) {
    std::vector<std::string> log;
    Event<> e;
    // Declared ahead of the first handler, which captures it by reference; the real id is filled
    // in before the event is raised.
    ListenerId second = 0;
    e.Add([&] {
        log.push_back("first");
        e.Remove(second);
        e.Add([&] { log.push_back("added"); });
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Invoke();
    // "second" still runs although it was removed during this raise, and "added" has to wait.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Invoke();
    // This raise adds one more handler, which again does not run yet, so "added" appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, RemovingObjectMemberTakesItsLastOccurrenceOnly) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::Other);
    e.Add(&a, &Listener::OnValue);
    e.Remove(&a, &Listener::OnValue);
    e.Remove(&b, &Listener::Other);  // not subscribed: no change
    e.Invoke(2);
    // Of a's two OnValue entries the later one went, so a2 still comes before b2.
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "aother2"}));
}

TEST(Event, CopyStartsEmpty) {
    int calls = 0;
    Event<> e;
    e.Add([&] { ++calls; });
    Event<> copy(e);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace platform
