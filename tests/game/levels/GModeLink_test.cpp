#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GModeLinkLineController.h"
#include "game/levels/GModeLinkPointController.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// A drag from one world point to another through the event system: the press, a move past the
// drag threshold, then `steps` moves, then the release.
class LinkWorld : public DragWorld {
protected:
    void Stroke(std::vector<Vector2> worldPoints, int steps = 6) {
        Down(ScreenOf(worldPoints[0]));
        Vector2 at = ScreenOf(worldPoints[0]);
        for (std::size_t k = 1; k < worldPoints.size(); ++k) {
            const Vector2 to = ScreenOf(worldPoints[k]);
            for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(at, to, static_cast<float>(i) / steps));
            at = to;
        }
        Up(at);
    }
    std::vector<std::string> keys_;
};

// Three plugs (tag "A") on the left at y 4, 0, -4 and three sockets (tag "B") on the right.
class LinkLine : public LinkWorld {
protected:
    GModeLinkLineController* Load() {
        std::string objects;
        int id = 10;
        std::string refsA, refsB;
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < 3; ++i) {
                const std::string name = std::string(g ? "B" : "A") + std::to_string(i + 1);
                objects += R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "tag": ")" + (g ? "B" : "A") +
                           R"(", "transform": {"position": [)" + (g ? "5" : "-5") + ", " + std::to_string(4 - 4 * i) +
                           R"(, 0]}, "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"id": )" +
                           std::to_string(id + 1) + R"(, "type": "GModeLinkLineUnit"}]},)";
                (g ? refsB : refsA) += (i ? ", " : "") + std::string(R"({"ref": )") + std::to_string(id + 1) + "}";
                id += 2;
            }
        objects += R"({"id": 40, "name": "Board", "components": [{"id": 41, "type": "GModeLinkLineController",
            "GroupUnitsA": [)" + refsA + R"(], "GroupUnitsB": [)" + refsB + "]}]}";
        SceneObject* board = LoadLevel(objects, "Board");
        return board ? board->GetComponent<GModeLinkLineController>() : nullptr;
    }
    static GModeLinkLineUnit* Unit(const std::string& name) { return SceneObject::Find(name)->GetComponent<GModeLinkLineUnit>(); }
    static Vector2 At(const std::string& name) {
        const Vector3 p = SceneObject::Find(name)->transform()->position();
        return {p.x, p.y};
    }
    static bool LineShown(const std::string& name) {
        GModeLinkLineUnit* u = Unit(name);
        return u->line && u->line->sceneObject()->activeSelf();
    }
    void Link(const std::string& from, const std::string& to) { Stroke({At(from), At(to)}); }
};

TEST_F(LinkLine, NothingLinksBeforeBeginAndEveryPieceIsNumberedInItsGroup) {
    GModeLinkLineController* c = Load();
    ASSERT_TRUE(c);
    EXPECT_EQ(GModeLinkLineController::Instance.get(), c);
    EXPECT_EQ(Unit("A3")->KeyIndex(), 3);
    EXPECT_EQ(Unit("B2")->KeyIndex(), 2);
    Link("A1", "B1");
    EXPECT_EQ(Unit("A1")->LinkTarget(), nullptr);
    EXPECT_FALSE(Unit("A1")->line);
}

TEST_F(LinkLine, APairTakenByAnotherPieceBreaksAndTheKeyListsThePartners) {
    GModeLinkLineController* c = Load();
    ASSERT_TRUE(c);
    c->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    native_->ClearCalls();
    Link("A1", "B2");
    EXPECT_EQ(Unit("A1")->LinkTarget(), Unit("B2"));
    EXPECT_EQ(Unit("B2")->LinkTarget(), Unit("A1"));
    ASSERT_TRUE(LineShown("A1"));
    EXPECT_EQ(Unit("A1")->line->sceneObject()->name(), "Line - A-1");
    // The line runs from the piece to its partner's centre, not to where the finger let go.
    EXPECT_EQ(Unit("A1")->line->GetPosition(1), (Vector3{5, 0, 0}));
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1"}));

    // A3 takes B2: A1's pair breaks and its line goes.
    Link("A3", "B2");
    EXPECT_EQ(Unit("A1")->LinkTarget(), nullptr);
    EXPECT_FALSE(LineShown("A1"));
    EXPECT_EQ(Unit("A3")->LinkTarget(), Unit("B2"));
    EXPECT_EQ(Unit("B2")->LinkTarget(), Unit("A3"));

    // Starting again from a paired piece breaks its pair first.
    Link("A3", "B3");
    EXPECT_EQ(Unit("B2")->LinkTarget(), nullptr);
    Link("A1", "B2");
    EXPECT_TRUE(keys_.empty());
    Link("A2", "B1");
    EXPECT_EQ(keys_, (std::vector<std::string>{"2#1#3"}));
    EXPECT_FALSE(c->IsStart());
    // Ended: drags do nothing any more.
    Link("A1", "B3");
    EXPECT_EQ(Unit("A1")->LinkTarget(), Unit("B2"));
}

TEST_F(LinkLine, ADragEndingOnNothingOrOnItsOwnGroupHidesTheLineAndPairsNothing) {
    GModeLinkLineController* c = Load();
    ASSERT_TRUE(c);
    c->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    const struct {
        const char* to;
        Vector2 where;
    } cases[] = {{"empty space", {0, 7}}, {"a piece of the same group", At("A2")}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.to);
        // Half-way there the line follows the finger.
        Down(ScreenOf(At("A1")));
        Move(ScreenOf(At("A1")) + Vector2{20, 0});
        Move(ScreenOf(k.where));
        ASSERT_TRUE(LineShown("A1"));
        const Vector3 end = Unit("A1")->line->GetPosition(1);
        EXPECT_NEAR(end.x, k.where.x, 0.02f);
        EXPECT_NEAR(end.y, k.where.y, 0.02f);
        Up(ScreenOf(k.where));
        EXPECT_FALSE(LineShown("A1"));
        EXPECT_EQ(Unit("A1")->LinkTarget(), nullptr);
    }
    EXPECT_TRUE(keys_.empty());
}

// A 3x3 grid of points one unit apart under the controller, the start point at the top left (0, 0).
class LinkPoint : public LinkWorld {
protected:
    GModeLinkPointController* Load(int columns = 3, int rows = 3) {
        WriteAsset("Resources/Art/Dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><circle cx='20' cy='20' r='20'/></svg>");
        WriteAsset("Resources/Art/DotLit.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><circle cx='20' cy='20' r='20' fill='red'/></svg>");
        std::string children;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                if (!children.empty()) children += ",";
                children += R"({"name": ")" + std::to_string(col) + "-" + std::to_string(row) +
                            R"(", "transform": {"position": [)" + std::to_string(2 * col) + ", " + std::to_string(-2 * row) +
                            R"(, 0]}, "components": [{"type": "SpriteRenderer", "sprite": "Art/Dot"},
                               {"type": "CircleCollider2D", "radius": 0.6},
                               {"type": "GModeLinkPointUnit", "isStart": )" + (row == 0 && col == 0 ? "true" : "false") +
                            R"(, "coord": {"x": )" + std::to_string(col) + R"(, "y": )" + std::to_string(row) +
                            R"(}, "spriteDefault": "Art/Dot", "spriteLink": "Art/DotLit"}]})";
            }
        SceneObject* grid = LoadLevel(R"({"id": 10, "name": "Grid", "transform": {"position": [-2, 2, 0]},
            "components": [{"id": 11, "type": "GModeLinkPointController"}], "children": [)" + children + "]}",
                                      "Grid");
        return grid ? grid->GetComponent<GModeLinkPointController>() : nullptr;
    }
    // World point of a grid cell.
    static Vector2 Cell(int col, int row) { return {-2.f + 2.f * col, 2.f - 2.f * row}; }
    static GModeLinkPointUnit* Point(int col, int row) {
        return SceneObject::Find("Grid/" + std::to_string(col) + "-" + std::to_string(row))->GetComponent<GModeLinkPointUnit>();
    }
    static std::vector<std::string> Path(const GModeLinkPointController& c) {
        std::vector<std::string> out;
        for (auto& p : c.stackLink) out.push_back(p ? p->sceneObject()->name() : "(gone)");
        return out;
    }
    // Presses on the start point and moves through the cells, holding at the end.
    void DragThrough(const std::vector<Vector2Int>& cells) {
        Down(ScreenOf(Cell(0, 0)));
        Vector2 at = ScreenOf(Cell(0, 0));
        Move(at + Vector2{15, 0});
        for (const Vector2Int& cell : cells) {
            const Vector2 to = ScreenOf(Cell(cell.x, cell.y));
            for (int i = 1; i <= 4; ++i) Move(Vector2::Lerp(at, to, i / 4.f));
            at = to;
        }
    }
    void Release() { Up(Input::mousePosition()); }
};

TEST_F(LinkPoint, AFullPathEndsTheModeAndLiftingEarlyStartsOverAtTheStartPoint) {
    GModeLinkPointController* c = Load();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0"}));  // the start point is on the path from the first frame
    EXPECT_EQ(Point(0, 0)->sprite->sprite, Point(0, 0)->spriteLink);
    c->Begin([this](std::string key) { keys_.push_back(std::move(key)); });

    // Six points, then the finger lifts: back to the start point alone.
    DragThrough({{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}});
    EXPECT_EQ(Path(*c).size(), 6u);
    EXPECT_TRUE(c->m_LineLink && c->m_LineLink->sceneObject()->activeSelf());
    EXPECT_EQ(c->m_LineLink->positionCount(), 6);
    Release();
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0"}));
    EXPECT_EQ(Point(1, 1)->sprite->sprite, Point(1, 1)->spriteDefault);
    EXPECT_FALSE(c->m_LineLink->sceneObject()->activeSelf());

    // A snake through all nine.
    DragThrough({{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_TRUE(c->IsFinish());
    Release();
    // Finished: the path stays, drawn through every point, with the rubber band hidden.
    EXPECT_EQ(Path(*c).size(), 9u);
    EXPECT_EQ(c->m_LineLink->positionCount(), 9);
    EXPECT_TRUE(c->m_LineLink->sceneObject()->activeSelf());
    EXPECT_FALSE(c->m_LineMouse->sceneObject()->activeSelf());
}

TEST_F(LinkPoint, NeighboursJoinDiagonallyFarPointsNeverAndTheLastOneComesBackOff) {
    GModeLinkPointController* c = Load();
    ASSERT_TRUE(c);
    c->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    DragThrough({{1, 1}});  // diagonal
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0", "1-1"}));
    // Leaving the last point and entering it again takes it back off.
    const Vector2 last = ScreenOf(Cell(1, 1));
    Move(last + Vector2{0, 60});
    Move(last);
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0"}));
    // Two columns away from the start point: nothing. The start point itself never comes off.
    Move(ScreenOf(Cell(2, 0)));
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0"}));
    Move(ScreenOf(Cell(0, 0)));
    Move(ScreenOf(Cell(0, 0)) + Vector2{0, 60});
    Move(ScreenOf(Cell(0, 0)));
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0"}));
    // The rubber band runs from the last point to the finger.
    Move(ScreenOf({-1.f, 1.f}));
    ASSERT_TRUE(c->m_LineMouse);
    EXPECT_EQ(c->m_LineMouse->positionCount(), 2);
    EXPECT_NEAR(c->m_LineMouse->GetPosition(1).x, -1.f, 0.02f);
    Release();
    EXPECT_TRUE(keys_.empty());
}

TEST_F(LinkPoint, ADragThatDoesNotStartOnTheStartPointDrawsNoPath) {
    GModeLinkPointController* c = Load();
    ASSERT_TRUE(c);
    c->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    Stroke({Cell(1, 0), Cell(2, 0), Cell(2, 1)});
    EXPECT_EQ(Path(*c), (std::vector<std::string>{"0-0"}));
    EXPECT_FALSE(c->b_IsBeginLink);
}

}  // namespace
}  // namespace sk::test
