/*
 * Loads an atlas listing two icons and looks sprites up in it: the key is the whole file name
 * without folder or extension, and a lookup that fails returns nothing and logs a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

class Atlases : public TestWorld {};

TEST_F(Atlases, PicksSpritesByFileNameAndWarnsOfOthers) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)";
    WriteAsset("Resources/UI/Icons/tips_icon_1.svg", square);
    WriteAsset("Resources/UI/Icons/tips_icon_12.svg", square);
    WriteAsset("Resources/UI/Tips.json", R"({"type": "SpriteAtlas", "sprites": ["UI/Icons/tips_icon_1", "UI/Icons/tips_icon_12"]})");
    auto atlas = Resources::Load<SpriteAtlas>("UI/Tips");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2);
    // One icon's name begins with the other's, so matching by prefix could return tips_icon_1
    // here.
    auto twelve = atlas->GetSprite("tips_icon_12");
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->file().filename(), "tips_icon_12.svg");
    EXPECT_EQ(twelve->rect().width, 8.f);
    EXPECT_EQ(log_.Count(LogKind::Warning), 0) << log_.Dump();
    // Both misses log, hence 2 below.
    EXPECT_FALSE(atlas->GetSprite("tips_icon_"));
    EXPECT_FALSE(atlas->GetSprite("tips_icon_1.svg"));
    EXPECT_EQ(log_.Count(LogKind::Warning), 2);
}

}  // namespace
}  // namespace sk::test
