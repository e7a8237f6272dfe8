/*
 * Plays levels of the third chapter from loading to the point of interest, with the in-level
 * window open above them. The advert tests feed readiness answers and start and stop notices in as
 * the native side would, and follow the story through the current node of the level's first tree.
 * The laser test queues pointer events and compares the dot's position with the finger. Waiting
 * loops are bounded by a frame count, so a story that gets stuck ends in a failed check and not in
 * a hang.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "game/levels/GModeBase.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIGameStop.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

// Chapter 3's levels in the running game: the in-level window open over them.
class ChapterThree : public WindowScene {
protected:
    // Looks the level up by scene name, so the tests do not depend on its place in the table. Null
    // means that no entry matches, which Play reports with the name.
    std::shared_ptr<LevelConfig> Named(const std::string& name) {
        for (auto& l : LevelSetting::Instance()->Levels())
            if (l && l->SceneName() == name) return l;
        return nullptr;
    }
    // Starts the level through the game manager, then allows two frames, after which the in-level
    // window has to be open. The advert answers have to be set before this call, since the story
    // may ask as soon as it runs.
    void Play(const std::string& name) {
        AdsManager::Init();
        auto level = Named(name);
        ASSERT_TRUE(level) << name;
        GameManager::SetConfigToLoadScene(level, false);
        Frames(2);
        ASSERT_TRUE(ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay)) << log_.Dump();
    }
    // Adds up the requests recorded so far, which is why the caller can wait for the count to
    // leave zero.
    int AdvertsAsked() const {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == NQUtils::ACTION_VOID_CHARTBOOST;
        return n;
    }
    bool Paused() const { return ui_->GetOpenWindow<UIGameStop>(EUIName::GameStop) != nullptr; }
    // The event is only queued here and takes effect when the next frame runs, so the caller has
    // to step frames after it.
    void Hold(Vector2 reference) { Input::QueuePointer(0, Input::PointerAction::Down, InputScript::ToScreen(reference)); }
    void Release(Vector2 reference) { Input::QueuePointer(0, Input::PointerAction::Up, InputScript::ToScreen(reference)); }
};

TEST_F(ChapterThree, TheAdvertBreakOfTheAppleLevelPausesTheStoryUnderThePauseWindow) {
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 11);
    // The interstitial's cooldown since the level started does not apply without advert consent.
    GameData::SetGDPR_ADS(false);
    native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, NativeValue("1"));
    Play("Level12_Apple");
    int frames = 0;
    while (AdvertsAsked() == 0 && frames < 900) Frames(1), ++frames;
    ASSERT_EQ(AdvertsAsked(), 1) << "the second speech asks for the interstitial";
    EXPECT_FALSE(Paused()) << "nothing opens before the advert starts";

    // Plays the part of the native side. The pause window has to be open when this call returns,
    // without a frame in between.
    NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_START);
    EXPECT_TRUE(Paused());
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.f);
    GameManager* manager = GameManager::Instance();
    // Remembers where the story stands once time has stopped; the node has to be the same after
    // 600 more frames.
    const std::string node = manager->Trees[0]->currentNode()->id();
    Frames(600);
    EXPECT_EQ(manager->Trees[0]->currentNode()->id(), node) << "the story waits under the advert";

    // Time runs again as soon as this call returns, while the pause window gets 30 frames to go
    // away.
    NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP);
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(30);
    EXPECT_FALSE(Paused());
    for (int i = 0; i < 600 && manager->Trees[0]->currentNode()->typeName() != "BranchChoiceNode"; ++i) Frames(1);
    EXPECT_EQ(manager->Trees[0]->currentNode()->typeName(), "BranchChoiceNode") << "and goes on to the choice";
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(ChapterThree, ARefusedAdvertBreakOpensNothingAndTheStoryGoesOn) {
    for (int levelIndex : {1, 11}) {  // below the advert start level, and not ready
        SCOPED_TRACE(levelIndex);
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, levelIndex);
        GameData::SetGDPR_ADS(false);
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, NativeValue("0"));
        Play("Level12_Apple");
        GameManager* manager = GameManager::Instance();
        // Gathered over the frames of the wait, so a pause window that opens and closes again
        // before the choice is still noticed.
        bool paused = false;
        for (int i = 0; i < 900 && manager->Trees[0]->currentNode()->typeName() != "BranchChoiceNode"; ++i) {
            Frames(1);
            paused = paused || Paused();
        }
        EXPECT_FALSE(paused);
        EXPECT_EQ(manager->Trees[0]->currentNode()->typeName(), "BranchChoiceNode");
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(ChapterThree, TheLaserDotFollowsTheFingerUpAndDownButNotOnTheInLevelWindow) {
    Play("Level13_Laser");
    auto* slide = SceneObject::Find("Slide")->GetComponent<GModeBase>();
    // The dot can follow the finger only once the mode is enabled, so the test waits for that
    // before it touches anything.
    for (int i = 0; i < 900 && !slide->enabled(); ++i) Frames(1);
    ASSERT_TRUE(slide->enabled());
    Transform* dot = SceneObject::Find("Dot")->transform();
    const Vector3 start = dot->position();
    // On the replay button the mode's tips brought up: the dot stays (and the press is let go of
    // without a click).
    Hold({70, 62});
    Frames(5);
    EXPECT_EQ(dot->position(), start);
    Input::QueuePointer(0, Input::PointerAction::Cancel, InputScript::ToScreen({70, 62}));
    Frames(2);
    // Held in the room: it goes to the finger's height, never sideways, at its own depth.
    Hold({600, 900});
    Frames(2);
    // Reference height 640 is world height 0, and 100 reference units make one world unit: 900
    // gives (900 - 640) / 100 = 2.6. The tolerance of 0.02 equals two reference units.
    EXPECT_NEAR(dot->position().y, (900.f - 640.f) / 100.f, 0.02f);
    EXPECT_EQ(dot->position().x, start.x);
    EXPECT_EQ(dot->position().z, start.z);
    Release({600, 900});
    Frames(1);
}

}  // namespace
}  // namespace sk::test
