/*
 * One window with three faces: Open shows the root of the requested type, hides the other two and
 * sets the title, and the button handlers start the matching action. The name and number go to
 * AntiAddictSystem after the window was told to close, the deletion request goes there while it
 * stays open, and the time-up button quits the application.
 */
#include "game/services/UICertification.h"

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "game/services/AntiAddictSystem.h"
#include "game/ui/UIManager.h"

void UICertification::Open(EType type) {
    type_ = type;
    if (Root_RealName) Root_RealName->SetActive(type == EType::RealName);
    if (Root_Logout) Root_Logout->SetActive(type == EType::Logout);
    if (Root_Timeout) Root_Timeout->SetActive(type == EType::Timeout);
    const char* title = type == EType::RealName ? "实名认证" : type == EType::Logout ? "注销账号" : "防沉迷";
    if (Label_Title) Label_Title->text = title;
    // The time-up screen cannot be dismissed, not even by the windows closed at a scene change.
    if (type == EType::Timeout) {
        if (Btn_Close) Btn_Close->sceneObject()->SetActive(false);
        m_IsOnlySelfClose = true;
    }
}

void UICertification::Close() {
    // A second call while the window is already closing ends here; otherwise a double tap would
    // ask for the main menu twice.
    if (isClosing()) return;
    UIWindowBase::Close();
    if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIWindowBase>(EUIName::MainMenu);
}

void UICertification::ButtonEvent_Close() {
    ButtonFeedback();
    Close();
}

void UICertification::ButtonEvent_ConfirmRealName() {
    ButtonFeedback();
    // A field that is not bound counts as empty text, so the check below shows the tip, sends no
    // request and leaves the window open for another try.
    const std::string name = Input_Name ? Input_Name->text() : std::string();
    const std::string idNum = Input_Identity ? Input_Identity->text() : std::string();
    if (name.empty() || idNum.empty()) {
        UIManager::CreatFloatingTips("请输入真实姓名和身份证号");
        return;
    }
    // The name and number are already copied into local strings, so closing does not lose them.
    // The two callbacks capture nothing and may therefore run after the window is gone.
    Close();
    AntiAddictSystem::DoAuthentication(
        name, idNum, [] { UIManager::CreatFloatingTips("实名认证成功"); },
        [] { UIManager::CreatFloatingTips("实名认证失败"); });
}

void UICertification::ButtonEvent_ConfirmLogout() {
    ButtonFeedback();
    // The window stays until the service reports the account deleted.
    AntiAddictSystem::ClearData();
}

void UICertification::ButtonEvent_Timeout() {
    ButtonFeedback();
    sk::Application::Quit();
}

// The header makes this struct a friend so that it can register the private OpenByNumber. Under
// the name "Open" the window thus takes a plain number: 0 for the legal name, 1 for the deletion,
// 2 for the time-up screen.
struct UICertificationRegistration {
    static void Register() {
        sk::RegisterComponent<UICertification, UIWindowBase>("UICertification")
            .Field("Root_RealName", &UICertification::Root_RealName)
            .Field("Root_Logout", &UICertification::Root_Logout)
            .Field("Root_Timeout", &UICertification::Root_Timeout)
            .Field("Btn_Close", &UICertification::Btn_Close)
            .Field("Label_Title", &UICertification::Label_Title)
            .Field("Input_Name", &UICertification::Input_Name)
            .Field("Input_Identity", &UICertification::Input_Identity)
            .Method("Open", &UICertification::OpenByNumber)
            .Method("Close", &UICertification::Close)
            .Method("ButtonEvent_Close", &UICertification::ButtonEvent_Close)
            .Method("ButtonEvent_ConfirmRealName", &UICertification::ButtonEvent_ConfirmRealName)
            .Method("ButtonEvent_ConfirmLogout", &UICertification::ButtonEvent_ConfirmLogout)
            .Method("ButtonEvent_Timeout", &UICertification::ButtonEvent_Timeout);
    }
};

SK_REGISTER(UICertification) { UICertificationRegistration::Register(); }
