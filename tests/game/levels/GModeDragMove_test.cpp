/*
 * Exercises a piece that is dragged by a finger and captured by a nearby spot, using levels built
 * from JSON text. A test loads a level, which also begins the mode with a recording callback, then
 * presses, moves and releases the finger and steps frames while the piece glides. The outcome is
 * read from the recorded keys, the piece's position and the vibration calls. The last test leaves
 * dragging aside and checks that authored fields load into four drag modes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/GModeDragAway.h"
#include "game/levels/GModeDragMove.h"
#include "game/levels/GModeDragRotate.h"
#include "game/levels/GModeDragScale.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// The recorded keys outlive a Load, so a test that loads several levels and expects a key from
// each has to clear them between passes.
class DragMove : public DragWorld {
protected:
    // The piece rests at the origin; `spots` are objects with ids from 20 (name, position); the
    // mode's spot list is `list` (JSON), its other fields `fields`.
    GModeDragMove* Load(const std::string& list, const std::string& spots, const std::string& fields = "") {
        // The arguments are pasted in as raw JSON: `list` must be a complete value, `fields` must
        // bring its own leading comma, and `spots` gets its separating comma here, left out when
        // empty so that no trailing comma remains.
        SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
            {"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
            {"id": 12, "type": "GModeDragMove", "m_TargetPosition": )" + list + fields + "}]}" +
                                       (spots.empty() ? "" : ",\n" + spots));
        GModeDragMove* m = piece ? piece->GetComponent<GModeDragMove>() : nullptr;
        // Beginning here means a loaded piece reacts to drags at once; a test that needs the mode
        // before Begin has to call LoadLevel itself.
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
    // The drag runs along y = 0, where A and B are equally far at every x, for example 1 each at
    // (4, 0). Distance therefore never favours one, and swapping the list order must swap the
    // winner.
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
    // Screen positions are in pixels, so the step is scaled from world units: the piece goes from
    // x = 2 to 3.5, which is 1.5 from the spot at 5 and inside the capture distance of 2.
    finger.x += 1.5f * kPixelsPerUnit;  // 1.5 from the spot: taken
    Move(finger);
    EXPECT_FALSE(m->b_IsDrag);
    EXPECT_TRUE(m->b_IsLerpTo);
    ASSERT_TRUE(m->selectTaget());
    EXPECT_EQ(m->selectTaget()->key, "home");
    const float taken = Pos(m).x;
    // Had the piece merely followed the finger it would be at 3.5; being past that shows that the
    // glide starts in the same move that captures it.
    EXPECT_GT(taken, 3.5f);  // already gliding on

    // The finger goes on far away: the piece does not follow it.
    for (int i = 0; i < 5; ++i) {
        // Five moves take the finger 10 units down in total, so a piece still attached to it would
        // fail the check on y.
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
    // The press is aimed at where the piece now lies, not at the origin, so that the drag would
    // take hold of it if the mode were still enabled.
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
    // With y locked the piece is held at (3, 0), about 1.41 from the spot at (4, 1), so it is
    // captured. It ends at (4, 0), still 1 away from the spot, so arrival cannot depend on closing
    // the gap along the locked axis.
    Up(Grab(ScreenOf({0, 0}), {3, 2}));
    Frames(60);
    EXPECT_EQ(keys_, (std::vector<std::string>{"shelf"}));
    EXPECT_NEAR(Pos(m).x, 4.f, 0.1f);
    EXPECT_EQ(Pos(m).y, 0.f);
}

TEST_F(DragMove, WithoutSpotsItMovesButNeverReturnsOrEnds) {
    // An empty list and a null one must behave alike: with no spot to aim for, releasing the piece
    // leaves it at (3, 1) instead of sending it back to rest.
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
    // Grabbing at the origin again relies on the first drag having slid back. This one stops 1
    // from the spot and is captured.
    Up(Grab(ScreenOf({0, 0}), {2, 0}));
    Frames(60);
    // One empty string is not the same as no entry: the callback did run, and it was handed an
    // empty key.
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
}

TEST_F(DragMove, StartDisabledIgnoresDragsUntilBegin) {
    // Built without Load, which would call Begin and hide the disabled state under test.
    SceneObject* piece = LoadLevel(R"({"id": 10, "name": "Piece", "components": [
        {"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
        {"id": 12, "type": "GModeDragMove", "m_DistanceClose": 1, "m_TargetPosition": [{"target": {"ref": 20}, "key": "x"}]}]},
      {"id": 20, "name": "S", "transform": {"position": [3, 0, 0]}})");
    auto* m = piece->GetComponent<GModeDragMove>();
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->m_DistanceClose, 1.f);
    // This drag would end exactly on the spot, so the piece staying at the origin can only come
    // from the mode being disabled.
    Up(Grab(ScreenOf({0, 0}), {3, 0}));
    EXPECT_EQ(Pos(m), (Vector3{0, 0, 0}));
    EXPECT_TRUE(Vibrations().empty());

    m->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    // 1.5 would be close enough for the default capture distance of 2, so staying free shows that
    // the authored value of 1 is the one in use.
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

// What a level designer writes into a scene reaches each drag mode, every value into its own field (each
// value below is distinct and none is a default), and the scene loads without a complaint.
TEST_F(DragMove, AuthoredValuesReachEveryDragMode) {
    struct Case {
        const char* type;
        const char* fields;
        // A failed ASSERT inside a check returns from that lambda alone, so the log checks after
        // it and the remaining cases still run.
        std::function<void(SceneObject*)> check;
    };
    const Case cases[] = {
        {"GModeDragAway",
         R"("showTips": false, "m_DistanceAway": 3.5, "LerpSpeed": 4.5, "LockX": true, "LockY": true, "StartDisable": false)",
         [](SceneObject* o) {
             auto* m = o->GetComponent<GModeDragAway>();
             ASSERT_TRUE(m);
             EXPECT_FALSE(m->showTips);
             EXPECT_EQ(m->m_DistanceAway, 3.5f);
             EXPECT_EQ(m->LerpSpeed, 4.5f);
             EXPECT_TRUE(m->LockX);
             EXPECT_TRUE(m->LockY);
             EXPECT_FALSE(m->StartDisable);
         }},
        {"GModeDragMove",
         R"("showTips": false, "m_TargetPosition": [{"target": {"ref": 20}, "key": "shelf"}], "m_DistanceClose": 1.25,
            "LerpSpeed": 3.5, "LockX": true, "LockY": true, "StartDisable": false)",
         [](SceneObject* o) {
             auto* m = o->GetComponent<GModeDragMove>();
             ASSERT_TRUE(m);
             EXPECT_FALSE(m->showTips);
             ASSERT_EQ(m->m_TargetPosition.size(), 1u);
             // The reference names an object by id, yet the field must hold that object's
             // transform; the object also appears later in the JSON than the piece that refers to
             // it.
             EXPECT_EQ(m->m_TargetPosition[0].target.get(), SceneObject::Find("Shelf")->transform());
             EXPECT_EQ(m->m_TargetPosition[0].key, "shelf");
             EXPECT_EQ(m->m_DistanceClose, 1.25f);
             EXPECT_EQ(m->LerpSpeed, 3.5f);
             EXPECT_TRUE(m->LockX);
             EXPECT_TRUE(m->LockY);
             EXPECT_FALSE(m->StartDisable);
         }},
        {"GModeDragRotate", R"("showTips": false, "m_TargetAngle": 45, "m_AngleClose": 7, "m_LerpSpeed": 2.5)",
         [](SceneObject* o) {
             auto* m = o->GetComponent<GModeDragRotate>();
             ASSERT_TRUE(m);
             EXPECT_FALSE(m->showTips);
             EXPECT_EQ(m->m_TargetAngle, 45.f);
             EXPECT_EQ(m->m_AngleClose, 7.f);
             EXPECT_EQ(m->m_LerpSpeed, 2.5f);
         }},
        {"GModeDragScale",
         R"("showTips": false, "m_ScaleMultiply": 2.25, "m_LerpSpeed": 3.25, "m_ScaleMax": 3.75, "m_ScaleMin": 0.35,
            "m_BiggerScale": 2.75, "m_BiggerKey": "big", "m_SmallerScale": 0.55, "m_SmallerKey": "small")",
         [](SceneObject* o) {
             auto* m = o->GetComponent<GModeDragScale>();
             ASSERT_TRUE(m);
             EXPECT_FALSE(m->showTips);
             EXPECT_EQ(m->m_ScaleMultiply, 2.25f);
             EXPECT_EQ(m->m_LerpSpeed, 3.25f);
             EXPECT_EQ(m->m_ScaleMax, 3.75f);
             // 0.35 has no exact binary form, so this equality needs the loader to arrive at the
             // same float as the literal.
             EXPECT_EQ(m->m_ScaleMin, 0.35f);
             EXPECT_EQ(m->m_BiggerScale, 2.75f);
             EXPECT_EQ(m->m_BiggerKey, "big");
             EXPECT_EQ(m->m_SmallerScale, 0.55f);
             EXPECT_EQ(m->m_SmallerKey, "small");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Emptied for each case so that a complaint is reported under the mode that caused it.
        log_.Clear();
        // The comma after the type is supplied here, so `fields` starts without one, unlike the
        // argument of Load. The shelf is in every scene, although just the GModeDragMove case
        // refers to it.
        SceneObject* piece = LoadLevel(std::string(R"({"id": 10, "name": "Piece", "components": [
            {"id": 11, "type": "BoxCollider2D", "size": [2, 2]},
            {"id": 12, "type": ")") + c.type + R"(", )" + c.fields + R"(}]},
          {"id": 20, "name": "Shelf", "transform": {"position": [4, 1, 0]}})");
        ASSERT_TRUE(piece) << log_.Dump();
        c.check(piece);
        EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
        EXPECT_TRUE(log_.Messages(LogKind::Warning).empty()) << log_.Dump();
    }
}

}  // namespace
}  // namespace sk::test
