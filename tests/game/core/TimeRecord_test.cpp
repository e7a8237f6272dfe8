#include <gtest/gtest.h>

#include <chrono>

#include "game/core/TimeRecord.h"

namespace {

TimeRecord::Clock::time_point g_now{};
TimeRecord::Clock::time_point FakeNow() { return g_now; }

struct ClockGuard {
    ClockGuard() {
        g_now = TimeRecord::Clock::time_point{} + std::chrono::hours(1000);
        TimeRecord::SetClockForTests(&FakeNow);
    }
    ~ClockGuard() { TimeRecord::SetClockForTests(nullptr); }
};

TEST(TimeRecord, AccumulatesEachStretchOnce) {
    ClockGuard guard;
    TimeRecord r;
    EXPECT_GT(r.GetTime(), 3600.0 * 999);  // before any start: measured from the epoch
    r.StartRecord();
    g_now += std::chrono::milliseconds(2500);
    EXPECT_DOUBLE_EQ(r.GetTime(), 2.5);
    r.RecordTime();
    r.RecordTime();  // the second measures from the first
    EXPECT_DOUBLE_EQ(r.GetRecordTime(), 2.5);
    g_now += std::chrono::seconds(1);
    r.RecordTime();
    EXPECT_DOUBLE_EQ(r.GetRecordTime(), 3.5);
    r.ResetRecordTime();
    EXPECT_DOUBLE_EQ(r.GetRecordTime(), 0.0);
    g_now += std::chrono::seconds(4);
    EXPECT_DOUBLE_EQ(r.GetTime(), 4.0);  // a reset keeps the start
}

// A change of the device's clock (or daylight saving) cannot reach a play time: every reading comes from
// the steady clock. Held still, that clock measures nothing, however much real time goes by.
TEST(TimeRecord, OnlyTheSteadyClockIsRead) {
    static_assert(TimeRecord::Clock::is_steady);
    ClockGuard guard;
    TimeRecord r;
    r.StartRecord();
    const auto wall = std::chrono::system_clock::now();
    const auto steady = std::chrono::steady_clock::now();
    while (std::chrono::system_clock::now() - wall < std::chrono::milliseconds(2) ||
           std::chrono::steady_clock::now() - steady < std::chrono::milliseconds(2)) {
    }
    EXPECT_EQ(r.GetTime(), 0.0);
    r.RecordTime();
    EXPECT_EQ(r.GetRecordTime(), 0.0);
    g_now += std::chrono::seconds(10);
    r.RecordTime();
    EXPECT_DOUBLE_EQ(r.GetRecordTime(), 10.0);
}

}  // namespace
