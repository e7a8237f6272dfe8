#pragma once
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/UIWindowBase.h"

// The account window: the player's legal name and identity number, the account deletion, or the
// screen shown when a minor's play time is used up (which only quits).
class UICertification : public UIWindowBase {
public:
    enum class EType { RealName = 0, Logout = 1, Timeout = 2 };

    sk::Handle<sk::SceneObject> Root_RealName;
    sk::Handle<sk::SceneObject> Root_Logout;
    sk::Handle<sk::SceneObject> Root_Timeout;
    sk::Handle<sk::ui::Button> Btn_Close;
    sk::Handle<sk::ui::Text> Label_Title;
    sk::Handle<sk::ui::InputField> Input_Name;
    sk::Handle<sk::ui::InputField> Input_Identity;

    void Open(EType type);
    // Closes and opens the main menu.
    void Close() override;
    void ButtonEvent_Close();
    void ButtonEvent_ConfirmRealName();
    void ButtonEvent_ConfirmLogout();
    void ButtonEvent_Timeout();

    EType type() const { return type_; }

private:
    void OpenByNumber(int type) { Open(static_cast<EType>(type)); }
    friend struct UICertificationRegistration;
    EType type_ = EType::RealName;
};
