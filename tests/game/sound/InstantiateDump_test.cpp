/*
 * Builds a small UI prefab as a JSON asset, copies it under a parent with Common::InstantiateDump
 * and reads the Text of several nodes back. The copy must hang under the given parent, have its
 * placeholder texts blanked and keep the other texts as written.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/sound/Common.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class InstantiateDump : public GameWorld {};

// Texts named "@..." are placeholders that the caller fills: they come out empty, inactive ones too.
TEST_F(InstantiateDump, ClearsOnlyThePlaceholderTextsOfTheNewCopy) {
    // Four texts cover the cases: the root and Caption lack the @ and stay, @Title is cleared, and
    // @Price sits under an inactive parent, so a search that skipped inactive nodes would leave
    // its 99.
    WriteAsset("Resources/UI/Card.json", R"({"template": {"name": "Card", "transform": {"type": "RectTransform"},
      "components": [{"type": "Text", "text": "root"}],
      "children": [
        {"name": "@Title", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "Title here"}]},
        {"name": "Caption", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "Keep me"}]},
        {"name": "Hidden", "active": false, "transform": {"type": "RectTransform"},
         "children": [{"name": "@Price", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "text": "99"}]}]}]}})");
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* card = Common::InstantiateDump("UI/Card", parent->transform());
    ASSERT_TRUE(card) << log_.Dump();
    EXPECT_EQ(card->transform()->parent(), parent->transform());
    auto text = [&](const char* path) { return card->transform()->Find(path)->sceneObject()->GetComponent<ui::Text>()->text; };
    EXPECT_EQ(text("@Title"), "");
    EXPECT_EQ(text("Caption"), "Keep me");
    EXPECT_EQ(text("Hidden/@Price"), "");
    EXPECT_EQ(card->GetComponent<ui::Text>()->text, "root");

    // A missing asset gives null and adds nothing: the one child counted is still the card.
    EXPECT_EQ(Common::InstantiateDump("UI/NoSuchCard", parent->transform()), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 1u);
}

}  // namespace
}  // namespace sk::test
