#pragma once
#include <chrono>

#include "engine/core/Time.h"

// A stopwatch with an accumulated total. It runs on the engine's real time (the steady clock in a window,
// the frames in headless runs, so those measure the same every time): setting the device's clock or a
// daylight-saving change never adds to (or takes from) a measured play time.
class TimeRecord {
public:
    using Clock = std::chrono::steady_clock;

    Clock::time_point time{};  // the last start; the clock's epoch before the first
    double totalSeconds = 0.0;

    void StartRecord() { time = Now(); }
    double GetTime() const { return std::chrono::duration<double>(Now() - time).count(); }
    void RecordTime() {
        Clock::time_point now = Now();
        totalSeconds += std::chrono::duration<double>(now - time).count();
        time = now;
    }
    void ResetRecordTime() { totalSeconds = 0.0; }
    double GetRecordTime() const { return totalSeconds; }

    // Tests move time by hand.
    static void SetClockForTests(Clock::time_point (*now)()) { s_now = now; }

private:
    static Clock::time_point Now() {
        if (s_now) return s_now();
        return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(sk::Time::realtimeSinceStartup()));
    }
    static inline Clock::time_point (*s_now)() = nullptr;
};
