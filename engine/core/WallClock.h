#pragma once
#include <ctime>
#include <functional>
#include <string>

namespace sk {

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// The device's wall clock (local calendar time), for dates and for what is timed on the device's clock
// (the interstitial cooldown); frame timing never uses it. While real time follows the frames (headless
// runs, the autoplay, tests) it reads the moment the process started plus the real time since, so what
// it times comes out the same on every run; once real time is on the steady clock (a window) it reads
// the device. Tests may set it.
class WallClock {
public:
    static std::time_t Now();
    // The same clock with the fraction of the second (a test's clock has none).
    static double NowSeconds();
    static std::tm LocalNow();
    static std::tm Local(std::time_t t);
    static CalendarDate Today();
    // "yyyy-MM-dd HH:mm:ss" in local time.
    static std::string LocalText();
    static void SetForTests(std::function<std::time_t()> now);
};

}  // namespace sk
