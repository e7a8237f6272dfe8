/*
 * Offers one skin and gives it for a rewarded video. Open picks the presentation: a level skin
 * gets typed-out text with the character hidden, while the other kind enables the window's
 * animation and puts the skin on the skeleton. The video callback leads to ShowGetSkin, which
 * grants and wears the skin, replaces the text and schedules the close. If the window has gone by
 * then, the callback grants the skin by itself.
 */
#include "game/ui/UISkinUnlock.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "game/data/LocalizationSetting.h"
#include "game/meta/SkeletonAutoAttach.h"
#include "game/meta/SkinManager.h"
#include "game/services/AdsManager.h"

namespace {
std::string Text(const char* key) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    return texts ? texts->GetString(key) : key;
}
// The length of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) {
    // The high bits of the lead byte give the size: 0xC3 gives 2, 0xE4 gives 3, and an ASCII byte
    // gives 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void UISkinUnlock::Open(std::shared_ptr<SkinConfig> config, bool isLevelSkin) {
    m_Config = std::move(config);
    b_IsLevelSkin = isLevelSkin;
    if (isLevelSkin) {
        StartSequence(ShowText(Text("2008")));
        if (m_Skeleton && m_Skeleton->transform()->parent()) m_Skeleton->transform()->parent()->sceneObject()->SetActive(false);
        return;
    }
    if (Im_Mask) Im_Mask->color = sk::Color::white();
    if (auto* show = GetComponent<sk::Animation>()) show->SetEnabled(true);
    if (m_Skeleton)
        if (auto* attach = m_Skeleton->GetComponent<SkeletonAutoAttach>()) {
            // The skin is set before the component is enabled, so it is already in place when the
            // component becomes active.
            attach->forceSetSkin = m_Config;
            attach->SetEnabled(true);
        }
}

void UISkinUnlock::Start() {
    if (m_Skeleton) m_Skeleton->sortingOrder = Depth() + 1;
}

// The text is taken by value because the sequence lives on after the call that starts it; a
// reference to the caller's temporary would dangle after the first wait.
sk::Sequence UISkinUnlock::ShowText(std::string text) {
    if (!Label_Dialog) co_return;
    Label_Dialog->text.clear();
    // Letter by letter: a letter is a whole character, however many bytes it takes.
    for (std::size_t i = 0; i < text.size();) {
        // Capped at the bytes left, so a text cut off inside a character ends with a shorter
        // piece.
        const std::size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (Label_Dialog) Label_Dialog->text += text.substr(i, n);
        i += n;
        co_await sk::WaitSeconds(kLetterSeconds);
    }
}

void UISkinUnlock::ShowGetSkin() {
    if (Root_Bottom) Root_Bottom->SetActive(false);
    if (SkinManager* skins = SkinManager::Instance(); skins && m_Config) {
        skins->AddSkin(m_Config->Key());
        skins->SetUseSkin(m_Config->Key());
    }
    if (m_Skeleton)
        if (auto* animator = m_Skeleton->GetComponent<sk::Animator>()) animator->SetTrigger("action");
    // An earlier text may still be typing into the same label, and two sequences would mix their
    // letters.
    StopAllSequences();
    StartSequence(ShowText(Text("2009")));
    if (Btn_Close) Btn_Close->setInteractable(true);
    Invoke("Close", kCloseAfterReward);
    if (Root_Effect) Root_Effect->SetActive(true);
}

void UISkinUnlock::ButtonEvent_VideoGet() {
    ButtonFeedback();
    if (isClosing() || !m_Config) return;
    // The video can outlast the window, so the callback holds a handle it can test and its own
    // share of the config.
    sk::Handle<UISkinUnlock> self(this);
    std::shared_ptr<SkinConfig> config = m_Config;
    AdsManager::ShowRewardAds(b_IsLevelSkin ? ERewardVideoType::LevelGetSkin : ERewardVideoType::ProgressGetSkin, nullptr,
                              [self, config](bool rewarded) {
                                  if (!rewarded) return;
                                  if (self && !self->isClosing()) {
                                      self->ShowGetSkin();
                                  } else if (SkinManager* skins = SkinManager::Instance()) {
                                      // Watched to the end after the window went: the skin is still earned.
                                      skins->AddSkin(config->Key());
                                      skins->SetUseSkin(config->Key());
                                  }
                              });
}

void UISkinUnlock::ButtonEvent_NoThanks() {
    ButtonFeedback();
    Close();
}

void UISkinUnlock::Close() {
    if (isClosing()) return;
    // Has to come before the base call, which may use Invoke to run DestroyWindow at the end of
    // the close clip. The guard above matters for the same reason: a second Close would cancel
    // that pending call, and the window would stay.
    CancelInvoke();
    UIWindowBase::Close();
}

SK_REGISTER(UISkinUnlock) {
    sk::RegisterComponent<UISkinUnlock, UIWindowBase>("UISkinUnlock")
        .Field("Im_Mask", &UISkinUnlock::Im_Mask)
        .Field("Label_Dialog", &UISkinUnlock::Label_Dialog)
        .Field("Btn_Close", &UISkinUnlock::Btn_Close)
        .Field("Root_Bottom", &UISkinUnlock::Root_Bottom)
        .Field("Root_Effect", &UISkinUnlock::Root_Effect)
        .Field("m_Skeleton", &UISkinUnlock::m_Skeleton)
        .Method("ButtonEvent_VideoGet", &UISkinUnlock::ButtonEvent_VideoGet)
        .Method("ButtonEvent_NoThanks", &UISkinUnlock::ButtonEvent_NoThanks)
        .Method("Close", &UISkinUnlock::Close);
}
