/*
 * Checks that GameTool's settings go through sk::Prefs and outlast a reopening, and that
 * NCUtils::ShareMore reaches the native side as one share call.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "game/core/GameTool.h"
#include "game/core/NCUtils.h"
#include "game/sound/Common.h"
#include "support/GameWorld.h"

namespace {

class Preferences : public sk::test::GameWorld {};

TEST_F(Preferences, ValuesReadTheirDefaultUntilWrittenAndSurviveARestart) {
    EXPECT_EQ(GameTool::GetConfig_Int("level", 7), 7);
    EXPECT_EQ(GameTool::GetConfig_Float("speed", 1.5f), 1.5f);
    EXPECT_EQ(GameTool::GetConfig("name", "none"), "none");

    // The count is compared with its earlier value, so saves made before this point do not matter.
    const int saves = sk::Prefs::saveCount();
    GameTool::SetConfig("level", 3);
    GameTool::SetConfig("speed", 0.25f);
    GameTool::SetConfig("name", "Ada");
    GameTool::SetConfig("empty", std::string());
    EXPECT_EQ(sk::Prefs::saveCount(), saves + 4);  // each write is saved at once

    // Reopen stands for the restart in the test's name, so the values read below must have been
    // saved.
    sk::Prefs::Reopen();
    EXPECT_EQ(GameTool::GetConfig_Int("level", 7), 3);
    EXPECT_EQ(GameTool::GetConfig_Float("speed", 1.5f), 0.25f);
    EXPECT_EQ(GameTool::GetConfig("name", "none"), "Ada");
    EXPECT_EQ(GameTool::GetConfig("empty", "none"), "");  // present, though empty
}

TEST_F(Preferences, ShareMoreAddsTheStoreLinkAndIgnoresTheUrl) {
    NCUtils::ShareMore("Look at this", "https://elsewhere.example", "/tmp/_ShareIcon.png");
    auto calls = native_->CallsOf("android_callaction_void");
    ASSERT_EQ(calls.size(), 1u);
    // The field before the first bar is empty, and the address passed in appears nowhere.
    EXPECT_EQ(calls[0].args,
              (sk::NativeArgs{8, "|/tmp/_ShareIcon.png|Look at this\n" + Common::THIS_APP_STORE_URL_LONG}));
}

}  // namespace
