/*
 * Brings the game up when the application object of the start-up scene awakens. SuperOnAwake has
 * Initialize set the language and start the services, then starts GetGDPRInfo as a sequence that
 * polls the advert consent across frames, and last makes sure a user interface exists.
 * InitRemoteAB is a second stage: it runs at once when the remote configuration is ready,
 * otherwise after a delay, and goes on to the game components and the tracking start. The static
 * flag s_gdprFinish is false while the poll runs and true after it.
 */
#include "game/core/ApplicationScene.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "engine/net/ServiceConfig.h"
#include "game/core/ExceptionHandler.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "game/data/GameData.h"
#include "game/data/LevelDataManager.h"
#include "game/meta/RoomDataManager.h"
#include "game/data/LevelSetting.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SkinManager.h"
#include "game/core/MessageTemplate.h"
#include "game/data/RemoteConfig.h"
#include "game/services/AdjustEventHelper.h"
#include "game/services/FacebookEventHelper.h"
#include "game/services/QuillhollowHelper.h"
#include "game/services/AdsManager.h"
#include "game/services/AntiAddictSystem.h"
#include "game/services/CrossPromoView.h"
#include "game/sound/Common.h"
#include "game/ui/UIManager.h"

namespace {
std::string LowerCaseName(LanguageId language) {
    std::string name(sk::LanguageName(language));
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the step through unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
}  // namespace

void ApplicationScene::SuperOnAwake() {
    NQApplication::SuperOnAwake();  // a second instance throws here and does nothing more
    sk::Log::SetOutputEnabled(false);
    // The build's market is International: every player takes part in the remote A/B grouping.
    GameData::SetUserABTest(true);
    Initialize();
    // A poll that has to wait suspends itself, so the login, the launch count and the interface
    // below do not wait for the consent.
    StartSequence(GetGDPRInfo());
    GameData::SetLogin();
    GameData::SetLaunchTimes();
    // A UIManager that already exists keeps its interface; loading the root again would build a
    // second one. A missing template is logged and the start goes on.
    if (!UIManager::Instance()) {
        if (auto root = sk::Resources::Load<sk::ObjectTemplate>("UI/UIRoot")) root->Instantiate();
        else sk::Log::Error("UI/UIRoot: the root of the user interface is missing");
    }
}

void ApplicationScene::Initialize() {
    NQUtils::Start();
    LanguageId device = sk::Application::systemLanguage();
    // Both Chinese settings named here share the one Chinese text set; another device language is
    // taken as it is.
    LanguageId language = device == LanguageId::ChineseSimplified || device == LanguageId::Chinese ? LanguageId::Chinese : device;
    if (SettingAsset* settings = SettingReader::SettingsAsset()) settings->Language = language;
    sk::ui::Text::SetLanguage(language);
    Common::Reset(LowerCaseName(language));
    if (RemoteConfig::IsInited()) {
        sk::Log::Info("Remote Config Inited. Go Ahead.");
        InitRemoteAB();
    } else {
        sk::Log::Info("Remote Config Not Inited. Delay Init.");
        // Invoke finds the method by this string, so it must match the name registered at the end
        // of the file. When the delay is over, InitRemoteAB runs without asking IsInited again.
        Invoke("InitRemoteAB", kRemoteConfigDelay);
    }
    AdjustEventHelper::Init(sk::ServiceConfig::AttributionTokenIos(), sk::ServiceConfig::AttributionToken());
    FacebookEventHelper::Init();
    NQUtils::SetOrvexNativeAndroidVersion(2);
    CrossPromoView::Init();
    AdsManager::Init();
    // The account service's notices need their object from the start.
    AntiAddictSystem::Create();
}

void ApplicationScene::InitRemoteAB() {
    if (GameData::GetUserABTest()) {
        const int gap = RemoteConfig::GetRemoteConfigIntValue("interstitial_timer");
        const int startLevel = RemoteConfig::GetRemoteConfigIntValue("min_level_interstitial");
        const int conf = RemoteConfig::GetRemoteConfigIntValue("confversion");
        const int lastConf = RemoteConfig::GetRemoteConfigIntValue("lastconfversion");
        SetABType(conf);
        // The older version number counts only when the current one is not recognised. For example
        // conf 1080 is passed on as Mode_OldUser; if ABGameType then holds that mode, a lastConf
        // of 1071 passes on Mode_B.
        if (GameData::ABGameType == GameData::GameModeType::Mode_OldUser) SetABType(lastConf);
        AdsManager::InitInterstitialGapTime(gap);
        AdsManager::InitInterstitialStartLevel(startLevel);
    }
    // Outside the condition, because players without the A/B grouping need the components and the
    // tracking as well.
    InitGameComponent();
    InitQH();
}

void ApplicationScene::SetABType(int version) {
    using Mode = GameData::GameModeType;
    const Mode mode = version == 1070 ? Mode::Mode_Default : version == 1071 ? Mode::Mode_B
                      : version == 1072 ? Mode::Mode_C : Mode::Mode_OldUser;
    GameData::InitABType(mode);
}

void ApplicationScene::InitQH() {
    QuillhollowHelper::Init(sk::ServiceConfig::TrackingAppId(), sk::ServiceConfig::TrackingAppKey());
    QuillhollowHelper::TriggerAppStartEvent();
}

void ApplicationScene::InitGameComponent() {
    // The meta-game managers join this list as they are built.
    sceneObject()->AddComponent<AdsManager>();
    sceneObject()->AddComponent<ExceptionHandler>();
    sceneObject()->AddComponent<LevelDataManager>();
    sceneObject()->AddComponent<RoomDataManager>();
    sceneObject()->AddComponent<SkinManager>();
    sceneObject()->AddComponent<MissionManager>();
    LevelSetting* table = LevelSetting::Instance();
    // The index must lie inside the level table: with 50 levels, 49 still passes and 50, one past
    // the last, does not.
    if (table && GameData::GetLevelIndex() < static_cast<int>(table->Levels().size())) GameData::SetLevelClearTimes(true);
}

sk::Sequence ApplicationScene::GetGDPRInfo() {
    s_gdprFinish = false;
    int retries = 0;
    auto status = NQUtils::GetGDPRAdsConsent();
    // The status is read once before the loop and up to 6 times in it, with 0.5 s after a retry,
    // so the poll ends after about 3 s even if the SDK never gets ready. A retry that succeeds
    // still waits its 0.5 s before the loop ends.
    while (status == NQUtils::GDPRConsentStatus::SDK_NOT_INITIALIZED && retries < kConsentRetries) {
        status = NQUtils::GetGDPRAdsConsent();
        ++retries;
        co_await sk::WaitSeconds(kConsentRetryDelay);
    }
    if (status == NQUtils::GDPRConsentStatus::NO_USER_CONSENT) {
        sk::Log::Info("===========GDPR User=====");
        GameData::SetGDPR_EUUser(1);
    }
    // An EU player's answers hold from the start of every launch, not only once given: the SDKs
    // forget them, and an unanswered window means no consent.
    GameData::InitGDPRState();
    // Set after InitGDPRState, so that code which sees the flag also finds the consent state
    // prepared.
    s_gdprFinish = true;
    NQUtils::StartBanner();
}

void ApplicationScene::OnApplicationFocus(bool hasFocus) {
    if (!IsAppInstance()) return;
    // Runs on gaining and on losing focus. On losing it, the old notifications must go before the
    // new ones are added, or they would pile up with each switch away.
    NQUtils::ClearAllLocalNotifications();
    if (!hasFocus) {
        auto text = [](const char* key) {
            const MessageTemplate* t = MessageTemplate::Tem({key});
            // A missing template gives empty text rather than a null access.
            return t ? t->Text : std::string();
        };
        NQUtils::AddCommonLocalNotifications(text("notify:nextday"), text("notify:thirdday"), text("notify:fourthday"));
    }
    sk::Log::Info(std::string(hasFocus ? "ApplicationScene--------进入前台 " : "ApplicationScene--------进入后台 ") +
                  sk::WallClock::LocalText());
}

SK_REGISTER(ApplicationScene) {
    sk::RegisterComponent<ApplicationScene, NQApplication>("ApplicationScene").Method("InitRemoteAB", &ApplicationScene::InitRemoteAB);
}

SK_REGISTER(ApplicationSceneStatics) {
    sk::StaticResets::Add([] {
        ApplicationScene::ResetForTests();
    });
}
