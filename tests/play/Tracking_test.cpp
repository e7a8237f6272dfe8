#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Prefs.h"
#include "engine/native/NativePlatform.h"
#include "engine/net/ServiceConfig.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "support/GameWorld.h"
#include "support/LoopbackCollector.h"

namespace sk::test {
namespace {

using Json = nlohmann::ordered_json;

// A player's first levels with the tracking service pointed at a loopback collector: what it receives
// is what the session did, each request signed.
class TrackedSession : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        DesktopNativeSettings device;
        device.networkAvailable = device.wifiAvailable = true;
        NativePlatform::InstallDesktopDefaults(device);
        ServiceConfig::SetBaseUrlOverride(collector_.base());
        ServiceConfig::SetAppKeyForTests(LoopbackCollector::kKey);
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
    }
    std::shared_ptr<LevelConfig> Level(std::size_t i) { return LevelSetting::Instance()->Levels()[i]; }
    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : collector_.eventsInSequence())
            if (e["$action"] == name) out.push_back(e);
        return out;
    }
    bool ArrivedWithin(int frames, const std::function<bool()>& done) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    LoopbackCollector collector_;
    std::vector<std::string> lines_;
    SessionAutoplay session_{[this](const std::string& l) { lines_.push_back(l); }};
};

TEST_F(TrackedSession, TwoLevelsReportTheirStartsAndEndsWithLevelNumbersAndPlayedTimes) {
    ASSERT_TRUE(session_.Launch());
    // A first run lands in the first level: the install, the login and the level start come first.
    auto first = session_.PlayLevel(Level(0), "win");
    ASSERT_TRUE(first.asExpected()) << first.error << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Continue")) << session_.error();
    auto second = session_.PlayLevel(Level(1), "lose");
    ASSERT_TRUE(second.asExpected()) << second.error << session_.error();
    ASSERT_TRUE(ArrivedWithin(600, [&] { return Named("levelEnd").size() == 2 && Named("itemPopup").size() == 1; }))
        << collector_.problems();

    EXPECT_EQ(collector_.problems(), "");
    const auto starts = Named("levelStart"), ends = Named("levelEnd");
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 2u);
    // Level numbers count from 1001; the start type of the first is the first launch's, then Continue.
    EXPECT_EQ(starts[0]["level"], 1001);
    EXPECT_EQ(starts[0]["v1"], "1");  // MainStart
    EXPECT_EQ(ends[0]["level"], 1001);
    EXPECT_EQ(ends[0]["v2"], "1");  // Win
    EXPECT_EQ(starts[1]["level"], 1002);
    EXPECT_EQ(starts[1]["v1"], "2");  // WinContinue
    EXPECT_EQ(ends[1]["level"], 1002);
    EXPECT_EQ(ends[1]["v2"], "0");  // Fail
    // The played times are the levels' own lengths in the frames of the run.
    for (std::size_t i = 0; i < 2; ++i) {
        const double played = std::stod(ends[i]["v1"].get<std::string>());
        EXPECT_GT(played, 0.5) << i;
        EXPECT_LT(played, 120.0) << i;
    }
    const auto names = collector_.eventNamesInSequence();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "$install");
    EXPECT_EQ(names[1], "$login");
    int gets = 0;
    for (const auto& r : collector_.requests()) gets += r.method == "GET";
    EXPECT_EQ(gets, 1);
    // The win's extra-coins offer was shown and reported, batched, with the level it was shown after.
    const auto popups = Named("itemPopup");
    EXPECT_EQ(popups[0]["v1"], "0");
    EXPECT_EQ(popups[0]["v3"], "2");
}

}  // namespace
}  // namespace sk::test
