/*
 * Checks the level modes that are decided by physics contact: counting colliders in a box, being
 * hit by listed or tagged objects, and touching zones that reveal objects. A test loads a scene
 * from JSON, fetches the mode, calls Begin with a recording callback, then moves or hides objects
 * and steps frames so that the physics can report to the mode. The keys gather in keys_ across
 * runs, so a mode that ends twice shows up as an extra entry; several tests step on after the end
 * just to rule that out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GModeColliderOverlap.h"
#include "game/levels/GModeCollision.h"
#include "game/levels/GModeCollisionTag.h"
#include "game/levels/GModeTriggerShowController.h"
#include "game/levels/GModeTriggerShowUnit.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

class ContactModes : public DragWorld {
protected:
    // The callback refers to this fixture, and all callbacks made here append to the same list. A
    // test that loops over cases has to clear keys_ itself.
    GModeBase::FinishCallback Record() {
        return [this](std::string key) { keys_.push_back(std::move(key)); };
    }
    // Null when the object is not found or lacks the component.
    template <typename T>
    T* Mode(const char* object = "Mode") {
        SceneObject* o = SceneObject::Find(object);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static void Place(const std::string& name, Vector3 p) { SceneObject::Find(name)->transform()->setPosition(p); }
    // Shows or hides an object found by name (a hidden one is remembered from when it was shown).
    void Show(const std::string& name, bool on) {
        // Find does not see a hidden object, so the handle is renewed while the object is visible
        // and used afterwards to bring it back.
        if (SceneObject* o = SceneObject::Find(name)) known_[name] = Handle<SceneObject>(o);
        if (SceneObject* o = known_[name].get()) o->SetActive(on);
    }
    // `count` objects named Item0.. with a collider each, in a row 0.3 apart about the origin.
    static std::string Items(int count, const std::string& collider, int layer = 0, float y = 0) {
        // Each entry begins with a comma, so the result can only follow another object in the
        // list. Item0 lies at x -1.5, Item5 at 0 and Item11 at 1.8.
        std::string out;
        for (int i = 0; i < count; ++i)
            out += R"(, {"name": "Item)" + std::to_string(i) + R"(", "layer": )" + std::to_string(layer) +
                   R"(, "transform": {"position": [)" + std::to_string(-1.5f + 0.3f * i) + ", " + std::to_string(y) +
                   R"(, 0]}, "components": [)" + collider + "]}";
        return out;
    }
    std::vector<std::string> keys_;
    std::map<std::string, Handle<SceneObject>> known_;
};

// ---- overlap ---------------------------------------------------------------------------------

TEST_F(ContactModes, OverlapCountsWhatIsInItsBoxAndEndsAtTheThreshold) {
    struct Case {
        const char* what;
        std::string mode;
        std::string collider;
        int start;      // items at the start, in the box
        int change;     // then items taken away (-) or brought in (+), one a frame
        int endsAfter;  // the change at which the mode ends
    };
    // The threshold itself already ends the mode. In the first case 12 items go to 11 and then 10,
    // which ends it at change 2; in the second 1 goes to 2 and then 3, again at change 2. The 2D
    // extent of 8 makes a box 4 wide, reaching to 2 on each side, so even Item11 at 1.8 lies
    // inside.
    const Case cases[] = {
        // Less than 10 (the defaults, 3D): 12 keep it going, it ends in the frame the second one leaves.
        {"3D, at most 10", R"("rangeExtents": [4, 2, 2])", R"({"type": "BoxCollider", "size": [0.2, 0.2, 0.2]})", 12, -3, 2},
        // At least 3, 2D: ends in the first frame with 3.
        {"2D, at least 3", R"("isDetect3D": false, "isLessThan": false, "minNum": 3, "rangeExtents": [8, 4, 1])",
         R"({"type": "BoxCollider2D", "size": [0.2, 0.2]})", 1, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys_.clear();
        LoadLevel(R"({"name": "Mode", "components": [{"type": "GModeColliderOverlap", "layerMask": -1, )" + c.mode + "}]}" +
                      Items(12, c.collider),
                  "Mode");
        auto* mode = Mode<GModeColliderOverlap>();
        ASSERT_TRUE(mode);
        EXPECT_FALSE(mode->enabled());
        // The handles belong to the scene of the case before.
        known_.clear();
        // All 12 items are loaded visible so that each leaves a handle in known_ before it is
        // hidden. This has to happen before Begin: with 12 items in the box the "at least 3" case
        // would end at once.
        for (int i = 0; i < 12; ++i) Show("Item" + std::to_string(i), i < c.start);
        Frames(1);
        mode->Begin(Record());
        Frames(3);
        EXPECT_TRUE(keys_.empty());
        // The visible items are always Item0 up to Item(n - 1). Going from 12 to 11 therefore
        // hides Item11, and going from 1 to 2 shows Item1.
        int n = c.start;
        for (int step = 1; step <= std::abs(c.change); ++step) {
            n += c.change > 0 ? 1 : -1;
            Show("Item" + std::to_string(c.change > 0 ? n - 1 : n), c.change > 0);
            Frames(1);
            // The changes after the deciding one must add no second key.
            EXPECT_EQ(keys_.size(), step >= c.endsAfter ? 1u : 0u) << "after change " << step;
        }
        EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    }
}

// Layer mask 8 is bit 3, so layer 4 does not count. The box reaches 1 unit from the origin: "Near"
// at x 1.5 with radius 0.1 stays outside, and moved to (0.9, -0.9) it becomes the second collider
// that minNum asks for.
TEST_F(ContactModes, Overlap2DBoxIsHalfTheExtentsAndOnlyItsLayersCount) {
    // rangeExtents (4, 4): a 2 x 2 box. Item0 inside on layer 3, Item1 outside it (but inside 4 x 4),
    // Item2 inside on another layer.
    LoadLevel(R"({"name": "Mode", "components": [{"type": "GModeColliderOverlap", "isDetect3D": false, "isLessThan": false,
                  "minNum": 2, "layerMask": 8, "rangeExtents": [4, 4, 1]}]},
                 {"name": "In", "layer": 3, "transform": {"position": [0.5, 0.5, 0]}, "components": [{"type": "CircleCollider2D", "radius": 0.1}]},
                 {"name": "Near", "layer": 3, "transform": {"position": [1.5, 0, 0]}, "components": [{"type": "CircleCollider2D", "radius": 0.1}]},
                 {"name": "Other", "layer": 4, "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "CircleCollider2D", "radius": 0.1}]})",
              "Mode");
    auto* mode = Mode<GModeColliderOverlap>();
    mode->Begin(Record());
    Frames(3);
    EXPECT_EQ(mode->colliders2D.size(), 1u);
    EXPECT_TRUE(keys_.empty());
    Place("Near", {0.9f, -0.9f, 0});
    Frames(1);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
}

TEST_F(ContactModes, OverlapTimeOutEndsWithTheFailKeyAndAnEarlierRunsTimerNeverEndsALaterRun) {
    // With minNum 0 the mode ends when the box is empty, so the visible item is what keeps a run
    // going.
    LoadLevel(R"({"name": "Mode", "components": [{"type": "GModeColliderOverlap", "isDetect3D": false, "minNum": 0,
                  "layerMask": -1, "rangeExtents": [2, 2, 1], "failDelayTime": 1, "failKey": "late"}]},
                 {"name": "Item", "components": [{"type": "CircleCollider2D", "radius": 0.1}]})",
              "Mode");
    auto* mode = Mode<GModeColliderOverlap>();
    mode->Begin(Record());
    Frames(12);
    Show("Item", false);  // the box empties: the first run ends at 0.2 s
    Frames(1);
    ASSERT_EQ(keys_, (std::vector<std::string>{""}));
    // The item has to be back before the second Begin, or the empty box would end that run
    // straight away.
    Show("Item", true);
    Frames(12);
    mode->Begin(Record());  // at 0.4 s: the second run's own second starts now
    Frames(42);             // 1.1 s after the first Begin
    // 67 frames have passed. A timer left over from the first run would have fired at frame 60;
    // the second run began at frame 25 and is due at frame 85.
    EXPECT_EQ(keys_.size(), 1u);
    // This reaches frame 91, past the second run's limit.
    Frames(24);  // 1.5 s
    EXPECT_EQ(keys_, (std::vector<std::string>{"", "late"}));
    Frames(60);
    EXPECT_EQ(keys_.size(), 2u);
}

// ---- collision -------------------------------------------------------------------------------

class Collision : public ContactModes {
protected:
    // The mode sits on a floor; balls fall onto it when put above it.
    void Load(const std::string& modeType, const std::string& fields, const std::string& more) {
        // The mode's object carries a 2D and a 3D box of the same size, so one scene serves both
        // kinds of physics. The mode component is loaded disabled. `fields` and `more` are pasted
        // behind existing entries and must be empty or begin with a comma.
        LoadLevel(R"({"id": 10, "name": "Mode", "transform": {"position": [0, -3, 0]}, "components": [
                      {"type": "BoxCollider2D", "size": [10, 1]}, {"type": "BoxCollider", "size": [10, 1, 4]},
                      {"id": 11, "type": ")" + modeType + R"(", "enabled": false)" + fields + "}]}" + more,
                  "Mode");
    }
    // The ball starts at y 20, far above the floor, so that it does not land before a test puts it
    // in place. `body` adds fields to the Rigidbody2D and has to begin with a comma.
    static std::string Ball2D(int id, const std::string& name, float x, const std::string& body = "") {
        return R"(, {"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "transform": {"position": [)" +
               std::to_string(x) + R"(, 20, 0]}, "components": [{"type": "CircleCollider2D", "radius": 0.3},
               {"type": "Rigidbody2D")" + body + "}]}";
    }
    // Drops the named ball from just above the floor and waits for it to land.
    void Drop(const std::string& name, float x = 0) {
        // The floor's top is at -3 + 0.5 = -2.5. A ball of radius 0.3 placed at -2 has its lowest
        // point at -2.3, which leaves a drop of 0.2.
        Place(name, {x, -2, 0});
        Frames(40);
    }
};

TEST_F(Collision, AListedObjectEndsWithItsKeyOthersAndTheDisabledModeDoNot) {
    Load("GModeCollision", R"(, "timeToEnd": 3, "timeEndKey": "late",
          "collisionTargets": [{"target": {"ref": 20}, "key": "hit"}])",
         Ball2D(20, "Listed", -2) + Ball2D(21, "Stranger", 2));
    auto* mode = Mode<GModeCollision>();
    Frames(1);
    mode->SetEnabled(true);
    Frames(1);  // first active: the map is built
    mode->SetEnabled(false);
    Drop("Listed", -2);  // a contact while disabled is ignored
    EXPECT_TRUE(keys_.empty());
    // Lifted off the floor again, so that the Drop after Begin makes a new contact and not the
    // continuation of the one that was ignored.
    Place("Listed", {-2, 20, 0});
    mode->Begin(Record());
    Drop("Stranger", 2);
    EXPECT_TRUE(keys_.empty());
    Drop("Listed", -2);
    EXPECT_EQ(keys_, (std::vector<std::string>{"hit"}));
    // 200 frames are more than the 3 s limit, which is 180 frames, so a timer still running would
    // add "late".
    Frames(200);  // the time-out was stopped with the mode
    EXPECT_EQ(keys_.size(), 1u);
}

// The collider sits on the child "Wheel" while the list names "Cart". Looking up only the
// collider's own object would find no key; the object that holds the body has to be tried as well.
TEST_F(Collision, AChildColliderOfAListedBodyFindsTheKeyThroughTheBody) {
    Load("GModeCollision", R"(, "collisionTargets": [{"target": {"ref": 20}, "key": "cart"}])",
         R"(, {"id": 20, "name": "Cart", "transform": {"position": [0, 20, 0]}, "components": [{"type": "Rigidbody2D"}],
              "children": [{"name": "Wheel", "transform": {"position": [0.5, 0, 0]},
                            "components": [{"type": "CircleCollider2D", "radius": 0.3}]}]})");
    auto* mode = Mode<GModeCollision>();
    mode->Begin(Record());
    Drop("Cart");
    EXPECT_EQ(keys_, (std::vector<std::string>{"cart"}));
}

TEST_F(Collision, NothingMetEndsWithTheTimeOutKey) {
    Load("GModeCollision", R"(, "timeToEnd": 0.5, "timeEndKey": "late", "collisionTargets": [{"target": {"ref": 20}, "key": "hit"}])",
         Ball2D(20, "Listed", -2));
    Mode<GModeCollision>()->Begin(Record());
    // The limit of 0.5 s is 30 frames, so the key must be absent after 29 and present after 31.
    // The listed ball is still high in the air by then.
    Frames(29);
    EXPECT_TRUE(keys_.empty());
    Frames(2);
    EXPECT_EQ(keys_, (std::vector<std::string>{"late"}));
}

TEST_F(Collision, A3DBodyFallingOntoTheModeEndsItToo) {
    Load("GModeCollision", R"(, "collisionTargets": [{"target": {"ref": 20}, "key": "stone"}])",
         R"(, {"id": 20, "name": "Stone", "transform": {"position": [0, 20, 0]},
              "components": [{"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody", "mass": 2}]})");
    Mode<GModeCollision>()->Begin(Record());
    // The lowest point of the stone is at -1.5 - 0.3 = -1.8, so it falls 0.7 before it meets the
    // floor's top at -2.5, and it has 30 frames for that.
    Place("Stone", {0, -1.5f, 0});
    Frames(30);
    EXPECT_EQ(keys_, (std::vector<std::string>{"stone"}));
}

TEST_F(Collision, ByTagABodyTooLightIsIgnoredAndAHeavyEnoughOneEnds) {
    struct Case {
        const char* what;
        std::string bodies;
        bool threeD;
    };
    // The required mass of 5 is inclusive: 4 is ignored and 5 ends the mode. The untagged body
    // weighs 50, so it can only be turned down for its missing tag.
    const Case cases[] = {
        {"2D", Ball2D(20, "Light", -2, R"(, "mass": 4)") + Ball2D(21, "Heavy", 2, R"(, "mass": 5)") +
                   Ball2D(22, "Untagged", 0, R"(, "mass": 50)"),
         false},
        {"3D", R"(, {"name": "Light", "transform": {"position": [-2, 20, 0]}, "components": [{"type": "SphereCollider", "radius": 0.3},
                  {"type": "Rigidbody", "mass": 4, "isKinematic": true}]},
                 {"name": "Heavy", "transform": {"position": [2, 20, 0]}, "components": [{"type": "SphereCollider", "radius": 0.3},
                  {"type": "Rigidbody", "mass": 5, "isKinematic": true}]},
                 {"name": "Untagged", "transform": {"position": [0, 20, 0]}, "components": [{"type": "SphereCollider", "radius": 0.3},
                  {"type": "Rigidbody", "mass": 50, "isKinematic": true}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys_.clear();
        Load("GModeCollisionTag", R"(, "timeToEnd": 30, "collisionTargets": [{"tag": "Weight", "key": "heavy", "mass": 5}])", c.bodies);
        // Tags are set after loading and before Begin; "Untagged" is left as it was loaded.
        SceneObject::Find("Light")->SetTag("Weight");
        SceneObject::Find("Heavy")->SetTag("Weight");
        Mode<GModeCollisionTag>()->Begin(Record());
        // The kinematic 3D pieces are carried onto the floor by hand; the 2D balls fall onto it.
        const float onto = c.threeD ? -2.6f : -2.f;
        // Each piece keeps the x it was loaded with, so the pieces do not push one another. At y
        // -2.6 a 3D sphere reaches down to -2.9, well into the floor, because a kinematic body
        // would not fall the rest of the way.
        for (const char* name : {"Untagged", "Light"}) {
            Place(name, {name[0] == 'L' ? -2.f : 0.f, onto, 0});
            Frames(40);
            EXPECT_TRUE(keys_.empty()) << name;
        }
        Place("Heavy", {2, onto, 0});
        Frames(40);
        EXPECT_EQ(keys_, (std::vector<std::string>{"heavy"}));
    }
}

// ---- trigger show ----------------------------------------------------------------------------

class TriggerShow : public ContactModes {
protected:
    void SetUp() override {
        ContactModes::SetUp();
        // The controller has a single state and no transitions, so nothing uses up a fired trigger
        // and GetBool can still read it frames later.
        WriteAsset("Resources/Anim/Flag.json", R"({"type": "AnimatorController",
          "parameters": [{"name": "up", "type": "Trigger"}, {"name": "wave", "type": "Trigger"}], "states": [{"name": "Idle"}]})");
    }
    // Three zones at x = -4, 0, 4 (y 0), each revealing its "Shown<i>"; the wand is moved by hand.
    GModeTriggerShowController* Load(const std::string& fields = "") {
        // Ids follow the index: zone i has object 20 + 2i and unit 21 + 2i and reveals object 30 +
        // i. The units 21, 23 and 25 listed for the controller depend on this, as does the wand's
        // id 40. The revealed objects are loaded inactive.
        std::string zones, shown;
        for (int i = 0; i < 3; ++i) {
            zones += std::string(i ? "," : "") + R"({"id": )" + std::to_string(20 + i * 2) + R"(, "name": "Zone)" + std::to_string(i) +
                     R"(", "transform": {"position": [)" + std::to_string(-4 + 4 * i) + R"(, 0, 0]}, "components": [
                       {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                       {"id": )" + std::to_string(21 + i * 2) + R"(, "type": "GModeTriggerShowUnit", "triggerTarget": {"ref": 40},
                        "showObjects": [{"ref": )" + std::to_string(30 + i) + "}]}]}";
            shown += R"(, {"id": )" + std::to_string(30 + i) + R"(, "name": "Shown)" + std::to_string(i) + R"(", "active": false})";
        }
        SceneObject* o = LoadLevel(R"({"id": 40, "name": "Wand", "transform": {"position": [0, 8, 0]},
              "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
            {"id": 41, "name": "Flag", "components": [{"id": 42, "type": "Animator", "controller": "Anim/Flag"}]},
            {"id": 10, "name": "Mode", "components": [{"id": 11, "type": "GModeTriggerShowController",
              "units": [{"ref": 21}, {"ref": 23}, {"ref": 25}])" + fields + "}], \"children\": [" + zones + "]}" + shown,
                                   "Mode");
        return o ? o->GetComponent<GModeTriggerShowController>() : nullptr;
    }
    // Puts the wand on the zone's centre, x = -4 + 4 x zone, and gives the physics two frames to
    // report it. It is then parked at y 8, clear of every zone. A touch therefore takes 4 frames,
    // which the timed tests have to count in.
    void Touch(int zone) {
        Place("Wand", {-4.f + 4.f * zone, 0, 0});
        Frames(2);
        Place("Wand", {0, 8, 0});
        Frames(2);
    }
    // Relies on Find skipping inactive objects. A name that does not exist also gives false, so a
    // misspelt one looks like a hidden object.
    static bool Active(const std::string& name) {
        SceneObject* o = SceneObject::Find(name);
        return o != nullptr;
    }
};

TEST_F(TriggerShow, ZonesAreInertUntilBeginThenEachRevealsItsObjectsAndAllWin) {
    GModeTriggerShowController* mode = Load();
    ASSERT_TRUE(mode);
    Touch(0);  // not armed yet
    EXPECT_FALSE(Active("Shown0"));
    EXPECT_TRUE(Active("Zone0"));
    mode->Begin(Record());
    Touch(0);
    EXPECT_TRUE(Active("Shown0"));
    // A touched zone hides itself and leaves the controller's list, here from 3 units to 2; the
    // mode is won when none remain.
    EXPECT_FALSE(Active("Zone0"));
    EXPECT_EQ(mode->units.size(), 2u);
    // Out of order on purpose: the zones can be touched in any sequence.
    Touch(2);
    Touch(1);
    EXPECT_EQ(keys_, (std::vector<std::string>{"a"}));
    Frames(200);  // the time-out was stopped
    EXPECT_EQ(keys_.size(), 1u);
}

TEST_F(TriggerShow, TimeOutLosesKeepsWhatWasRevealedAndDisarmsTheRest) {
    GModeTriggerShowController* mode = Load(R"(, "timeToEnd": 3)");
    mode->Begin(Record());
    Touch(0);
    Touch(1);
    // The two touches took 8 frames, so this reaches frame 188, past the limit of 3 s or 180
    // frames.
    Frames(180);
    EXPECT_EQ(keys_, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(Active("Shown0"));
    EXPECT_TRUE(Active("Shown1"));
    // After the loss the last zone reveals nothing any more.
    Touch(2);
    // The touch after the loss finds the zone still in the scene but no longer armed, so it
    // neither reveals its object nor hides itself.
    EXPECT_FALSE(Active("Shown2"));
    EXPECT_TRUE(Active("Zone2"));
    EXPECT_EQ(keys_.size(), 1u);
}

// Each delay counts from the trigger before it: "up" fires at 0.5 s and "wave" 1 s later, at 1.5 s
// or frame 90. The last touch ends at frame 61, so the win falls between the two.
TEST_F(TriggerShow, AnimatorTriggersFireOnTheirScheduleUntilTheModeIsWon) {
    GModeTriggerShowController* mode = Load(R"(, "timeToEnd": 10, "animatorTriggers": [
        {"animator": {"ref": 42}, "parameter": "up", "delay": 0.5}, {"animator": {"ref": 42}, "parameter": "wave", "delay": 1}])");
    auto* flag = SceneObject::Find("Flag")->GetComponent<Animator>();
    mode->Begin(Record());
    Frames(29);
    EXPECT_FALSE(flag->GetBool("up"));
    Frames(2);
    EXPECT_TRUE(flag->GetBool("up")) << "0.5 s after Begin";
    Touch(0);
    Touch(1);
    Frames(18);  // 1 s after Begin
    Touch(2);
    ASSERT_EQ(keys_, (std::vector<std::string>{"a"}));
    // This runs to frame 121, so a schedule that outlived the mode would have fired "wave" by now.
    Frames(60);  // past 1.5 s
    EXPECT_FALSE(flag->GetBool("wave")) << "stopped with the mode";
}

TEST_F(TriggerShow, TheSecondTriggerFiresOneAndAHalfSecondsAfterBegin) {
    GModeTriggerShowController* mode = Load(R"(, "timeToEnd": 10, "animatorTriggers": [
        {"animator": {"ref": 42}, "parameter": "up", "delay": 0.5}, {"animator": {"ref": 42}, "parameter": "wave", "delay": 1}])");
    auto* flag = SceneObject::Find("Flag")->GetComponent<Animator>();
    mode->Begin(Record());
    // Brackets frame 90 = (0.5 + 1) x 60: nothing yet after 88 frames, fired after 91. If both
    // delays counted from Begin, "wave" would already be set at frame 60.
    Frames(88);
    EXPECT_FALSE(flag->GetBool("wave"));
    Frames(3);
    EXPECT_TRUE(flag->GetBool("wave"));
}

}  // namespace
}  // namespace sk::test
