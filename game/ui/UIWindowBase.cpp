/*
 * Gives a window its sorting order when it wakes and takes it down once when it closes. Close
 * removes it from the manager at once, then destroys it directly or after the close clip, and
 * DestroyWindow runs OnCloseOpen last. A subclass that overrides Awake or Close has to call these
 * versions to keep that sequence.
 */
#include "game/ui/UIWindowBase.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "game/core/TUtility.h"
#include "game/ui/UIManager.h"

void UIWindowBase::Awake() {
    if (!m_Canvas) m_Canvas = GetComponent<sk::ui::Canvas>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<sk::ui::CanvasGroup>();
    if (!m_Canvas) return;
    m_Canvas->setOverrideSorting(true);
    int d = UIManager::Instance() ? UIManager::Instance()->GetCurrentWindowDepth(m_IsIncludeStaticDepth) : 0;
    // A current depth of 0 gives 50, and a current depth of 50 gives 60. A window with static
    // depth keeps the order its canvas already has.
    if (!m_IsStaticDepth) m_Canvas->setSortingOrder(d <= 0 ? kBaseDepth : d + kDepthStep);
}

void UIWindowBase::Close() {
    if (closing_) return;
    // Set before RemoveWindow, so a Close called back from there returns at once.
    closing_ = true;
    if (UIManager::Instance()) UIManager::Instance()->RemoveWindow(this);
    auto* animation = GetComponent<sk::Animation>();
    sk::AnimationClip* clip = animation && !m_CloseClipName.empty() ? animation->GetClip(m_CloseClipName) : nullptr;
    if (clip) {
        animation->Play(m_CloseClipName);
        Invoke("DestroyWindow", clip->length());
    } else {
        DestroyWindow();
    }
}

void UIWindowBase::DestroyWindow() {
    if (destroyed_) return;
    destroyed_ = true;
    sk::Object::Destroy(sceneObject());
    // Moved to a local and cleared before the call, so the action runs once and may itself set
    // OnCloseOpen. A moved-from std::function has no specified value, hence the explicit nullptr.
    auto next = std::move(OnCloseOpen);
    OnCloseOpen = nullptr;
    if (next) next();
}

void UIWindowBase::ButtonFeedback() { TUtility::Vibrate(1); }

void UIWindowBase::Active(bool active) {
    // Changes the opacity alone; the scene object stays active.
    if (m_CanvasGroup) m_CanvasGroup->alpha = active ? 1.f : 0.f;
}

SK_REGISTER(UIWindowBase) {
    sk::RegisterComponent<UIWindowBase, sk::Behaviour>("UIWindowBase")
        .Field("m_Canvas", &UIWindowBase::m_Canvas)
        .Field("m_CanvasGroup", &UIWindowBase::m_CanvasGroup)
        .Field("m_IsStaticDepth", &UIWindowBase::m_IsStaticDepth)
        .Field("m_CloseClipName", &UIWindowBase::m_CloseClipName)
        .Field("m_IsOnlySelfClose", &UIWindowBase::m_IsOnlySelfClose)
        .Field("m_IsIncludeStaticDepth", &UIWindowBase::m_IsIncludeStaticDepth)
        .Method("Close", &UIWindowBase::Close)
        .Method("DestroyWindow", &UIWindowBase::DestroyWindow);
}
