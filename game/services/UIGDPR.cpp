/*
 * Lets the player choose the analytics and advert consents. Open stops scaled time, hides the
 * banner and copies the stored answers into two working flags; toggles and buttons then change
 * only these flags and the visible page. CloseTrue is where the flags are written to GameData and
 * applied, after which the banner and the time scale come back. Its order of steps matters,
 * because the "gdpr" report depends on the analytics answer stored at that moment.
 */
#include "game/services/UIGDPR.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingHooks.h"

namespace {
void SetShown(const sk::Handle<sk::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
// The first object is the "off" look and the second the "on" look; a shorter list is accepted and
// the absent look skipped.
void ShowSwitch(const std::vector<sk::Handle<sk::SceneObject>>& looks, bool on) {
    if (looks.size() > 0) SetShown(looks[0], !on);
    if (looks.size() > 1) SetShown(looks[1], on);
}
// The "gdpr" report: 2 with both consents, 1 with analytics alone.
void ReportAnswer(bool ads) { TrackingHooks::Track("gdpr", {ads ? 2 : 1}); }
}  // namespace

void UIGDPR::Open(int page) {
    sk::Time::setTimeScale(0.f);
    m_StartPage = page;
    _bAllowAnalytics = GameData::GetGDPR_Analytics();
    _bAllowAds = GameData::GetGDPR_ADS();
    AdsManager::HideBanner();
    for (auto& o : URL_ios) SetShown(o, false);
    for (auto& o : URL_google) SetShown(o, true);
    SetShown(Background, true);
    ShowPage(page);
}

void UIGDPR::ShowPage(int index) {
    page_ = index;
    for (std::size_t i = 0; i < Root_Page.size(); ++i) SetShown(Root_Page[i], static_cast<int>(i) == index);
    // Only page 2 has the switches to bring in line with the flags.
    if (index != 2) return;
    // Set without notification so that the toggles do not fire their change callbacks; the
    // handlers are called directly below, which also updates the switch looks when a toggle is not
    // bound.
    if (Toggle_Analytics) Toggle_Analytics->SetIsOnWithoutNotify(_bAllowAnalytics);
    if (Toggle_Ads) Toggle_Ads->SetIsOnWithoutNotify(_bAllowAds);
    OnToggle_Analytics(Toggle_Analytics ? Toggle_Analytics->isOn() : _bAllowAnalytics);
    OnToggle_Ads(Toggle_Ads ? Toggle_Ads->isOn() : _bAllowAds);
}

void UIGDPR::OnToggle_Analytics(bool on) {
    ShowSwitch(Btn_Switch_Analytics, on);
    _bAllowAnalytics = on;
}

void UIGDPR::OnToggle_Ads(bool on) {
    ShowSwitch(Btn_Switch_Ads, on);
    _bAllowAds = on;
}

void UIGDPR::ButtonEvent_Accept(int page) {
    ButtonFeedback();
    switch (page) {
        case 0:
        case 1:
            _bAllowAnalytics = _bAllowAds = true;
            CloseTrue();
            break;
        case 2:
            // Accepting here stores the answers only with both consents given. Otherwise page 3
            // comes first: its accept button returns to the switches, and its next button closes
            // with the flags as they stand.
            if (_bAllowAnalytics && _bAllowAds) CloseTrue();
            else ShowPage(3);
            break;
        case 3: ShowPage(2); break;
        default: break;
    }
}

void UIGDPR::ButtonEvent_Next(int page) {
    ButtonFeedback();
    switch (page) {
        case 0: ShowPage(1); break;
        case 1: ShowPage(2); break;
        case 2: ShowPage(1); break;
        case 3: CloseTrue(); break;
        default: break;
    }
}

void UIGDPR::ButtonEvent_URL(std::string url) {
    ButtonFeedback();
    NQUtils::OpenURL(url);
}

void UIGDPR::CloseTrue() {
    // Keeps a second tap during closing from reporting and storing the answers again.
    if (isClosing()) return;
    if (!GameData::GetGDPR_Verify()) GameData::SetGDPR_Verify(true);
    // The report goes while the tracking gate is open: before storing when analytics was allowed
    // already, after storing when it is allowed now.
    const bool gateWasOpen = GameData::GetGDPR_Analytics();
    // With analytics refused neither report line runs, whatever was stored before. With a stored
    // refusal and both consents now given, this line is skipped and the later one sends 2.
    if (_bAllowAnalytics && gateWasOpen) ReportAnswer(_bAllowAds);
    GameData::SetGDPR_ADS(_bAllowAds);
    GameData::SetGDPR_Analytics(_bAllowAnalytics);
    if (_bAllowAnalytics && !gateWasOpen) ReportAnswer(_bAllowAds);
    // Applies the stored answers, so it has to follow both setters; any earlier it would act on
    // the old ones.
    GameData::InitGDPRState();
    AdsManager::ShowBanner();
    sk::Time::setTimeScale(1.f);
    UIWindowBase::Close();
}

void UIGDPR::OnApplicationFocus(bool hasFocus) {
    // The value 3 shares the event name with the answers 1 and 2 and marks a loss of focus while
    // this window exists.
    if (!hasFocus) TrackingHooks::Track("gdpr", {3});
}

SK_REGISTER(UIGDPR) {
    sk::RegisterComponent<UIGDPR, UIWindowBase>("UIGDPR")
        .Field("Background", &UIGDPR::Background)
        .Field("Root_Page", &UIGDPR::Root_Page)
        .Field("Btn_Switch_Analytics", &UIGDPR::Btn_Switch_Analytics)
        .Field("Btn_Switch_Ads", &UIGDPR::Btn_Switch_Ads)
        .Field("Toggle_Analytics", &UIGDPR::Toggle_Analytics)
        .Field("Toggle_Ads", &UIGDPR::Toggle_Ads)
        .Field("URL_ios", &UIGDPR::URL_ios)
        .Field("URL_google", &UIGDPR::URL_google)
        .Method("Open", &UIGDPR::Open)
        .Method("ShowPage", &UIGDPR::ShowPage)
        .Method("OnToggle_Analytics", &UIGDPR::OnToggle_Analytics)
        .Method("OnToggle_Ads", &UIGDPR::OnToggle_Ads)
        .Method("ButtonEvent_Accept", &UIGDPR::ButtonEvent_Accept)
        .Method("ButtonEvent_Next", &UIGDPR::ButtonEvent_Next)
        .Method("ButtonEvent_URL", &UIGDPR::ButtonEvent_URL)
        .Method("CloseTrue", &UIGDPR::CloseTrue)
        .Method("Close", &UIGDPR::Close);
}
