/*
 * Places a rating panel by hand and checks that it removes itself on its first frame without
 * touching the player's coins.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/ui/FiveStarRate.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class RatingPanel : public GameWorld {};

TEST_F(RatingPanel, APlacedPanelDisappearsOnItsFirstFrameAndPaysNothing) {
    GameData::SetCoin(40);
    int raised = 0;
    // Counts notifications as well as the balance, since a payment taken back at once would leave
    // 40 coins but still raise the event.
    GameData::OnCoinUpdate.Add([&](int, std::optional<Vector3>) { ++raised; });
    SceneObject* panel = SceneObject::Create("FiveStarRate");
    SceneObject* close = SceneObject::Create("close");
    close->transform()->SetParent(panel->transform());
    auto* rate = panel->AddComponent<FiveStarRate>();
    rate->close = Handle<ui::Button>(close->AddComponent<ui::Button>());
    // With its button bound and this flag set, the panel still has to go.
    rate->data.ifButtShow = true;
    Handle<SceneObject> gone(panel);
    Frames(1);
    EXPECT_FALSE(gone) << "destroyed at the end of its first frame";
    EXPECT_EQ(GameData::GetCoin(), 40);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log_.Count(LogKind::Error) + log_.Count(LogKind::Exception), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
