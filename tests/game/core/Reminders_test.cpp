/*
 * Checks the week of reminders planned when the player leaves, with the text table and the random
 * choice of texts. The main test fixes the time zone, the language and the wall clock, has NQUtils
 * plan the week, and turns the requests recorded by native_ back into local calendar times for
 * comparison. The last test runs the real scene with the desktop library and follows the plan file
 * as the focus changes. Zone and clock are process-wide state, so they are set before any time is
 * worked out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/native/DesktopNativeLibrary.h"
#include "engine/native/NativePlatform.h"
#include "game/core/ApplicationScene.h"
#include "game/core/MessageTemplate.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "support/GameWorld.h"
#include "support/TempDir.h"

namespace sk::test {
namespace {

// Runs with the process's time zone set to `zone`, and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // Copied into a string before setenv, since the buffer returned by getenv may change or go
        // away with the next change of the environment.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that the conversions that follow use the new zone.
        tzset();
    }
    ~ZoneScope() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

// Reads the fields in the process's current zone, so it has to be called inside a ZoneScope. The
// tm fields count years from 1900 and months from 0: February 2027 is stored as 127 and 1. Seconds
// stay 0.
std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Lets mktime find out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// "M-D H:MM" of a local time.
std::string Describe(std::time_t t) {
    std::tm tm = WallClock::Local(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%d %d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
    return buf;
}

struct Reminder {
    std::string text;
    std::string when;
    bool operator==(const Reminder&) const = default;
};
// Lets gtest print a readable time and text when two lists differ.
std::ostream& operator<<(std::ostream& os, const Reminder& r) { return os << r.when << " " << r.text; }

class Reminders : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The tests use the settings asset and the text templates without a null check, so the
        // game's assets have to be in place first.
        UseGameAssets();
    }
    // The reminders asked of the native side (action 50), read back as local times.
    std::vector<Reminder> Planned(std::time_t now) const {
        // Keeps the order in which the reminders were requested. `now` has to be the time the
        // faked clock returned while planning, because the requests hold delays and not dates.
        std::vector<Reminder> out;
        for (auto& c : native_->CallsOf("android_callaction_void")) {
            if (c.action() != NQUtils::_ACTION_VOID_LOCAL_NOTIFI_ADD) continue;
            const std::string request = c.args[1].AsString();
            // text|seconds|clear|sound
            auto a = request.find('|'), b = request.find('|', a + 1), d = request.find('|', b + 1);
            EXPECT_EQ(request.substr(b + 1), "0|notifi.mp3");
            // The clear flag is a single character, so the next bar stands two places after the
            // one before it.
            EXPECT_EQ(d, b + 2);
            // Leaving on 2-28 at 5:30, a delay of 59400 seconds (16.5 hours) reads back as "2-28
            // 22:00".
            out.push_back({request.substr(0, a), Describe(now + std::stoll(request.substr(a + 1, b - a - 1)))});
        }
        return out;
    }
};

// A week from the moment the player leaves: the next day (at 22:00 when leaving before 06:00 or at
// 23:00), noons and evenings on alternate days, a day earlier before 06:00; across a month's and a
// year's end, in two zones, with the Chinese and the English texts.
TEST_F(Reminders, AWeekIsPlannedAcrossMonthAndYearEnds) {
    struct Case {
        int year, month, day, hour, minute;
        // In the order of the requests, not of time: the next day, three noons, three evenings.
        // The texts expected below follow the same grouping.
        std::vector<const char*> when;  // the seven reminders, in order
    };
    // The hours sit on the edges of the rules. 6:00 and 22:59 keep the leaving time for the next
    // day, while 5:30 and 23:00 move it to 22:00. Leaving at 5:30 also counts from the day before,
    // so the first noon comes one day later instead of two. 2024 adds a leap day, and 2027 goes
    // from 2-28 straight to 3-1.
    const Case cases[] = {
        {2027, 2, 28, 5, 30, {"2-28 22:00", "3-1 12:00", "3-3 12:00", "3-5 12:00", "3-2 18:00", "3-4 18:00", "3-6 18:00"}},
        {2026, 12, 31, 23, 0, {"1-1 22:00", "1-2 12:00", "1-4 12:00", "1-6 12:00", "1-3 18:00", "1-5 18:00", "1-7 18:00"}},
        {2026, 12, 30, 6, 0, {"12-31 6:00", "1-1 12:00", "1-3 12:00", "1-5 12:00", "1-2 18:00", "1-4 18:00", "1-6 18:00"}},
        {2027, 1, 31, 22, 59, {"2-1 22:59", "2-2 12:00", "2-4 12:00", "2-6 12:00", "2-3 18:00", "2-5 18:00", "2-7 18:00"}},
        {2024, 2, 28, 12, 0, {"2-29 12:00", "3-1 12:00", "3-3 12:00", "3-5 12:00", "3-2 18:00", "3-4 18:00", "3-6 18:00"}},
    };
    struct Language {
        LanguageId id;
        const char* nextDay;
        const char* third;
        const char* fourth;
    };
    const Language languages[] = {
        {LanguageId::Chinese, "🔥新的一天！新的冒险！", "💰发现新的藏宝图！快来手机宝藏啦！", "🛩一段新的故事等待你来探索！👽"},
        {LanguageId::English, "🔥A new day! A new adventure!", "💰New treasure maps were found! Come and collect exhibits!",
         "🛩New stories are waiting for you!👽"},
        // Only "Chinese" lower-cased is Chinese.
        {LanguageId::ChineseTraditional, "🔥A new day! A new adventure!",
         "💰New treasure maps were found! Come and collect exhibits!", "🛩New stories are waiting for you!👽"},
    };
    for (const char* zone : {"Asia/Shanghai", "America/Sao_Paulo"}) {
        ZoneScope tz(zone);
        for (const Language& lang : languages) {
            // Drops the texts held from the previous language, so the lookups below pick them for
            // the one set next.
            MessageTemplate::ResetForTests();
            SettingReader::SettingsAsset()->Language = lang.id;
            for (const Case& c : cases) {
                const std::time_t now = LocalTime(c.year, c.month, c.day, c.hour, c.minute);
                SCOPED_TRACE(std::string(zone) + " " + Describe(now));
                // The clock keeps this function beyond the loop pass, so it holds `now` by value.
                WallClock::SetForTests([now] { return now; });
                // Without this, Planned would also return the reminders of the cases before.
                native_->ClearCalls();
                // Keys may come as separate parts or already joined with ":"; both forms are used
                // here on purpose of the lookup alone.
                NQUtils::AddCommonLocalNotifications(MessageTemplate::Tem({"notify", "nextday"})->Text,
                                                     MessageTemplate::Tem({"notify:thirdday"})->Text,
                                                     MessageTemplate::Tem({"notify", "fourthday"})->Text);
                std::vector<Reminder> expected;
                for (int i = 0; i < 7; ++i) expected.push_back({i == 0 ? lang.nextDay : i < 4 ? lang.third : lang.fourth, c.when[i]});
                EXPECT_EQ(Planned(now), expected);
            }
        }
    }
}

TEST_F(Reminders, TheTextTable) {
    EXPECT_EQ(MessageTemplate::Tem({"notify", "nowhere"}), nullptr);
    // Lis matches leading parts: "notify" alone finds all three entries, the full key just one.
    EXPECT_EQ(MessageTemplate::Lis({"notify"}).size(), 3u);
    EXPECT_EQ(MessageTemplate::Lis({"notify", "nextday"}).size(), 1u);
    EXPECT_TRUE(MessageTemplate::Lis({"notif"}).empty()) << "keys match whole parts";
    std::vector<std::string> keys;
    for (const auto& t : MessageTemplate::Dic()) keys.push_back(t.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"notify:nextday", "notify:thirdday", "notify:fourthday"}));
}

TEST_F(Reminders, AlternativesArePickedAtRandomEmptyOnesIncluded) {
    std::map<std::string, int> seen;
    // The separator is three bars, so the six bars between b and c are two separators with an
    // empty text between them.
    for (int i = 0; i < 300; ++i) ++seen[NQUtils::getRandomString("a|||b||||||c")];
    EXPECT_EQ(seen.size(), 4u);  // "a", "b", "" and "c"
    // An even choice gives about 75 of the 300 draws to each text, so 30 leaves ample room for
    // chance.
    for (auto& [text, n] : seen) EXPECT_GT(n, 30) << text;
    EXPECT_EQ(NQUtils::getRandomString("one"), "one");
}

// On the desktop the plan is a file of the data folder: written when the game loses focus, gone
// whenever the focus changes again.
TEST_F(Reminders, TheDesktopKeepsThePlanUntilTheNextFocusChange) {
    TempDir data;
    Application::SetDataDir(data.path());
    // From here the native calls go to the desktop library, which writes a file; native_ is not
    // consulted in this test.
    NativePlatform::InstallDesktopDefaults();
    ASSERT_TRUE(SceneManager::LoadNow("ApplicationScene"));
    Frames(2);
    const auto plan = DesktopNativeLibrary::NotificationPlanPath();
    // Counts one line per reminder. A missing file cannot be opened and counts as 0.
    auto lines = [&] {
        std::ifstream in(plan);
        int n = 0;
        for (std::string l; std::getline(in, l);) ++n;
        return n;
    };
    EXPECT_FALSE(std::filesystem::exists(plan));
    Engine::NotifyFocus(false);
    EXPECT_EQ(lines(), 7);
    Engine::NotifyFocus(true);
    EXPECT_FALSE(std::filesystem::exists(plan));
    Engine::NotifyFocus(false);
    Engine::NotifyFocus(false);  // no change, nothing planned twice
    EXPECT_EQ(lines(), 7);
    // Ends with the focus back, as the test began.
    Engine::NotifyFocus(true);
}

}  // namespace
}  // namespace sk::test
