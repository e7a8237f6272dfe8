#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"
#include "game/ui/UIWindowBase.h"

// The settings window from the menu: effects, music and vibration switches that save and act at once,
// and the privacy, real-name, logout and contact entries of the build's market. Closing it brings the
// menu back.
class UISetting : public UIWindowBase {
public:
    sk::Handle<sk::SceneObject> Root_Kite;
    sk::Handle<sk::SceneObject> Root_ContactUsCN;
    sk::Handle<sk::SceneObject> Root_Velde;
    // Element 0 is shown while the feature is off (pressing it switches it on), element 1 while it is on.
    std::vector<sk::Handle<sk::ui::Button>> Btn_Audio, Btn_BGM, Btn_Vibrate;
    sk::Handle<sk::ui::Button> Btn_Privacy;
    sk::Handle<sk::ui::Button> Btn_Certification, Btn_LogOut;
    sk::Handle<sk::ui::Text> Label_ButtonCertification;

    void Start() override;
    void Close() override;

    void ButtonEvent_Close();
    void ButtonEvent_Audio(bool on);
    void ButtonEvent_BGM(bool on);
    void ButtonEvent_Vibrate(bool on);
    void ButtonEvent_Privacy();
    void ButtonEvent_Certification();
    void ButtonEvent_Logout();
    void ButtonEvent_Agreement();
    void ButtonEvent_URL(std::string url);

    // The entries a market shows; the window applies the build's own market.
    void ShowMarketEntries(PlatformVersion market);

private:
    static void ShowPair(const std::vector<sk::Handle<sk::ui::Button>>& pair, bool on);
    static void OpenMainMenu();
};
