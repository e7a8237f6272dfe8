#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "support/GameWorld.h"

namespace sk::test {

// One playthrough of a demo level with one of its scripts, and what it prints line for line.
struct Play {
    const char* level;
    const char* script;
    bool won;
    int stageAtEnd;  // the level manager's NowIndex when the level was decided
    std::vector<std::string> lines;
};

void PrintTo(const Play& p, std::ostream* os);

// What the scene shows once a level is decided: the state of one object of the level's scene.
enum class Property { Position, Angle, Scale };  // world position, world angle (degrees), local scale

struct Shown {
    const char* object;
    Property property;
    Vector3 value;  // an angle is (0, 0, degrees)
};

// Per level, what its last speech says must be seen after the win script and after the lose script:
// the things the speech names, in place (and the other outcome's props still off stage).
struct Outcome {
    const char* level;
    std::vector<Shown> won;
    std::vector<Shown> lost;
};

// The chapters after the second keep their tables in files of their own, each registering them
// (`static const bool registered = RegisterChapterTable({...});`) and instantiating the playthrough
// test on its plays; the whole-game checks here then cover their levels too.
struct ChapterTable {
    const std::vector<Play>& (*plays)();
    const std::vector<Outcome>& (*outcomes)();
};
std::vector<ChapterTable>& ChapterTables();
bool RegisterChapterTable(ChapterTable table);
std::vector<Play> LaterChapterPlays();

inline const std::vector<Outcome>& NoOutcomes() {
    static const std::vector<Outcome> none;
    return none;
}

// For a chapter whose own table keeps more per play (and checks its scenes itself): registers each
// play's level, script, result and lines (`static const bool registered = RegisterPlaysOf(Plays());`).
template <typename Own>
bool RegisterPlaysOf(const std::vector<Own>& own) {
    static std::vector<Play> plays;
    for (const Own& p : own) plays.push_back({p.level, p.script, p.won, 0, p.lines});
    return RegisterChapterTable({[]() -> const std::vector<Play>& { return plays; }, &NoOutcomes});
}

// A world on the game's own content and level table, for the playthroughs of demo levels.
class DemoLevelWorld : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
    }
    std::shared_ptr<LevelConfig> LevelNamed(const std::string& name) {
        LevelSetting* table = LevelSetting::Instance();
        if (!table) return nullptr;
        for (auto& l : table->Levels())
            if (l && l->SceneName() == name) return l;
        return nullptr;
    }
};

// Plays demo levels of the game's own content through their real scenes.
class DemoLevels : public DemoLevelWorld, public ::testing::WithParamInterface<Play> {};

// A level's scene object by name among the active ones.
inline SceneObject* FindInScene(const std::string& scene, const std::string& name) {
    for (SceneObject* o : SceneObject::AllActive())
        if (o->name() == name && o->scene() && o->scene()->name() == scene) return o;
    return nullptr;
}

// Printed lines as one text, so a mismatch shows as a readable difference.
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

inline std::string PlayName(const ::testing::TestParamInfo<Play>& info) {
    return std::string(info.param.level) + "_" + info.param.script;
}

}  // namespace sk::test
