#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/autoplay/LevelAutoplay.h"
#include "tests/play/DemoLevelTables.h"

namespace sk::test {
namespace {

// Chapter 3, levels 11 to 13: the tutorial mask and the animator slide at the well, the tasks of the
// apple tree (zoom, wind, advert break, bodies switched into the simulation), the laser dot and the cat.
const std::vector<Play>& Chapter3TaskPlays() {
    static const std::vector<Play> plays = {
        {"Level11_Well", "win", true, 0,
         {"level Level11_Well (win script)", "  speech: Mia is thirsty after her walk.", "  speech: Slide down to lower the bucket.",
          "  speech: Stop it in the water!", "  mode begun: Slide", "  mode ended: Slide key \"water\"",
          "  speech: Cool, fresh water for Mia!", "  stage 1/1 won", "  level won"}},
        {"Level11_Well", "lose", false, 0,
         {"level Level11_Well (lose script)", "  speech: Mia is thirsty after her walk.", "  speech: Slide down to lower the bucket.",
          "  speech: Stop it in the water!", "  mode begun: Slide", "  mode ended: Slide key \"mud\"",
          "  speech: Too deep! The bucket is full of mud.", "  stage 1/1 lost", "  level lost"}},
        {"Level12_Apple", "win", true, 0,
         {"level Level12_Apple (win script)", "  speech: Tom would love a red apple.", "  speech: The wind shakes the branches.",
          "  choice: \"How will Tom get it?\" offers Levels/Art/level12_apple_icon_basket Levels/Art/level12_apple_icon_shake",
          "  picked: 0", "  speech: Plop! Right into the basket.", "  stage 1/1 won", "  level won"}},
        {"Level12_Apple", "lose", false, 0,
         {"level Level12_Apple (lose script)", "  speech: Tom would love a red apple.", "  speech: The wind shakes the branches.",
          "  choice: \"How will Tom get it?\" offers Levels/Art/level12_apple_icon_basket Levels/Art/level12_apple_icon_shake",
          "  picked: 1", "  speech: Bonk! Right on Tom's head.", "  stage 1/1 lost", "  level lost"}},
        {"Level13_Laser", "win", true, 0,
         {"level Level13_Laser (win script)", "  speech: Pip the cat is up on the top shelf.",
          "  speech: Slide the laser dot down to the cushion.", "  mode begun: Slide", "  mode ended: Slide key \"nap\"",
          "  speech: Pip curls up on the cushion. Purr...", "  stage 1/1 won", "  level won"}},
        {"Level13_Laser", "lose", false, 0,
         {"level Level13_Laser (lose script)", "  speech: Pip the cat is up on the top shelf.",
          "  speech: Slide the laser dot down to the cushion.", "  mode begun: Slide", "  mode ended: Slide key \"plant\"",
          "  speech: Crash! Pip knocked the plant over.", "  stage 1/1 lost", "  level lost"}},
    };
    return plays;
}

constexpr Vector3 kOffstage{-9, 0, 0};

const std::vector<Outcome>& Chapter3TaskOutcomes() {
    using P = Property;
    static const std::vector<Outcome> outcomes = {
        {"Level11_Well",
         // The bucket back up full of water, Mia hopping beside the well.
         {{"Bucket", P::Position, {0.6f, 0.45f, 0}}, {"BucketWater", P::Position, {0.6f, 0.7f, 0}},
          {"Mia", P::Position, {-1.6f, 1.8f, 0}}, {"BucketMud", P::Position, kOffstage}},
         // Down in the mud at the bottom of the shaft.
         {{"Bucket", P::Position, {0.6f, -4.6f, 0}}, {"BucketMud", P::Position, {0.6f, -4.35f, 0}},
          {"BucketWater", P::Position, kOffstage}, {"Mia", P::Position, {-1.6f, 1.2f, 0}}}},
        {"Level12_Apple",
         // The basket under the apple, Tom beside it, the tree still again.
         {{"Basket", P::Position, {0.3f, -2.9f, 0}}, {"Tom", P::Position, {1.4f, -2.2f, 0}}, {"Oak", P::Angle, {0, 0, 0}},
          {"Bump", P::Position, kOffstage}},
         // Tom under the tree, stars over his head.
         {{"Tom", P::Position, {0.3f, -2.2f, 0}}, {"Bump", P::Position, {0.3f, -0.3f, 0}}, {"Basket", P::Position, kOffstage}}},
        {"Level13_Laser",
         // Pip asleep on the cushion.
         {{"Cat", P::Position, {1.0f, -0.2f, 0}}, {"Zzz", P::Position, {1.6f, 0.6f, 0}}, {"Plant", P::Angle, {0, 0, 0}},
          {"Soil", P::Position, kOffstage}},
         // Pip on the floor, the plant on its side and its soil spilt.
         {{"Cat", P::Position, {1.6f, -2.9f, 0}}, {"Plant", P::Angle, {0, 0, 270}}, {"Soil", P::Position, {2.4f, -3.8f, 0}},
          {"Zzz", P::Position, kOffstage}}},
    };
    return outcomes;
}

[[maybe_unused]] const bool registered = RegisterChapterTable({&Chapter3TaskPlays, &Chapter3TaskOutcomes});

INSTANTIATE_TEST_SUITE_P(Chapter3Tasks, DemoLevels, ::testing::ValuesIn(Chapter3TaskPlays()), PlayName);

// What the physics and the camera tasks leave behind in the apple level, which the outcome table's
// fixed positions cannot say: where the falling apple came to rest, and the zoom.
TEST_F(DemoLevels, TheAppleFallsOnRealPhysicsIntoTheBasketOrOntoTomsHead) {
    struct Case {
        const char* script;
        float lowest, highest;  // the apple's resting height
    };
    for (Case c : {Case{"win", -3.0f, -2.6f}, Case{"lose", -0.9f, -0.5f}}) {
        SCOPED_TRACE(c.script);
        auto level = LevelNamed("Level12_Apple");
        ASSERT_TRUE(level);
        auto result = LevelAutoplay::Play(level, c.script, [](const std::string&) {});
        ASSERT_TRUE(result.asExpected()) << result.error;
        SceneObject* apple = SceneObject::Find("Apple");
        ASSERT_TRUE(apple);
        EXPECT_TRUE(apple->GetComponent<Rigidbody2D>()->simulated());
        const Vector3 at = apple->transform()->position();
        EXPECT_NEAR(at.x, 0.3f, 0.1f);
        EXPECT_GE(at.y, c.lowest);
        EXPECT_LE(at.y, c.highest);
        EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 5.6f);
    }
}

}  // namespace
}  // namespace sk::test
