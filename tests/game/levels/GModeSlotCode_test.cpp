#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/levels/GModeSlotCodeController.h"
#include "game/levels/GModeSlotCodeUnit.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// Reels of five 100-pixel symbols (1 unit high) with the default spacing 2: a pitch of 3 and a
// wrap limit of 9. Symbol k of reel r is "R<r>S<k>", laid out from its start symbol downwards.
class SlotCode : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        Clip("Audio/roller", 2.0);
        WriteAsset("Resources/Art/Symbol.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)");
    }
    struct Reel {
        int start, finish;
        float speed = 2.f;
    };
    GModeSlotCodeController* Load(const std::vector<Reel>& reels) {
        std::string objects, units;
        for (std::size_t r = 0; r < reels.size(); ++r) {
            const int base = 100 + static_cast<int>(r) * 40;
            std::string symbols, refs;
            for (int k = 0; k < 5; ++k) {
                symbols += std::string(k ? "," : "") + R"({"name": "R)" + std::to_string(r) + "S" + std::to_string(k) +
                           R"(", "transform": {"position": [0, )" + std::to_string(-3 * (k - reels[r].start)) +
                           R"(, 0]}, "components": [{"id": )" + std::to_string(base + 10 + k) +
                           R"(, "type": "SpriteRenderer", "sprite": "Art/Symbol"}]})";
                refs += std::string(k ? "," : "") + R"({"ref": )" + std::to_string(base + 10 + k) + "}";
            }
            objects += R"({"name": "Reel)" + std::to_string(r) + R"(", "transform": {"position": [)" + std::to_string(-4 + 8 * r) +
                       R"(, 0, 0]}, "components": [{"type": "BoxCollider2D", "size": [2, 6]},
                         {"id": )" + std::to_string(base + 1) + R"(, "type": "GModeSlotCodeUnit", "m_Slots": [)" + refs +
                       R"(], "m_StartIndex": )" + std::to_string(reels[r].start) + R"(, "m_FinishIndex": )" +
                       std::to_string(reels[r].finish) + R"(, "m_LerpSpeed": )" + std::to_string(reels[r].speed) +
                       R"(}], "children": [)" + symbols + "]},";
            units += std::string(r ? "," : "") + R"({"ref": )" + std::to_string(base + 1) + "}";
        }
        SceneObject* o = LoadLevel(objects + R"({"name": "Lock", "components": [{"type": "GModeSlotCodeController", "m_Units": [)" +
                                       units + "]}]}",
                                   "Lock");
        return o ? o->GetComponent<GModeSlotCodeController>() : GModeSlotCodeController::Instance();
    }
    static GModeSlotCodeUnit* Unit(int r) { return SceneObject::Find("Reel" + std::to_string(r))->GetComponent<GModeSlotCodeUnit>(); }
    static float Y(const std::string& symbol) { return SceneObject::Find(symbol)->transform()->localPosition().y; }
    // Moves every symbol of reel r so that its current top one stands at `top`.
    static void TopAt(int r, float top) {
        GModeSlotCodeUnit* u = Unit(r);
        const float dy = top - u->List_Slots.front()->transform()->localPosition().y;
        for (auto& s : u->List_Slots) {
            Vector3 p = s->transform()->localPosition();
            s->transform()->setLocalPosition({p.x, p.y + dy, p.z});
        }
    }
    GModeBase::FinishCallback Record() {
        return [this](std::string key) { keys_.push_back(std::move(key)); };
    }
    std::vector<std::string> keys_;
};

TEST_F(SlotCode, ReleasedTheNearerRowIsChosenATieKeepsTheUpperOne) {
    struct Case {
        float top;
        int k;
    };
    for (const Case& c : {Case{4.4f, 1}, Case{4.5f, 1}, Case{4.6f, 2}, Case{1.2f, 0}, Case{0.f, 0}}) {
        SCOPED_TRACE(c.top);
        Load({{2, 4}});
        GModeSlotCodeUnit* u = Unit(0);
        ASSERT_FLOAT_EQ(u->pitch(), 3.f);
        ASSERT_FLOAT_EQ(u->maxY, 9.f);
        u->SetEnabled(true);
        PointerEventData e;
        u->OnBeginDrag(e);
        TopAt(0, c.top);
        const auto chosen = u->List_Slots[static_cast<std::size_t>(c.k)];
        u->OnEndDrag(e);
        EXPECT_EQ(u->nowCenter, chosen);
        Frames(200);
        EXPECT_EQ(chosen->transform()->localPosition().y, 0.f) << "glided exactly onto the centre row";
    }
}

TEST_F(SlotCode, ADragScrollsByAtMostTenPixelsAFixedStepAndTheReelIsEndless) {
    GModeSlotCodeController* lock = Load({{2, 0}});
    lock->Begin(Record());
    GModeSlotCodeUnit* u = Unit(0);
    PointerEventData e;
    u->OnBeginDrag(e);
    const float before = Y("R0S2");
    e.delta = {5.f, 30.f};  // only the upward part counts, clamped to 10
    u->OnDrag(e);
    EXPECT_NEAR(Y("R0S2") - before, 10.f * Time::fixedDeltaTime(), 1e-5f);
    e.delta = {0.f, -4.f};
    u->OnDrag(e);
    EXPECT_NEAR(Y("R0S2") - before, 6.f * Time::fixedDeltaTime(), 1e-5f);
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(Common::IsPlaySoundEffect("Common:roller"));

    // Started on symbol 2, the top one (S0) stands at 6; pushed to 9 it wraps to one pitch below the bottom.
    TopAt(0, 8.9f);
    e.delta = {0.f, 10.f};
    u->OnDrag(e);
    EXPECT_EQ(u->List_Slots.back()->sceneObject()->name(), "R0S0");
    EXPECT_NEAR(Y("R0S0"), Y("R0S4") - 3.f, 1e-4f);
    EXPECT_EQ(u->List_Slots.front()->sceneObject()->name(), "R0S1");
    // And the other way round.
    TopAt(0, 12.f - 21.f);  // the bottom one far below -9
    e.delta = {0.f, -10.f};
    u->OnDrag(e);
    EXPECT_EQ(u->List_Slots.front()->sceneObject()->name(), "R0S0");
}

TEST_F(SlotCode, ScriptedDragsRollTheReelsAndTheLastRightReelEndsTheLockAtOnce) {
    // The first reel already right; the second one row off its right symbol.
    GModeSlotCodeController* lock = Load({{1, 1}, {0, 1}});
    // Before Begin the reels do not take the finger.
    Grab(ScreenOf({4, -1}), {0, 0}, 1);
    Up(ScreenOf({4.3f, -1}));
    EXPECT_EQ(Y("R1S0"), 0.f);
    lock->Begin(Record());
    EXPECT_TRUE(keys_.empty());
    native_->ClearCalls();
    // Up by 8 pixels a frame (0.16 units a move) for a little more than one pitch of 3 units.
    Down(ScreenOf({4, -2}));
    Vector2 p = ScreenOf({4, -2});
    for (int i = 0; i < 22; ++i) {
        p.y += 8.f;
        Move(p);
    }
    EXPECT_FALSE(Unit(1)->IsFinish()) << "never while dragging";
    Up(p);
    // The nearer row is S1: the lock is solved at the release, while the reel still glides.
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_EQ(Vibrations().back(), "2");
    EXPECT_NE(Y("R1S1"), 0.f);
    Frames(120);
    EXPECT_EQ(Y("R1S1"), 0.f);
    EXPECT_FALSE(Unit(0)->enabled());
    EXPECT_FALSE(Unit(1)->enabled());
}

TEST_F(SlotCode, ALockThatStartsSolvedEndsAtBegin) {
    GModeSlotCodeController* lock = Load({{3, 3}, {0, 0}});
    Frames(2);
    EXPECT_FALSE(lock->enabled());
    EXPECT_TRUE(keys_.empty());
    lock->Begin(Record());
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"2"}));
}

TEST_F(SlotCode, AFastGlideStopsOnTheRowInsteadOfRollingPastIt) {
    // 10 units a second at the 0.02 s step moves 0.2 a frame: more than the 0.1 window around the row.
    Load({{2, 3, 10.f}});
    GModeSlotCodeUnit* u = Unit(0);
    u->SetEnabled(true);
    PointerEventData e;
    u->OnBeginDrag(e);
    TopAt(0, 6.9f);  // S2 0.9 above the row: steps of 0.2 would end 0.1 beyond it
    u->OnEndDrag(e);
    Frames(10);
    EXPECT_EQ(Y("R0S2"), 0.f);
}

}  // namespace
}  // namespace sk::test
