#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "game/levels/GModeDragMove.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

class DragMove : public DragWorld {
protected:
    // The piece rests at the origin; `spots` are objects with ids from 20 (name, position); the
    // mode's spot list is `list` (JSON), its other fields `fields`.
    GModeDragMove* Load(const std::string& list, const std::string& spots, const std::string& fields = "") {
        SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
            {"id": 12, "type": "GModeDragMove", "m_TargetPosition": )" + list + fields + "}]}" +
                                       (spots.empty() ? "" : ",\n" + spots));
        GModeDragMove* m = piece ? piece->GetComponent<GModeDragMove>() : nullptr;
        if (m) m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
        return m;
    }
    static std::string Spot(int id, const char* name, Vector2 at) {
        return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "transform": {"position": [)" +
               std::to_string(at.x) + ", " + std::to_string(at.y) + ", 0]}}";
    }
    Vector3 Pos(GModeDragMove* m) const { return m->transform()->position(); }
    std::vector<std::string> keys_;
};

TEST_F(DragMove, TheEarlierSpotWinsWhenBothAreClose) {
    // Spot A at (4, 1), B at (4, -1): a piece held at (4, 0) is within 2 of both.
    const std::string spots = Spot(20, "A", {4, 1}) + ",\n" + Spot(21, "B", {4, -1});
    struct Case {
        const char* list;
        const char* key;
        Vector2 settles;
    };
    const Case cases[] = {
        {R"([{"target": {"ref": 20}, "key": "a"}, {"target": {"ref": 21}, "key": "b"}])", "a", {4, 1}},
        {R"([{"target": {"ref": 21}, "key": "b"}, {"target": {"ref": 20}, "key": "a"}])", "b", {4, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        keys_.clear();
        native_->ClearCalls();
        GModeDragMove* m = Load(c.list, spots);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->m_TargetPosition.size(), 2u);
        Up(Grab(ScreenOf({0, 0}), {4, 0}, 8));
        Frames(60);
        EXPECT_EQ(keys_, (std::vector<std::string>{c.key}));
        EXPECT_NEAR(Pos(m).x, c.settles.x, 0.1f);
        EXPECT_NEAR(Pos(m).y, c.settles.y, 0.1f);
        EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1", "2"}));
        EXPECT_FALSE(m->enabled());
    }
}

TEST_F(DragMove, ACapturedPieceLeavesTheFingerAndSettlesOnce) {
    GModeDragMove* m = Load(R"([{"target": {"ref": 20}, "key": "home"}])", Spot(20, "Home", {5, 0}));
    Vector2 finger = Grab(ScreenOf({0, 0}), {2, 0});  // held 3 from the spot: free
    EXPECT_TRUE(m->b_IsDrag);
    EXPECT_FALSE(m->b_IsLerpTo);
    finger.x += 1.5f * kPixelsPerUnit;  // 1.5 from the spot: taken
    Move(finger);
    EXPECT_FALSE(m->b_IsDrag);
    EXPECT_TRUE(m->b_IsLerpTo);
    ASSERT_TRUE(m->selectTaget());
    EXPECT_EQ(m->selectTaget()->key, "home");
    const float taken = Pos(m).x;
    EXPECT_GT(taken, 3.5f);  // already gliding on

    // The finger goes on far away: the piece does not follow it.
    for (int i = 0; i < 5; ++i) {
        finger.y -= 2.f * kPixelsPerUnit;
        Move(finger);
        EXPECT_GE(Pos(m).x, taken);
        EXPECT_NEAR(Pos(m).y, 0.f, 1e-4f);
    }
    Up(finger);
    Frames(60);
    EXPECT_EQ(keys_, (std::vector<std::string>{"home"}));
    EXPECT_LT(std::abs(Pos(m).x - 5.f), 0.1f);
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1", "2"}));
    // Ended and disabled: a new drag moves nothing.
    const Vector3 settled = Pos(m);
    Up(Grab(ScreenOf({settled.x, settled.y}), {-3, 0}));
    EXPECT_EQ(Pos(m), settled);
}

TEST_F(DragMove, ReleasedOutsideEveryCaptureCircleItSlidesBack) {
    GModeDragMove* m = Load(R"([{"target": {"ref": 20}, "key": "k"}])", Spot(20, "S", {5, 0}));
    Up(Grab(ScreenOf({0, 0}), {2.5f, 0}));  // 2.5 from the spot
    EXPECT_FALSE(m->b_IsLerpTo);
    Frames(120);
    EXPECT_NEAR(Pos(m).x, 0.f, 1e-3f);
    EXPECT_TRUE(keys_.empty());
    EXPECT_TRUE(m->enabled());

    // Tried again, it reaches the spot.
    Up(Grab(ScreenOf({0, 0}), {4, 0}));
    Frames(60);
    EXPECT_EQ(keys_, (std::vector<std::string>{"k"}));
}

TEST_F(DragMove, ASpotOffALockedAxisIsReachedOnTheLockedLine) {
    // LockY keeps the piece on y = 0; the spot sits 1 above that line. The piece settles under it.
    GModeDragMove* m =
        Load(R"([{"target": {"ref": 20}, "key": "shelf"}])", Spot(20, "Shelf", {4, 1}), R"(, "LockY": true)");
    Up(Grab(ScreenOf({0, 0}), {3, 2}));
    Frames(60);
    EXPECT_EQ(keys_, (std::vector<std::string>{"shelf"}));
    EXPECT_NEAR(Pos(m).x, 4.f, 0.1f);
    EXPECT_EQ(Pos(m).y, 0.f);
}

TEST_F(DragMove, WithoutSpotsItMovesButNeverReturnsOrEnds) {
    for (const char* list : {"[]", "null"}) {
        SCOPED_TRACE(list);
        GModeDragMove* m = Load(list, "");
        Up(Grab(ScreenOf({0, 0}), {3, 1}));
        Frames(60);
        EXPECT_NEAR(Pos(m).x, 3.f, 1e-4f);
        EXPECT_NEAR(Pos(m).y, 1.f, 1e-4f);
        EXPECT_TRUE(keys_.empty());
    }
}

TEST_F(DragMove, MissingSpotTargetsAndEmptyKeysAreHandled) {
    // The first spot's object is gone; the second has no key, which asks for the default output.
    GModeDragMove* m = Load(R"([{"target": null, "key": "lost"}, {"target": {"ref": 20}}])", Spot(20, "S", {3, 0}));
    Up(Grab(ScreenOf({0, 0}), {0.5f, 0}));  // 2.5 from the live spot: back to rest
    Frames(60);
    EXPECT_TRUE(keys_.empty());
    Up(Grab(ScreenOf({0, 0}), {2, 0}));
    Frames(60);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
}

TEST_F(DragMove, StartDisabledIgnoresDragsUntilBegin) {
    SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
        {"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
        {"id": 12, "type": "GModeDragMove", "m_DistanceClose": 1, "m_TargetPosition": [{"target": {"ref": 20}, "key": "x"}]}]},
      {"id": 20, "name": "S", "transform": {"position": [3, 0, 0]}})");
    auto* m = piece->GetComponent<GModeDragMove>();
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->m_DistanceClose, 1.f);
    Up(Grab(ScreenOf({0, 0}), {3, 0}));
    EXPECT_EQ(Pos(m), (Vector3{0, 0, 0}));
    EXPECT_TRUE(Vibrations().empty());

    m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    Vector2 finger = Grab(ScreenOf({0, 0}), {1.5f, 0});  // 1.5 away: outside a capture of 1
    EXPECT_TRUE(m->b_IsDrag);
    Up(finger);
    Frames(120);
    EXPECT_TRUE(keys_.empty());
    EXPECT_NEAR(Pos(m).x, 0.f, 1e-3f);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The level designer writes these names into scenes.
TEST(DragModeFields, EveryAuthoredFieldIsRegisteredUnderItsName) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"GModeDragAway", {"showTips", "m_DistanceAway", "LerpSpeed", "LockX", "LockY", "StartDisable", "defaultPos",
                           "deltaDir", "worldPos", "b_IsDrag"}},
        {"GModeDragMove", {"showTips", "m_TargetPosition", "m_DistanceClose", "LerpSpeed", "LockX", "LockY",
                           "StartDisable", "defaultPos", "deltaDir", "worldPos", "b_IsDrag", "b_IsLerpTo"}},
        {"DragPosition", {"target", "key"}},
        {"GModeDragRotate", {"showTips", "m_TargetAngle", "m_AngleClose", "m_LerpSpeed", "b_IsDrag", "b_IsLerpTo",
                             "startAngle"}},
        {"GModeDragScale", {"showTips", "m_ScaleMultiply", "m_LerpSpeed", "m_ScaleMax", "m_ScaleMin", "m_BiggerScale",
                            "m_BiggerKey", "m_SmallerScale", "m_SmallerKey", "b_IsDrag", "b_IsLerp", "m_DefaultScale"}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = TypeRegistry::Find(c.type);
        ASSERT_TRUE(type) << c.type;
        std::vector<std::string> names;
        for (auto [owner, field] : type->AllFields())
            if (owner->name == c.type || owner->name == "GModeBase") names.push_back(field->name);
        EXPECT_EQ(names, c.fields) << c.type;
    }
    EXPECT_TRUE(TypeRegistry::Find("GModeDragRotate")->FindMethod("DebugAngle"));
}

}  // namespace
}  // namespace sk::test
