/*
 * Lets the player pick one of several balls and offers a random room item for a video. Start draws
 * the item before a ball is touched, so the pick changes only which ball is animated.
 * ButtonEvent_SelectBall runs Play, which swaps Root_Ball for Root_Award and shows the two buttons
 * last. ButtonEvent_Video grants the item and passes the pending follow-up on to the award window.
 */
#include "game/ui/UIRoomRandom.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSetting.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewAward.h"

namespace {
constexpr const char* kGuideKey = "_Guide_UIRoomRandom";
void SetShown(const sk::Handle<sk::ui::Button>& b, bool shown) {
    if (b) b->sceneObject()->SetActive(shown);
}
}  // namespace

void UIRoomRandom::Start() {
    if (Root_Ball) Root_Ball->SetActive(true);
    if (Root_Award) Root_Award->SetActive(false);
    SetShown(Btn_Video, false);
    SetShown(Btn_Nothanks, false);
    RoomSetting* setting = RoomSetting::Instance();
    RoomDataManager* data = RoomDataManager::Instance();
    if (setting && data)
        for (auto& item : setting->RandomConfigs)
            if (item && !item->IsLocked() && !data->CheckItemOwn(item->Key())) List_Award.push_back(item);
    // Nothing left to win: there is no ball worth picking.
    if (List_Award.empty()) {
        Close();
        return;
    }
    awardConfig = List_Award[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(List_Award.size())))];
    if (AwardImage) AwardImage->sprite = sk::Resources::Load<sk::SpriteAsset>(awardConfig->Icon());
    if (sk::Prefs::GetInt(kGuideKey, 0) == 0) {
        // Stored before the template loads, so the hint is tried once. The hands are kept in
        // List_Guide so that a pick can hide them.
        sk::Prefs::SetInt(kGuideKey, 1);
        sk::Prefs::Save();
        if (auto hand = sk::Resources::Load<sk::ObjectTemplate>("UI/Unit/GuideHand"))
            for (auto& ball : SelectBall) {
                if (!ball) continue;
                sk::SceneObject* copy = hand->Instantiate(ball->transform());
                if (auto* rect = dynamic_cast<sk::ui::RectTransform*>(copy->transform())) rect->setAnchoredPosition({0.f, 0.f});
                List_Guide.emplace_back(copy);
            }
    }
}

void UIRoomRandom::Close() { UIWindowBase::Close(); }

void UIRoomRandom::ButtonEvent_SelectBall(int ball) {
    // Play indexes SelectBall without checks of its own and relies on this one.
    if (ball < 0 || ball >= static_cast<int>(SelectBall.size()) || !SelectBall[static_cast<std::size_t>(ball)]) return;
    // A new pick ends the flight in progress, so a single Play runs at a time.
    StopAllSequences();
    StartSequence(Play(ball));
    for (auto& guide : List_Guide)
        if (guide) guide->SetActive(false);
    ButtonFeedback();
}

sk::Sequence UIRoomRandom::Play(int ball) {
    sk::Animation* picked = SelectBall[static_cast<std::size_t>(ball)].get();
    for (auto& other : SelectBall)
        if (other && other.get() != picked) other->Play("RoomRandom_BallAlpha0");
    // The ball's own clip is stopped so that the loop below alone moves it.
    picked->Stop();
    sk::Transform* t = picked->transform();
    sk::Transform* lightT = t->Find("light");
    sk::ui::Image* light = lightT ? lightT->sceneObject()->GetComponent<sk::ui::Image>() : nullptr;
    sk::Transform* rotation = t->Find("root_rotation");
    const sk::Vector3 startPos = t->position();
    const sk::Vector3 startScale = t->localScale();
    const sk::Quaternion startRot = rotation ? rotation->rotation() : sk::Quaternion{};
    // Without an AwardBall the ball stays in place, and only its scale, light and rotation change.
    const sk::Vector3 target = AwardBall ? AwardBall->transform()->position() : startPos;
    float elapsed = 0.f;
    do {
        elapsed += sk::Time::fixedDeltaTime();
        // Doubling maps half a second onto 0 to 1: at 0.25 f is 0.5, and the last pass, at 0.5 or
        // more, is clamped to 1, so the ball ends on its target. One fixed step is added per
        // frame, so the real duration follows the frame rate.
        const float f = sk::Mathf::Clamp01(elapsed * 2.f);
        t->setPosition(sk::Vector3::Lerp(startPos, target, f));
        t->setLocalScale(sk::Vector3::Lerp(startScale, {1, 1, 1}, f));
        if (light) light->color = sk::Color::Lerp(sk::Color{1, 1, 1, 1}, sk::Color{1, 1, 1, 0}, f);
        if (rotation) rotation->setRotation(sk::Quaternion::Slerp(startRot, sk::Quaternion{}, f));
        co_await sk::NextFrame();
    } while (elapsed < 0.5f);
    if (Root_Ball) Root_Ball->SetActive(false);
    if (Root_Award) Root_Award->SetActive(true);
    co_await sk::WaitSeconds(0.5f);
    // Stays 0 if there is no ball, no clip or Play fails, and then the buttons appear with no
    // added time.
    float length = 0.f;
    if (AwardBall && AwardBall->Play() && AwardBall->clip) length = AwardBall->clip->length();
    co_await sk::WaitSeconds(length);
    SetShown(Btn_Video, true);
    SetShown(Btn_Nothanks, true);
}

void UIRoomRandom::ButtonEvent_Video() {
    ButtonFeedback();
    // awardConfig is null when Start found nothing to win.
    if (!awardConfig || isClosing()) return;
    sk::Handle<UIRoomRandom> self(this);
    AdsManager::ShowRewardAds(ERewardVideoType::RoomRandom, nullptr, [self](bool rewarded) {
        if (!rewarded || !self || self->isClosing() || !self->awardConfig) return;
        if (RoomDataManager* data = RoomDataManager::Instance()) data->GrantItem(self->awardConfig->Key());
        // Taken out before Close, so it goes to the award window instead of staying with this one.
        // A moved-from std::function has no specified content, hence the explicit null.
        auto followUp = std::move(self->OnCloseOpen);
        self->OnCloseOpen = nullptr;
        auto icon = self->AwardImage ? self->AwardImage->sprite : nullptr;
        self->Close();
        // With no window manager there is no award window to carry the follow-up, so it runs
        // directly.
        if (UIManager* ui = UIManager::Instance())
            ui->OpenWindow<UINewAward>(EUIName::NewAward, [followUp, icon](UINewAward* w) {
                w->OnCloseOpen = followUp;
                w->Open(icon, true);
            });
        else if (followUp) followUp();
    });
}

// Declining leaves OnCloseOpen with this window, unlike the reward path.
void UIRoomRandom::ButtonEvent_NoThanks() {
    ButtonFeedback();
    Close();
}

SK_REGISTER(UIRoomRandom) {
    sk::RegisterComponent<UIRoomRandom, UIWindowBase>("UIRoomRandom")
        .Field("Root_Ball", &UIRoomRandom::Root_Ball)
        .Field("Root_Award", &UIRoomRandom::Root_Award)
        .Field("Root_Title", &UIRoomRandom::Root_Title)
        .Field("SelectBall", &UIRoomRandom::SelectBall)
        .Field("Btn_Video", &UIRoomRandom::Btn_Video)
        .Field("Btn_Nothanks", &UIRoomRandom::Btn_Nothanks)
        .Field("AwardBall", &UIRoomRandom::AwardBall)
        .Field("AwardImage", &UIRoomRandom::AwardImage)
        .Method("ButtonEvent_SelectBall", &UIRoomRandom::ButtonEvent_SelectBall)
        .Method("ButtonEvent_Video", &UIRoomRandom::ButtonEvent_Video)
        .Method("ButtonEvent_NoThanks", &UIRoomRandom::ButtonEvent_NoThanks);
}
