/*
 * Shows a text in two ways that share one window and its labels: Open fills in the dialog, while
 * OpenFloat hides the mask and button and starts a timed fade that ends in Close. CreatFloat turns
 * an already open box into the note, replacing its text. Co_FloatClose holds the running fade, so
 * at most one is active per box.
 */
#include "game/ui/UIMessageBox.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LocalizationSetting.h"
#include "game/ui/UIManager.h"

void UIMessageBox::Open(std::string infoTxt, std::string btnTxt) {
    if (btnTxt.empty()) {
        LocalizationSetting* texts = LocalizationSetting::Instance();
        btnTxt = texts ? texts->GetString("1016") : "1016";
    }
    if (Text_Info) Text_Info->text = std::move(infoTxt);
    if (Text_Btn) Text_Btn->text = std::move(btnTxt);
}

void UIMessageBox::OpenFloat(std::string infoTxt) {
    if (Text_Info) {
        Text_Info->text = std::move(infoTxt);
        if (auto* rect = sk::ui::RectTransform::Of(Text_Info->sceneObject())) rect->setAnchoredPosition({0, 0});
    }
    if (Im_mask) Im_mask->sceneObject()->SetActive(false);
    if (Btn_Sure) Btn_Sure->sceneObject()->SetActive(false);
    // A fade left from an earlier note would close the box too early for the new text. Alpha is
    // reset afterwards because that fade may have lowered it.
    if (Co_FloatClose) StopSequence(Co_FloatClose);
    if (m_CanvasGroup) m_CanvasGroup->alpha = 1.f;
    Co_FloatClose = StartSequence(FloatClose());
}

sk::Sequence UIMessageBox::FloatClose() {
    co_await sk::WaitSeconds(kFloatHold);
    float d = kFloatFade;
    do {
        // The factor 2 belongs to a kFloatFade of 0.5: alpha starts at 0.5 * 2 = 1 and is 0.5 with
        // 0.25 s left.
        if (m_CanvasGroup) m_CanvasGroup->alpha = d * 2.f;
        d -= sk::Time::deltaTime();
        co_await sk::NextFrame();
    } while (d > 0.f);
    Co_FloatClose = 0;
    Close();
}

void UIMessageBox::CreatFloat(std::string infoTxt) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (auto* open = ui->GetOpenWindow<UIMessageBox>(EUIName::MessageBox)) {
        open->OpenFloat(std::move(infoTxt));
        return;
    }
    ui->OpenWindow<UIMessageBox>(EUIName::MessageBox, [infoTxt](UIMessageBox* w) { w->OpenFloat(infoTxt); });
}

void UIMessageBox::ButtonEvent_OK() {
    Close();
    ButtonFeedback();
}

void UIMessageBox::Close() { UIWindowBase::Close(); }

SK_REGISTER(UIMessageBox) {
    sk::RegisterComponent<UIMessageBox, UIWindowBase>("UIMessageBox")
        .Field("Im_mask", &UIMessageBox::Im_mask)
        .Field("Btn_Sure", &UIMessageBox::Btn_Sure)
        .Field("Text_Info", &UIMessageBox::Text_Info)
        .Field("Text_Btn", &UIMessageBox::Text_Btn)
        .Method("Close", &UIMessageBox::Close)
        .Method("ButtonEvent_OK", &UIMessageBox::ButtonEvent_OK);
}
