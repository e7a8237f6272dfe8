#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneIO.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace sk {
namespace {

std::vector<std::string> g_calls;

// Asks its object's state every frame, as renderers and colliders do.
class DepthProbe : public Behaviour {
public:
    std::string tag;
    int activeFrames = 0;
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void Update() override {
        if (sceneObject()->activeInHierarchy()) ++activeFrames;
    }
};

SK_REGISTER(DeepContentTypes) { RegisterComponent<DepthProbe, Behaviour>("DepthProbe").Field("tag", &DepthProbe::tag); }

// A chain of `depth` objects, each with a probe tagged by its depth, as a scene file.
std::string Chain(int depth, bool probes) {
    std::string text = R"({"objects": [)";
    for (int i = 1; i <= depth; ++i) {
        text += R"({"name": "n)" + std::to_string(i) + R"(", )";
        if (probes) text += R"("components": [{"type": "DepthProbe", "tag": ")" + std::to_string(i) + R"("}], )";
        text += R"("children": [)";
    }
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

SceneObject* Deepest(SceneObject* root) {
    SceneObject* o = root;
    while (o->transform()->childCount() > 0) o = o->transform()->GetChild(0)->sceneObject();
    return o;
}

class DeepContent : public test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        g_calls.clear();
    }
    SceneObject* LoadChain(int depth, bool probes = true) {
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Chain"]})");
        WriteAsset("Scenes/Chain.json", Chain(depth, probes));
        if (!SceneManager::LoadNow("Chain")) return nullptr;
        auto roots = SceneManager::GetActiveScene()->GetRootObjects();
        return roots.empty() ? nullptr : roots.front();
    }
};

// The deepest legal tree loads and runs, and its frames never work out an object's state again:
// asking is free at any depth (it used to walk every ancestor on every question).
TEST_F(DeepContent, ATreeAtTheDepthLimitRunsWithoutRecomputingActivation) {
    SceneObject* root = LoadChain(SceneIO::kMaxObjectDepth);
    ASSERT_TRUE(root) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
    SceneObject* deepest = Deepest(root);
    EXPECT_EQ(deepest->name(), "n" + std::to_string(SceneIO::kMaxObjectDepth));

    const std::uint64_t before = SceneObject::activationUpdates();
    Frames(250);
    EXPECT_EQ(SceneObject::activationUpdates(), before);
    EXPECT_EQ(deepest->GetComponent<DepthProbe>()->activeFrames, 250);

    // Switching the root off and on works out each object once per switch, and every probe hears it.
    g_calls.clear();
    root->SetActive(false);
    EXPECT_FALSE(deepest->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(deepest->activeInHierarchy());
    EXPECT_LE(SceneObject::activationUpdates() - before, 2u * SceneIO::kMaxObjectDepth);
    ASSERT_EQ(g_calls.size(), 2u * SceneIO::kMaxObjectDepth);
    EXPECT_EQ(g_calls.front(), "1:OnDisable");
    EXPECT_EQ(g_calls[SceneIO::kMaxObjectDepth - 1], std::to_string(SceneIO::kMaxObjectDepth) + ":OnDisable");
    EXPECT_EQ(g_calls[SceneIO::kMaxObjectDepth], "1:OnEnable");
    EXPECT_EQ(g_calls.back(), std::to_string(SceneIO::kMaxObjectDepth) + ":OnEnable");

    // A copy of the whole tree is as deep and as cheap.
    SceneObject* copy = SceneObject::Instantiate(root);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Deepest(copy)->name(), deepest->name());
    Object::DestroyImmediate(copy);
}

// Moving objects between active and inactive parents keeps every state below them right.
TEST_F(DeepContent, ActivationFollowsReparenting) {
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* on = SceneObject::Create("on");
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* c = SceneObject::Create("c");
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    c->AddComponent<DepthProbe>()->tag = "c";
    g_calls.clear();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool a, b, c;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {"under an inactive parent", [&] { a->transform()->SetParent(off->transform()); }, false, false, false, {"c:OnDisable"}},
        {"switched off there", [&] { b->SetActive(false); }, false, false, false, {}},
        {"under an active parent", [&] { a->transform()->SetParent(on->transform()); }, true, false, false, {}},
        {"switched on again", [&] { b->SetActive(true); }, true, true, true, {"c:OnEnable"}},
        {"its part moved off", [&] { b->transform()->SetParent(off->transform()); }, true, false, false, {"c:OnDisable"}},
        {"and to the root", [&] { b->transform()->SetParent(nullptr); }, true, true, true, {"c:OnEnable"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        g_calls.clear();
        s.act();
        EXPECT_EQ(a->activeInHierarchy(), s.a);
        EXPECT_EQ(b->activeInHierarchy(), s.b);
        EXPECT_EQ(c->activeInHierarchy(), s.c);
        EXPECT_EQ(g_calls, s.calls);
    }
}

// Past the limit a file is refused with its file and place, and nothing of the deep object is
// built; far past it the text is refused before it is parsed. Neither may exhaust the stack.
TEST_F(DeepContent, TooDeepFilesAreRefusedWithoutCrashing) {
    EXPECT_EQ(LoadChain(SceneIO::kMaxObjectDepth + 1, false), nullptr);
    EXPECT_EQ(log_.Count(LogKind::Error, {"Scenes/Chain.json: /objects/0: objects nest at most 1000 deep",
                                          "children/0/children/0/.../children/0"}),
              1)
        << log_.Dump();
    log_.Clear();
    EXPECT_EQ(LoadChain(100000, false), nullptr);
    EXPECT_EQ(log_.Count(LogKind::Error, {"Chain.json: objects/0/children/0/",
                                          "arrays and objects nest deeper than 2100 levels"}),
              1)
        << log_.Dump();
}

TEST(JsonNesting, MeasuredOutsideStringsAndNamedByPath) {
    struct Case {
        const char* text;
        int maxDepth;
        const char* found;  // "" when within the limit
    };
    const Case cases[] = {
        {R"([[1], [2]])", 2, ""},
        {R"([[1], [[2]]])", 2, "1/0: arrays and objects nest deeper than 2 levels"},
        {R"({"a": {"b": [0, 1, {"c": 1}]}})", 3, "a/b/2: arrays and objects nest deeper than 3 levels"},
        {R"({"[[[[": "{{{{", "k\"[[": [1]})", 2, ""},
        {R"({"x": 1, "y": [[]]})", 2, "y/0: arrays and objects nest deeper than 2 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SceneIO::FindDeepNesting(c.text, c.maxDepth), c.found);
    }
}

enum class Shade : std::uint8_t { Light = 1, Dark = 2 };

struct Numbers {
    int whole = 7;
    unsigned count = 7;
    std::int16_t small = 7;
    float ratio = 7;
    Shade shade = Shade::Light;
};

SK_REGISTER(DeepContentNumbers) {
    RegisterRecord<Numbers>("Numbers")
        .Field("whole", &Numbers::whole)
        .Field("count", &Numbers::count)
        .Field("small", &Numbers::small)
        .Field("ratio", &Numbers::ratio)
        .Field("shade", &Numbers::shade);
}

// A number beyond its field's range is a content error that names the field, and the field keeps
// its value (a float of 3e9 read into an int used to come out as -2147483648).
TEST(FieldNumbers, OutOfRangeNumbersAreContentErrors) {
    struct Case {
        const char* json;
        const char* error;  // "" when read
        Numbers expect;
    };
    const Case cases[] = {
        {R"({"whole": 2147483647, "count": 4294967295, "small": -32768})", "", {2147483647, 4294967295u, -32768, 7, Shade::Light}},
        {R"({"whole": 3.0e9})", "f: /whole: number 3000000000.0 out of range (-2147483648 to 2147483647)", {}},
        {R"({"whole": -2147483649})", "f: /whole: number -2147483649 out of range", {}},
        {R"({"count": -100})", "f: /count: number -100 out of range (0 to 4294967295)", {}},
        {R"({"small": 40000})", "f: /small: number 40000 out of range (-32768 to 32767)", {}},
        {R"({"whole": 12.0, "ratio": 0.5})", "", {12, 7, 7, 0.5f, Shade::Light}},
        {R"({"ratio": 1e39})", "f: /ratio: number 1e+39 out of range", {}},
        {R"({"shade": 300})", "f: /shade: number 300 out of range for an enumeration", {}},
        {R"({"shade": 2})", "", {7, 7, 7, 7, Shade::Dark}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Numbers n;
        ReadContext ctx("f");
        FieldCodec<Numbers>::Read(n, Json::parse(c.json), ctx);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(ctx.errors().empty()) << testing::PrintToString(ctx.errors());
        } else {
            ASSERT_EQ(ctx.errors().size(), 1u) << testing::PrintToString(ctx.errors());
            EXPECT_EQ(ctx.errors()[0].rfind(c.error, 0), 0u) << ctx.errors()[0];
        }
        EXPECT_EQ(n.whole, c.expect.whole);
        EXPECT_EQ(n.count, c.expect.count);
        EXPECT_EQ(n.small, c.expect.small);
        EXPECT_EQ(n.ratio, c.expect.ratio);
        EXPECT_EQ(n.shade, c.expect.shade);
    }
}

}  // namespace
}  // namespace sk
