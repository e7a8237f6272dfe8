/*
 * Offers the reward of a finished mission and pays it out once. CheckMissionAward finds a due
 * mission and hands its config to Open; the two buttons then lead to Pay, directly or after a
 * rewarded video. Pay is the single place that completes the mission and credits coins, and paid_
 * blocks a second payment from either button.
 */
#include "game/ui/UIMissionAward.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/TUtility.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationSetting.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"

namespace {
// Replaces the first "{0}" only; a text without it comes back unchanged, and without localization
// the key itself is the text.
std::string Format(const std::string& key, const std::string& value) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    std::string text = texts ? texts->GetString(key) : key;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void UIMissionAward::Open(std::shared_ptr<MissionConfig> config) {
    m_Config = std::move(config);
    // With no config the labels stay as they are, and both buttons pay nothing.
    if (!m_Config) return;
    UIManager::CreatPlayerInfoItem(transform());
    // Index counts from 0, so mission 0 is shown as 1.
    if (Label_Title) Label_Title->text = Format("2059", std::to_string(m_Config->Index + 1));
    if (Label_Award) Label_Award->text = std::to_string(m_Config->Reward);
    if (Label_ClaimMoney) Label_ClaimMoney->text = std::to_string(2LL * m_Config->Reward);
    if (Label_EnoughMoney) Label_EnoughMoney->text = Format("2066", std::to_string(m_Config->Reward));
}

void UIMissionAward::Pay(int coins, sk::Component* from) {
    MissionManager* missions = MissionManager::Instance();
    // Once only, and only for a mission not claimed meanwhile.
    if (paid_ || !m_Config || !missions || missions->GetMissionState(m_Config->Index) == EMissionState::Complete) return;
    // Set before anything is paid, so that a late video callback or another tap during the closing
    // delay ends at the check above.
    paid_ = true;
    if (m_CanvasGroup) m_CanvasGroup->interactable = false;
    missions->SetMissionState(m_Config->Index, EMissionState::Complete);
    GameData::SetCoin(coins, from ? std::optional(from->transform()->position()) : std::nullopt, true);
    // The window stays up for 1.5 s after the payment, with its controls disabled.
    Invoke("Close", kCloseAfterPay);
}

void UIMissionAward::ButtonEvent_Video() {
    ButtonFeedback();
    if (paid_ || !m_Config) return;
    // The ad can outlast the window, so the callback holds a handle and checks it before paying.
    // Without a reward nothing is marked as paid, and the player can choose again.
    sk::Handle<UIMissionAward> self(this);
    const int coins = 2 * m_Config->Reward;
    AdsManager::ShowRewardAds(ERewardVideoType::MainMissionAward, nullptr, [self, coins](bool rewarded) {
        if (rewarded && self) self->Pay(coins, self->Label_ClaimMoney.get());
    });
}

void UIMissionAward::ButtonEvent_NoThanks() {
    ButtonFeedback();
    if (m_Config) Pay(m_Config->Reward, Label_EnoughMoney.get());
}

bool UIMissionAward::CheckMissionAward() {
    MissionSetting* table = MissionSetting::Instance();
    MissionManager* missions = MissionManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!table || !missions || !ui) return false;
    // Read once, so that every mission is judged against the same moment.
    const auto now = TUtility::TimeStampNow();
    for (const auto& m : table->Missions) {
        if (!m || !missions->IsDue(*m, now)) continue;
        // One window per call, for the first due mission in table order.
        ui->OpenWindow<UIMissionAward>(EUIName::MissionAward, [m](UIMissionAward* w) { w->Open(m); });
        return true;
    }
    return false;
}

SK_REGISTER(UIMissionAward) {
    sk::RegisterComponent<UIMissionAward, UIWindowBase>("UIMissionAward")
        .Field("Label_Title", &UIMissionAward::Label_Title)
        .Field("Label_Award", &UIMissionAward::Label_Award)
        .Field("Label_ClaimMoney", &UIMissionAward::Label_ClaimMoney)
        .Field("Label_EnoughMoney", &UIMissionAward::Label_EnoughMoney)
        .Method("ButtonEvent_Video", &UIMissionAward::ButtonEvent_Video)
        .Method("ButtonEvent_NoThanks", &UIMissionAward::ButtonEvent_NoThanks)
        .Method("Close", &UIMissionAward::Close);
}
