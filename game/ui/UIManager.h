#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EUIName.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UGUIEvent.h"
#include "game/ui/UIWindowBase.h"

// The window manager, on the root of the user interface ("UI/UIRoot"): opens windows from "UI/"
// templates, keeps them in opening order (the top one last), and opens the first window after every
// scene load.
class UIManager : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Canvas> m_Canvas;
    sk::Handle<sk::Camera> m_Camera;
    sk::Handle<sk::ui::RectTransform> m_CanvasRect;
    sk::Handle<sk::ui::RectTransform> m_RootWindow;
    sk::Handle<sk::ui::RectTransform> m_RootOther;
    sk::Handle<sk::ui::RectTransform> m_CrossPromoView;
    sk::Handle<sk::ui::RectTransform> m_CrossPromoView_Velde;
    sk::Handle<sk::SceneObject> Root_FPS;
    sk::Handle<sk::SceneObject> Root_XHead;
    // A ready relay of the root's pointer events; nothing here subscribes.
    sk::Handle<UGUIEvent> m_EventTrigger;
    std::vector<sk::Handle<UIWindowBase>> List_Window;
    std::function<void()> OnGameSceneLoaded;

    static constexpr int IPHONEX_OFFSET = -107;
    static UIManager* Instance() { return s_instance.get(); }
    bool IsPad() const { return isPad_; }

    void Awake() override;
    void OnDestroy() override;

    // Creates and lists the window `name`, then calls `openEvent` with it before its first frame.
    template <typename T>
    T* OpenWindow(EUIName name, std::function<void(T*)> openEvent = nullptr) {
        UIWindowBase* w = OpenWindowBase(name);
        T* typed = w ? dynamic_cast<T*>(w) : nullptr;
        if (w && !typed) sk::Log::Error("window \"" + std::string(EUINameText(name)) + "\" is not of the asked class");
        if (typed && openEvent) openEvent(typed);
        return typed;
    }
    template <typename T>
    T* GetOpenWindow(EUIName name) const {
        return dynamic_cast<T*>(FindOpenWindow(name));
    }
    void CloseWindow(EUIName name);
    void CloseAllWindow();
    void RemoveWindow(UIWindowBase* win);
    int GetCurrentWindowDepth(bool includeStaticDepth) const;
    bool CheckTopWindow(EUIName win) const;
    void ActiveAllWindow(bool active);
    void LogWinCount() const;
    void ReturnMainMenu(std::function<void()> onGameSceneLoaded = nullptr);
    static void GameShare();
    // Opens a floating tip with `txt`; nothing without a window manager.
    static void CreatFloatingTips(const std::string& txt);
    // A coin bar under `parent`; not a window, so not listed.
    static PlayerInfoItem* CreatPlayerInfoItem(sk::Transform* parent);

    sk::Sequence GDPRWaitOpen(std::function<void()> onCloseGDPR);
    void OpenGDPRWin(int page, std::function<void()> onClose = nullptr);
    bool GDPRTipsCheckShow();
    void ButtonEvent_WarningGDPR(int page);

    // The diagonal of a screen in inches decides whether it is a tablet.
    static bool ComputeIsPad(int width, int height, float dpi);

    UIWindowBase* OpenWindowBase(EUIName name);
    UIWindowBase* FindOpenWindow(EUIName name) const;

private:
    void OnSceneLoaded(sk::Scene* scene);
    static inline sk::Handle<UIManager> s_instance;
    sk::EventToken sceneLoadedToken_ = 0;
    bool isPad_ = false;
};
