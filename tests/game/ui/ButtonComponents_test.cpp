/*
 * Exercises the small components that give menu controls their click sound, vibration, bounce and
 * on/off motion. Tests on real menu buttons tap them through the window scene, while the toggle
 * and bounce tests build bare controls under the menu and attach the component themselves. The
 * second fixture instantiates the on/off switch template in an open menu and records its state
 * reports. Counts of clicks and vibrations are taken from the last Mark(), so that call has to
 * come right before the action being measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/sound/Voice.h"
#include "game/ui/ButtonClickAnimation.h"
#include "game/ui/ButtonOnOff.h"
#include "game/ui/ButtonSoundEffect.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

constexpr const char* kBounce = "UIBtn_Click_ScaleBounce";

class ButtonComponents : public WindowScene {
protected:
    // A control of its own under the menu, with the bounce clip.
    SceneObject* Control(const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetParent(UIMainMenu::Instance()->transform());
        auto* animation = o->AddComponent<Animation>();
        // With automatic playing left on, a clip that started by itself could pass for the bounce
        // of a click.
        animation->playAutomatically = false;
        animation->AddClip(Resources::Load<AnimationClip>(std::string("UI/Art/") + kBounce), kBounce);
        return o;
    }
    // False covers a missing Animation as well as an idle one, so a false alone does not show that
    // the object could have bounced.
    static bool Bouncing(SceneObject* o) {
        auto* a = o->GetComponent<Animation>();
        return a && a->IsPlaying(kBounce);
    }
};

// Every tap on a menu button is heard once and felt once, whatever leaves the menu.
TEST_F(ButtonComponents, AMenuTapSoundsOnceVibratesOnceAndBounces) {
    struct Case {
        const char* button;
        std::vector<std::string> after;
    };
    const Case cases[] = {{"Btn_Share", {"MainMenu"}}, {"Btn_GameCenter", {"MainMenu"}}, {"Btn_Play", {"Preloading"}},
                          {"Btn_Setting", {"Setting"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(EnterMenu());
        Transform* menu = UIMainMenu::Instance()->transform();
        // A menu button sits either directly under the menu or in its bottom bar, so both places
        // are tried in that order.
        Transform* button = menu->Find(c.button) ? menu->Find(c.button) : menu->Find(std::string("BottomBar/") + c.button);
        ASSERT_TRUE(button);
        // The tap may close the menu and destroy the button. The handle then turns null, where a
        // plain pointer would dangle, and the bounce is checked only for a button that is still
        // there.
        Handle<SceneObject> kept(button->sceneObject());
        Mark();
        ASSERT_TRUE(Tap(EUIName::MainMenu, c.button));
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(Vibrations(), 1);
        EXPECT_EQ(OpenNames(), c.after);
        if (kept) {
            EXPECT_TRUE(Bouncing(kept.get()));
            Frames(30);
            EXPECT_FALSE(Bouncing(kept.get()));
            EXPECT_FLOAT_EQ(kept->transform()->localScale().x, 1.f) << "the bounce ends at rest";
        }
    }
    EXPECT_EQ(log_.Count(LogKind::Warning) + log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(ButtonComponents, WithEffectsSwitchedOffATapIsSilentButStillFelt) {
    ASSERT_TRUE(EnterMenu());
    Voice::SetVoice(false);
    Mark();
    ASSERT_TRUE(Tap(EUIName::MainMenu, "Btn_Share"));
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(Vibrations(), 1);
    Voice::SetVoice(true);
}

TEST_F(ButtonComponents, AToggleClicksOnlyWhenSwitchedOnAndOnlyWithEffectsAllowed) {
    ASSERT_TRUE(EnterMenu());
    SceneObject* o = Control("Toggle");
    auto* toggle = o->AddComponent<ui::Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    o->AddComponent<ButtonSoundEffect>()->uiType = ButtonSoundEffect::UiType::Toggle;
    Frames(1);
    struct Case {
        bool voice, on;
        int clicks;
    };
    // A click needs both effects allowed and a change to on, as in the first row. The last row
    // repeats it after two muted rounds, which shows that muting leaves nothing behind in the
    // component.
    const Case cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        Voice::SetVoice(c.voice);
        // Puts the toggle silently into the opposite state, so that the call below is a real
        // change. For the row with voice true and on false, it starts on and is switched off, and
        // no click is due.
        toggle->SetIsOnWithoutNotify(!c.on);
        Mark();
        toggle->setIsOn(c.on);
        EXPECT_EQ(Clicks(), c.clicks) << "voice " << c.voice << ", on " << c.on;
    }
    Voice::SetVoice(true);
}

TEST_F(ButtonComponents, TheBounceSkipsAButtonThatIsNotInteractableButNotAPlainObject) {
    ASSERT_TRUE(EnterMenu());
    SceneObject* off = Control("Off");
    off->AddComponent<ui::Button>()->setInteractable(false);
    off->AddComponent<ButtonClickAnimation>();
    SceneObject* plain = Control("Plain");
    plain->AddComponent<ButtonClickAnimation>();
    SceneObject* on = Control("On");
    on->AddComponent<ui::Button>();
    on->AddComponent<ButtonClickAnimation>();
    Frames(1);
    PointerEventData click;
    // Calls the handler directly, past the input system, so that the component's own check has to
    // hold the bounce back on the button that is not interactable.
    for (SceneObject* o : {off, plain, on}) o->GetComponent<ButtonClickAnimation>()->OnPointerClick(click);
    EXPECT_FALSE(Bouncing(off));
    EXPECT_TRUE(Bouncing(plain));
    EXPECT_TRUE(Bouncing(on));
}

// Puts a switch made from its template under the open menu. Its reports are collected in order in
// reported_, and Pose() sums up what it shows, so the tests can compare the logical state, the
// look and the reports separately.
class Switch : public ButtonComponents {
protected:
    void SetUp() override {
        ButtonComponents::SetUp();
        ASSERT_TRUE(EnterMenu());
        auto tpl = Resources::Load<ObjectTemplate>("UI/Unit/ButtonOnOff");
        ASSERT_TRUE(tpl);
        o_ = tpl->Instantiate(UIMainMenu::Instance()->transform());
        sw_ = o_->GetComponent<ButtonOnOff>();
        ASSERT_TRUE(sw_);
        sw_->OnChangeState = [this](bool on) { reported_.push_back(on); };
        Frames(1);
    }
    float Knob() const { return o_->transform()->Find("knob")->localPosition().x; }
    // The floats are compared exactly: an end pose counts only when knob, picture and both labels
    // have fully arrived. A knob at 34 with a label still fading is "between".
    std::string Pose() const {
        const float onAlpha = sw_->Im_On->color.a, labelOn = sw_->Label_On->color.a, labelOff = sw_->Label_Off->color.a;
        if (Knob() == 34.f && onAlpha == 1.f && labelOn == 1.f && labelOff == 0.f) return "on";
        if (Knob() == -34.f && onAlpha == 0.f && labelOn == 0.f && labelOff == 1.f) return "off";
        return "between (knob " + std::to_string(Knob()) + ")";
    }
    SceneObject* o_ = nullptr;
    ButtonOnOff* sw_ = nullptr;
    std::vector<bool> reported_;
};

TEST_F(Switch, TheDefaultStateShowsAtOnceWithoutMotionOrReport) {
    // Going on, off and on again covers a change in both directions, and each pose has to be
    // complete before a frame has run.
    for (bool on : {true, false, true}) {
        sw_->SetDefaultState(on);
        EXPECT_EQ(sw_->IsOn(), on);
        EXPECT_EQ(Pose(), on ? "on" : "off");
        EXPECT_FALSE(sw_->m_Animation->isPlaying());
        Frames(3);
        EXPECT_EQ(Pose(), on ? "on" : "off") << "it stays";
    }
    EXPECT_TRUE(reported_.empty());
}

TEST_F(Switch, AClickAnimatesIntoTheNewStateAndReportsIt) {
    sw_->SetDefaultState(true);
    struct Step {
        bool on;
        const char* clip;
    };
    const Step steps[] = {{false, ButtonOnOff::KEY_OFF}, {true, ButtonOnOff::KEY_ON}, {false, ButtonOnOff::KEY_OFF}};
    // Grows along with the steps and is compared with the whole record, so a doubled report fails
    // just as a missing one does.
    std::vector<bool> expected;
    for (const Step& s : steps) {
        Mark();
        o_->GetComponent<ui::Button>()->Press();
        expected.push_back(s.on);
        EXPECT_EQ(sw_->IsOn(), s.on);
        EXPECT_TRUE(sw_->m_Animation->IsPlaying(s.clip));
        EXPECT_EQ(reported_, expected);
        EXPECT_EQ(Clicks(), 1);
        // Six frames end in the middle of the clip, where neither end pose may show yet; the
        // twelve below take it past its end.
        Frames(6);
        EXPECT_NE(Pose(), "on") << "moving";
        EXPECT_NE(Pose(), "off") << "moving";
        Frames(12);  // the clip lasts 0.2 s
        EXPECT_EQ(Pose(), s.on ? "on" : "off");
        EXPECT_FALSE(sw_->m_Animation->isPlaying());
    }
}

}  // namespace
}  // namespace sk::test
