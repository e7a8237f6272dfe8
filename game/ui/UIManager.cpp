/*
 * Builds window objects from their names and tracks them in List_Window, where the object's name
 * serves as the key for later lookups. A scene change runs through OnSceneLoaded, which runs the
 * one pending callback left by ReturnMainMenu or opens a default window chosen by the scene's
 * name. The consent flow is separate: GDPRWaitOpen leads to OpenGDPRWin when something is still
 * unsettled, and the callback set there may put up the smaller tip window.
 */
#include "game/ui/UIManager.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/core/ApplicationScene.h"
#include "engine/core/TextFormat.h"
#include "game/core/NCUtils.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LocalizationSetting.h"
#include "game/services/UIFloatingTips.h"
#include "game/sound/Common.h"
#include "game/ui/UILaunchLoading.h"
#include "game/ui/UIPreloading.h"

// Pixels over dpi give inches, and 7 or more counts as a tablet: 2048 x 1536 at 264 dpi is 2560 /
// 264, about 9.7, so true; 1920 x 1080 at 400 dpi is about 5.5, so false.
bool UIManager::ComputeIsPad(int width, int height, float dpi) {
    // The sum of squares is formed in 32-bit integers, as the platform did.
    std::int32_t sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(width) +
                                                 static_cast<std::uint32_t>(height) * static_cast<std::uint32_t>(height));
    // A sum that wrapped to a negative value has NaN as its root, and NaN fails the comparison
    // below, so the answer is then false.
    float diagonal = std::sqrt(static_cast<float>(sum)) / dpi;
    return diagonal >= 7.0f;
}

void UIManager::Awake() {
    // A second root destroys itself and returns before subscribing, so its token stays 0 and
    // OnDestroy has nothing to remove.
    if (s_instance) {
        sk::Object::Destroy(sceneObject());
        return;
    }
    sk::SceneObject::DontDestroyOnLoad(sceneObject());
    sceneLoadedToken_ = sk::SceneManager::sceneLoaded.Add([this](sk::Scene* s, sk::LoadSceneMode) { OnSceneLoaded(s); });
    s_instance = this;
    isPad_ = ComputeIsPad(sk::Screen::width(), sk::Screen::height(), sk::Screen::dpi());
    if (m_RootWindow) {
        // The negative y offset pulls the top edge down by 107 units on a notched Android screen;
        // the other root copies it so that both keep the same inset.
        m_RootWindow->setOffsetMax(NQUtils::IsAndroidNotchSupport() ? sk::Vector2{0, IPHONEX_OFFSET} : sk::Vector2{0, 0});
        if (m_RootOther) m_RootOther->setOffsetMax(m_RootWindow->offsetMax());
    }
    if (Root_FPS) Root_FPS->SetActive(GameSetting::ShowFPS);
}

void UIManager::OnDestroy() {
    if (sceneLoadedToken_) sk::SceneManager::sceneLoaded.Remove(sceneLoadedToken_);
}

// Returns null, with nothing listed, when the template, its instance or the window component is
// missing. It does not look for a window already open under this name, so a second copy is
// possible.
UIWindowBase* UIManager::OpenWindowBase(EUIName name) {
    std::string text(EUINameText(name));
    auto tpl = sk::Resources::Load<sk::ObjectTemplate>("UI/" + text);
    if (!tpl) {
        sk::Log::Error("UI/" + text + ": no such window template");
        return nullptr;
    }
    sk::SceneObject* o = tpl->Instantiate(m_RootWindow ? static_cast<sk::Transform*>(m_RootWindow.get()) : transform());
    if (!o) return nullptr;
    auto* win = o->GetComponent<UIWindowBase>();
    if (!win) {
        sk::Log::Error("UI/" + text + ": the template has no window component");
        sk::Object::DestroyImmediate(o);
        return nullptr;
    }
    // FindOpenWindow, CheckTopWindow and CloseAllWindow compare this name, so it must stay exactly
    // the enum's text.
    o->SetName(text);
    o->transform()->setLocalPosition({0, 0, 0});
    o->transform()->SetAsLastSibling();
    List_Window.emplace_back(win);
    return win;
}

UIWindowBase* UIManager::FindOpenWindow(EUIName name) const {
    std::string_view text = EUINameText(name);
    for (auto& w : List_Window)
        if (w && w->sceneObject()->name() == text) return w.get();
    return nullptr;
}

void UIManager::CloseWindow(EUIName name) {
    if (UIWindowBase* w = FindOpenWindow(name)) w->sceneObject()->SendMessage("Close");
}

void UIManager::CloseAllWindow() {
    // Walks a copy because RemoveWindow erases from List_Window, which would invalidate the
    // iterators of a loop over the list itself.
    auto copy = List_Window;
    for (auto& w : copy) {
        if (!w || w->sceneObject()->name() == "GDPRTips" || w->IsOnlySelfClose()) continue;
        w->Close();
        RemoveWindow(w.get());
    }
}

void UIManager::RemoveWindow(UIWindowBase* win) {
    for (auto it = List_Window.begin(); it != List_Window.end(); ++it)
        if (it->get() == win) {
            List_Window.erase(it);
            return;
        }
}

// Without static depths the newest non-static window decides; with them the largest depth does,
// never below 0. Depths 10, 30 (static) and 20 in opening order give 20 and 30.
int UIManager::GetCurrentWindowDepth(bool includeStaticDepth) const {
    if (List_Window.empty()) return 0;
    if (!includeStaticDepth) {
        for (auto it = List_Window.rbegin(); it != List_Window.rend(); ++it)
            if (*it && !(*it)->IsStaticDepth()) return (*it)->Depth();
        return 0;
    }
    int best = 0;
    for (auto& w : List_Window)
        if (w) best = std::max(best, w->Depth());
    return best;
}

bool UIManager::CheckTopWindow(EUIName win) const {
    if (List_Window.empty() || !List_Window.back()) return false;
    auto name = ParseEUIName(List_Window.back()->sceneObject()->name());
    return name && *name == win;
}

void UIManager::ActiveAllWindow(bool active) {
    for (auto& w : List_Window)
        if (w) w->Active(active);
}

void UIManager::LogWinCount() const { sk::Log::Info("---> Log Win Count: " + std::to_string(List_Window.size())); }

void UIManager::ReturnMainMenu(std::function<void()> onGameSceneLoaded) {
    // Stored before the loading window opens, because OnSceneLoaded collects it later. A callback
    // still pending is replaced, even by null.
    OnGameSceneLoaded = std::move(onGameSceneLoaded);
    OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* w) { w->OpenMainScene(); });
}

void UIManager::OnSceneLoaded(sk::Scene* loaded) {
    if (sk::SpriteRasterizer* sprites = sk::RenderSystem::sprites()) sprites->UnloadUnused();
    Common::PlayBackground("Common:BG");
    sk::Scene* active = sk::SceneManager::GetActiveScene();
    std::string name = active ? active->name() : (loaded ? loaded->name() : "");
    // This branch leaves a pending callback in place for a later scene.
    if (name == "ApplicationScene") {
        CloseAllWindow();
        OpenWindow<UILaunchLoading>(EUIName::LaunchLoading);
    } else if (name == "HouseScene") {
        // Here open windows stay, and without a callback no window is opened.
        if (auto next = std::move(OnGameSceneLoaded)) {
            OnGameSceneLoaded = nullptr;
            next();
        }
    } else {
        CloseAllWindow();
        // The callback takes the place of the default window. The member is cleared before the
        // call, so the callback runs once and can itself set a new one for the next load.
        if (auto next = std::move(OnGameSceneLoaded)) {
            OnGameSceneLoaded = nullptr;
            next();
        } else if (name == "GameScene") {
            OpenWindow<UIWindowBase>(EUIName::MainMenu);
        } else {
            OpenWindow<UIWindowBase>(EUIName::GamePlay);
        }
    }
    sk::Log::Info("========UI OnScene Loaded");
}

void UIManager::GameShare() {
    std::filesystem::path picture = sk::Application::persistentDataPath() / "_ShareIcon.png";
    std::error_code ec;
    // The picture is copied out of the resources only while the target is absent. The error_code
    // overloads report file errors without throwing; a failed copy is logged and sharing still
    // goes on.
    if (!std::filesystem::exists(picture, ec)) {
        auto source = sk::Resources::Locate("ShareIcon", {".png"});
        if (source.empty() || !std::filesystem::copy_file(source, picture, ec))
            sk::Log::Error("GameShare: the share picture cannot be written to " + picture.string());
    }
    std::string text = LocalizationSetting::Instance() ? LocalizationSetting::Instance()->GetString("1005") : "1005";
    NCUtils::ShareMore(sk::TextFormat::Format(text, 0), Common::THIS_APP_STORE_URL_LONG, picture.string());
}

void UIManager::CreatFloatingTips(const std::string& txt) {
    UIManager* ui = Instance();
    if (!ui) return;
    // Capturing by reference is enough, since OpenWindow calls the lambda before it returns.
    ui->OpenWindow<UIFloatingTips>(EUIName::FloatingTips, [&txt](UIFloatingTips* w) { w->Open(txt); });
}

PlayerInfoItem* UIManager::CreatPlayerInfoItem(sk::Transform* parent) {
    auto tpl = sk::Resources::Load<sk::ObjectTemplate>("UI/Unit/PlayerInfo");
    if (!tpl) {
        sk::Log::Error("UI/Unit/PlayerInfo: no coin bar template");
        return nullptr;
    }
    sk::SceneObject* o = tpl->Instantiate(parent);
    auto* item = o ? o->GetComponent<PlayerInfoItem>() : nullptr;
    if (o && !item) {
        sk::Log::Error("UI/Unit/PlayerInfo: the template has no PlayerInfoItem");
        sk::Object::DestroyImmediate(o);
    }
    return item;
}

sk::Sequence UIManager::GDPRWaitOpen(std::function<void()> onCloseGDPR) {
    co_await sk::WaitUntil([] { return ApplicationScene::GetGDPRFinish(); });
    // Both the ads and the analytics flag must be set for everyone, the verification for EU users
    // only. An EU user with both flags but no verification still gets the window.
    bool settled = (!GameData::GetGDPR_EUUser() || GameData::GetGDPR_Verify()) && GameData::GetGDPR_ADS() &&
                   GameData::GetGDPR_Analytics();
    if (settled) {
        if (onCloseGDPR) onCloseGDPR();
    } else {
        OpenGDPRWin(0, std::move(onCloseGDPR));
    }
}

void UIManager::OpenGDPRWin(int page, std::function<void()> onClose) {
    CloseWindow(EUIName::GDPRTips);
    // The caller's callback goes first so that GDPRTipsCheckShow sees the windows it opened; with
    // GamePlay among them no tip appears.
    auto afterClose = [this, onClose] {
        if (onClose) onClose();
        GDPRTipsCheckShow();
    };
    UIWindowBase* w = OpenWindowBase(EUIName::GDPR);
    if (!w) {
        // Without a consent window the launch must still go on.
        afterClose();
        return;
    }
    w->OnCloseOpen = afterClose;
    w->sceneObject()->SendMessage("Open", page, false);
}

// Returns true only if a tip was opened now: for an EU user with at least one of the two flags
// unset, and with neither a tip nor GamePlay open.
bool UIManager::GDPRTipsCheckShow() {
    if (FindOpenWindow(EUIName::GDPRTips) || FindOpenWindow(EUIName::GamePlay) || !GameData::GetGDPR_EUUser() ||
        (GameData::GetGDPR_ADS() && GameData::GetGDPR_Analytics()))
        return false;
    return OpenWindowBase(EUIName::GDPRTips) != nullptr;
}

void UIManager::ButtonEvent_WarningGDPR(int page) {
    UIWindowBase::ButtonFeedback();
    OpenGDPRWin(page);
}

SK_REGISTER(UIManager) {
    sk::RegisterComponent<UIManager, sk::Behaviour>("UIManager")
        .Field("m_Canvas", &UIManager::m_Canvas)
        .Field("m_Camera", &UIManager::m_Camera)
        .Field("m_CanvasRect", &UIManager::m_CanvasRect)
        .Field("m_RootWindow", &UIManager::m_RootWindow)
        .Field("m_RootOther", &UIManager::m_RootOther)
        .Field("m_CrossPromoView", &UIManager::m_CrossPromoView)
        .Field("m_CrossPromoView_Velde", &UIManager::m_CrossPromoView_Velde)
        .Field("Root_FPS", &UIManager::Root_FPS)
        .Field("Root_XHead", &UIManager::Root_XHead)
        .Field("m_EventTrigger", &UIManager::m_EventTrigger)
        .Method("ButtonEvent_WarningGDPR", &UIManager::ButtonEvent_WarningGDPR);
}
