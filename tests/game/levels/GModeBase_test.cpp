/*
 * Checks the contract between Begin and End: Begin enables the mode and stores a callback, End
 * reports a key to it once and disables the mode.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/levels/GModeBase.h"
#include "support/GameWorld.h"

namespace {

class ModeContract : public sk::test::GameWorld {
protected:
    GModeBase* Make() {
        auto* m = sk::SceneObject::Create("mode")->AddComponent<GModeBase>();
        m->SetEnabled(false);
        return m;
    }
};

TEST_F(ModeContract, EndReportsOncePerBegin) {
    auto* m = Make();
    std::vector<std::string> keys;
    m->End("early");  // never begun: ignored
    m->Begin([&](std::string k) { keys.push_back("first " + k); });
    m->Begin([&](std::string k) { keys.push_back("second " + k); });  // replaces the first
    EXPECT_TRUE(m->enabled());
    m->End("a");
    m->End("b");
    EXPECT_EQ(keys, (std::vector<std::string>{"second a"}));
    EXPECT_FALSE(m->enabled());
}

// End must let go of the stored callback before calling it; clearing it afterwards would drop the
// one set by the inner Begin.
TEST_F(ModeContract, ABeginFromInsideTheCallbackKeepsItsCallback) {
    auto* m = Make();
    std::vector<std::string> keys;
    m->Begin([&](std::string k) {
        keys.push_back(k);
        m->Begin([&](std::string k2) { keys.push_back("again " + k2); });
    });
    m->End("x");
    m->End("y");
    EXPECT_EQ(keys, (std::vector<std::string>{"x", "again y"}));
}

TEST_F(ModeContract, TipsOnlyWhenAskedAndWhenThereIsAWindow) {
    auto* m = Make();
    int shown = 0;
    m->Begin(nullptr);  // no in-level window: nothing
    GModeBase::ShowTipsHandler = [&](GModeBase&) { ++shown; };
    m->End("");
    m->Begin(nullptr);
    m->showTips = false;
    m->End("");
    m->Begin(nullptr);
    // The handler is static and refers to the local counter, so it must not outlive the test. Only
    // the second Begin counted: showTips was false for the later ones.
    GModeBase::ShowTipsHandler = nullptr;
    EXPECT_EQ(shown, 1);
}

}  // namespace
