/*
 * Checks how a configuration value is resolved from stored remote values and shipped defaults, and
 * how a player is put into a test group. The code under test keeps its results in static members,
 * so the tests steer it through Prefs, written assets and answers of the native layer, then read
 * those statics and the captured log. Stored preferences outlive a loop pass and even a restart of
 * the world, which is why the grouping tests wipe them before they set up each case.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/native/NativePlatform.h"
#include "game/core/ApplicationScene.h"
#include "game/data/AbTest.h"
#include "game/data/GameData.h"
#include "game/data/RemoteConfig.h"
#include "game/services/AdsManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

using Mode = GameData::GameModeType;

// Entries are counted from 0, so the one without a DefaultValue is entry 1. It stands before
// "ratio" on purpose: finding "ratio" shows that reading went on past it. "word" has a default
// that cannot be turned into a number.
const char* kDefaults = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<dict><key>ConfigId</key><string>interstitial_timer</string><key>DefaultValue</key><string>5</string></dict>
<dict><key>ConfigId</key><string>broken</string></dict>
<dict><key>ConfigId</key><string>ratio</string><key>DefaultValue</key><string>0.25</string></dict>
<dict><key>ConfigId</key><string>word</string><key>DefaultValue</key><string>many</string></dict>
</array></plist>)";

class RemoteValues : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        WriteAsset("StreamingAssets/store/remoteconfig.plist", kDefaults);
    }
};

TEST_F(RemoteValues, ARemoteValueWinsOnlyWhenNotEmptyAndDefaultsStandIn) {
    // An empty stored string counts as no remote value, so the shipped default 5 is used.
    Prefs::SetString("rmtcfg_interstitial_timer", "");
    EXPECT_EQ(RemoteConfig::GetRemoteConfigValue("interstitial_timer"), "5");
    EXPECT_EQ(log_.Count(LogKind::Info, {"RemoteConfig Vela - Local Value Found : [interstitial_timer, 5]"}), 1) << log_.Dump();
    // The stored value is looked up on every call, so 30 takes over from 5 without any reload.
    Prefs::SetString("rmtcfg_interstitial_timer", "30");
    EXPECT_EQ(RemoteConfig::GetRemoteConfigIntValue("interstitial_timer"), 30);
    EXPECT_EQ(log_.Count(LogKind::Info, {"RemoteConfig Vela - Remote Value Found : [interstitial_timer, 30]"}), 1);
    // An unknown id is told apart only by the string getter, which gives nullopt; the integer
    // getter turns it into 0, the same as a real 0.
    EXPECT_EQ(RemoteConfig::GetRemoteConfigValue("missing"), std::nullopt);
    EXPECT_EQ(RemoteConfig::GetRemoteConfigIntValue("missing"), 0);
    EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteConfigFloatValue("ratio"), 0.25f);
    // A value that is no number gives 0 and says so; it never throws.
    EXPECT_EQ(RemoteConfig::GetRemoteConfigIntValue("word"), 0);
    EXPECT_EQ(log_.Count(LogKind::Warning, {"word", "no number"}), 1) << log_.Dump();
}

TEST_F(RemoteValues, TheDefaultsAreReadOnceAndABadEntryCostsOnlyItself) {
    EXPECT_EQ(RemoteConfig::GetRemoteConfigValue("ratio"), "0.25");  // after the broken entry
    EXPECT_EQ(log_.Count(LogKind::Error, {"entry 1"}), 1) << log_.Dump();
    // From here the file holds no entries, so a second read would lose the timer and the lookup
    // would give nullopt.
    WriteAsset("StreamingAssets/store/remoteconfig.plist", "<plist><array></array></plist>");
    EXPECT_EQ(RemoteConfig::GetRemoteConfigValue("interstitial_timer"), "5");  // not read again
}

// The grouping's cases, forced by the remote versions at start-up or decided by the stored flags and the
// device id.
class Grouping : public GameWorld {
protected:
    // Sets the device id that the native call will answer with; it has to be in place before
    // InitABType runs.
    void Uid(const char* id) { native_->Answer("android_callaction_retstring", 105, NativeValue(id)); }
};

// For a new player the end of the id decides: its last six digits, read as hexadecimal, modulo 3.
// In "cd00000b" they give 11 mod 3 = 2, Mode_C, while the whole id would give 0. An id that is too
// short or not hexadecimal falls back to the default mode.
TEST_F(Grouping, UnforcedCases) {
    struct Case {
        const char* name;
        int abTest;                       // stored "ABTest"
        const char* initVersion;          // stored "ABInitVersion", null: absent
        // Matters only while no version is stored: 1 alone makes an old user, but together with a
        // stored "1.0.7" the player keeps the group from the id.
        int qhInstall;                    // stored "_QH_INSTALL"
        const char* uid;
        Mode mode;
        const char* version;
    };
    const Case cases[] = {
        {"not in the test", 0, nullptr, 0, "00000a", Mode::Mode_Default, "1070"},
        {"new player, id ends 00000a: 10 mod 3 = 1", 1, nullptr, 0, "ab00000a", Mode::Mode_B, "1071"},
        {"new player, id ends 00000b: 11 mod 3 = 2", 1, nullptr, 0, "cd00000b", Mode::Mode_C, "1072"},
        {"new player, id ends 000009: 9 mod 3 = 0", 1, nullptr, 0, "ee000009", Mode::Mode_Default, "1070"},
        {"installed before the grouping", 1, nullptr, 1, "ab00000a", Mode::Mode_OldUser, "1073"},
        {"grouped by an older version", 1, "1.0.6", 0, "ab00000a", Mode::Mode_OldUser, "1073"},
        {"grouped by this version, installed", 1, "1.0.7", 1, "ab00000a", Mode::Mode_B, "1071"},
        {"an id without a hexadecimal end", 1, nullptr, 0, "desk-top", Mode::Mode_Default, "1070"},
        {"an id too short", 1, nullptr, 0, "ab", Mode::Mode_Default, "1070"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "1.0.7" stored by one row would still be there for the later rows that
        // need the key absent.
        Prefs::DeleteAll();
        Prefs::SetInt("ABTest", c.abTest);
        if (c.initVersion) Prefs::SetString("ABInitVersion", c.initVersion);
        Prefs::SetInt("_QH_INSTALL", c.qhInstall);
        Uid(c.uid);
        GameData::InitABType();
        EXPECT_EQ(GameData::ABGameType, c.mode);
        EXPECT_EQ(GameData::Version_ABTest, c.version);
        // The base number stays 1070 in every group; only Version_ABTest moves, up to 1073.
        EXPECT_EQ(GameData::DEFAULT_AB_VERSION, 1070);
    }
    // Setting the mode directly has to bring the version string along, so the two never disagree.
    GameData::SetTestModeABType(Mode::Mode_C);
    EXPECT_EQ(GameData::Version_ABTest, "1072");
    // The log tells the grouping, never the id.
    for (const auto& e : log_.entries()) EXPECT_EQ(e.message.find("ab00000a"), std::string::npos) << e.message;
}

// A known lastconfversion replaces confversion (1073 then 1070 gives 1070); an unknown one leaves
// it standing (1073 then 1099 stays 1073).
TEST_F(Grouping, TheRemoteVersionsForceTheModeAtStartUp) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> fetched;  // what the device's library fetched; none: not fetched
        Mode mode;
        const char* version;
        int gap, startLevel;
    };
    const Case cases[] = {
        {"nothing fetched: the shipped defaults, 3 s later", {}, Mode::Mode_Default, "1070", 22, 3},
        {"1071", {{"confversion", "1071"}}, Mode::Mode_B, "1071", 22, 3},
        {"1072 with advert timing", {{"confversion", "1072"}, {"interstitial_timer", "40"}, {"min_level_interstitial", "5"}},
         Mode::Mode_C, "1072", 40, 5},
        {"1080 then lastconfversion 1072", {{"confversion", "1080"}, {"lastconfversion", "1072"}}, Mode::Mode_C, "1072", 22, 3},
        {"1073 then lastconfversion 1070", {{"confversion", "1073"}, {"lastconfversion", "1070"}}, Mode::Mode_Default, "1070", 22, 3},
        {"1073 then lastconfversion 1099", {{"confversion", "1073"}, {"lastconfversion", "1099"}}, Mode::Mode_OldUser, "1073", 22, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the whole world inside one test. The framework's own TearDown at the end then
        // pairs with the last SetUp made here.
        TearDown();
        SetUp();
        Prefs::DeleteAll();  // the data folder outlives the restart
        log_.Clear();
        UseGameAssets();
        DesktopNativeSettings settings;
        settings.remoteConfig = c.fetched;
        // Must come before the scene loads, because start-up checks at once whether values were
        // fetched and chooses between going ahead and waiting.
        NativePlatform::InstallDesktopDefaults(settings);
        ASSERT_TRUE(SceneManager::LoadNow("ApplicationScene"));
        const bool fetched = !c.fetched.empty();
        EXPECT_EQ(log_.Count(LogKind::Info, {fetched ? "Remote Config Inited. Go Ahead." : "Remote Config Not Inited. Delay Init."}), 1);
        if (!fetched) {
            EXPECT_TRUE(GameData::Version_ABTest.empty());  // not grouped before the delayed start
            // 3 s at 60 frames a second are 180 frames; one more allows for rounding.
            Frames(181);
        }
        EXPECT_EQ(GameData::ABGameType, c.mode);
        EXPECT_EQ(GameData::Version_ABTest, c.version);
        EXPECT_EQ(AdsManager::InterstitialGapTime, c.gap);
        EXPECT_EQ(AdsManager::InterstitialStartLevel, c.startLevel);
    }
}

// Needs no game world, only a reset of the statics that earlier tests may have left. A code beyond
// ASCII such as 200 gives "a" in place of a character of its own.
TEST(AbTestSwitch, OffItGroupsNobody) {
    AbTest::ResetForTests();
    AbTest::LoginInit();
    EXPECT_EQ(AbTest::ABTYPE, "");
    EXPECT_EQ(AbTest::confVersion, "");
    EXPECT_EQ(AbTest::ASCIIToChar(98), "b");
    EXPECT_EQ(AbTest::ASCIIToChar(200), "a");
}

}  // namespace
}  // namespace sk::test
