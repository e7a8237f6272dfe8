#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/WallClock.h"
#include "game/core/TimeRecord.h"

namespace {

TimeRecord::Clock::time_point g_now{};
TimeRecord::Clock::time_point FakeNow() { return g_now; }

struct ClockGuard {
    ClockGuard() {
        g_now = TimeRecord::Clock::time_point{} + std::chrono::hours(1000);
        TimeRecord::SetClockForTests(&FakeNow);
    }
    ~ClockGuard() {
        TimeRecord::SetClockForTests(nullptr);
        sk::WallClock::SetForTests(nullptr);
    }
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
}

TEST(TimeRecord, AWallClockChangeDoesNotCorruptAPlayTime) {
    ClockGuard guard;
    TimeRecord r;
    r.StartRecord();
    // The device's clock jumps back a day (or forward an hour for daylight saving) while playing.
    std::time_t jumped = std::time(nullptr) - 86400;
    sk::WallClock::SetForTests([jumped] { return jumped; });
    g_now += std::chrono::seconds(10);
    r.RecordTime();
    EXPECT_DOUBLE_EQ(r.GetRecordTime(), 10.0);
}

}  // namespace
