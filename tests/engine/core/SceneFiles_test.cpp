/*
 * Writes small JSON scenes, resources and templates into a test content folder, then loads them
 * and looks at the live objects that result. The registration block ties JSON keys to C++ fields,
 * and the scene loader, templates, content checker and record functions are all exercised through
 * those registered types. SetUp writes the shared files and then reloads the scene list, so each
 * test starts from the same two scenes and adds its own files where it needs them. Single and
 * async loads take effect as frames run, whereas LoadNow has the objects ready when it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsAsset.h"
#include "engine/core/TextAsset.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

// A plain record without an engine base class, used both as a list element inside Prices and on
// its own in the save and read test.
struct Reward {
    int Key = 0;
    std::string Name;
    bool IsClear = false;
    std::vector<int> Counts;
};

class Prices : public SettingsAsset {
public:
    int coins = 0;
    std::vector<Reward> rewards;
};

// Has one field for each sort of value the scene text exercises: handles to an object, to a
// component of its own type and to a transform, a shared asset, a vector and a colour.
class Linker : public Behaviour {
public:
    Handle<SceneObject> other;
    Handle<Linker> peer;
    Handle<Transform> anchor;
    std::shared_ptr<Prices> prices;
    Vector3 offset;
    Color tint = Color::white();
    bool peerSeenInAwake = false;
    // Awake is the moment under test: the handle converts to true only if the reference was filled
    // in before this call. The flag is not a registered field, so a true value on a clone comes
    // from the clone's own Awake.
    void Awake() override { peerSeenInAwake = static_cast<bool>(peer); }
};

// The strings given here are the "type" names and keys the JSON below uses. A key without a
// registered field is reported by the content checker.
SK_REGISTER(SceneFileTypes) {
    RegisterRecord<Reward>("Reward")
        .Field("Key", &Reward::Key)
        .Field("Name", &Reward::Name)
        .Field("IsClear", &Reward::IsClear)
        .Field("Counts", &Reward::Counts);
    RegisterAsset<Prices, SettingsAsset>("Prices").Field("coins", &Prices::coins).Field("rewards", &Prices::rewards);
    RegisterComponent<Linker, Behaviour>("Linker")
        .Field("other", &Linker::other)
        .Field("peer", &Linker::peer)
        .Field("anchor", &Linker::anchor)
        .Field("prices", &Linker::prices)
        .Field("offset", &Linker::offset)
        .Field("tint", &Linker::tint);
}

// Ids 2 and 4 refer to each other, and A refers to its child B before B has been read, so
// references cannot be resolved in a single pass from top to bottom.
const char* kScene = R"({"objects": [
  {"id": 1, "name": "A", "transform": {"position": [1, 2, 0]},
   "components": [{"id": 2, "type": "Linker", "other": {"ref": 3}, "peer": {"ref": 4}, "anchor": {"ref": 3},
                   "prices": "Shop/Prices", "offset": [0.5, 1], "tint": "#ff000080"}],
   "children": [{"id": 3, "name": "B", "components": [{"id": 4, "type": "Linker", "peer": {"ref": 2}}]}]}
]})";

const char* kPrices = R"({"type": "Prices", "coins": 300,
  "rewards": [{"Key": 4, "Name": "gem", "IsClear": true, "Counts": [1, 2]}]})";

class SceneFiles : public test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The position in this list is the build index: First is 0 and Second is 1.
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["First", "Second"]})");
        WriteAsset("Scenes/First.json", kScene);
        WriteAsset("Scenes/Second.json", R"({"objects": [{"name": "Only"}]})");
        WriteAsset("Resources/Shop/Prices.json", kPrices);
        // Has to follow the writing of SceneList.json, or the new list would not be the one read.
        SceneManager::ReloadSceneList();
    }
};

TEST_F(SceneFiles, ReferencesAssetsAndValuesResolveBeforeAwake) {
    ASSERT_TRUE(SceneManager::LoadNow("First"));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty());
    auto* a = SceneObject::Find("A");
    auto* b = SceneObject::Find("A/B");
    ASSERT_TRUE(a && b);
    auto* la = a->GetComponent<Linker>();
    auto* lb = b->GetComponent<Linker>();
    EXPECT_EQ(la->other.get(), b);
    EXPECT_EQ(la->peer.get(), lb);
    EXPECT_EQ(la->anchor.get(), b->transform());  // an object id stands for its component
    EXPECT_EQ(lb->peer.get(), la);
    EXPECT_TRUE(la->peerSeenInAwake && lb->peerSeenInAwake);
    ASSERT_TRUE(la->prices);
    EXPECT_EQ(la->prices->coins, 300);
    EXPECT_EQ(la->prices.get(), Resources::Load<Prices>("Shop/Prices").get());  // cached
    // The file gives two numbers, and z stays 0.
    EXPECT_EQ(la->offset, (Vector3{0.5f, 1.f, 0.f}));
    // The last two hex digits are alpha: 0x80 is 128, so 128/255 or about 0.502.
    EXPECT_NEAR(la->tint.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
}

TEST_F(SceneFiles, SingleLoadReplacesTheSceneButKeepsSurvivors) {
    SceneManager::LoadNow("First");
    auto* keep = SceneObject::Create("keeper");
    SceneObject::DontDestroyOnLoad(keep);
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded.Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
    // Index 1 is Second. The call only asks for the load, which happens when the frame runs.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(SceneObject::Find("A"));  // not before the end of the frame
    Frames(1);
    EXPECT_FALSE(SceneObject::Find("A"));
    EXPECT_TRUE(SceneObject::Find("Only"));
    EXPECT_TRUE(SceneObject::Find("keeper"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
    // The listener captured the local `loaded` by reference, so it must be gone before this test
    // returns.
    SceneManager::sceneLoaded.Clear();
}

TEST_F(SceneFiles, AsyncLoadWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FALSE(op->isDone());
    // The load stands at 0.9 for as long as activation is held back; the rest comes with
    // activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(SceneObject::Find("Only"));
}

TEST_F(SceneFiles, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    SceneManager::LoadNow("First");
    auto* a = SceneObject::Find("A");
    auto* outside = SceneObject::Create("outside");
    a->GetComponent<Linker>()->other = outside;  // a reference out of the tree stays as it is
    SceneObject* copy = SceneObject::Instantiate(a);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "A(Clone)");
    auto* lc = copy->GetComponent<Linker>();
    SceneObject* copyB = copy->transform()->GetChild(0)->sceneObject();
    // Both directions are checked: A's clone points to B's clone and back, never to the originals.
    EXPECT_EQ(lc->peer.get(), copyB->GetComponent<Linker>());
    EXPECT_EQ(copyB->GetComponent<Linker>()->peer.get(), lc);
    EXPECT_EQ(lc->other.get(), outside);
    // Assets are shared between original and clone, not copied.
    EXPECT_EQ(lc->prices, a->GetComponent<Linker>()->prices);
    EXPECT_TRUE(lc->peerSeenInAwake);
}

TEST_F(SceneFiles, TemplatesInstantiateUnderAParent) {
    // The root refers to id 9, which is declared further down in its child.
    WriteAsset("Resources/UI/Panel.json",
               R"({"template": {"name": "Panel", "components": [{"type": "Linker", "peer": {"ref": 9}}],
                   "children": [{"name": "Inner", "components": [{"id": 9, "type": "Linker"}]}]}})");
    auto tpl = Resources::Load<ObjectTemplate>("UI/Panel");
    ASSERT_TRUE(tpl);
    auto* parent = SceneObject::Create("root");
    SceneObject* one = tpl->Instantiate(parent->transform());
    SceneObject* two = tpl->Instantiate(parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 2u);
    // Ids are resolved afresh for each instance, so the same id 9 leads to a different Inner under
    // each panel.
    EXPECT_NE(one->GetComponent<Linker>()->peer.get(), two->GetComponent<Linker>()->peer.get());
    EXPECT_EQ(one->GetComponent<Linker>()->peer->sceneObject()->transform()->parent(), one->transform());
}

TEST_F(SceneFiles, MissingResourcesAreRetriedAndPathsStayInside) {
    // The failed load must not be remembered, since the same path has to succeed once the file is
    // there.
    EXPECT_FALSE(Resources::Load<Prices>("Shop/Later"));
    WriteAsset("Resources/Shop/Later.json", R"({"type": "Prices", "coins": 7})");
    ASSERT_TRUE(Resources::Load<Prices>("Shop/Later"));
    EXPECT_EQ(Resources::Load<Prices>("Shop/Later")->coins, 7);
    // Lies next to the Resources folder, exactly where "../Secret" would lead, so a null result
    // means the path was refused and not that the file was absent.
    WriteAsset("Secret.txt", "outside the resources");
    EXPECT_FALSE(Resources::Load<TextAsset>("../Secret"));
    EXPECT_FALSE(Resources::Load<TextAsset>("/etc/hostname"));
}

TEST_F(SceneFiles, ContentCheckerNamesFileAndPathOfEveryProblem) {
    WriteAsset("Scenes/Broken.json", R"({"objects": [
      {"name": "X", "components": [{"type": "NoSuchType"}, {"type": "Linker", "nope": 1, "peer": {"ref": 77},
                                    "prices": "Shop/Missing", "offset": "up"}]}]})");
    WriteAsset("Resources/Bad.json", R"({"type": "Prices", "coins": "many"})");
    // Ghost has no scene file. Broken is left out of the list and is still checked, so the checker
    // looks at scene files whether or not they are listed.
    WriteAsset("Scenes/SceneList.json", R"({"scenes": ["First", "Second", "Ghost"]})");
    auto report = ContentChecker::Run();
    // True only if a single error holds all the parts; a file name in one error and a path in
    // another do not count.
    auto has = [&](std::initializer_list<std::string> parts) {
        for (auto& e : report.errors) {
            bool all = true;
            for (auto& p : parts) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(has({"Scenes/Broken.json", "/objects/0/components/0", "NoSuchType"}));
    EXPECT_TRUE(has({"Scenes/Broken.json", "/objects/0/components/1/nope", "unknown field"}));
    EXPECT_TRUE(has({"Scenes/Broken.json", "/objects/0/components/1/peer", "unknown id 77"}));
    EXPECT_TRUE(has({"Scenes/Broken.json", "/objects/0/components/1/prices", "Shop/Missing"}));
    EXPECT_TRUE(has({"Scenes/Broken.json", "/objects/0/components/1/offset"}));
    EXPECT_TRUE(has({"Resources/Bad.json", "/coins"}));
    EXPECT_TRUE(has({"SceneList.json", "Ghost"}));
    EXPECT_FALSE(has({"Scenes/First.json"}));
    // Five from Broken.json, one from Bad.json and one for Ghost. The exact count shows that no
    // problem is reported twice and that the sound files add nothing.
    EXPECT_EQ(report.errors.size(), 7u) << testing::PrintToString(report.errors);
    // Checking ran no callbacks and left nothing behind.
    EXPECT_EQ(World::liveComponentCount(), 0u);
}

TEST_F(SceneFiles, SavedRecordsKeepFieldOrderAndReadTolerantly) {
    Reward r{4, "a\"b", true, {3, 2}};
    // Keys come out in the order of the Field calls, and the quote inside the name is escaped.
    EXPECT_EQ(RecordToJson(r), R"({"Key":4,"Name":"a\"b","IsClear":true,"Counts":[3,2]})");
    Reward back;
    // One bad value or unknown key does not fail the read: the call returns true and the other
    // fields are filled.
    ASSERT_TRUE(RecordFromJson(R"({"Counts":[1],"Unknown":{"x":1},"Key":"bad","Name":"n"})", back));
    EXPECT_EQ(back.Key, 0);  // unreadable: default kept
    EXPECT_EQ(back.Name, "n");
    EXPECT_EQ(back.Counts, (std::vector<int>{1}));
    Reward untouched;
    untouched.Key = 9;
    // Text that does not parse at all returns false and leaves the record as it was.
    EXPECT_FALSE(RecordFromJson("{not json", untouched));
    EXPECT_EQ(untouched.Key, 9);
}

}  // namespace
}  // namespace sk
