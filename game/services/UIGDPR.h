#pragma once
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIWindowBase.h"

// The consent window: four pages asking for two separate consents, to analytics and to personalised
// adverts. The game stands still and the banner is hidden while it is open; only CloseTrue, which
// stores and applies the answers, closes it.
class UIGDPR : public UIWindowBase {
public:
    sk::Handle<sk::SceneObject> Background;
    std::vector<sk::Handle<sk::SceneObject>> Root_Page;
    // [0] the "off" look, [1] the "on" look.
    std::vector<sk::Handle<sk::SceneObject>> Btn_Switch_Analytics;
    std::vector<sk::Handle<sk::SceneObject>> Btn_Switch_Ads;
    sk::Handle<sk::ui::Toggle> Toggle_Analytics;
    sk::Handle<sk::ui::Toggle> Toggle_Ads;
    std::vector<sk::Handle<sk::SceneObject>> URL_ios;
    std::vector<sk::Handle<sk::SceneObject>> URL_google;

    bool _bAllowAnalytics = true;
    bool _bAllowAds = true;
    int m_StartPage = 0;

    void Open(int page);
    void ShowPage(int index);
    void OnToggle_Analytics(bool on);
    void OnToggle_Ads(bool on);
    void ButtonEvent_Accept(int page);
    void ButtonEvent_Next(int page);
    void ButtonEvent_URL(std::string url);
    void CloseTrue();
    // Only CloseTrue closes this window.
    void Close() override {}
    void OnApplicationFocus(bool hasFocus) override;

    int currentPage() const { return page_; }

private:
    int page_ = -1;
};
