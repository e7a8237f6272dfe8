#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/core/ApplicationScene.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "game/data/GameData.h"
#include "game/sound/NQSound2D.h"
#include "support/GameWorld.h"

namespace {

class StartUp : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
    }
    void Answer138(const char* answer) { native_->Answer("android_callaction_retstring", 138, sk::NativeValue(answer)); }
    int Count(std::string_view method, int action) {
        auto a = native_->ActionsOf(method);
        return static_cast<int>(std::count(a.begin(), a.end(), action));
    }
    // A failed load ends this helper, but the test that called it goes on.
    void Start() { ASSERT_TRUE(sk::SceneManager::LoadNow("ApplicationScene")); }
};

TEST_F(StartUp, TheApplicationObjectSetsItselfUp) {
    // Set before Start because the set-up reads it: Simplified Chinese must arrive in the settings
    // as Chinese.
    sk::Application::SetSystemLanguage(LanguageId::ChineseSimplified);
    Start();
    auto* app = NQApplication::AppInstance();
    ASSERT_TRUE(app);
    // Native notices are addressed to the object by this name, as
    // NativeNoticesReachTheApplicationEvents does.
    EXPECT_EQ(app->sceneObject()->name(), "_OVLibraryVela_");
    EXPECT_TRUE(app->sceneObject()->GetComponent<NQSound2D>());
    // Being in the persistent scene is what lets the object outlive the scene it was loaded with.
    EXPECT_EQ(app->sceneObject()->scene(), sk::World::persistentScene());
    EXPECT_EQ(sk::Time::targetFrameRate(), 60);
    EXPECT_FALSE(sk::Log::OutputEnabled());
    EXPECT_TRUE(GameData::GetUserABTest());
    EXPECT_EQ(SettingReader::SettingsAsset()->Language, LanguageId::Chinese);
    EXPECT_EQ(GameData::GetLaunchTimes(), 1);
    EXPECT_EQ(GameData::GetLoginDays(), 1);
    EXPECT_FALSE(NQUtils::IsFirstRunAfterInstall() == false);
    EXPECT_EQ(Count("android_callaction_retstring", 136), 1);  // native advert rules version 2
    bool toldVersion2 = false;
    // Several actions share this method, so one call with exactly these arguments is enough.
    for (const auto& call : native_->CallsOf("android_callaction_retstring"))
        toldVersion2 = toldVersion2 || call.args == sk::NativeArgs{136, "2"};
    EXPECT_TRUE(toldVersion2);
    sk::Application::SetSystemLanguage(LanguageId::English);
}

TEST_F(StartUp, ConsentPollDecidesTheEuFlagThenStartsTheBanner) {
    struct Case {
        std::vector<const char*> answers;  // one per read; the last repeats
        bool euUser;
        int reads;
        int finishFrame;  // the frame in which the poll ends
    };
    // In these answers a leading 1 ends the poll, and a 0 after it marks an EU user. At 60 frames
    // a second a wait of 0.5 s is 30 frames, so 3 reads end in frame 60 and 7 reads in frame 180.
    const Case cases[] = {
        {{"11"}, false, 1, 0},
        {{"10"}, true, 1, 0},
        {{"00", "01", "10"}, true, 3, 60},  // two waits of 0.5 s
        {{"00"}, false, 7, 180},            // never ready: treated as consent after the sixth retry
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.answers.front());
        // The framework sets up once per test, so each case rebuilds the world itself. The saved
        // preferences are wiped as well, so nothing stored by the case before can decide the next.
        TearDown();
        SetUp();
        sk::Prefs::DeleteAll();
        sk::Prefs::Save();
        std::size_t read = 0;
        native_->AnswerWith("android_callaction_retstring", 138, [&](const sk::NativeArgs&) {
            // The index stops at the last answer: with a single "00", the seventh read still gets
            // "00".
            const char* a = c.answers[std::min(read, c.answers.size() - 1)];
            ++read;
            return sk::NativeValue(a);
        });
        Start();
        int frame = 0;
        // The slowest case needs 180 frames; the bound of 400 turns an endless poll into a failed
        // check.
        while (!ApplicationScene::GetGDPRFinish() && frame < 400) {
            EXPECT_EQ(Count("android_callaction_void", 7010), 0);  // no banner before the answer
            Frames(1);
            ++frame;
        }
        // Frame 0 means that the poll ended within Start, before the loop ran once.
        EXPECT_EQ(frame, c.finishFrame);
        EXPECT_EQ(static_cast<int>(read), c.reads);
        EXPECT_EQ(GameData::GetGDPR_EUUser(), c.euUser);
        EXPECT_EQ(Count("android_callaction_void", 7010), 1);
    }
}

TEST_F(StartUp, ASecondInstanceRefusesAndTheFirstStaysInCharge) {
    Start();
    auto* first = NQApplication::AppInstance();
    auto* other = sk::SceneObject::Create("second");
    // The refusal shows up as a logged exception and does not reach this caller.
    other->AddComponent<ApplicationScene>();
    EXPECT_EQ(log_.Count(sk::LogKind::Exception, {"There can be only one instance for NQApplication."}), 1);
    EXPECT_EQ(NQApplication::AppInstance(), first);
    // A count still at 1 shows that the refused instance did not repeat the set-up.
    EXPECT_EQ(GameData::GetLaunchTimes(), 1);
    EXPECT_FALSE(other->GetComponent<NQSound2D>());
    // Only the instance in charge answers the back key.
    native_->ClearCalls();
    sk::Input::QueueKey(sk::KeyCode::Escape, true);
    Frames(1);
    sk::Input::QueueKey(sk::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(Count("android_callaction_void", 16), 1);
}

TEST_F(StartUp, BackAndMenuKeysAskToQuitOnEachRelease) {
    Start();
    native_->ClearCalls();
    for (auto key : {sk::KeyCode::Escape, sk::KeyCode::Menu, sk::KeyCode::Escape}) {
        sk::Input::QueueKey(key, true);
        Frames(1);
        sk::Input::QueueKey(key, false);
        Frames(1);
    }
    // Escape counts both times, so an earlier request does not block a later one.
    EXPECT_EQ(Count("android_callaction_void", 16), 3);
    EXPECT_FALSE(sk::Application::isQuitting());  // only the native answer quits
}

TEST_F(StartUp, FocusChangesClearReminders) {
    Start();
    // Runs one frame first, so that requests made in it are cleared and not counted.
    Frames(1);
    native_->ClearCalls();
    sk::Engine::NotifyFocus(false);
    sk::Engine::NotifyFocus(true);
    // One request for losing focus and one for getting it back.
    EXPECT_EQ(Count("android_callaction_void", 49), 2);
}

TEST_F(StartUp, NativeNoticesReachTheApplicationEvents) {
    Start();
    int background = 0, foreground = 0;
    NQApplication::onApplicationDidEnterBackground.Add([&] { ++background; });
    NQApplication::onApplicationWillEnterForeground.Add([&] { ++foreground; });
    native_->Post("_OVLibraryVela_", "ApplicationDidEnterBackground");
    native_->Post("_OVLibraryVela_", "ApplicationWillEnterForeground");
    Frames(1);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
}

TEST_F(StartUp, TheObjectSurvivesASceneChange) {
    Start();
    auto* app = NQApplication::AppInstance();
    // Start loads at once, but this load is only requested here and happens in the frame that
    // follows.
    sk::SceneManager::LoadScene("ApplicationScene");
    Frames(1);
    EXPECT_EQ(NQApplication::AppInstance(), app);
    // The reloaded scene's application object refused to take over.
    EXPECT_EQ(log_.Count(sk::LogKind::Exception, {"only one instance"}), 1);
}

}  // namespace
