#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

// The base of every window: its depth among the open windows, closing (after an optional close clip),
// and the action run as it goes.
class UIWindowBase : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Canvas> m_Canvas;
    sk::Handle<sk::ui::CanvasGroup> m_CanvasGroup;
    bool m_IsStaticDepth = false;
    std::string m_CloseClipName;
    bool m_IsOnlySelfClose = false;
    bool m_IsIncludeStaticDepth = false;
    std::function<void()> OnCloseOpen;

    bool IsStaticDepth() const { return m_IsStaticDepth; }
    bool IsOnlySelfClose() const { return m_IsOnlySelfClose; }
    int Depth() const { return m_Canvas ? m_Canvas->sortingOrder() : 0; }
    bool isClosing() const { return closing_; }

    void Awake() override;
    // Closing twice does nothing more: the follow-up runs once.
    virtual void Close();
    void Active(bool active);
    void DestroyWindow();
    // A control handler's part of a tap's feedback: the light vibration. The click sound comes from
    // the ButtonSoundEffect on the tapped button, so that a tap never sounds twice.
    static void ButtonFeedback();

    static constexpr int kBaseDepth = 50;
    static constexpr int kDepthStep = 10;

private:
    bool closing_ = false;
    bool destroyed_ = false;
};
