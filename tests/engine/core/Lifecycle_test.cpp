/*
 * Runs small scenes through the engine and checks which component callbacks arrive, and in what
 * order. Recorder components append tagged strings to the shared list g_calls, Frames(n) advances
 * the world, and a test then compares the list with the sequence it expects. Tests clear the list
 * between steps, so each comparison covers just the calls made since the last clear. Errors and
 * exceptions are checked through the log that the fixture holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

// Shared by all Recorder instances, so calls from different objects land in one list in the order
// they happened.
std::vector<std::string> g_calls;

// Writes every callback it gets as "tag:Callback" (tag "f3" for Update in frame 3).
class Recorder : public Behaviour {
public:
    // The default shows up in the log whenever a callback runs before the tag is assigned, as
    // Awake and OnEnable do during AddComponent on an active object.
    std::string tag = "r";
    void Awake() override { g_calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void Start() override { g_calls.push_back(tag + ":Start"); }
    void Update() override { g_calls.push_back(tag + ":Update" + std::to_string(Time::frameCount())); }
    void LateUpdate() override { g_calls.push_back(tag + ":Late" + std::to_string(Time::frameCount())); }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
    void Shout(std::string what) { g_calls.push_back(tag + ":Shout " + what); }
    void Ping() { g_calls.push_back(tag + ":Ping"); }
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom in update"); }
};

// Enables another component from its Update.
class Enabler : public Behaviour {
public:
    Handle<Recorder> target;
    void Update() override {
        // The handle is tested first because it is false when unset or when its object is gone.
        // The enabled() check keeps later frames from enabling the target again.
        if (target && !target->enabled()) target->SetEnabled(true);
    }
};

// The strings given here are the names that SendMessage and Invoke look up, so a method left out
// cannot be reached by name.
SK_REGISTER(LifecycleTypes) {
    RegisterComponent<Recorder, Behaviour>("Recorder").Field("tag", &Recorder::tag).Method("Shout", &Recorder::Shout).Method("Ping", &Recorder::Ping);
    RegisterComponent<Thrower, Behaviour>("Thrower");
    RegisterComponent<Enabler, Behaviour>("Enabler").Field("target", &Enabler::target);
}

class Lifecycle : public test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        g_calls.clear();
    }
    // Creates an object named after the tag unless one is passed in. The tag is set after
    // AddComponent, so on an active object Awake and OnEnable are logged as "r:", and later calls
    // carry the given tag.
    Recorder* Make(const std::string& tag, SceneObject* on = nullptr) {
        if (!on) on = SceneObject::Create(tag);
        auto* r = on->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
};

TEST_F(Lifecycle, CallbacksComeInFrameOrder) {
    auto* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();  // Awake and OnEnable run inside AddComponent
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_calls.clear();
    Frames(2);
    // Start comes once, just before the first Update, and frames count from 1.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Start", "r:Update1", "r:Late1", "r:Update2", "r:Late2"}));
    g_calls.clear();
    Object::Destroy(o);
    EXPECT_TRUE(Handle<Recorder>(r));  // still there until the end of the frame
    // Taken before the frame runs, because the raw pointer must not be used once the object is
    // destroyed.
    Handle<Recorder> h(r);
    Frames(1);
    // Destroy is deferred: the component still gets a full Update and LateUpdate in frame 3 before
    // OnDisable and OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Update3", "r:Late3", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, EnabledMidFrameWaitsForTheNextFrame) {
    auto* o = SceneObject::Create("a");
    auto* enabler = o->AddComponent<Enabler>();
    auto* r = Make("late", SceneObject::Create("b"));
    // Disabled before any frame has run, so Start is still pending when Enabler turns it on.
    r->SetEnabled(false);
    enabler->target = r;
    g_calls.clear();
    Frames(1);  // enabled during frame 1's update: Start and Update only in frame 2
    // OnEnable fires at once inside SetEnabled, yet even LateUpdate of frame 1 is skipped.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:OnEnable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late:Start", "late:Update2", "late:Late2"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForAwakeAndStopTheirChildren) {
    auto* parent = SceneObject::Create("parent");
    auto* child = SceneObject::Create("child");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // Awake is held back here, so the tag is already set when it finally runs and the log reads
    // "c:Awake" rather than "r:Awake".
    Make("c", child);
    EXPECT_TRUE(g_calls.empty());  // no Awake while the parent is inactive
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(Lifecycle, AnExceptionIsLoggedAndTheFrameGoesOn) {
    SceneObject::Create("bad")->AddComponent<Thrower>();
    Make("good");
    g_calls.clear();
    Frames(2);
    // One exception per frame over two frames, so a component that throws is still updated in the
    // next frame.
    EXPECT_EQ(log_.Count(LogKind::Exception, {"boom in update"}), 2);
    ASSERT_FALSE(log_.entries().empty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"good:Start", "good:Update1", "good:Late1", "good:Update2", "good:Late2"}));
}

TEST_F(Lifecycle, HandlesOfDestroyedObjectsTestFalse) {
    auto* o = SceneObject::Create("a");
    auto* child = SceneObject::Create("child");
    child->transform()->SetParent(o->transform());
    Handle<SceneObject> ho(o), hc(child);
    Handle<Transform> ht(child->transform());
    // Takes effect without a frame passing and takes the child and its Transform along, which is
    // why all three handles are tested right away.
    Object::DestroyImmediate(o);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(ht);
    EXPECT_EQ(SceneObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, CallsByNameReachRegisteredMethodsOnly) {
    auto* r = Make("m");
    g_calls.clear();
    r->sceneObject()->SendMessage("Shout", std::string("hi"));
    r->sceneObject()->SendMessage("Ping");
    r->sceneObject()->SendMessage("Shout", 5);  // argument does not fit: logged, not called
    r->sceneObject()->SendMessage("NoSuchThing");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"m:Shout hi", "m:Ping"}));
    EXPECT_EQ(log_.Count(LogKind::Error, {"Recorder.Shout"}), 1);
    EXPECT_EQ(log_.Count(LogKind::Error, {"NoSuchThing", "no receiver"}), 1);
}

TEST_F(Lifecycle, DelayedCallsRunOnScaledTimeAndEndWithTheirObject) {
    auto* r = Make("inv");
    r->Invoke("Ping", 0.5f);
    r->Invoke("Missing", 0.1f);
    // An unknown name is reported by Invoke itself: no frame has run yet, so the 0.1 second delay
    // plays no part.
    EXPECT_EQ(log_.Count(LogKind::Error, {"Missing", "couldn't be called"}), 1);
    g_calls.clear();
    // The call is due after 0.5 seconds and arrives in frame 30, not 29, which fits a step of
    // about 1/60 second (30/60 = 0.5).
    Frames(29);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "inv:Ping"), 0);
    Frames(1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "inv:Ping"), 1);
    r->Invoke("Ping", 0.1f);
    Object::Destroy(r->sceneObject());
    g_calls.clear();
    // A delay of 0.1 seconds is about 6 frames, so 20 frames would be ample for the call to fire
    // if it outlived its object.
    Frames(20);
    EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "inv:Ping") == g_calls.end());
}

TEST_F(Lifecycle, DontDestroyOnLoadMovesTheWholeTree) {
    auto* keep = SceneObject::Create("keep");
    auto* child = SceneObject::Create("child");
    child->transform()->SetParent(keep->transform());
    SceneObject::DontDestroyOnLoad(child);  // keeps its root
    EXPECT_EQ(keep->scene(), World::persistentScene());
    EXPECT_EQ(child->scene(), World::persistentScene());
}

TEST_F(Lifecycle, WorldPositionStaysWhenReparented) {
    auto* a = SceneObject::Create("a");
    a->transform()->setPosition({10, 0, 0});
    a->transform()->setLocalScale({2, 2, 1});
    auto* b = SceneObject::Create("b");
    b->transform()->setPosition({12, 4, 0});
    b->transform()->SetParent(a->transform());
    EXPECT_NEAR(b->transform()->position().x, 12.f, 1e-4);
    // The local position is the world offset divided by the parent's scale: x is (12 - 10) / 2 = 1
    // and y is (4 - 0) / 2 = 2.
    EXPECT_NEAR(b->transform()->localPosition().x, 1.f, 1e-4);
    EXPECT_NEAR(b->transform()->localPosition().y, 2.f, 1e-4);
    // A cycle is refused.
    a->transform()->SetParent(b->transform());
    // b is already a child of a, so the refused call leaves a as a root.
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace sk
