/*
 * Runs the mission manager against a store and a clock that the tests control. Start throws the
 * old manager away and makes a new one on the same saved data, so a test can play several launches
 * in a row, while now_ supplies the time. Results are read both through the manager and as the
 * exact saved text, which pins the format as well as the behaviour.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "game/data/GameData.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// Two missions are written as assets: number 0 takes 600 seconds and number 1 takes 60. The
// setting names them by their path below Resources, without the extension.
class Missions : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        WallClock::SetForTests([this] { return now_; });
        WriteAsset("Resources/Mission/M0.json", R"({"type": "MissionConfig", "Index": 0, "Time": 600, "Reward": 50})");
        WriteAsset("Resources/Mission/M1.json", R"({"type": "MissionConfig", "Index": 1, "Time": 60, "Reward": 80})");
        WriteAsset("Resources/Mission Setting.json", R"({"type": "MissionSetting", "Missions": ["Mission/M0", "Mission/M1"]})");
    }
    // The clock function holds a pointer to this fixture, so it is taken out before the fixture
    // goes. The manager is destroyed first, while the clock and the settings still stand.
    void TearDown() override {
        if (holder_) Object::DestroyImmediate(holder_);
        WallClock::SetForTests(nullptr);
        MissionSetting::ResetForTests();
        GameWorld::TearDown();
    }
    // As if the game started again on the same store.
    MissionManager* Start() {
        // The old manager goes before the new one is made, so a pointer from an earlier Start must
        // not be used again.
        if (holder_) Object::DestroyImmediate(holder_);
        holder_ = SceneObject::Create("App");
        return holder_->AddComponent<MissionManager>();
    }
    std::time_t now_ = 1000;
    SceneObject* holder_ = nullptr;
};

TEST_F(Missions, AFirstStartStoresTheFirstMissionReadyToStart) {
    MissionManager* m = Start();
    EXPECT_EQ(GameData::GetMissionData(), R"({"List_Data":[{"Index":0,"StartTime":0,"State":0}]})");
    EXPECT_EQ(m->GetMissionState(0), EMissionState::Start);
    EXPECT_EQ(m->GetMissionState(1), EMissionState::Lock);
    EXPECT_EQ(m->GetMissionStartTime(1), 0);
    // Nothing happens to a mission that has no record.
    m->StartMission(1);
    m->SetMissionState(1, EMissionState::Complete);
    // Lock is what a mission without a record reports; the two calls above did not create one.
    EXPECT_EQ(m->GetMissionState(1), EMissionState::Lock);
}

TEST_F(Missions, AStartedMissionIsDueAfterItsTimeAndStaysSoAcrossRestarts) {
    MissionConfig* first = MissionSetting::Instance()->Get(0);
    ASSERT_TRUE(first);
    Start()->StartMission(0);
    // Started at 1000 with 600 seconds to run, the mission is due at 1600 itself, not one second
    // later. At 5000 the remaining time is -3400: it is not held at zero.
    const std::pair<std::time_t, bool> at[] = {{1000, false}, {1599, false}, {1600, true}, {5000, true}};
    for (auto [t, due] : at) {
        now_ = t;
        MissionManager* m = Start();  // the game closed and opened again in between
        EXPECT_EQ(m->GetMissionState(0), EMissionState::Doing);
        EXPECT_EQ(m->IsDue(*first, t), due) << t;
        EXPECT_EQ(m->RemainingSeconds(*first, t), 1600 - t);
    }
}

TEST_F(Missions, AddingKeepsAnExistingMissionAndTheRecordKeepsItsOrder) {
    MissionManager* m = Start();
    m->SetMissionState(0, EMissionState::Complete);
    // Mission 1 is new and gets a record after mission 0. Mission 0 is already there, and adding
    // it again must not set its state 3 back to 0.
    m->AddMission(1);
    m->AddMission(0);
    EXPECT_EQ(m->GetMissionState(0), EMissionState::Complete);
    EXPECT_EQ(Start()->GetMissionState(1), EMissionState::Start);
    EXPECT_EQ(GameData::GetMissionData(),
              R"({"List_Data":[{"Index":0,"StartTime":0,"State":3},{"Index":1,"StartTime":0,"State":0}]})");
}

TEST_F(Missions, ALaterRecordOfAMissionReplacesAnEarlierOne) {
    GameData::SetMissionData(R"({"List_Data":[{"Index":0,"StartTime":5,"State":1},{"Index":0,"StartTime":0,"State":3}]})");
    EXPECT_EQ(Start()->GetMissionState(0), EMissionState::Complete);
}

TEST_F(Missions, ADamagedRecordStartsAgainFromTheFirstMissionWithoutLosingTheText) {
    GameData::SetMissionData("{\"List_Data\": [{");
    MissionManager* m = Start();
    EXPECT_EQ(m->GetMissionState(0), EMissionState::Start);
    // The unreadable text stays in the store: starting up does not write over it.
    EXPECT_EQ(GameData::GetMissionData(), "{\"List_Data\": [{");
    EXPECT_TRUE(log_.Contains(LogKind::Error, "MissionData cannot be read")) << log_.Dump();
}

TEST_F(Missions, HeroesQualifyFromTheirLevelAndAVideoLiftsThemExactlyToIt) {
    struct Case {
        int visitorLevel, required;
        bool qualifies;
        int lift;
    };
    // Required levels count from 1 and visitor levels from 0, so level 1 meets a requirement of 2,
    // and level 0 needs 3 - 1 - 0 = 2 more to meet 3. A level of -1 never qualifies and gets no
    // lift, and the lift does not go below 0 for a hero who is already past the requirement.
    const Case cases[] = {{1, 2, true, 0}, {0, 2, false, 1}, {0, 3, false, 2}, {-1, 1, false, 0}, {4, 1, true, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MissionManager::HeroQualifies(c.visitorLevel, c.required), c.qualifies) << c.visitorLevel << " " << c.required;
        EXPECT_EQ(MissionManager::LevelsToLift(c.visitorLevel, c.required), c.lift) << c.visitorLevel << " " << c.required;
    }
}

}  // namespace
}  // namespace sk::test
