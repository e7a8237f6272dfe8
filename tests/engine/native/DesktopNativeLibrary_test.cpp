/*
 * Drives DesktopNativeLibrary through the method names and action numbers the game uses, and
 * checks both ways it answers: at once as a returned string, or later as messages in a
 * NativeMessageQueue. The settings decide how adverts, consent, network and sharing turn out. A
 * callback message holds three fields joined by "#$#": a result, a text and an action number. Time
 * moves only when a test drains or clears the queue, so whole advert sequences run without
 * waiting. Some tests also change the static Application state, which the tests share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/DesktopNativeLibrary.h"
#include "engine/native/NativeError.h"
#include "support/TempDir.h"

namespace sk {
namespace {

using Consent = DesktopNativeSettings::Consent;
using Message = NativeMessageQueue::Message;

class DesktopNativeLibraryTest : public testing::Test {
protected:
    // The bridge matches on the exact (int, String) signature, so an empty parameter is still
    // passed rather than left out.
    NativeValue Void(int action, std::string param = {}) {
        return lib.CallStatic("android_callaction_void", {action, std::move(param)});
    }
    std::string Ask(int action, std::string param = {}) {
        return lib.CallStatic("android_callaction_retstring", {action, std::move(param)}).AsString();
    }
    // Every message due from now on, by due time.
    std::vector<Message> All() { return queue.Drain(1e9); }

    // Declared before the library, which posts into it, so that it is built first and destroyed
    // last.
    NativeMessageQueue queue;
    DesktopNativeLibrary lib{DesktopNativeSettings{}, queue};
};

// The game reads the consent answer this way: "00"/"01" not initialised, "10" no consent, else consent.
std::string GameReading(const std::string& answer) {
    if (answer == "00" || answer == "01") return "not initialised";
    if (answer == "10") return "no consent";
    return "consent";
}

TEST_F(DesktopNativeLibraryTest, ConsentAnswersFollowTheSetting) {
    struct Case {
        Consent setting;
        const char* answer;
        const char* reading;
    };
    // NotAsked gives the same "10" as No: a player who was never asked counts as not having
    // agreed.
    const Case cases[] = {
        {Consent::Yes, "11", "consent"},
        {Consent::No, "10", "no consent"},
        {Consent::NotInitialised, "00", "not initialised"},
        {Consent::NotAsked, "10", "no consent"},
    };
    for (const auto& c : cases) {
        // settings() gives access to the live settings, so a change counts from the next call
        // without building a new library.
        lib.settings().advertConsent = c.setting;
        const std::string answer = Ask(138);
        EXPECT_EQ(answer, c.answer) << DesktopNativeSettings::ConsentName(c.setting);
        EXPECT_EQ(GameReading(answer), c.reading);
    }
    // Consent is answered by the return value alone; no callback may follow it.
    EXPECT_TRUE(queue.Drain(100.0).empty());
}

TEST(DesktopNativeSettings, ConsentFromCommandLineText) {
    // The match is exact and minds case, but both spellings of "initialised" are taken. Text that
    // fits nothing gives nullopt rather than a default.
    const std::pair<const char*, std::optional<Consent>> cases[] = {
        {"yes", Consent::Yes},
        {"no", Consent::No},
        {"not-initialised", Consent::NotInitialised},
        {"not-initialized", Consent::NotInitialised},
        {"YES", std::nullopt},
        {"", std::nullopt},
        {"maybe", std::nullopt},
    };
    for (const auto& [text, consent] : cases) EXPECT_EQ(DesktopNativeSettings::ParseConsent(text), consent) << text;
    // Each name must parse back to its own value, which also covers NotAsked, absent from the
    // table above.
    for (Consent c : {Consent::Yes, Consent::No, Consent::NotInitialised, Consent::NotAsked})
        EXPECT_EQ(DesktopNativeSettings::ParseConsent(DesktopNativeSettings::ConsentName(c)), c);
}

TEST_F(DesktopNativeLibraryTest, StringAnswersByAction) {
    struct Case {
        int action;
        bool ready;
        const char* answer;
    };
    // The game reads readiness and the mediation's start as "1".
    const Case cases[] = {
        {52, true, "1"}, {52, false, "0"}, {118, true, "1"}, {118, false, "0"}, {7050, true, "1"}, {7050, false, "1"},
    };
    // Actions 52 and 118 follow the readiness flags, while 7050 answers "1" either way. Both flags
    // are set together, so a case does not show which of them its action reads.
    for (const auto& c : cases) {
        lib.settings().rewardedVideoReady = c.ready;
        lib.settings().interstitialReady = c.ready;
        EXPECT_EQ(Ask(c.action, "GamePlaySkip"), c.answer) << "action " << c.action;
    }
    // A fixed answer outranks the one worked out from the settings: 52 gives "0" below although
    // the video is ready.
    lib.settings().answers = {{64, "Y"}, {138, "01"}, {52, "0"}};
    lib.settings().rewardedVideoReady = true;
    EXPECT_EQ(Ask(64), "Y");
    EXPECT_EQ(Ask(138), "01");
    EXPECT_EQ(Ask(52), "0");
}

TEST_F(DesktopNativeLibraryTest, ConfirmQuitIsAnsweredWithACallback) {
    EXPECT_TRUE(Void(16).IsNone());
    // Draining at 0.0 is enough, so the answer has no delay, yet it still travels through the
    // queue and not inside the call.
    auto due = queue.Drain(0.0);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].objectName, "_OVLibraryVela_");
    EXPECT_EQ(due[0].methodName, "Native_Callback");
    EXPECT_EQ(due[0].argument, "0#$#Y#$#16");

    lib.settings().confirmQuit = false;  // the player stays
    Void(16);
    // Staying is shown by silence: no message with "N" is sent.
    EXPECT_TRUE(All().empty());
}

// The delay counts from the `start` handed to ExpectSequence; it is not an absolute due time.
struct Expected {
    const char* argument;
    double delay;
};

void ExpectSequence(const std::vector<Message>& got, const std::vector<Expected>& want, double start) {
    // Stops the helper before the loop could index past the shorter list. It leaves only this
    // function, so the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].objectName, "_OVLibraryVela_");
        EXPECT_EQ(got[i].methodName, "Native_Callback");
        EXPECT_EQ(got[i].argument, want[i].argument);
        EXPECT_NEAR(got[i].dueTime - start, want[i].delay, 1e-9) << want[i].argument;
    }
}

TEST_F(DesktopNativeLibraryTest, RewardedVideoStartsPaysAndCloses) {
    const double start = 5.0;
    // Starting at 5.0 instead of zero shows that the delays count from the moment of the call.
    queue.Drain(start);
    Void(51, "GamePlaySkip");
    // These two drains bracket the start delay. They also move the clock, yet the later messages
    // stay due at start plus their own delay, because all three are timed from the request.
    EXPECT_TRUE(queue.Drain(start + DesktopNativeLibrary::kVideoStartDelay - 0.01).empty());
    auto first = queue.Drain(start + DesktopNativeLibrary::kVideoStartDelay + 0.01);
    ASSERT_EQ(first.size(), 1u);
    // The last field names the event: 54 is the start, 53 the reward and 55 the close. The middle
    // field hands back the text of the request.
    EXPECT_EQ(first[0].argument, "0#$#GamePlaySkip#$#54");
    auto rest = All();
    ExpectSequence(rest,
                   {{"1#$#GamePlaySkip#$#53", DesktopNativeLibrary::kVideoRewardDelay},
                    {"1#$#GamePlaySkip#$#55", DesktopNativeLibrary::kVideoCloseDelay}},
                   start);
    EXPECT_LT(DesktopNativeLibrary::kVideoStartDelay, DesktopNativeLibrary::kVideoRewardDelay);
    EXPECT_LT(DesktopNativeLibrary::kVideoRewardDelay, DesktopNativeLibrary::kVideoCloseDelay);
}

TEST_F(DesktopNativeLibraryTest, RewardedVideoClosedEarlyOrNotReady) {
    lib.settings().rewardedVideoEarnsReward = false;
    Void(51, "HeroUnlock");
    // Without a reward the 53 message is missing and the close carries 0 instead of 1, so a
    // handler can tell from the close alone.
    ExpectSequence(All(),
                   {{"0#$#HeroUnlock#$#54", DesktopNativeLibrary::kVideoStartDelay},
                    {"0#$#HeroUnlock#$#55", DesktopNativeLibrary::kVideoCloseDelay}},
                   0.0);

    // All() left the clock at 1e9; this drain sets it to 10.0, from which the next delays are
    // measured.
    queue.Drain(10.0);
    lib.settings().rewardedVideoReady = false;
    Void(51, "HeroUnlock");
    // With no video ready there is no start message, just a failed close at the time the start
    // would have come.
    ExpectSequence(All(), {{"0#$#HeroUnlock#$#55", DesktopNativeLibrary::kVideoStartDelay}}, 10.0);
}

TEST_F(DesktopNativeLibraryTest, ASecondVideoWhilePlayingIsIgnored) {
    int warnings = 0;
    auto token = Log::Subscribe([&](LogKind kind, const std::string&, const std::string&) {
        if (kind == LogKind::Warning) ++warnings;
    });
    Void(51, "A");
    queue.Drain(DesktopNativeLibrary::kVideoRewardDelay);  // start and reward delivered
    // The close of "A" is still waiting, so this request is dropped with a warning and posts
    // nothing.
    Void(51, "B");
    EXPECT_EQ(warnings, 1);
    // The frame that delivers the close: a handler may ask for the next video at once.
    auto close = queue.Drain(DesktopNativeLibrary::kVideoCloseDelay);
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].argument, "1#$#A#$#55");
    Void(51, "B");
    // The start, reward and close of the new video: the old one counts as over once its close has
    // been drained, even before a handler has run.
    EXPECT_EQ(queue.Pending(), 3u);
    EXPECT_EQ(warnings, 1);

    queue.Clear();  // the clock starts again: nothing is on screen any more
    // The video asked for above would have closed at twice kVideoCloseDelay on the old clock.
    // Clear puts the clock back to zero, so a remembered end time must not keep blocking new
    // videos.
    Void(51, "C");
    EXPECT_EQ(queue.Pending(), 3u);
    EXPECT_EQ(warnings, 1);
    // The handler holds a reference to the local `warnings`, so it must be removed before this
    // test returns.
    Log::Unsubscribe(token);
}

TEST_F(DesktopNativeLibraryTest, InterstitialsStartAndStop) {
    for (int action : {42, 31}) {
        // The second pass begins where the first one's drain left the clock, at 2.0, so the start
        // is read and not assumed.
        const double start = queue.Now();
        Void(action);
        ExpectSequence(queue.Drain(start + 2.0),
                       {{"0#$##$#119", DesktopNativeLibrary::kInterstitialStartDelay},
                        {"0#$##$#120", DesktopNativeLibrary::kInterstitialStopDelay}},
                       start);
    }
    Void(42);
    Void(31);  // still showing
    // Two messages and not four: the two actions share one showing state, so either one blocks the
    // other.
    EXPECT_EQ(queue.Pending(), 2u);

    queue.Drain(100.0);
    lib.settings().interstitialReady = false;
    Void(31);
    // When none is ready, a single 121 takes the place of the 119 and 120 pair.
    ExpectSequence(All(), {{"0#$##$#121", DesktopNativeLibrary::kInterstitialStartDelay}}, 100.0);
}

TEST_F(DesktopNativeLibraryTest, DeviceQuestionsAreAnsweredAsATestPhone) {
    test::TempDir data;
    Application::SetDataDir(data.path());
    Application::SetSystemLanguage(LanguageId::German);
    // The expected paths are read from Application while this table is built, so the data folder
    // has to be set first. Folder answers end in a slash.
    const std::pair<int, std::string> cases[] = {
        {18, Application::version()},
        {26, "Desktop"},
        {33, "phone"},
        {38, "5"},
        {40, Application::temporaryCachePath().string() + "/"},
        {5, (Application::persistentDataPath() / "Album").string() + "/"},
        {64, "N"},
        {104, "N"},
        {73, "com.orvex.storyknots"},
        {78, "GooglePlay"},
        {126, "GooglePlay"},
        {105, ""},
        {112, "storyknots-desktop"},
        {106, "Linux"},
        {113, "German"},
        {79, "N"},
        {93, "0"},
        {152, "N"},
        {36, "N"},
        {57, "N"},
        {102, "(0,0)"},
        {28, ""},
        {114, ""},
        {147, ""},
    };
    for (const auto& [action, answer] : cases) EXPECT_EQ(Ask(action), answer) << "action " << action;
    // The language is static and would otherwise carry over into later tests.
    Application::SetSystemLanguage(LanguageId::English);

    lib.settings().networkAvailable = true;
    EXPECT_EQ(Ask(64), "Y");
    // A network alone turns 64 to "Y"; 104 waits for wifiAvailable.
    EXPECT_EQ(Ask(104), "N");
    lib.settings().wifiAvailable = true;
    EXPECT_EQ(Ask(104), "Y");
    EXPECT_TRUE(All().empty());
}

TEST_F(DesktopNativeLibraryTest, TheNativeAdRuleVersionsItKnowsAreConfirmed) {
    // The whole parameter must be the number: "2x" is refused although it begins with a known
    // version.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "Y"}, {"1", "Y"}, {"3", "N"}, {"0", "N"}, {"-1", "N"}, {"", "N"}, {"2x", "N"}, {"two", "N"},
    };
    for (const auto& [version, answer] : cases) EXPECT_EQ(Ask(136, version), answer) << version;
}

TEST(DesktopNativeLibraryLocale, CountryComesFromTheLocaleText) {
    // The country is the two letters after the underscore, ended by a dot, an @ or the end of the
    // text, and given in capitals: "pt_br.utf8" gives "BR". Three letters or a digit give an empty
    // answer.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "US"}, {"de_DE", "DE"}, {"pt_br.utf8", "BR"}, {"zh_TW@stroke", "TW"},
        {"C", ""},             {"POSIX", ""},   {"ko", ""},           {"en_USA.UTF-8", ""},
        {"", ""},              {"x_1A", ""},
    };
    for (const auto& [locale, country] : cases) EXPECT_EQ(DesktopNativeLibrary::CountryOfLocale(locale), country) << locale;
}

TEST_F(DesktopNativeLibraryTest, TheBannerShowsFromItsStartUntilHidden) {
    for (int show : {7010, 12}) {
        // On the second pass this also shows that hiding the banner turned 57 back to "N".
        EXPECT_EQ(Ask(57), "N");
        Void(show, show == 12 ? "5,-2,-2,0,0,,0,0" : "");
        EXPECT_TRUE(lib.bannerShowing());
        EXPECT_EQ(Ask(36), "Y");
        EXPECT_EQ(Ask(57), "Y");
        // The size is reported only while the banner shows; after hiding, the same question gives
        // "(0,0)".
        EXPECT_EQ(Ask(102, "5"), "(720,112)");
        Void(13);
        EXPECT_EQ(Ask(36), "N");
        EXPECT_EQ(Ask(102, "5"), "(0,0)");
    }
    EXPECT_TRUE(All().empty());
}

TEST_F(DesktopNativeLibraryTest, TheConsentTheGameSetsIsTheConsentItReads) {
    lib.settings().advertConsent = Consent::NotInitialised;
    // Action 132 writes the setting that 138 reads, so the last valid answer replaces whatever the
    // library started with.
    Void(132, "0");
    EXPECT_EQ(Ask(138), "10");
    Void(132, "1");
    EXPECT_EQ(Ask(138), "11");
    Void(132, "maybe");  // not a consent answer: nothing changes
    EXPECT_EQ(Ask(138), "11");
}

TEST_F(DesktopNativeLibraryTest, TheShareSheetAnswersWithItsResult) {
    Void(8, "|/tmp/shot.png|Look");
    // A failure carries 0 and a reason, a success 1 and an empty text. Both come back under 999,
    // not under the 8 of the request.
    ExpectSequence(All(), {{"0#$#no share sheet on this device#$#999", DesktopNativeLibrary::kShareAnswerDelay}}, 0.0);
    lib.settings().shareSucceeds = true;
    queue.Drain(5.0);
    Void(8, "|/tmp/shot.png|Look");
    ExpectSequence(All(), {{"1#$##$#999", DesktopNativeLibrary::kShareAnswerDelay}}, 5.0);
}

TEST_F(DesktopNativeLibraryTest, OtherCallsAnswerNothing) {
    for (int action : {7010, 49, 123, 124, 22, 23, 86, 88, 133, 117, 1, 2, 7000, 43, 92, 96})
        EXPECT_TRUE(Void(action, "x").IsNone()) << action;
    for (int action : {3, 7, 27, 30}) EXPECT_TRUE(lib.CallStatic("android_callaction_void_callback", {action, 5, "title|message"}).IsNone());
    // Even the calls that change state, such as 7010 showing the banner, must not send the game a
    // callback.
    EXPECT_TRUE(All().empty());
}

TEST_F(DesktopNativeLibraryTest, PauseAndResumeSendTheBackgroundAndForegroundNotices) {
    // The library subscribes to this event itself, so raising it is enough. The notices use method
    // names of their own instead of Native_Callback.
    Application::pauseChanged.Raise(true);
    Application::pauseChanged.Raise(false);
    auto due = All();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].objectName, "_OVLibraryVela_");
    EXPECT_EQ(due[0].methodName, "ApplicationDidEnterBackground");
    EXPECT_EQ(due[1].methodName, "ApplicationWillEnterForeground");
    EXPECT_EQ(due[1].argument, "");

    {
        NativeMessageQueue other;
        // Declared after its queue, so the library is destroyed first and its queue outlives it.
        DesktopNativeLibrary gone{DesktopNativeSettings{}, other};
    }
    // One handler is left, that of the fixture's library. A handler left behind by `gone` would be
    // called on a destroyed object at the next pause.
    EXPECT_EQ(Application::pauseChanged.Count(), 1u);  // the one above is unsubscribed
}

TEST_F(DesktopNativeLibraryTest, WrongMethodsAndArgumentsThrowAsTheBridgeDoes) {
    struct Case {
        const char* method;
        NativeArgs args;
        const char* message;
    };
    // An unknown method lists just the types it was given; a known one with wrong arguments adds
    // the signature it expected.
    const Case cases[] = {
        {"android_callaction_int", {16, ""},
         "java.lang.NoSuchMethodError: nq.utils.OVLibraryAndroidVela.android_callaction_int(int, String)"},
        {"android_callaction_void", {16},
         "java.lang.NoSuchMethodError: nq.utils.OVLibraryAndroidVela.android_callaction_void(int) "
         "(expected (int, String))"},
        {"android_callaction_retstring", {"138", ""},
         "java.lang.NoSuchMethodError: nq.utils.OVLibraryAndroidVela.android_callaction_retstring(String, String) "
         "(expected (int, String))"},
        {"android_callaction_void_callback", {3, ""},
         "java.lang.NoSuchMethodError: nq.utils.OVLibraryAndroidVela.android_callaction_void_callback(int, String) "
         "(expected (int, int, String))"},
    };
    for (const auto& c : cases) {
        try {
            lib.CallStatic(c.method, c.args);
            // Reached only if nothing was thrown. The try block stands in place of EXPECT_THROW
            // because the message text is compared too.
            ADD_FAILURE() << c.method << " did not throw";
        } catch (const NativeError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Splits at every "#$#", keeping empty fields, as the game's callback parser does.
std::size_t FieldCount(const std::string& message) {
    std::size_t count = 1;
    // Stepping on by 3, the length of the separator, keeps matches from overlapping: n separators
    // give n + 1 fields.
    for (auto at = message.find("#$#"); at != std::string::npos; at = message.find("#$#", at + 3)) ++count;
    return count;
}

TEST(DesktopNativeLibraryFormat, CallbackMessagesAlwaysHaveThreeFields) {
    const std::tuple<int, const char*, int, const char*> cases[] = {
        {0, "Y", 16, "0#$#Y#$#16"},
        {-1, "", 7, "-1#$##$#7"},
        {1, "a#$#b", 53, "1#$#a$b#$#53"},
        {1, "##$#$#", 53, "1#$#$$#$#53"},
        {1, "x#$", 55, "1#$#x$#$#55"},
        {1, "#y", 55, "1#$#y#$#55"},
    };
    // Each '#' is taken out of the value, not just whole separators. Left alone, "x#$" would give
    // "1#$#x#$#$#55", which splits into "1", "x" and "$#55": still three fields, but with the
    // wrong action.
    for (const auto& [tag, value, action, text] : cases) {
        const std::string message = DesktopNativeLibrary::FormatCallback(tag, value, action);
        EXPECT_EQ(message, text) << value;
        EXPECT_EQ(FieldCount(message), 3u) << message;
    }
}


// Adverts are personalised only while the consent in force is yes; the game's answer (132) changes it.
TEST_F(DesktopNativeLibraryTest, AdvertsArePersonalisedOnlyWithConsent) {
    lib.settings().advertConsent = Consent::NotAsked;
    Void(7010);  // the banner
    Void(132, "1");
    EXPECT_EQ(Ask(138), "11");
    Void(31);  // an interstitial
    // Lets the interstitial run to its end before the next advert is asked for.
    All();
    Void(132, "0");
    EXPECT_EQ(Ask(138), "10");
    Void(51, "GameOverSkip");
    std::vector<std::pair<std::string, bool>> shown;
    // Each record keeps the consent that held when its advert was shown, so the banner stays
    // unpersonalised although consent came right after it.
    for (const auto& a : lib.advertsShown()) shown.emplace_back(a.kind, a.personalised);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                         {"banner", false}, {"interstitial", true}, {"rewardedVideo", false}}));
}

// Reminders are planned one a line into the data folder (50) and all cleared at once (49).
TEST_F(DesktopNativeLibraryTest, RemindersArePlannedIntoAFileAndCleared) {
    test::TempDir data;
    Application::SetDataDir(data.path());
    // Asked for after SetDataDir, since the plan lies inside the data folder.
    const auto plan = DesktopNativeLibrary::NotificationPlanPath();
    Void(50, "A new day!|86400|0|notifi.mp3");
    // The line break in the text must become a space, or this one reminder would be read as two
    // lines.
    Void(50, "two\nlines|3600|0|notifi.mp3");
    std::ifstream in(plan);
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "A new day!|86400|0|notifi.mp3");
    EXPECT_EQ(second, "two lines|3600|0|notifi.mp3");
    EXPECT_FALSE(std::getline(in, extra));
    // Closed before the clearing call, because some systems refuse to delete a file that is still
    // open.
    in.close();
    Void(49);
    EXPECT_FALSE(std::filesystem::exists(plan));
    Void(49);  // nothing to clear is no fault
    EXPECT_FALSE(std::filesystem::exists(plan));
}

}  // namespace
}  // namespace sk
