/*
 * Exercises the saved player state behind GameData: defaults, immediate saving, coin and diamond
 * sums, login days and consent flags. The tests go through the GameData setters and getters, and
 * write or read Prefs directly where they need a stored value that a setter would alter or a
 * getter would hide. Prefs::Reopen stands for a restart, so what is read after it must have been
 * saved. Login tests pin the wall clock first, because SetLogin takes the current date from it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/native/NativePlatform.h"
#include "game/core/SettingReader.h"
#include "game/data/GameData.h"
#include "support/GameWorld.h"

namespace {

using sk::Prefs;

// std::tm counts years from 1900 and months from 0, so 2024-3-7 is stored as 124, 2, 7. Noon keeps
// the date well away from midnight, and tm_isdst = -1 lets mktime work out daylight saving for
// that day.
std::time_t LocalNoon(int y, int m, int d) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class SaveModel : public sk::test::GameWorld {
protected:
    void Today(int y, int m, int d) {
        std::time_t t = LocalNoon(y, m, d);
        // The time is captured by value because the clock function is called after Today has
        // returned.
        sk::WallClock::SetForTests([t] { return t; });
    }
};

TEST_F(SaveModel, AFreshInstallReadsTheDefaults) {
    WriteAsset("Resources/SettingAsset.json", R"({"type": "SettingAsset"})");
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_TRUE(GameData::GetVibrate());
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
    EXPECT_TRUE(GameData::GetGDPR_ADS());
    EXPECT_FALSE(GameData::GetGDPR_EUUser());
    EXPECT_EQ(GameData::GetLoginDate(), (sk::CalendarDate{1970, 1, 1}));
    EXPECT_EQ(GameData::GetABInitVersion(), "1.0.7");
    EXPECT_FALSE(GameData::HadSetABVersionBefore());
    EXPECT_EQ(GameData::GetPlayerName(), "Player");
    SettingReader::SettingsAsset()->Language = LanguageId::Chinese;
    // The default name is chosen at each read, so it follows a language change as long as no name
    // is stored.
    EXPECT_EQ(GameData::GetPlayerName(), "玩家");
}

TEST_F(SaveModel, EverySetterSavesAtOnce) {
    int before = Prefs::saveCount();
    GameData::SetCoin(5);
    GameData::SetVibrate(false);
    GameData::SetLevelData("{}");
    // Three setters give three saves, so none of them waits for a later one to write its value.
    EXPECT_EQ(Prefs::saveCount(), before + 3);
    Prefs::Reopen();  // what was saved is there after a restart
    EXPECT_EQ(GameData::GetCoin(), 5);
    EXPECT_FALSE(GameData::GetVibrate());
    // The fallback of -1 shows that the key has not been written yet; a stored 0 would look
    // different.
    EXPECT_EQ(Prefs::GetInt("通关次数", -1), -1);
    GameData::SetLevelClearTimes(false);
    GameData::SetLevelClearTimes(false);
    EXPECT_EQ(Prefs::GetInt("通关次数", -1), 2);
    // False adds one clear to the count, true puts it back to zero.
    GameData::SetLevelClearTimes(true);
    EXPECT_EQ(GameData::GetLevelClearTimes(), 0);
}

TEST_F(SaveModel, CoinsAddAndRaiseTheirEvent) {
    GameData::SetCoin(30);
    std::vector<std::pair<int, bool>> seen;
    // The listener is added after the first SetCoin, so only the two later changes are recorded.
    // It receives the new total and not the difference: 30 - 20 = 10, then 10 + 100 = 110.
    GameData::OnCoinUpdate.Add([&](int total, std::optional<sk::Vector3> pos) { seen.emplace_back(total, pos.has_value()); });
    GameData::SetCoin(-20, std::nullopt, true);
    EXPECT_EQ(GameData::GetCoin(), 10);
    GameData::SetCoin(100, sk::Vector3{1, 2, 0}, true);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{10, false}, {110, true}}));
}

// Coin sums stop at the largest balance and at zero, stored and announced alike.
TEST_F(SaveModel, CoinSumsSaturateAndNeverGoBelowZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance, num;
        bool isAdd;
        int stored;
    };
    // The rows cover both limits and the sums that would overflow an int, such as kMax + kMax. An
    // old negative balance is lifted as well: -20 + 5 is -15, which is stored as 0. Plain
    // assignment follows the same floor, so 7 := -5 gives 0.
    const Case cases[] = {
        {30, -50, true, 0},     {30, -30, true, 0},      {30, -29, true, 1},     {kMax - 1, 1, true, kMax},
        {kMax, 1, true, kMax},  {kMax, kMax, true, kMax}, {0, kMin, true, 0},     {kMax, kMin, true, 0},
        {-20, 5, true, 0},      {7, 3, false, 3},         {7, -5, false, 0},      {7, kMax, false, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + (c.isAdd ? " + " : " := ") + std::to_string(c.num));
        // Written straight to Prefs, because SetCoin would turn the balance of -20 into 0 before
        // the case begins.
        Prefs::SetInt(GameData::KEY_COIN, c.balance);
        std::vector<int> announced;
        auto token = GameData::OnCoinUpdate.Add([&](int total, std::optional<sk::Vector3>) { announced.push_back(total); });
        GameData::SetCoin(c.num, std::nullopt, c.isAdd);
        // The listener refers to a vector that lives for one round only, so it must be removed
        // before the round ends.
        GameData::OnCoinUpdate.Remove(token);
        EXPECT_EQ(GameData::GetCoin(), c.stored);
        EXPECT_EQ(announced, std::vector<int>{c.stored});
        Prefs::Reopen();
        EXPECT_EQ(GameData::GetCoin(), c.stored);
    }
    // Diamonds have no floor, but their sums stay in range too.
    Prefs::SetInt(GameData::KEY_DIAMOND, kMax);
    GameData::SetDiamond(1, std::nullopt, true);
    EXPECT_EQ(GameData::GetDiamond(), kMax);
    // The lowest int is kept as it is, which shows that there is no floor; taking one more away
    // then leaves it unchanged instead of wrapping round.
    GameData::SetDiamond(kMin, std::nullopt, false);
    GameData::SetDiamond(-1, std::nullopt, true);
    EXPECT_EQ(GameData::GetDiamond(), kMin);
}

TEST_F(SaveModel, ValueRules) {
    GameData::SetLevelIndex(7);
    int saves = Prefs::saveCount();
    GameData::SetLevelIndex(5);
    EXPECT_EQ(GameData::GetLevelIndex(), 7);
    EXPECT_EQ(Prefs::saveCount(), saves);  // a lower index saves nothing
    GameData::SetOwnKey(8);
    // Keys are capped at 3 from above, but a negative number passes through unchanged.
    EXPECT_EQ(GameData::GetOwnKey(), 3);
    GameData::SetOwnKey(-1);
    EXPECT_EQ(GameData::GetOwnKey(), -1);
    // Only a stored 1 is shown to count as on in these tests; a 2 reads as off, here and for the
    // EU flag below.
    Prefs::SetInt("Vibrate", 2);
    EXPECT_FALSE(GameData::GetVibrate());
    GameData::SetDataVersion();
    EXPECT_EQ(GameData::GetDataVersion(), 1);
    GameData::SetDataVersion(9);
    EXPECT_EQ(GameData::GetDataVersion(), 9);
    GameData::SetGDPR_EUUser(2);
    EXPECT_FALSE(GameData::GetGDPR_EUUser());
}

TEST_F(SaveModel, LoginCountsNewDaysFieldByField) {
    struct Case {
        std::string stored;  // "" for never
        int y, m, d;
        bool newDay;
    };
    // A day is new when the year, month or day number is larger than the stored one. From
    // 2024-3-10 to 2024-2-20 the day grows from 10 to 20, so it counts; to 2024-2-5 nothing grows,
    // so it does not. Text that is no real date, such as 2024-2-30, also gives a new day.
    const Case cases[] = {
        {"", 2024, 3, 7, true},          {"2023-12-31", 2024, 1, 1, true}, {"2024-3-5", 2024, 3, 5, false},
        {"2024-3-10", 2024, 2, 20, true}, {"2024-3-10", 2024, 2, 5, false}, {"garbage", 2024, 3, 7, true},
        {"2024-2-30", 2024, 3, 7, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored + " then " + std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        // Each case needs empty prefs, or the first login date of the case before would still be
        // there.
        Prefs::DeleteAll();
        if (!c.stored.empty()) Prefs::SetString("LoginDate", c.stored);
        // The award starts as taken and the count at 4, so a new day shows in both: the award is
        // cleared and the count becomes 5.
        Prefs::SetInt("LoginAwardGET", 1);
        Prefs::SetInt("LoginDays", 4);
        Today(c.y, c.m, c.d);
        GameData::SetLogin();
        std::string today = std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d);
        EXPECT_EQ(Prefs::GetString("FirstLoginDate", ""), today);
        EXPECT_EQ(GameData::GetLoginDays(), c.newDay ? 5 : 4);
        EXPECT_EQ(GameData::GetLoginAwardGet(), !c.newDay);
        EXPECT_EQ(Prefs::GetString("LoginDate", ""), c.newDay ? today : c.stored);
    }
}

TEST_F(SaveModel, FirstLoginEverAndASecondOnTheSameDay) {
    Today(2024, 3, 7);
    GameData::SetLogin();
    EXPECT_EQ(Prefs::GetString("LoginDate", ""), "2024-3-7");
    EXPECT_EQ(GameData::GetLoginDays(), 1);
    EXPECT_EQ(Prefs::GetInt("LoginAwardGET", -1), 0);
    int saves = Prefs::saveCount();
    GameData::SetLogin();
    // A second login on the same day must not write anything, not even the same values again.
    EXPECT_EQ(Prefs::saveCount(), saves);
    EXPECT_EQ(GameData::GetLoginDays(), 1);
}

TEST_F(SaveModel, ConsentStateReachesTheSdks) {
    sk::NativePlatform::Attribution().SetEnabled(true);
    GameData::InitGDPRState();  // not an EU user: nothing
    EXPECT_TRUE(native_->calls().empty());
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_Analytics(false);
    GameData::SetGDPR_ADS(false);
    // The flags are set first because this call reads them. It has an effect only for an EU user,
    // as the empty call list above shows.
    GameData::InitGDPRState();
    EXPECT_FALSE(sk::NativePlatform::Attribution().IsEnabled());
    ASSERT_EQ(native_->calls().size(), 1u);
    EXPECT_EQ(native_->calls()[0].args, (sk::NativeArgs{132, "0"}));
}

}  // namespace
