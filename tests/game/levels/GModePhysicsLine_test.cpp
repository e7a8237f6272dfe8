#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/GModePhysicsLine.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// The drawing mode on its own object, a pencil with a looping sound, and a wall whose face is at
// x 1.5; strokes are drawn through the real pointer, one position a frame.
class PhysicsLine : public DragWorld {
protected:
    // The lines fall under the default gravity, whatever an earlier test set.
    void SetUp() override {
        DragWorld::SetUp();
        Physics2D::ResetToDefaults();
    }
    GModePhysicsLine* Load(const std::string& fields = "") {
        Clip("Audio/scratch", 1.0);
        SceneObject* o = LoadLevel(R"({"id": 10, "name": "Pencil", "components": [
              {"type": "AudioSource", "clip": "Audio/scratch", "loop": true, "playOnAwake": true}]},
            {"id": 12, "name": "Wall", "transform": {"position": [2, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [1, 8]}]},
            {"id": 14, "name": "Drawing", "components": [{"id": 15, "type": "GModePhysicsLine", "m_Pencil": {"ref": 10})" +
                                       fields + "}]}",
                                   "Drawing");
        auto* m = o ? o->GetComponent<GModePhysicsLine>() : nullptr;
        if (m) m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
        return m;
    }
    // Presses at the first point, then moves through the others `steps` positions apart, then
    // releases (unless `release` is false).
    void Stroke(std::vector<Vector2> world, int steps = 10, bool release = true) {
        Down(ScreenOf(world[0]));
        Move(ScreenOf(world[0]));
        for (std::size_t k = 1; k < world.size(); ++k)
            for (int i = 1; i <= steps; ++i)
                Move(ScreenOf(Vector2::Lerp(world[k - 1], world[k], static_cast<float>(i) / steps)));
        if (release) Up(ScreenOf(world.back()));
    }
    static std::vector<SceneObject*> Lines() {
        std::vector<SceneObject*> out;
        for (SceneObject* o : SceneObject::AllActive())
            if (o->name() == "Line") out.push_back(o);
        return out;
    }
    static float Length(const LineRenderer& line) {
        float sum = 0;
        for (int i = 1; i < line.positionCount(); ++i)
            sum += Vector2::Distance(line.GetPosition(i - 1), line.GetPosition(i));
        return sum;
    }
    std::vector<std::string> keys_;
};

TEST_F(PhysicsLine, StrokesOverOneUnitAddUpToTheThresholdAndDrawingGoesOnAfterwards) {
    GModePhysicsLine* m = Load();
    ASSERT_TRUE(m);
    const struct {
        Vector2 from, to;
        float counted;  // drawLengthNow after the stroke
    } strokes[] = {{{-6, 6}, {-2, 6}, 4.f}, {{-6, 4}, {-5.2f, 4}, 4.f}, {{-6, 2}, {0, 2}, 10.f}};
    for (const auto& s : strokes) {
        Stroke({s.from, s.to});
        EXPECT_NEAR(m->drawLengthNow, s.counted, 0.02f);
    }
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    // Every stroke, counted or not, became a dynamic body of thin boxes along it.
    ASSERT_EQ(m->listLine.size(), 3u);
    for (auto& line : m->listLine) {
        ASSERT_TRUE(line);
        auto* body = line->GetComponent<Rigidbody2D>();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
        auto* segment = line->transform()->GetChild(0)->sceneObject()->GetComponent<BoxCollider2D>();
        EXPECT_TRUE(segment->enabled());
        EXPECT_FLOAT_EQ(segment->size().y, 0.05f);
        // The mass of the boxes as drawn (0.1 thick, density 1) times 500.
        EXPECT_NEAR(body->mass(), Length(*line->GetComponent<LineRenderer>()) * 0.1f * 500.f, 1.f);
    }
    // The mode stays on after it reported: another stroke is a line like the others.
    EXPECT_TRUE(m->enabled());
    Stroke({{-6, 0}, {-3, 0}});
    EXPECT_EQ(m->listLine.size(), 4u);
    EXPECT_EQ(keys_.size(), 1u);  // the finish callback went with the first report
    // The lines fall.
    const float y = m->listLine[0]->transform()->GetChild(0)->position().y;
    Frames(30);
    EXPECT_LT(m->listLine[0]->transform()->GetChild(0)->position().y, y - 0.5f);
}

TEST_F(PhysicsLine, AStrokeIntoAWallStopsBeforeItAndTheRestOfThePressDrawsNothing) {
    GModePhysicsLine* m = Load();
    ASSERT_TRUE(m);
    // Towards the wall's face at x 1.5 in steps of 0.3: the point at 1.6 would run into it.
    Stroke({{-2, 0}, {4, 0}}, 20, false);
    ASSERT_EQ(m->listLine.size(), 1u);
    SceneObject* line = m->listLine[0].get();
    auto* renderer = line->GetComponent<LineRenderer>();
    EXPECT_NEAR(renderer->GetPosition(renderer->positionCount() - 1).x, 1.3f, 0.02f);
    EXPECT_EQ(line->transform()->childCount(), static_cast<std::size_t>(renderer->positionCount() - 1));
    EXPECT_TRUE(m->stopHolding);
    const int count = renderer->positionCount();
    // Still held: moving on draws nothing.
    Move(ScreenOf({1.f, -2.f}));
    Move(ScreenOf({0.f, -3.f}));
    EXPECT_EQ(renderer->positionCount(), count);
    EXPECT_EQ(Lines().size(), 1u);
    Up(ScreenOf({0.f, -3.f}));
    // A body at once, weighing what a released line of its length weighs; it falls.
    auto* body = line->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->mass(), Length(*renderer) * 0.1f * 500.f, 1.f);
    const float y = line->transform()->GetChild(0)->position().y;
    Frames(20);
    EXPECT_LT(line->transform()->GetChild(0)->position().y, y - 0.3f);
}

TEST_F(PhysicsLine, TheEleventhLineTakesTheFirstAway) {
    GModePhysicsLine* m = Load(R"(, "m_IsLinePhysics": false)");
    ASSERT_TRUE(m);
    Handle<SceneObject> first;
    for (int i = 0; i < 11; ++i) {
        Stroke({{-6, 7.f - i}, {-4, 7.f - i}}, 4);
        if (i == 0) first = m->listLine.front();
        EXPECT_EQ(static_cast<bool>(first), i < 10) << "after line " << i + 1;
    }
    EXPECT_EQ(m->listLine.size(), 10u);
    EXPECT_EQ(Lines().size(), 10u);
    // Lines that are not physical stay where they were drawn.
    EXPECT_EQ(m->listLine.front()->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(PhysicsLine, ATapLeavesNoLineAndCountsNothing) {
    GModePhysicsLine* m = Load();
    ASSERT_TRUE(m);
    Down(ScreenOf({0, 3}));
    EXPECT_EQ(Lines().size(), 1u);
    Up(ScreenOf({0, 3}));
    Frames(1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m->listLine.empty());
    EXPECT_EQ(m->drawLengthNow, 0.f);
    EXPECT_EQ(log_.Count(LogKind::Error) + log_.Count(LogKind::Exception), 0) << log_.Dump();
}

TEST_F(PhysicsLine, ThePencilFollowsTheFingerAFrameBehindAndIsSilentWhenEffectsAreMuted) {
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sounding");
        Prefs::SetInt("isSound2DMuteSoundEffect", muted ? 1 : 0);
        GModePhysicsLine* m = Load();
        ASSERT_TRUE(m);
        SceneObject* pencil = m->m_Pencil->sceneObject();
        EXPECT_FALSE(pencil->activeSelf());
        Stroke({{0, 5}, {2, 5}}, 4, false);
        EXPECT_TRUE(pencil->activeSelf());
        EXPECT_NEAR(pencil->transform()->position().x, 1.5f, 0.02f);  // where the finger was a frame ago
        EXPECT_EQ(pencil->GetComponent<AudioSource>()->enabled(), !muted);
        Up(ScreenOf({2, 5}));
        EXPECT_FALSE(pencil->activeSelf());
    }
}

}  // namespace
}  // namespace sk::test
