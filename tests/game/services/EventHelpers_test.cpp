/*
 * Checks when the attribution and social event helpers start their SDKs and what they pass on.
 * Each test installs a desktop device with chosen answers, initialises a helper, steps frames so
 * that its polling can run, and reads the recording SDKs from NativePlatform. Token, mediation,
 * channel and consent decide whether an SDK starts, so the tests vary these one at a time.
 */
#include <gtest/gtest.h>

#include "engine/native/NativePlatform.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/AdjustEventHelper.h"
#include "game/services/FacebookEventHelper.h"
#include "game/services/KiteEvent.h"
#include "game/services/QuillhollowHelper.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class EventHelpers : public GameWorld {
protected:
    // May be called again in the middle of a test to change what the device answers, while the
    // helper under test keeps running.
    void Device(DesktopNativeSettings settings = {}) { NativePlatform::InstallDesktopDefaults(settings); }
    static DesktopNativeSettings Mediation(bool ready) {
        DesktopNativeSettings s;
        // Without an override the desktop answers that the mediation is up, so just the not-ready
        // case needs an entry.
        if (!ready) s.answers[NQUtils::_ACTION_RETSTR_MAX_SDK_INITED] = "0";
        return s;
    }
};

TEST_F(EventHelpers, AttributionStartsOnceTheMediationIsUpWithTheDeviceIdAsSessionParameter) {
    Device(Mediation(false));
    AdjustEventHelper::Init("xa7ncp3uy6lk", "m3qp9wz2rt6c");
    // 200 frames are over three seconds, which covers several of the once-a-second checks, so a
    // start without mediation would be noticed.
    Frames(200);
    AttributionSdk& sdk = NativePlatform::Attribution();
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_TRUE(sdk.sessionCallbackParameters().empty());
    // The sdk reference taken earlier is used again after this call, so reinstalling the defaults
    // has to keep the same SDK object.
    Device(Mediation(true));
    Frames(61);  // asked again once a second
    ASSERT_TRUE(sdk.IsStarted());
    // Init() takes two tokens, and it is the second that must arrive here.
    EXPECT_EQ(sdk.config().appToken, "m3qp9wz2rt6c");
    EXPECT_EQ(sdk.config().environment, AttributionSdk::Environment::Production);
    EXPECT_EQ(sdk.config().logLevel, AttributionSdk::LogLevel::Suppress);
    EXPECT_TRUE(sdk.config().allowSuppressLogLevel);
    EXPECT_TRUE(sdk.config().sendInBackground);
    EXPECT_EQ(sdk.sessionCallbackParameters(), (AttributionSdk::Parameters{{"dunes_uid", NQUtils::GetDeviceUID()}}));
}

TEST_F(EventHelpers, AttributionFollowsTheTokenAndTheConsent) {
    struct Case {
        const char* name;
        const char* token;
        int euUser, verified, analytics;
        bool sessionParameter, started, enabled;
    };
    // The third row stores analytics as 1 but verified as 0: for an EU player, a yes without an
    // answer behind it does not count. Without a token, the session parameter is still set but the
    // SDK is not started.
    const Case cases[] = {
        {"no token", "", 0, 0, 1, true, false, true},
        {"EU player who refused", "m3qp9wz2rt6c", 1, 1, 0, false, false, false},
        {"EU player who has not answered", "m3qp9wz2rt6c", 1, 0, 1, false, false, false},
        {"EU player who agreed", "m3qp9wz2rt6c", 1, 1, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends and starts the world by hand, so that no helper, SDK state or stored answer passes
        // from one case to the next.
        TearDown();
        SetUp();
        Device();
        GameData::SetGDPR_EUUser(c.euUser);
        GameData::SetGDPR_Verify(c.verified);
        GameData::SetGDPR_Analytics(c.analytics);
        AdjustEventHelper::Init("", c.token);
        Frames(120);
        AttributionSdk& sdk = NativePlatform::Attribution();
        EXPECT_EQ(!sdk.sessionCallbackParameters().empty(), c.sessionParameter);
        EXPECT_EQ(sdk.IsStarted(), c.started);
        EXPECT_EQ(sdk.IsEnabled(), c.enabled);
    }
}

TEST_F(EventHelpers, SocialEventsOnlyOnTheStoreChannelsWithTheConfigurationVersion) {
    // Both names resemble an accepted channel but do not match GOOGLE_PLAY, the channel that works
    // below.
    for (const char* channel : {"GooglePlay", "HUAWEI"}) {
        TearDown();
        SetUp();
        DesktopNativeSettings s;
        s.channelName = channel;
        Device(s);
        FacebookEventHelper::Init();
        Frames(60);
        // Tracking without a started SDK must be dropped quietly, not kept until a later start.
        FacebookEventHelper::TrackLevelFail(12, -1);
        EXPECT_FALSE(NativePlatform::SocialEvents().IsInitialized()) << channel;
        EXPECT_TRUE(NativePlatform::SocialEvents().loggedEvents().empty()) << channel;
    }
    TearDown();
    SetUp();
    DesktopNativeSettings s;
    s.channelName = "GOOGLE_PLAY";
    Device(s);
    FacebookEventHelper::Init();
    Frames(2);
    SocialEventsSdk& sdk = NativePlatform::SocialEvents();
    ASSERT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.activations(), 1);
    // A rank of -1 means there is none, so the key is left out altogether. The next event has rank
    // 2 and sends it as the text "2".
    FacebookEventHelper::TrackLevelFail(12, -1);
    FacebookEventHelper::TrackLevelComplete(3, 2);
    FacebookEventHelper::TrackRewardedVideoStart("GamePlayHint", 4);
    ASSERT_EQ(sdk.loggedEvents().size(), 3u);
    const auto& fail = sdk.loggedEvents()[0];
    EXPECT_EQ(fail.name, KiteEvent::Name::LevelFail);
    EXPECT_EQ(fail.parameters.count("rank"), 0u);
    EXPECT_EQ(fail.parameters.at("level").AsString(), "12");
    EXPECT_EQ(fail.parameters.at("confversion").AsString(), QuillhollowHelper::GetConfVersion());
    EXPECT_EQ(sdk.loggedEvents()[1].parameters.at("rank").AsString(), "2");
    EXPECT_EQ(sdk.loggedEvents()[2].name, "rv_start");
    EXPECT_EQ(sdk.loggedEvents()[2].parameters.at("placement").AsString(), "GamePlayHint");
    // Calling the handler directly raises the activation count from the 1 made by the start to 2.
    FacebookEventHelper::Instance()->OnApplicationPause(true);
    EXPECT_EQ(sdk.activations(), 2);
    // A player who refused: nothing is logged.
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_Verify(true);
    GameData::SetGDPR_Analytics(false);
    // The SDK is already running here, so consent has to be looked at for each event and not just
    // at the start. The count stays at 3.
    FacebookEventHelper::TrackLevelStart(1, -1);
    EXPECT_EQ(sdk.loggedEvents().size(), 3u);
}

}  // namespace
}  // namespace sk::test
