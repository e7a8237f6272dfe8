/*
 * Checks how an animated property is found by object path, component type and property name, and
 * how numbers are written to it and read back. The fixture builds a root with one child, "Lid",
 * that carries a probe component, and its Bind() helper turns names into a bound property. The
 * tests then follow the property through its life: writing and reading, refusal with an
 * explanation when the names do not fit, and the time after its target is destroyed.
 */
#include <gtest/gtest.h>

#include "AnimationTestTypes.h"
#include "engine/animation/AnimatedProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sk {
namespace {

using test::AnimProbe;

// A new pair of objects is made for each test, so values written by one test are not seen by
// another. The path is relative to the root: "Lid" names the child and an empty path the root
// itself.
class AnimatedPropertyTest : public test::AnimationWorld {
protected:
    void SetUp() override {
        AnimationWorld::SetUp();
        root = SceneObject::Create("Root");
        child = SceneObject::Create("Lid");
        child->transform()->SetParent(root->transform(), false);
        probe = child->AddComponent<AnimProbe>();
    }
    // A failed bind is recorded as a test failure with the reason, but the test goes on with an
    // unbound property.
    AnimatedProperty Bind(const char* path, const char* type, const char* property) {
        AnimatedProperty p;
        std::string error;
        EXPECT_TRUE(AnimatedProperty::Bind(root, path, type, property, p, error)) << type << "." << property << ": " << error;
        return p;
    }
    SceneObject* root = nullptr;
    SceneObject* child = nullptr;
    AnimProbe* probe = nullptr;
};

// Curves deliver floats, so each kind of field needs its own conversion. Whole numbers are
// rounded, not cut off (2.6 becomes 3), and a switch is already on at 0.5. Writing one part keeps
// the others: the colour is compared as a whole to show that r, g and b stay at 1. The names
// "scale" and "position" reach the local scale and the local position.
TEST_F(AnimatedPropertyTest, WritesEachKindOfValue) {
    Bind("Lid", "Transform", "localPosition.y").Set(2.5f);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0.f, 2.5f, 0.f));
    Bind("Lid", "Transform", "localEulerAngles.z").Set(30.f);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 30.f, 1e-3f);
    Bind("Lid", "Transform", "scale.x").Set(3.f);
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 3.f);
    Bind("Lid", "AnimProbe", "color.a").Set(0.25f);
    EXPECT_EQ(probe->color, (Color{1.f, 1.f, 1.f, 0.25f}));
    Bind("Lid", "AnimProbe", "alpha").Set(0.5f);
    EXPECT_FLOAT_EQ(probe->alpha, 0.5f);
    Bind("Lid", "AnimProbe", "count").Set(2.6f);
    EXPECT_EQ(probe->count, 3);
    Bind("Lid", "AnimProbe", "flag").Set(0.5f);
    EXPECT_TRUE(probe->flag);
    Bind("Lid", "AnimProbe", "size.y").Set(4.f);
    EXPECT_EQ(probe->size, Vector2(0.f, 4.f));
    Bind("Lid", "AnimProbe", "enabled").Set(0.f);
    EXPECT_FALSE(probe->enabled());
    Bind("Lid", "SceneObject", "active").Set(0.f);
    EXPECT_FALSE(child->activeSelf());
    Bind("", "Transform", "position.x").Set(-1.f);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, -1.f);
}

TEST_F(AnimatedPropertyTest, ReadsTheWholeValueAndTellsPartsOfOneValueApart) {
    probe->color = {0.1f, 0.2f, 0.3f, 0.4f};
    AnimatedProperty g = Bind("Lid", "AnimProbe", "color.g");
    AnimatedProperty a = Bind("Lid", "AnimProbe", "color.a");
    // Four floats, the width of a colour. Read() fills in the whole value whichever part is bound,
    // so the property bound to alpha also delivers green, at index 1.
    float v[4];
    a.Read(v);
    EXPECT_FLOAT_EQ(v[1], 0.2f);
    EXPECT_EQ(a.width(), 4);
    EXPECT_EQ(g.component(), 1);
    EXPECT_EQ(a.component(), 3);
    // Two parts of one colour on one component count as the same value, while the separate field
    // "alpha" does not. The component number then tells the parts apart, 1 for g and 3 for a.
    EXPECT_TRUE(a.SameValue(g));
    EXPECT_FALSE(a.SameValue(Bind("Lid", "AnimProbe", "alpha")));
    EXPECT_FLOAT_EQ(g.Get(), 0.2f);
}

TEST_F(AnimatedPropertyTest, WritingAnEqualValueLeavesTheTransformUntouched) {
    AnimatedProperty x = Bind("Lid", "Transform", "localPosition.x");
    // The first write makes x equal to 1, so the second has nothing to change and must not raise
    // the transform's version.
    x.Set(1.f);
    const auto version = child->transform()->version();
    x.Set(1.f);
    EXPECT_EQ(child->transform()->version(), version);
}

TEST_F(AnimatedPropertyTest, ExplainsWhatCannotBeAnimated) {
    struct Case {
        const char* path;
        const char* type;
        const char* property;
        const char* error;
    };
    // Each entry is wrong in one place, and the expected text is the part of the message that
    // tells an author what to write instead. The part letters follow the kind of value: a colour
    // has r, g, b and a, so "color.x" fails, and a Vector2 has no z.
    const Case cases[] = {
        {"Lid", "NoSuchType", "alpha", "no component type \"NoSuchType\""},
        {"Lid", "AnimProbe", "missing", "has no field \"missing\""},
        {"Lid", "AnimProbe", "label", "is not a number, switch, vector, colour or rotation"},
        {"Lid", "AnimProbe", "color", "name one part"},
        {"Lid", "AnimProbe", "color.x", "(r, g, b, a)"},
        {"Lid", "AnimProbe", "alpha.x", "single value"},
        {"Lid", "AnimProbe", "size.z", "(x, y)"},
        {"Lid", "SceneObject", "name", "only \"active\""},
        {"Lid", "Transform", "enabled", "no enabled switch"},
        {"Lid", "AnimProbe", "color..a", "not a property name"},
        {"Nowhere", "Transform", "position.x", "no object at \"Nowhere\""},
        {"", "AnimProbe", "alpha", "no AnimProbe on \"Root\""},
    };
    for (const auto& c : cases) {
        AnimatedProperty p;
        std::string error;
        EXPECT_FALSE(AnimatedProperty::Bind(root, c.path, c.type, c.property, p, error)) << c.property;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.type << "." << c.property << " -> " << error;
    }
    std::string error;
    // Check() takes no object, so it can judge a type and property by name before there is a tree
    // to bind to.
    EXPECT_TRUE(AnimatedProperty::Check("Transform", "localEulerAngles.z", error)) << error;
    EXPECT_FALSE(AnimatedProperty::Check("Transform", "localEulerAngles.w", error));
}

TEST_F(AnimatedPropertyTest, ADestroyedTargetIsLeftAlone) {
    AnimatedProperty p = Bind("Lid", "AnimProbe", "alpha");
    // The property outlives its target here, so it has to notice that the target is gone. From
    // this line on the test uses only the property, no longer the fixture's child and probe.
    Object::DestroyImmediate(child);
    EXPECT_FALSE(p.alive());
    p.Set(0.f);  // nothing to write to, nothing breaks
    EXPECT_FLOAT_EQ(p.Get(), 0.f);
}

}  // namespace
}  // namespace sk
