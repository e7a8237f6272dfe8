/*
 * Tests the tracking client from making an event to its arrival, with a collector on the local
 * machine that checks each request. Track() gathers events into a batch, TrackJust() sends one at
 * once, and what cannot leave goes to QHBrokenNetworkLog, which keeps it in Prefs and hands it
 * back later. Consent gates all of it. Since the collector answers in real time while the client
 * counts frames, helpers here step frames and sleep together. Other fixtures leave the address
 * empty, so events stay in the offline queue, where tests read them back on clocks they move
 * themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/native/NativePlatform.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceConfig.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/core/ExceptionHandler.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/services/QHBrokenNetworkLog.h"
#include "game/services/QuillhollowHelper.h"
#include "support/GameWorld.h"
#include "support/LoopbackCollector.h"

namespace sk::test {
namespace {

using QH = QuillhollowHelper;
using Json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

// The tracking client against a loopback collector that checks every request as the service would.
class Tracking : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Boot();
    }
    void TearDown() override {
        // The level settings are static and outlive the world, so they are dropped before it is
        // torn down.
        LevelSetting::ResetForTests();
        GameWorld::TearDown();
    }
    void Boot() {
        UseGameAssets();
        LevelSetting::ResetForTests();
        NativePlatform::InstallDesktopDefaults();
        ServiceConfig::SetBaseUrlOverride(collector_.base());
        ServiceConfig::SetAppKeyForTests(LoopbackCollector::kKey);
        // This is static and one test lowers it to 0.3 s, so each boot puts the ordinary value
        // back.
        QH::TIME_OUT = 5.0;
    }
    // A player who has run the game before: no install announcements in the way.
    void Returning() {
        Prefs::SetInt(QH::KEY_INSTALL, 1);
        Prefs::Save();
    }
    void Start(bool login = false) {
        QH::Init(LoopbackCollector::kAppId, LoopbackCollector::kKey);
        // Init() alone makes no login event. Tests that count requests exactly leave login off.
        if (login) QH::TriggerAppStartEvent();
    }
    // As if the process ended and the game was started again on the same data folder.
    void Restart() {
        // The collector belongs to the fixture and is not restarted, so its request list runs on
        // across restarts and the counts after one include the earlier run.
        LevelSetting::ResetForTests();
        GameWorld::TearDown();
        GameWorld::SetUp();
        Boot();
    }
    // Frames until `done` holds, bounded in frames and in real time (the collector answers in real time).
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // Two bounds are needed: frames limit game time, and 3000 of them are 50 seconds, while
        // the deadline stops a hang if the frames themselves become slow.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            Frames(1);
            // Gives the collector real time to answer. Without the pause, the frames could run out
            // before a reply had crossed the loopback.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Looks once more, because the last frame may have been the one that fulfilled the
        // condition.
        return done();
    }
    // Frames while requests may still be on their way, so that a request that should not come would.
    void Settle(int frames = 60) {
        // The default of 60 frames is one second of game time and at least 120 ms of real time, so
        // both a timer and a reply have a chance to act.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<LoopbackCollector::Request> Tracks() const {
        std::vector<LoopbackCollector::Request> out;
        // Keeps the requests whose path begins with the track prefix, leaving out the install call
        // and the exception reports. Their order of arrival is kept.
        for (auto& r : collector_.requests())
            if (r.path.rfind("/v1/track/", 0) == 0) out.push_back(r);
        return out;
    }
    static Strings Names(const Json& request) {
        Strings names;
        for (const auto& e : request["$events"]) names.push_back(e["$action"]);
        return names;
    }

    LoopbackCollector collector_;
};

TEST_F(Tracking, BatchedEventsGoTogetherTwoSecondsAfterTheFirstInTheirOrder) {
    Returning();
    Start();
    QH::Track("getSkin", {std::string("skin_a"), 3});
    Frames(30);
    QH::Track("itemPopup", {0, std::string(), 2});
    // The second event must not restart the two-second wait: 30 + 80 frames are 1.83 s counted
    // from the first event.
    Settle(80);  // 110 frames of 1/60 s after the first: not yet due
    EXPECT_EQ(collector_.count(), 0);
    ASSERT_TRUE(FramesUntil([&] { return collector_.count() == 1; }));
    // Lets a surplus second request arrive, so the count of 1 below means one batch and not just
    // the first of two.
    Settle(20);
    ASSERT_EQ(collector_.count(), 1);
    // The collector notes anything wrong with a request here instead of failing by itself, so
    // tests have to ask for it.
    EXPECT_EQ(collector_.problems(), "");
    const Json body = collector_.requests()[0].json;
    // The parsed JSON keeps its key order, so this checks the order of the fields as well as their
    // names.
    EXPECT_EQ(LoopbackCollector::Keys(body),
              (Strings{"$uid", "$fb_id", "$adjust_id", "$client", "$timezone", "$events"}));
    EXPECT_EQ(body["$uid"], NQUtils::GetDeviceUID());
    EXPECT_EQ(body["$client"], "Android");
    EXPECT_EQ(Names(body), (Strings{"getSkin", "itemPopup"}));
    const Json first = body["$events"][0], second = body["$events"][1];
    EXPECT_EQ(LoopbackCollector::Keys(first),
              (Strings{"$action", "$time", "$seq", "$network_type", "$app_version", "$conf_version", "v1", "v2", "level"}));
    EXPECT_EQ(first["v1"], "skin_a");
    // Parameters travel as text, so the 3 becomes "3", while level further down stays a number.
    EXPECT_EQ(first["v2"], "3");
    EXPECT_EQ(first["$network_type"], "WIFI");
    EXPECT_EQ(first["$app_version"], "1.0.7");
    EXPECT_EQ(first["level"], 1001);
    // The second parameter was an empty string, and the 2 still arrives as v3: an empty value
    // keeps its place and does not shift the later ones.
    EXPECT_EQ(second["v3"], "2");
    EXPECT_EQ(second["$seq"].get<int>(), first["$seq"].get<int>() + 1);
}

TEST_F(Tracking, AnEventMadeWhileABatchIsOnItsWayGoesWithTheNextAndNothingTwice) {
    Returning();
    Start();
    // The reply is held back for 0.4 s, which leaves time to act while the first batch is still
    // unanswered.
    collector_.Script({{200, "", 0.4}});
    QH::Track("getSkin", {std::string("a"), 3});
    ASSERT_TRUE(FramesUntil([&] { return collector_.count() == 1; }));
    // The request has reached the collector but its answer is still held, so the client must count
    // itself as sending. The rest of the test depends on this.
    ASSERT_TRUE(QH::Instance()->IsSendIng);
    // Going to the background flushes: the batch on its way must not go a second time.
    QH::Instance()->TimeSend();
    // Made during the sending, so it has to wait for a batch of its own and must not join the one
    // already on its way.
    QH::Track("getSkin", {std::string("b"), 3});
    ASSERT_TRUE(FramesUntil([&] { return Tracks().size() == 2; }));
    Settle(30);
    const auto tracks = Tracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].json["$events"].size(), 1u);
    EXPECT_EQ(tracks[0].json["$events"][0]["v1"], "a");
    EXPECT_EQ(tracks[1].json["$events"].size(), 1u);
    EXPECT_EQ(tracks[1].json["$events"][0]["v1"], "b");
    EXPECT_EQ(collector_.problems(), "");
}

TEST_F(Tracking, AnUrgentEventGoesAtOnceInItsOwnEnvelope) {
    Returning();
    Start();
    QH::TrackJust("levelStart", {1});
    // 30 frames are half a second, well short of the two-second batch wait, so an event that was
    // merely batched would fail here.
    ASSERT_TRUE(FramesUntil([&] { return collector_.count() == 1; }, 30));
    const Json body = collector_.requests()[0].json;
    EXPECT_EQ(Names(body), Strings{"levelStart"});
    EXPECT_EQ(body["$events"][0]["v1"], "1");
    EXPECT_EQ(collector_.problems(), "");
}

TEST_F(Tracking, FailuresAreRetriedOnceWhenPassingAndTheEventsAreNeitherLostNorDoubled) {
    struct Case {
        const char* name;
        std::vector<LoopbackCollector::Reply> replies;
        double timeout;
        std::size_t requests;
        bool keptForLater;
    };
    // A 500 or a time-out is tried twice and then kept for later. A 404 or a 200 with a complaint
    // in its body is final: one request, and the event is dropped.
    const Case cases[] = {
        {"500 twice", {{500}, {500}}, 5.0, 2, true},
        {"500 then taken", {{500}, {200}}, 5.0, 2, false},
        {"time-out twice", {{200, "", 1.0}, {200, "", 1.0}}, 0.3, 2, true},
        {"404", {{404}}, 5.0, 1, false},
        {"200 with a complaint", {{200, "bad event"}}, 5.0, 1, false},
    };
    Returning();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offline queue is static and the cases share one world, so an entry kept by an
        // earlier case would spoil the size check.
        QHBrokenNetworkLog::Purge();
        QH::TIME_OUT = c.timeout;
        // The collector keeps counting across cases, so each case looks at the requests from this
        // position on.
        const std::size_t before = Tracks().size();
        collector_.Script(c.replies);
        QH::Track("getSkin", {std::string(c.name), 3});
        ASSERT_TRUE(FramesUntil([&] { return Tracks().size() > before; }));
        // The first wait ends when a request arrives, the second when the client has finished with
        // it, including its retry.
        ASSERT_TRUE(FramesUntil([&] { return !QH::Instance()->IsSendIng; }));
        Settle(30);
        const auto all = Tracks();
        const std::vector<LoopbackCollector::Request> tracks(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        // Measured after settling, so a kept entry sent again straight away would show up as one
        // request too many.
        ASSERT_EQ(tracks.size(), c.requests);
        for (const auto& r : tracks) {
            EXPECT_EQ(r.body, tracks[0].body);  // a retry sends the same bytes
            EXPECT_EQ(r.header("sign"), tracks[0].header("sign"));
        }
        const auto& queue = QHBrokenNetworkLog::jsonList();
        if (c.keptForLater) {
            ASSERT_EQ(queue.size(), 1u);
            // The case name was sent as the event's parameter, so finding it shows that the kept
            // entry is this case's event.
            EXPECT_NE(queue.front().find(c.name), std::string::npos);
        } else {
            EXPECT_TRUE(queue.empty());
        }
        // Whatever the outcome, the batch buffer must be empty: a leftover would go out again with
        // the next batch.
        EXPECT_TRUE(QH::SEND_JSON.empty());
    }
    EXPECT_EQ(collector_.problems(), "");
}

TEST_F(Tracking, TheInstallIsAnnouncedOnceAcrossRestarts) {
    // Returning() is not called here, so this run counts as the first on the device.
    Start(true);
    ASSERT_TRUE(FramesUntil([&] {
        auto names = collector_.eventNames();
        // Three requests are due: the GET and one each for $install and $login. The frames after
        // the wait would let a repeat come in.
        return collector_.count() >= 3 && std::count(names.begin(), names.end(), "$login") == 1;
    }));
    Settle(30);
    int gets = 0;
    for (const auto& r : collector_.requests()) {
        if (r.method != "GET") continue;
        ++gets;
        EXPECT_EQ(r.target.rfind("/installs.do/quill/1199?id=", 0), 0u) << r.target;
        EXPECT_NE(r.target.find("&country=CN&deviceName="), std::string::npos) << r.target;
        EXPECT_NE(r.target.find("&osName=android&osVersion="), std::string::npos) << r.target;
    }
    EXPECT_EQ(gets, 1);
    ASSERT_EQ(collector_.eventNamesInSequence(), (Strings{"$install", "$login"}));
    const Json install = collector_.eventsInSequence()[0];
    EXPECT_EQ(LoopbackCollector::Keys(install["$props"]),
              (Strings{"$os", "$device_name", "$device_model", "$cpu_type", "$memory", "$gpu_name", "$gpu_memory",
                       "$gpu_type", "$gpu_version", "$language", "$screen_width", "$screen_height"}));
    EXPECT_EQ(LoopbackCollector::Keys(install).back(), "level");
    EXPECT_EQ(install["v3"], "0");
    EXPECT_EQ(collector_.problems(), "");

    // The restart keeps Prefs, where the announcement is remembered. The collector still holds the
    // first run's events, so one new $login makes three.
    Restart();
    Start(true);
    ASSERT_TRUE(FramesUntil([&] { return collector_.eventNames().size() == 3; }));
    Settle(60);
    gets = 0;
    for (const auto& r : collector_.requests()) gets += r.method == "GET";
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(collector_.eventNamesInSequence(), (Strings{"$install", "$login", "$login"}));
}

TEST_F(Tracking, EventsMadeOffLineAreKeptAcrossARestartAndSentInTheirOrder) {
    Returning();
    // Set before Start(), so no event can slip out between the start and the loss of the network.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Start();
    QH::TrackJust("levelStart", {1});
    // A text holding the queue's separator must not split its entry.
    QH::Track("getSkin", {std::string("skin+++x"), 3});
    QH::TrackJust("levelEnd", {12.5, 1});
    // 150 frames are 2.5 s, long enough for the batched getSkin to fall due and join the two
    // urgent events in the queue, which makes three entries.
    Settle(150);
    EXPECT_EQ(collector_.count(), 0);
    EXPECT_EQ(QHBrokenNetworkLog::jsonList().size(), 3u);

    // The test does not set the reachability back itself, so it relies on the restart to restore
    // the network.
    Restart();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return collector_.count() == 3; }));
    Settle(30);
    const auto tracks = Tracks();
    ASSERT_EQ(tracks.size(), 3u);
    Strings names;
    // Zero marks that there is no previous event yet. From the second event on, each number must
    // be one higher than the last, so sending late does not renumber.
    int seq = 0;
    for (const auto& r : tracks) {
        ASSERT_EQ(r.json["$events"].size(), 1u);  // each entry in its own envelope
        const Json e = r.json["$events"][0];
        names.push_back(e["$action"]);
        if (seq) EXPECT_EQ(e["$seq"].get<int>(), seq + 1);
        seq = e["$seq"];
    }
    EXPECT_EQ(names, (Strings{"levelStart", "getSkin", "levelEnd"}));
    EXPECT_EQ(tracks[1].json["$events"][0]["v1"], "skin+++x");
    // Decimal parameters are written with three places, so 12.5 arrives as "12.500". The whole
    // number 1 beside it would stay "1".
    EXPECT_EQ(tracks[2].json["$events"][0]["v1"], "12.500");
    EXPECT_TRUE(QHBrokenNetworkLog::jsonList().empty());
    // The default "-" shows that the key still exists and holds an empty text, which is how the
    // queue looks after everything was sent.
    EXPECT_EQ(Prefs::GetString(QHBrokenNetworkLog::QHKeyName, "-"), "");
    EXPECT_EQ(collector_.problems(), "");
}

TEST_F(Tracking, AnEuPlayerWhoRefusedIsNeverTracked) {
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_Verify(true);
    GameData::SetGDPR_Analytics(false);
    Start(true);
    QH::Track("getSkin", {std::string("a"), 3});
    QH::TrackJust("levelStart", {1});
    // Exception reports travel by another path than events, so the refusal has to be checked for
    // them as well.
    auto* reporter = SceneObject::Create("reports")->AddComponent<ExceptionHandler>();
    ASSERT_TRUE(reporter);
    Log::Exception("boom", "at Somewhere()");
    // 200 frames are over three seconds, past the time a batch would need to fall due.
    Settle(200);
    EXPECT_EQ(collector_.count(), 0);
    EXPECT_TRUE(QHBrokenNetworkLog::jsonList().empty());
    EXPECT_FALSE(Prefs::HasKey(QH::KEY_SEQ));  // no event was even made
}

TEST_F(Tracking, ARefusalDropsWhatWaitsAtOnce) {
    Returning();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Start();
    // With the network gone, urgent events go straight into the offline queue, without waiting for
    // a frame.
    QH::TrackJust("levelStart", {1});
    QH::TrackJust("levelEnd", {3.0, 1});
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    QH::Track("getSkin", {std::string("a"), 3});  // batched, not yet due
    // No frame has run since the network came back, so the two kept events have not been handed
    // back yet. A step in between would make this count uncertain.
    ASSERT_EQ(QHBrokenNetworkLog::jsonList().size(), 2u);
    // The consent window stores the answers and applies them.
    GameData::SetGDPR_EUUser(1);
    GameData::SetGDPR_Verify(true);
    GameData::SetGDPR_Analytics(false);
    // The setters only store the answers; this call makes them take effect. The checks below
    // follow without a frame, so the dropping must happen inside the call.
    GameData::InitGDPRState();
    EXPECT_TRUE(QHBrokenNetworkLog::jsonList().empty());
    // The key is removed altogether, unlike after a complete sending, where it remains with an
    // empty text.
    EXPECT_FALSE(Prefs::HasKey(QHBrokenNetworkLog::QHKeyName));
    EXPECT_TRUE(QH::SEND_JSON.empty());
    Settle(200);
    EXPECT_EQ(collector_.count(), 0);
}

// Before the answer nothing is tracked, not even kept for later: a yes tracks from then on.
TEST_F(Tracking, AnEuPlayerWhoHasNotAnsweredIsTrackedOnlyFromTheAnswer) {
    Returning();
    GameData::SetGDPR_EUUser(1);
    Start(true);
    // Neither this event nor the login from Start(true) may be kept, otherwise a later yes would
    // release events from before the answer.
    QH::TrackJust("levelStart", {1});
    Settle(60);
    EXPECT_EQ(collector_.count(), 0);
    EXPECT_TRUE(QHBrokenNetworkLog::jsonList().empty());
    GameData::SetGDPR_Verify(true);
    GameData::SetGDPR_Analytics(true);
    GameData::InitGDPRState();
    QH::TrackJust("levelStart", {2});
    ASSERT_TRUE(FramesUntil([&] { return collector_.count() == 1; }));
    // Just one levelStart comes through, although two were made: the one from before the answer is
    // gone for good.
    EXPECT_EQ(collector_.eventNamesInSequence(), (Strings{"levelStart"}));
    EXPECT_EQ(collector_.problems(), "");
}

TEST_F(Tracking, TheStartUpSendsNothingBeforeItKnowsWhetherConsentIsNeeded) {
    // The remote configuration is there at start, so the tracking client starts before the consent poll.
    for (auto consent : {DesktopNativeSettings::Consent::No, DesktopNativeSettings::Consent::Yes}) {
        SCOPED_TRACE(DesktopNativeSettings::ConsentName(consent));
        Restart();
        // Removes the install mark and the earlier answers, so each pass starts as a new player
        // with the question open.
        Prefs::DeleteAll();
        // Both passes share one collector, so the second has to count from what has already
        // arrived.
        const int before = collector_.count();
        DesktopNativeSettings device;
        device.advertConsent = consent;
        device.remoteConfig = {{"confversion", "1070"}};
        NativePlatform::InstallDesktopDefaults(device);
        // Loads the game's own start scene in place of Start(), so the real order of
        // configuration, client and consent check is tested.
        ASSERT_TRUE(SceneManager::LoadNow("ApplicationScene"));
        ASSERT_TRUE(QH::IsInited());
        if (consent == DesktopNativeSettings::Consent::No) {
            Settle(200);  // an EU player: the consent window has the question, and it has not been answered
            EXPECT_EQ(collector_.count(), before);
            EXPECT_TRUE(QHBrokenNetworkLog::jsonList().empty());  // nothing kept for later either
            EXPECT_FALSE(NativePlatform::Attribution().IsStarted());
        } else {
            // The three are the install GET, $install and $login. The names below are therefore
            // read from the end of the list.
            ASSERT_TRUE(FramesUntil([&] { return collector_.count() == before + 3; }));
            auto names = collector_.eventNamesInSequence();
            EXPECT_EQ(Strings(names.end() - 2, names.end()), (Strings{"$install", "$login"}));
            Settle(70);  // the attribution helper asks again a second later
            EXPECT_TRUE(NativePlatform::Attribution().IsStarted());
        }
    }
    EXPECT_EQ(collector_.problems(), "");
}

TEST_F(Tracking, ABuildWithoutAnAddressKeepsEverythingAndSaysSoOnce) {
    // An empty override means that there is no address at all, so each event ends up in the
    // offline queue.
    ServiceConfig::SetBaseUrlOverride("");
    Returning();
    Start(true);
    QH::TrackJust("levelStart", {1});
    Settle(150);
    EXPECT_EQ(collector_.count(), 0);
    // The login and levelStart. Returning() has kept the install announcement out.
    EXPECT_EQ(QHBrokenNetworkLog::jsonList().size(), 2u);
    // The notice must appear once, though two events could not be sent.
    EXPECT_EQ(log_.Count(LogKind::Info, {"no tracking address"}), 1) << log_.Dump();
    // Neither the key nor the device id is ever written to the log.
    for (const auto& e : log_.entries()) {
        EXPECT_EQ(e.message.find(LoopbackCollector::kKey), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(NQUtils::GetDeviceUID()), std::string::npos) << e.message;
    }
}

TEST_F(Tracking, ExceptionsAndFailedAssertionsAreReportedSignedOncePerMessage) {
    SceneObject::Create("reports")->AddComponent<ExceptionHandler>();
    Log::Error("an error is not reported");
    Log::Warning("nor a warning");
    Log::Exception("boom", "at Level::Play()");
    Log::Assert("a promise broken");
    // The message was already reported, so this one is dropped: of the five log calls so far, two
    // lead to a request.
    Log::Exception("boom", "at Level::Play()");  // the same again
    ASSERT_TRUE(FramesUntil([&] { return collector_.count() == 2; }));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // A new message, so it would be reported if the network were there. Without it, the request
    // count has to stay at 2.
    Log::Exception("off line", "at Nowhere()");
    Settle(60);
    auto requests = collector_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(collector_.problems(), "");
    // Sent side by side: the exception's report is the one about "boom".
    if (requests[0].json.value("v2", std::string()) != "boom") std::swap(requests[0], requests[1]);
    const Json report = requests[0].json;
    EXPECT_EQ(requests[0].path, "/v2/app_log");
    EXPECT_EQ(LoopbackCollector::Keys(report),
              (Strings{"udid", "appId", "deviceType", "channel", "version", "confVersion", "logType", "logContent",
                       "deviceModel", "osVersion", "localTime", "localTimeZone", "v1", "v2", "v3", "v4", "v5", "v6",
                       "v7", "v8"}));
    // The kind of log entry is sent as a number in text form: "4" for the exception here, and "1"
    // for the failed assertion below.
    EXPECT_EQ(report["v1"], "4");
    EXPECT_EQ(report["v2"], "boom");
    EXPECT_EQ(report["logContent"], "at Level::Play()");
    EXPECT_EQ(report["logType"], "crash");
    EXPECT_EQ(report["appId"], "com.zumbo.jadelark");
    EXPECT_EQ(requests[1].json["v1"], "1");
    EXPECT_EQ(requests[1].json["v2"], "a promise broken");
}

// ---- Pieces that need no peer ----

TEST(TrackingTexts, TimeZones) {
    // Offsets are in seconds: 5 * 3600 + 2700 = 20700, which is 5 hours and 45 minutes and gives
    // "GMT+05:45".
    const std::pair<long, const char*> cases[] = {
        {8 * 3600, "GMT+08:00"}, {0, "GMT+00:00"}, {-(3 * 3600 + 1800), "GMT-03:30"}, {5 * 3600 + 2700, "GMT+05:45"},
        {-1800, "GMT-00:30"},  // the sign of the offset itself, even under an hour
    };
    for (const auto& [offset, text] : cases) EXPECT_EQ(QH::TimeZoneText(offset), text) << offset;
}

TEST(TrackingTexts, TextureFormatRuns) {
    // Neighbouring numbers are joined as start-length, in hexadecimal: 1 stands alone, 3, 4 and 5
    // become "3-3" (from 3, three long), and 10 becomes "A".
    EXPECT_EQ(QH::TextureFormatRuns({1, 3, 4, 5, 10}), "1|3-3|A");
    EXPECT_EQ(QH::TextureFormatRuns({}), "");
    // The start is 26, or 1A in hexadecimal, and the run is two long.
    EXPECT_EQ(QH::TextureFormatRuns({26, 27}), "1A-2");
}

class TrackingRules : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        Prefs::SetInt(QH::KEY_INSTALL, 1);
        // With no address, events stay in the queue, so these rules can be tested without a
        // collector.
        ServiceConfig::SetBaseUrlOverride("");
        QH::Init("1199", LoopbackCollector::kKey);
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        // One test sets the current level and its clear count, which are static and would
        // otherwise reach the next test.
        GameManager::ResetForTests();
        GameWorld::TearDown();
    }
};

TEST_F(TrackingRules, SequenceNumbersWrapAfterAMillion) {
    // The stored value is the number handed out next. A million itself is still used, and then
    // counting starts again at 1, not 0.
    Prefs::SetInt(QH::KEY_SEQ, 1000000);
    EXPECT_EQ(QH::GetSeq(), 1000000);
    EXPECT_EQ(QH::GetSeq(), 1);
    EXPECT_EQ(QH::GetSeq(), 2);
}

TEST_F(TrackingRules, NineParametersAreRefusedWithoutUsingANumber) {
    Prefs::SetInt(QH::KEY_SEQ, 7);
    QH::Track("getSkin", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(log_.Count(LogKind::Warning, {"不能超过8个"}), 1) << log_.Dump();
    // The number is still 7, so the parameters are counted before one is drawn. A refused event
    // leaves no gap in the sequence.
    EXPECT_EQ(Prefs::GetInt(QH::KEY_SEQ, 0), 7);
    EXPECT_TRUE(QHBrokenNetworkLog::jsonList().empty());
}

TEST_F(TrackingRules, LevelNumbersCountReplaysAfterTheWholeList) {
    const int n = static_cast<int>(LevelSetting::Instance()->Levels().size());
    // Index 4 is used just below, so the list must hold at least five levels.
    ASSERT_GT(n, 4);
    GameManager::CurrentLevel = LevelSetting::Instance()->Levels()[4];
    GameManager::CurrentLevelClearTimes = 2;
    // Differs from the level being played, which has index 4, so the results show which of the two
    // was taken.
    GameData::SetLevelIndex(1);
    struct Case {
        QH::GameState state, adsState;
        const char* name;
        int level;
    };
    using S = QH::GameState;
    // During play the number is 1001 + index + clear times * list length: with 10 levels, 1001 + 4
    // + 2 * 10 = 1025. Otherwise it is 1001 + the stored index, here 1002. Advert events look at
    // adsState and not at state, as the last two rows show.
    const Case cases[] = {
        {S::InTheGame, S::OutTheGame, "levelEnd", 1001 + 4 + 2 * n},
        {S::InTheGame, S::OutTheGame, "$login", 1002},
        {S::InTheGame, S::OutTheGame, "background", 1002},
        {S::OutTheGame, S::OutTheGame, "levelEnd", 1002},
        {S::OutTheGame, S::InTheGame, "interstitial", 1001 + 4 + 2 * n},
        {S::InTheGame, S::OutTheGame, "rewardedVideo", 1002},
    };
    for (const Case& c : cases) {
        QH::gamestate = c.state;
        QH::playAdsGameState = c.adsState;
        EXPECT_EQ(QH::QuillhollowHelperLevel(c.name), c.level) << c.name;
    }
}

TEST_F(TrackingRules, TheConfigurationVersionFollowsTheGroup) {
    GameData::SetUserABTest(false);
    EXPECT_EQ(QH::GetConfVersion(), "1070");
    // Being in the test is not enough by itself; the mode set on the next line selects the
    // version.
    GameData::SetUserABTest(true);
    GameData::InitABType(GameData::GameModeType::Mode_C);
    EXPECT_EQ(QH::GetConfVersion(), "1072");
}

// ---- The offline queue ----

class OfflineQueue : public GameWorld {
protected:
    void Init() {
        auto* parent = SceneObject::Create("parent");
        // handed_ collects what the queue gives back. The second lambda reads online_ at each
        // call, so a test can switch the network after Init().
        QHBrokenNetworkLog::Init(parent->transform(), [this](const std::string& json) { handed_.push_back(json); },
                                 [this] { return online_; });
    }
    Strings handed_;
    bool online_ = true;
};

TEST_F(OfflineQueue, TheStoredTextSplitsOnItsSeparatorSkippingEmptyPieces) {
    const std::pair<const char*, Strings> cases[] = {
        {"A+++B+++", {"A", "B"}}, {"+++A", {"A"}}, {"", {}}, {"A++++++B", {"A", "B"}},
    };
    for (const auto& [stored, entries] : cases) {
        // The queue is static and reads the stored text when it is initialised, so both the queue
        // and its scene object have to go before each case.
        QHBrokenNetworkLog::ResetForTests();
        World::Reset();
        Prefs::SetString(QHBrokenNetworkLog::QHKeyName, stored);
        // Keeps the entries in the queue, where they can be compared; online they would be handed
        // back.
        online_ = false;
        Init();
        EXPECT_EQ(Strings(QHBrokenNetworkLog::jsonList().begin(), QHBrokenNetworkLog::jsonList().end()), entries) << stored;
    }
}

TEST_F(OfflineQueue, ABoundKeepsTheNewestAndWarnsOnce) {
    online_ = false;
    // Filled before the component exists (no save each time), then two more once it does.
    for (int i = 0; i < QHBrokenNetworkLog::SaveMaxNum; ++i) QHBrokenNetworkLog::AddNewLog("{\"n\":" + std::to_string(i) + "}");
    Init();
    for (int i = 0; i < 2; ++i) QHBrokenNetworkLog::AddNewLog("{\"n\":" + std::to_string(QHBrokenNetworkLog::SaveMaxNum + i) + "}");
    EXPECT_EQ(static_cast<int>(QHBrokenNetworkLog::jsonList().size()), QHBrokenNetworkLog::SaveMaxNum);
    // Two more entries than the bound were added, so the oldest two, 0 and 1, are gone and 2 is
    // now at the front.
    EXPECT_EQ(QHBrokenNetworkLog::jsonList().front(), "{\"n\":2}");
    // Two entries were dropped, yet the warning comes once.
    EXPECT_EQ(log_.Count(LogKind::Warning, {"oldest are dropped"}), 1) << log_.Dump();
}

TEST_F(OfflineQueue, EntriesGoBackFiveAFrameOldestFirstOnlyWhenTheyMayLeave) {
    online_ = false;
    Init();
    for (int i = 0; i < 12; ++i) QHBrokenNetworkLog::AddNewLog("e" + std::to_string(i));
    Frames(3);
    EXPECT_TRUE(handed_.empty());
    online_ = true;
    std::vector<std::size_t> perFrame;
    for (int f = 0; f < 4; ++f) {
        const std::size_t before = handed_.size();
        Frames(1);
        perFrame.push_back(handed_.size() - before);
    }
    // Twelve entries leave as 5 + 5 + 2, and the fourth frame shows that nothing is handed over
    // twice.
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{5, 5, 2, 0}));
    EXPECT_EQ(handed_.front(), "e0");
    EXPECT_EQ(handed_.back(), "e11");
    // The stored text has to empty along with the queue, or a restart would send the same entries
    // again.
    EXPECT_EQ(Prefs::GetString(QHBrokenNetworkLog::QHKeyName, "-"), "");
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Sessions and levels on a clock the test moves: the events wait in the offline queue, where they are
// read back.
class TrackingSessions : public GameWorld {
protected:
    // Static because the clocks are set as plain functions without captures, which cannot reach a
    // fixture's members.
    static inline std::time_t s_wall = 0;
    static inline TimeRecord::Clock::time_point s_steady{};
    static TimeRecord::Clock::time_point Steady() { return s_steady; }

    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        NativePlatform::InstallDesktopDefaults();
        Prefs::SetInt(QH::KEY_INSTALL, 1);
        ServiceConfig::SetBaseUrlOverride("");  // nothing leaves: everything is kept in the queue
        s_wall = 1'700'000'000;
        s_steady = TimeRecord::Clock::time_point{} + std::chrono::hours(100);
        WallClock::SetForTests([] { return s_wall; });
        TimeRecord::SetClockForTests(&Steady);
    }
    void TearDown() override {
        // Gives the real clock back, since the setting is static and would hold for tests that
        // follow.
        TimeRecord::SetClockForTests(nullptr);
        LevelSetting::ResetForTests();
        GameWorld::TearDown();
    }
    void Advance(int seconds) {
        // Both clocks move by the same amount, so time of day and measured durations agree. The
        // midnight test moves the wall clock alone on purpose.
        s_wall += seconds;
        s_steady += std::chrono::seconds(seconds);
    }
    // The events made since the last call: (name, v1, v2).
    std::vector<Strings> Made() {
        std::vector<Strings> out;
        const auto& queue = QHBrokenNetworkLog::jsonList();
        for (std::size_t i = seen_; i < queue.size(); ++i) {
            const Json e = Json::parse(queue[i]);
            // A "-" stands for a parameter that the event did not have, which keeps it apart from
            // one sent empty.
            out.push_back({e["$action"], e.value("v1", std::string("-")), e.value("v2", std::string("-"))});
        }
        // Remembers how far the queue was read, so the next call returns new events only. This
        // relies on nothing leaving the queue in the meantime.
        seen_ = queue.size();
        return out;
    }
    int SessionIndex() { return Prefs::GetInt(QH::KEY_SESSION_INDEX, 0); }
    std::size_t seen_ = 0;
};

TEST_F(TrackingSessions, LoginsSessionsAndTheirIndexFollowBackgroundAndResume) {
    QH::Init("1199", LoopbackCollector::kKey);
    QH::TriggerAppStartEvent();
    QuillhollowHelper* qh = QH::Instance();
    EXPECT_EQ(Made(), (std::vector<Strings>{{"$login", "-", "-"}}));
    EXPECT_EQ(SessionIndex(), 1);
    Advance(1);
    qh->OnApplicationPause(false);  // the engine's own resume right after start: not counted again
    EXPECT_TRUE(Made().empty());
    Advance(29);
    qh->OnApplicationPause(true);
    // 1 + 29 seconds have passed since the login. background gives them with three decimals and
    // the number of levels started; $session gives whole seconds and the session index.
    EXPECT_EQ(Made(), (std::vector<Strings>{{"background", "30.000", "0"}, {"$session", "30", "1"}}));
    Advance(45);
    qh->OnApplicationPause(false);
    EXPECT_EQ(Made(), (std::vector<Strings>{{"$login", "-", "-"}}));
    EXPECT_EQ(SessionIndex(), 1);  // back within a minute: the same session
    Advance(5);
    qh->OnApplicationPause(true);
    // The time counts from the last resume, so it is 5 seconds and not 35, although the session
    // index is still 1.
    EXPECT_EQ(Made(), (std::vector<Strings>{{"background", "5.000", "0"}, {"$session", "5", "1"}}));
    // One second more than the minute that was allowed above, so the resume below opens session 2.
    Advance(61);
    qh->OnApplicationPause(false);
    EXPECT_EQ(Made(), (std::vector<Strings>{{"$login", "-", "-"}}));
    EXPECT_EQ(SessionIndex(), 2);
    qh->OnApplicationPause(true);  // within the same second: no session to report
    // The background event is made even for zero seconds, while the $session event is left out.
    EXPECT_EQ(Made(), (std::vector<Strings>{{"background", "0.000", "0"}}));
}

TEST_F(TrackingSessions, ALevelReportsTheTimePlayedWithoutTheBackground) {
    QH::Init("1199", LoopbackCollector::kKey);
    QH::TriggerAppStartEvent();
    QuillhollowHelper* qh = QH::Instance();
    // Discards the login, so that made[0] below is the levelStart.
    Made();
    Advance(10);
    QH::LevelStart(QH::LevelStartType::MainStart);
    Advance(40);
    qh->OnApplicationPause(true);
    Advance(20);
    qh->OnApplicationPause(false);
    Advance(40);
    QH::LevelEnd(QH::LevelEndType::Win);
    const auto made = Made();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.front(), (Strings{"levelStart", "1", "-"}));
    // 40 seconds before the pause and 40 after it make 80. The 20 in the background are not
    // counted.
    EXPECT_EQ(made.back(), (Strings{"levelEnd", "80.000", "1"}));
    // The background event counted the level started in the session.
    EXPECT_EQ(made[1], (Strings{"background", "50.000", "1"}));
}

TEST_F(TrackingSessions, MidnightEndsOneSessionAndStartsTheNext) {
    QH::Init("1199", LoopbackCollector::kKey);
    QH::TriggerAppStartEvent();
    QuillhollowHelper* qh = QH::Instance();
    Made();
    const int index = SessionIndex();
    // The second before midnight, local time.
    const std::tm now = WallClock::LocalNow();
    // Moves the wall clock alone to 23:59:59. At 14:10:05, for example, 86399 - 51005 gives a step
    // of 35394 seconds.
    s_wall += (23 * 3600 + 59 * 60 + 59) - (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec);
    // The last second of the day closes the session with the same two events as going to the
    // background, still under the old index.
    qh->OnTickBySecond();
    auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0][0], "background");
    EXPECT_EQ(made[1][0], "$session");
    EXPECT_EQ(made[1][2], std::to_string(index));
    // The clock now shows midnight. A new login and a new index follow, though the player was
    // never away.
    Advance(1);
    qh->OnTickBySecond();
    EXPECT_EQ(Made(), (std::vector<Strings>{{"$login", "-", "-"}}));
    EXPECT_EQ(SessionIndex(), index + 1);
    Advance(1);
    qh->OnTickBySecond();
    // A further tick makes nothing, so the change of day is handled once and not on each tick
    // after it.
    EXPECT_TRUE(Made().empty());
}

}  // namespace
}  // namespace sk::test
