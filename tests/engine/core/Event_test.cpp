/*
 * Checks that an Event's handlers may be added and removed while it is being raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace sk {

TEST(Event, HandlersMayRemoveAndAddWhileRaised) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventToken second = 0;
    ev.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Remove(second);                                        // removed before its turn: not called
        ev.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });  // waits for the next raise
    });
    // Set only after the first handler was added, so that handler captures the token by reference.
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // The first handler adds another late one here, but it waits too, so "late 2" appears once.
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(Event, SelfRemovalAndUnknownToken) {
    Event<> ev;
    int count = 0;
    EventToken self = 0;
    self = ev.Add([&] { ++count; ev.Remove(self); });
    ev.Remove(12345);
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(ev.HasSubscribers());
}

}  // namespace sk
