/*
 * Checks how physics contacts between a ball and two trigger zones turn into one key reported by
 * the dig mode. The fixture links each zone to the same mode and the same ball, and a test then
 * calls Begin with a callback that records keys and steps frames so physics can act. Begin may
 * come after the ball has landed, so contacts made earlier still have to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/levels/DigGoal.h"
#include "game/levels/GModeDig.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A ball above two goal zones on a floor; the zone the ball lies in decides the dig mode, once.
class DigGoals : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        mode_ = SceneObject::Create("Dig")->AddComponent<GModeDig>();
        // Keeps the mode idle until a test calls Begin, so a ball already lying in a zone reports
        // nothing before then.
        mode_->SetEnabled(false);
        SceneObject* floor = SceneObject::Create("Floor");
        floor->transform()->setPosition({0.f, -1.f, 0.f});
        floor->AddComponent<BoxCollider2D>()->setSize({10.f, 1.f});
        SceneObject* ball = SceneObject::Create("Ball");
        ball->transform()->setPosition({2.f, 0.f, 0.f});
        body_ = ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->setRadius(0.25f);
        Zone("Left", -2.f, "left");
        Zone("Right", 2.f, "right");
    }
    DigGoal* Zone(const char* name, float x, const char* key) {
        SceneObject* o = SceneObject::Create(name);
        // The floor's top is at -1 + 0.5 = -0.5 and the zone spans -0.5 to 0, so a ball of radius
        // 0.25 comes to rest centred in it at y = -0.25.
        o->transform()->setPosition({x, -0.25f, 0.f});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->setSize({1.f, 0.5f});
        box->setIsTrigger(true);
        auto* goal = o->AddComponent<DigGoal>();
        goal->modeDig = mode_;
        goal->target = body_;
        goal->key = key;
        return goal;
    }
    GModeDig* mode_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    std::vector<std::string> keys_;
};

TEST_F(DigGoals, ABallThatArrivedBeforeTheModeDecidesItWhenItBegins) {
    Frames(60);  // the ball has landed in the right zone; the mode is not running
    EXPECT_TRUE(keys_.empty());
    mode_->Begin([this](std::string k) { keys_.push_back(k); });
    Frames(5);
    EXPECT_EQ(keys_, (std::vector<std::string>{"right"}));
    EXPECT_FALSE(mode_->enabled());
    // Begun again, the goal that decided stays quiet.
    mode_->Begin([this](std::string k) { keys_.push_back("again " + k); });
    // The ball still lies in the right zone here, so a second decision would show up as an "again
    // right" entry.
    Frames(30);
    EXPECT_EQ(keys_, (std::vector<std::string>{"right"}));
}

TEST_F(DigGoals, OnlyTheTargetBodyCounts) {
    SceneObject* other = SceneObject::Create("Pebble");
    other->transform()->setPosition({-2.f, 0.f, 0.f});
    other->AddComponent<Rigidbody2D>();
    other->AddComponent<CircleCollider2D>()->setRadius(0.2f);
    // Moved before the first frame, so the ball never gets a step in the right zone where SetUp
    // put it.
    body_->transform()->setPosition({0.f, 0.f, 0.f});  // between the zones
    mode_->Begin([this](std::string k) { keys_.push_back(k); });
    Frames(60);
    EXPECT_TRUE(keys_.empty());
    EXPECT_TRUE(mode_->enabled());
}

}  // namespace
}  // namespace sk::test
