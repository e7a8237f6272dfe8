#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/NQUtils.h"

namespace {

// A real-time clock the test moves by hand.
struct ManualClock {
    static inline double now = 1000.0;
    ManualClock() {
        sk::Time::SetRealtimeSourceForTests([] { return now; });
    }
    ~ManualClock() { sk::Time::SetRealtimeSourceForTests(nullptr); }
    void Advance(double seconds) { now += seconds; }
};

std::string LocalNow(const char* format) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    return std::string(buf, std::strftime(buf, sizeof buf, format, &tm));
}

}  // namespace

TEST(NQUtilsCanClick, DebouncesPerKeyOnRealTime) {
    ManualClock clock;
    clock.Advance(100);
    // Each step: advance, key, wait, expected answer.
    struct Step {
        double advance;
        const char* key;
        float t;
        bool expected;
    };
    const Step steps[] = {
        {0.0, "buy", 0.5f, true},     // first click of a key passes
        {0.25, "buy", 0.5f, false},   // too soon
        {0.25, "buy", 0.5f, false},   // exactly 0.5 s after the accepted click: still refused
        {0.0, "sell", 0.5f, true},    // another key is independent
        {0.125, "buy", 0.5f, true},   // refusals did not move the stamp: 0.625 s since the first
        {0.25, "buy", 0.5f, false},
        {0.5, "buy", 0.5f, true},
        {0.0, "buy", 0.f, false},     // no time at all has passed
        {0.001, "buy", 0.f, true},
    };
    int i = 0;
    for (const auto& s : steps) {
        clock.Advance(s.advance);
        EXPECT_EQ(NQUtils::CanClick(s.key, s.t), s.expected) << "step " << i;
        ++i;
    }
}

TEST(NQUtilsCanClick, TimeOnlyFormSharesTheDefaultKey) {
    ManualClock clock;
    clock.Advance(500);  // well past anything an earlier test stored under the key
    EXPECT_TRUE(NQUtils::CanClick(1.f));
    EXPECT_FALSE(NQUtils::CanClick("_default_", 1.f));
    clock.Advance(1.5);
    EXPECT_TRUE(NQUtils::CanClick("_default_", 1.f));
    EXPECT_FALSE(NQUtils::CanClick(1.f));
}

TEST(NQUtilsTime, LocalStampsHaveTheirDigits) {
    std::string before = LocalNow("%Y%m%d%H%M%S");
    std::string stamp = NQUtils::GetSystemYMDHMS();
    std::string after = LocalNow("%Y%m%d%H%M%S");
    ASSERT_EQ(stamp.size(), 14u);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(stamp >= before && stamp <= after) << before << " " << stamp << " " << after;
    std::string ymd = NQUtils::GetSystemYMD();
    ASSERT_EQ(ymd.size(), 8u);
    EXPECT_TRUE(ymd == before.substr(0, 8) || ymd == after.substr(0, 8));
}

TEST(NQUtilsRandomInt, StaysInRangeAndCoversIt) {
    sk::Random::InitState(1234);
    for (int count : {-5, 0, 1}) EXPECT_EQ(NQUtils::RandomInt(count), 0);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = NQUtils::RandomInt(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    sk::Random::InitState(99);
    int a = NQUtils::RandomInt(1000000);
    sk::Random::InitState(99);
    EXPECT_EQ(NQUtils::RandomInt(1000000), a);
}

TEST(NQUtilsMd5, AsciiDigestInUpperCase) {
    EXPECT_EQ(NQUtils::Md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(NQUtils::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Characters outside ASCII count as "?".
    EXPECT_EQ(NQUtils::Md5("h\u00e9llo \u4e16\u754c"), NQUtils::Md5("h?llo ??"));
}
