/*
 * Checks two event recorders, one for attribution and one for social events. Both refuse events
 * until they are started or initialised, then keep the accepted ones in a list that the tests read
 * back. The attribution recorder also attaches the current session parameters to an event as it is
 * tracked, and can be switched off and on. Each test works on its own local object, and Reset must
 * bring that object back to its initial state.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/native/AttributionSdk.h"
#include "engine/native/SocialEventsSdk.h"

namespace sk {
namespace {

using Parameters = AttributionSdk::Parameters;

TEST(AttributionSdk, StartsOnlyWithATokenAndNeverLogsIt) {
    std::vector<std::string> lines;
    // The callback holds `lines` by reference, so it must be unsubscribed before the test returns.
    auto token = Log::Subscribe([&](LogKind, const std::string& m, const std::string&) { lines.push_back(m); });
    AttributionSdk sdk;
    // A config without a token is refused and changes nothing, so the proper Start below can still
    // succeed. A second Start on a running SDK is refused as well.
    EXPECT_FALSE(sdk.Start({}));
    EXPECT_FALSE(sdk.IsStarted());
    AttributionSdk::Config config{.appToken = "m3qp9wz2rt6c",
                                  .environment = AttributionSdk::Environment::Production,
                                  .logLevel = AttributionSdk::LogLevel::Suppress,
                                  .allowSuppressLogLevel = true,
                                  .sendInBackground = true};
    EXPECT_TRUE(sdk.Start(config));
    EXPECT_FALSE(sdk.Start(config));
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_EQ(sdk.config().appToken, "m3qp9wz2rt6c");
    EXPECT_EQ(sdk.config().environment, AttributionSdk::Environment::Production);
    EXPECT_TRUE(sdk.config().sendInBackground);
    // Three Start calls leave two lines. The count also keeps the token search below from passing
    // on an empty log.
    EXPECT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line.find("m3qp9wz2rt6c"), std::string::npos) << line;
    Log::Unsubscribe(token);
}

TEST(AttributionSdk, EventsCarryTheSessionParametersAndStopWhileSwitchedOff) {
    AttributionSdk sdk;
    // Session parameters may be set before Start and are keyed by name, so one entry is left with
    // the later value.
    sdk.AddSessionCallbackParameter("dunes_uid", "old");
    sdk.AddSessionCallbackParameter("dunes_uid", "device-1");  // replaces
    AttributionSdk::Event event{.token = "abc123"};
    event.AddCallbackParameter("level", "3");
    EXPECT_FALSE(sdk.TrackEvent(event));  // not started yet: lost, as the SDK does

    sdk.Start({.appToken = "m3qp9wz2rt6c"});
    EXPECT_TRUE(sdk.TrackEvent(event));
    sdk.SetEnabled(false);
    EXPECT_FALSE(sdk.IsEnabled());
    EXPECT_FALSE(sdk.TrackEvent(event));
    sdk.SetEnabled(true);
    sdk.RemoveSessionCallbackParameter("dunes_uid");
    EXPECT_TRUE(sdk.TrackEvent({.token = "def456"}));
    EXPECT_FALSE(sdk.TrackEvent({}));

    // Of five TrackEvent calls two were accepted: those made before Start, while switched off and
    // without a token are dropped, not queued for later.
    ASSERT_EQ(sdk.trackedEvents().size(), 2u);
    EXPECT_EQ(sdk.trackedEvents()[0].token, "abc123");
    EXPECT_EQ(sdk.trackedEvents()[0].callbackParameters, (Parameters{{"level", "3"}}));
    // The first event keeps dunes_uid although the parameter was removed later, so an event holds
    // its own copy.
    EXPECT_EQ(sdk.trackedEvents()[0].sessionParameters, (Parameters{{"dunes_uid", "device-1"}}));
    EXPECT_EQ(sdk.trackedEvents()[1].token, "def456");
    EXPECT_TRUE(sdk.trackedEvents()[1].sessionParameters.empty());

    sdk.SetEnabled(false);
    sdk.Reset();
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_TRUE(sdk.IsEnabled());
    EXPECT_TRUE(sdk.trackedEvents().empty());
}

TEST(SocialEventsSdk, EventsAndActivationsCountOnlyOnceInitialised) {
    SocialEventsSdk sdk;
    // Not counted, because Init has not run; the single activation expected below comes from
    // inside the completion callback.
    sdk.ActivateApp();
    EXPECT_FALSE(sdk.LogAppEvent("level_started", std::nullopt, {{"level", NativeValue("1")}}));
    int completions = 0;
    // The callback runs before Init returns, and the SDK already counts as initialised when it
    // does.
    sdk.Init([&] {
        ++completions;
        EXPECT_TRUE(sdk.IsInitialized());
        sdk.ActivateApp();
    });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk.LogAppEvent("level_failed", std::nullopt,
                                {{"level", NativeValue("12")}, {"confversion", NativeValue(1071)}}));
    EXPECT_FALSE(sdk.LogAppEvent(""));
    EXPECT_EQ(sdk.activations(), 1);
    ASSERT_EQ(sdk.loggedEvents().size(), 1u);
    EXPECT_EQ(sdk.loggedEvents()[0].name, "level_failed");
    EXPECT_EQ(sdk.loggedEvents()[0].valueToSum, std::nullopt);
    EXPECT_EQ(sdk.loggedEvents()[0].parameters.at("confversion"), NativeValue(1071));
    sdk.Reset();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(sdk.activations(), 0);
}

}  // namespace
}  // namespace sk
