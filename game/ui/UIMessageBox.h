#pragma once
#include <string>

#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWindowBase.h"

// A text as a dialog with one confirming button, or as a floating note that fades out by itself.
class UIMessageBox : public UIWindowBase {
public:
    sk::Handle<sk::ui::Image> Im_mask;
    sk::Handle<sk::ui::Button> Btn_Sure;
    sk::Handle<sk::ui::Text> Text_Info;
    sk::Handle<sk::ui::Text> Text_Btn;
    sk::SequenceId Co_FloatClose = 0;

    static constexpr float kFloatHold = 1.f;
    static constexpr float kFloatFade = 0.5f;

    // An empty caption shows the localized "1016".
    void Open(std::string infoTxt, std::string btnTxt);
    void OpenFloat(std::string infoTxt);
    // Shows a floating note, in the open message box when there is one.
    static void CreatFloat(std::string infoTxt);
    void ButtonEvent_OK();
    void Close() override;

private:
    sk::Sequence FloatClose();
};
