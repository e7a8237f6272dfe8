#pragma once
#include <ctime>
#include <functional>
#include <string>

namespace sk {

struct CalendarDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// The device's wall clock (local calendar time). Tests may set it; game timing never uses it.
class WallClock {
public:
    static std::time_t Now();
    static std::tm LocalNow();
    static std::tm Local(std::time_t t);
    static CalendarDate Today();
    // "yyyy-MM-dd HH:mm:ss" in local time.
    static std::string LocalText();
    static void SetForTests(std::function<std::time_t()> now);
};

}  // namespace sk
