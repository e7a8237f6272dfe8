/*
 * Shows the stored sound, music and vibration switches as pairs of buttons, and saves a change
 * through the sound player or the game data when one is pressed. The window keeps no copy of these
 * settings: a handler passes the new value on and redraws the pair from it. The way back to the
 * menu is OnCloseOpen, which Start fills; handlers that lead elsewhere clear it before closing, or
 * the menu would open as well.
 */
#include "game/ui/UISetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Prefs.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/AntiAddictSystem.h"
#include "game/sound/NQSound2D.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"

namespace {
void SetShown(const sk::Handle<sk::ui::Button>& b, bool shown) {
    if (b) b->sceneObject()->SetActive(shown);
}
void SetShown(const sk::Handle<sk::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// A missing element is skipped, so a pair may be empty or hold one button. With on = false,
// element 0 appears and element 1 goes.
void UISetting::ShowPair(const std::vector<sk::Handle<sk::ui::Button>>& pair, bool on) {
    if (pair.size() > 0) SetShown(pair[0], !on);
    if (pair.size() > 1) SetShown(pair[1], on);
}

void UISetting::OpenMainMenu() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIMainMenu>(EUIName::MainMenu);
}

void UISetting::Start() {
    // The sound player writes these; the window reads what is stored.
    ShowPair(Btn_Audio, sk::Prefs::GetInt("isSound2DMuteSoundEffect", 0) != 1);
    // The stored value is a mute flag, the reverse of ShowPair's argument: a stored 1 gives on =
    // false, and a missing key reads as 0, so music shows as on.
    ShowPair(Btn_BGM, sk::Prefs::GetInt("isSound2DMuteBackground", 0) != 1);
    if (UIManager::Instance() && UIManager::Instance()->IsPad()) {
        // On a pad the whole pair is hidden, whichever state is stored.
        for (auto& b : Btn_Vibrate) SetShown(b, false);
    } else {
        ShowPair(Btn_Vibrate, GameData::GetVibrate());
    }
    ShowMarketEntries(GameSetting::AppPlatform);
    SetShown(Root_Velde, false);
    // The base runs this from DestroyWindow, so a close clip plays out before the menu opens.
    OnCloseOpen = OpenMainMenu;
}

// Entries that a case doesn't name keep the state they already have: International leaves
// Root_Kite alone, while ChineseAudit hides Root_ContactUsCN and ChineseAndroid shows it.
void UISetting::ShowMarketEntries(PlatformVersion market) {
    switch (market) {
        case PlatformVersion::International:
        case PlatformVersion::AppstoreCN:
            SetShown(Btn_Privacy, GameData::GetGDPR_EUUser());
            break;
        case PlatformVersion::ChineseAndroid:
        case PlatformVersion::ChineseAudit:
            SetShown(Root_Kite, false);
            SetShown(Root_ContactUsCN, market == PlatformVersion::ChineseAndroid);
            SetShown(Btn_Privacy, true);
            break;
    }
}

void UISetting::Close() { UIWindowBase::Close(); }

void UISetting::ButtonEvent_Close() {
    Close();
    ButtonFeedback();
}

void UISetting::ButtonEvent_Audio(bool on) {
    NQSound2D::SetMuteSoundEffect(!on);
    ShowPair(Btn_Audio, on);
    ButtonFeedback();
}

void UISetting::ButtonEvent_BGM(bool on) {
    NQSound2D::SetMuteBackground(!on);
    ShowPair(Btn_BGM, on);
    ButtonFeedback();
}

void UISetting::ButtonEvent_Vibrate(bool on) {
    GameData::SetVibrate(on);
    ShowPair(Btn_Vibrate, on);
    ButtonFeedback();
}

void UISetting::ButtonEvent_Privacy() {
    ButtonFeedback();
    if (!GameData::GetGDPR_EUUser()) return;
    // Cleared before the windows are closed; the GDPR window gets the menu as its callback
    // instead.
    OnCloseOpen = nullptr;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseAllWindow();
    ui->OpenGDPRWin(2, OpenMainMenu);
}

void UISetting::ButtonEvent_Certification() {
    ButtonFeedback();
    if (AntiAddictSystem::IsAuthentication()) {
        UIManager::CreatFloatingTips("已实名认证");
        return;
    }
    OnCloseOpen = nullptr;
    Close();
    // Opened here, ahead of the authentication call, because OnCloseOpen would wait for a close
    // clip and could bring the menu up after it.
    OpenMainMenu();
    AntiAddictSystem::OpenAuthentication();
}

void UISetting::ButtonEvent_Logout() {
    ButtonFeedback();
    // Without this the base would bring up the menu alongside the real-name window.
    OnCloseOpen = nullptr;
    Close();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The real-name window in its logout page (1).
    if (UIWindowBase* w = ui->OpenWindowBase(EUIName::Certification)) w->sceneObject()->SendMessage("Open", 1);
}

void UISetting::ButtonEvent_Agreement() { ButtonFeedback(); }

void UISetting::ButtonEvent_URL(std::string url) { NQUtils::OpenURL(url); }

SK_REGISTER(UISetting) {
    sk::RegisterComponent<UISetting, UIWindowBase>("UISetting")
        .Field("Root_Kite", &UISetting::Root_Kite)
        .Field("Root_ContactUsCN", &UISetting::Root_ContactUsCN)
        .Field("Root_Velde", &UISetting::Root_Velde)
        .Field("Btn_Audio", &UISetting::Btn_Audio)
        .Field("Btn_BGM", &UISetting::Btn_BGM)
        .Field("Btn_Vibrate", &UISetting::Btn_Vibrate)
        .Field("Btn_Privacy", &UISetting::Btn_Privacy)
        .Field("Btn_Certification", &UISetting::Btn_Certification)
        .Field("Btn_LogOut", &UISetting::Btn_LogOut)
        .Field("Label_ButtonCertification", &UISetting::Label_ButtonCertification)
        .Method("Close", &UISetting::Close)
        .Method("ButtonEvent_Close", &UISetting::ButtonEvent_Close)
        .Method("ButtonEvent_Audio", &UISetting::ButtonEvent_Audio)
        .Method("ButtonEvent_BGM", &UISetting::ButtonEvent_BGM)
        .Method("ButtonEvent_Vibrate", &UISetting::ButtonEvent_Vibrate)
        .Method("ButtonEvent_Privacy", &UISetting::ButtonEvent_Privacy)
        .Method("ButtonEvent_Certification", &UISetting::ButtonEvent_Certification)
        .Method("ButtonEvent_Logout", &UISetting::ButtonEvent_Logout)
        .Method("ButtonEvent_Agreement", &UISetting::ButtonEvent_Agreement)
        .Method("ButtonEvent_URL", &UISetting::ButtonEvent_URL);
}
