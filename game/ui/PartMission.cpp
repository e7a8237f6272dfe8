/*
 * Draws one mission's card and moves it through its states, from locked to started, running,
 * finished and complete. Init reads the saved state from MissionManager, and later steps go
 * through SetMissionState, which saves the state, mirrors it in m_State and redraws; opening a
 * locked mission is the exception and happens inside UpdateState. Update runs the countdown while
 * the mission is in Doing and finishes it at zero. The claim button and both video callbacks end
 * in Pay, which compares the card's state with the one the offer was made in.
 */
#include "game/ui/PartMission.h"

#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TUtility.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationSetting.h"
#include "game/meta/MissionManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIWindowBase.h"

namespace {
// Switches either a scene object or the object a component sits on; a null handle is skipped. With
// if constexpr only the branch that fits T is compiled, so a component type needs no SetActive of
// its own.
template <typename T>
void Show(const sk::Handle<T>& h, bool active) {
    if (!h) return;
    if constexpr (std::is_same_v<T, sk::SceneObject>) h->SetActive(active);
    else h->sceneObject()->SetActive(active);
}
// Without a LocalizationSetting the key itself is shown, so the label would read "2059".
std::string Text(const std::string& key) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    return texts ? texts->GetString(key) : key;
}
// Replaces only the first "{0}", whose three characters are the 3 below; "No. {0}" with "4" gives
// "No. 4". A text without the mark comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
sk::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }
}  // namespace

// Without a config or a manager this stops before any label is written, and m_State keeps its
// earlier value.
void PartMission::Init(std::shared_ptr<MissionConfig> config) {
    m_Config = std::move(config);
    MissionManager* missions = MissionManager::Instance();
    if (!m_Config || !missions) return;
    m_State = missions->GetMissionState(m_Config->Index);
    // Index counts from 0, so the mission at index 0 is titled as number 1.
    if (Label_Title) Label_Title->text = Format(Text("2059"), std::to_string(m_Config->Index + 1));
    // A reward of 150 is printed as 150 and 300, matching what the plain claim and the two video
    // buttons pay.
    const std::string reward = std::to_string(m_Config->Reward), twice = std::to_string(2LL * m_Config->Reward);
    if (Label_Reward) Label_Reward->text = reward;
    if (Label_RewardClaim) Label_RewardClaim->text = reward;
    if (Label_RewardFinishVideo) Label_RewardFinishVideo->text = twice;
    if (Label_RewardClaimVideo) Label_RewardClaimVideo->text = twice;
    // Shows the full duration for now; Update overwrites it with the time left once the mission is
    // running.
    if (Label_Time) Label_Time->text = TUtility::GetTimeLED_Min(m_Config->Time);
    UpdateState();
}

// Everything is hidden first, so each case below names only what it shows and any state can follow
// any other. The hiding comes before the null check, which leaves a card without config or manager
// with its panels and buttons off.
void PartMission::UpdateState() {
    for (auto* group : {&State_Reward, &State_Lock, &State_Time, &State_NoHero, &State_HeroLevel, &State_Finish, &State_Complete})
        Show(*group, false);
    for (auto* button : {&Btn_Start, &Btn_FinishVideo, &Btn_StartHeroVideo, &Btn_StartLevelVideo, &Btn_Claim, &Btn_ClaimVideo})
        Show(*button, false);
    // Unlike the other buttons this one isn't hidden, only made deaf to taps; the Lock case turns
    // it on again.
    if (Btn_Lock) Btn_Lock->setInteractable(false);
    MissionManager* missions = MissionManager::Instance();
    if (!m_Config || !missions) return;
    // The next mission opens once the one before it is complete.
    if (m_State == EMissionState::Lock && m_Config->Index > 0 &&
        missions->GetMissionState(m_Config->Index - 1) == EMissionState::Complete) {
        // Opening takes place while the card is drawn: the card at index 3 opens when it is
        // redrawn with mission 2 complete. m_State is changed here too, so the switch below draws
        // the Start layout in the same call. The Index > 0 test keeps the first mission from
        // asking about index -1.
        missions->AddMission(m_Config->Index);
        m_State = EMissionState::Start;
    }
    float height = 390.f;
    sk::Color title = Rgb(122, 156, 230);
    switch (m_State) {
        case EMissionState::Start:
            Show(State_Reward, true);
            // Readiness is judged only when the card is drawn, so ButtonEvent_Start asks again
            // before it starts anything.
            if (MissionManager::HeroesReady(*m_Config)) {
                Show(State_Time, true);
                Show(Btn_Start, true);
                if (Im_TimeFill) Im_TimeFill->fillAmount = 0.f;
            } else {
                Show(State_NoHero, true);
            }
            break;
        case EMissionState::Doing:
            Show(State_Reward, true);
            Show(State_Time, true);
            Show(Btn_FinishVideo, true);
            // The time left is taken from the manager for the current time stamp, replacing
            // whatever countdown value the card held.
            timeSecond = static_cast<float>(missions->RemainingSeconds(*m_Config, TUtility::TimeStampNow()));
            break;
        case EMissionState::Finish:
            title = Rgb(16, 188, 78);
            Show(State_Finish, true);
            Show(Btn_Claim, true);
            Show(Btn_ClaimVideo, true);
            break;
        case EMissionState::Complete:
            height = 256.f;
            Show(State_Complete, true);
            break;
        case EMissionState::Lock:
            height = 256.f;
            title = Rgb(170, 181, 209);
            Show(State_Lock, true);
            if (Btn_Lock) Btn_Lock->setInteractable(true);
            break;
    }
    // Complete and Lock use the low card of 256, the other states 390; only the vertical size
    // changes.
    if (Im_BG)
        if (auto* rt = dynamic_cast<sk::ui::RectTransform*>(Im_BG->transform()))
            rt->SetSizeWithCurrentAnchors(sk::ui::RectTransform::Axis::Vertical, height);
    if (Im_Title) Im_Title->color = title;
}

// The saved state and m_State change together: without a config or manager neither does.
void PartMission::SetMissionState(EMissionState state) {
    MissionManager* missions = MissionManager::Instance();
    if (!m_Config || !missions) return;
    missions->SetMissionState(m_Config->Index, state);
    m_State = state;
    // The window hears of the completion after the manager has stored it, so whatever looks this
    // mission up from there finds it Complete.
    if (state == EMissionState::Complete)
        if (UIMission* window = UIMission::Instance()) window->MissionCompleteUpdate(m_Config->Index);
    if (state == EMissionState::Doing) {
        // Has to precede UpdateState, whose Doing case asks the manager how many seconds remain.
        missions->StartMission(m_Config->Index);
        timeSecond = static_cast<float>(m_Config->Time);
    }
    UpdateState();
}

// Works only in Doing. A mission whose time had already run out when the card was drawn skips the
// countdown and finishes on its first update.
void PartMission::Update() {
    if (m_State != EMissionState::Doing || !m_Config) return;
    if (timeSecond > 0.f) {
        if (Label_Time) Label_Time->text = TUtility::GetTimeLED_Min(static_cast<int>(timeSecond));
        timeSecond -= sk::Time::deltaTime();
        // The bar fills as time runs out: with 15 of 60 seconds left it stands at 1 - 15/60 =
        // 0.75. The Time > 0 test avoids dividing by zero.
        if (Im_TimeFill && m_Config->Time > 0) Im_TimeFill->fillAmount = 1.f - timeSecond / static_cast<float>(m_Config->Time);
    }
    // Tested after the subtraction, so the frame that uses up the time also finishes the mission.
    // Leaving Doing then stops further updates at the first line.
    if (timeSecond <= 0.f) SetMissionState(EMissionState::Finish);
}

// The caller passes the state its offer belongs to: Doing for the finish video, Finish for both
// claims.
bool PartMission::Pay(int coins, EMissionState from) {
    // A second tap, or a video that ends after the mission was claimed another way, pays nothing.
    if (!m_Config || m_State != from) return false;
    // The state moves on before the coins are handed over, so a repeated call finds Complete and
    // is refused.
    SetMissionState(EMissionState::Complete);
    GameData::SetCoin(coins, transform()->position(), true);
    return true;
}

void PartMission::ButtonEvent_Start() {
    UIWindowBase::ButtonFeedback();
    if (m_State != EMissionState::Start || !m_Config || !MissionManager::HeroesReady(*m_Config)) return;
    SetMissionState(EMissionState::Doing);
}

// A rewarded video takes the mission from Doing straight to Complete, paying the doubled reward
// without the Finish step. The callback holds a handle because the card may be destroyed before
// the video ends.
void PartMission::ButtonEvent_FinishVideo() {
    UIWindowBase::ButtonFeedback();
    if (m_State != EMissionState::Doing || !m_Config) return;
    sk::Handle<PartMission> self(this);
    const int coins = 2 * m_Config->Reward;
    AdsManager::ShowRewardAds(ERewardVideoType::MissionFinish, nullptr, [self, coins](bool rewarded) {
        if (rewarded && self) self->Pay(coins, EMissionState::Doing);
    });
}

void PartMission::ButtonEvent_Claim() {
    UIWindowBase::ButtonFeedback();
    if (m_Config) Pay(m_Config->Reward, EMissionState::Finish);
}

// The plain claim stays usable while this video is pending. Whichever comes first pays, and Pay
// turns the other away because the state is no longer Finish.
void PartMission::ButtonEvent_ClaimVideo() {
    UIWindowBase::ButtonFeedback();
    if (m_State != EMissionState::Finish || !m_Config) return;
    sk::Handle<PartMission> self(this);
    const int coins = 2 * m_Config->Reward;
    AdsManager::ShowRewardAds(ERewardVideoType::MissionClaimDouble, nullptr, [self, coins](bool rewarded) {
        if (rewarded && self) self->Pay(coins, EMissionState::Finish);
    });
}

// Btn_Lock accepts taps only while the card is locked, so this just explains why nothing opens.
void PartMission::ButtonEvent_Lock() {
    UIWindowBase::ButtonFeedback();
    UIManager::CreatFloatingTips(Text("2068"));
}

// Binds the card's parts and button handlers to names. The config, state and countdown are not
// listed, as Init and UpdateState supply them.
SK_REGISTER(PartMission) {
    sk::RegisterComponent<PartMission, sk::Behaviour>("PartMission")
        .Field("IndexParent", &PartMission::IndexParent)
        .Field("Im_BG", &PartMission::Im_BG)
        .Field("Im_Title", &PartMission::Im_Title)
        .Field("Im_TimeFill", &PartMission::Im_TimeFill)
        .Field("Label_Title", &PartMission::Label_Title)
        .Field("Label_Time", &PartMission::Label_Time)
        .Field("Label_Reward", &PartMission::Label_Reward)
        .Field("Label_RewardFinishVideo", &PartMission::Label_RewardFinishVideo)
        .Field("Label_RewardClaim", &PartMission::Label_RewardClaim)
        .Field("Label_RewardClaimVideo", &PartMission::Label_RewardClaimVideo)
        .Field("State_Reward", &PartMission::State_Reward)
        .Field("State_Lock", &PartMission::State_Lock)
        .Field("State_Time", &PartMission::State_Time)
        .Field("State_NoHero", &PartMission::State_NoHero)
        .Field("State_HeroLevel", &PartMission::State_HeroLevel)
        .Field("State_Finish", &PartMission::State_Finish)
        .Field("State_Complete", &PartMission::State_Complete)
        .Field("Btn_Start", &PartMission::Btn_Start)
        .Field("Btn_FinishVideo", &PartMission::Btn_FinishVideo)
        .Field("Btn_StartHeroVideo", &PartMission::Btn_StartHeroVideo)
        .Field("Btn_StartLevelVideo", &PartMission::Btn_StartLevelVideo)
        .Field("Btn_Claim", &PartMission::Btn_Claim)
        .Field("Btn_ClaimVideo", &PartMission::Btn_ClaimVideo)
        .Field("Btn_Lock", &PartMission::Btn_Lock)
        .Method("ButtonEvent_Start", &PartMission::ButtonEvent_Start)
        .Method("ButtonEvent_FinishVideo", &PartMission::ButtonEvent_FinishVideo)
        .Method("ButtonEvent_Claim", &PartMission::ButtonEvent_Claim)
        .Method("ButtonEvent_ClaimVideo", &PartMission::ButtonEvent_ClaimVideo)
        .Method("ButtonEvent_Lock", &PartMission::ButtonEvent_Lock);
}
