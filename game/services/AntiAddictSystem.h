#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The game's side of the developer's account service (real-name verification and minors' play
// time), on the object "AntiAddictSystem" the service sends its notices to. The legal name and the
// identity number go to the service and nowhere else: never to the log or the store.
class AntiAddictSystem : public sk::Behaviour {
public:
    static constexpr const char* IsAuthenticationName = "IsAuthenticationName";
    static constexpr const char* kServiceClass = "com.orvex.kapo.KapoHelper";
    // Seconds from the time-up and minors' notices to what they show.
    static constexpr float kNoticeDelay = 3.1f;
    static constexpr const char* kMinorsNotice = "您是未成年人，已纳入防沉迷系统，每日时长不超过1.5小时";

    using Action = std::function<void()>;
    static inline Action DoAuthentication_Success;
    static inline Action DoAuthentication_Failed;

    static AntiAddictSystem* Inst() { return s_inst.get(); }
    static void Create();
    static bool IsAuthentication();
    static bool IsOpenAuthentication();
    static bool IsOpenAuthenticationUiStartApp();
    static void OpenAuthentication();
    static bool IsOpenWriteOff();
    static void DoAuthentication(const std::string& name, const std::string& idNum, Action Success, Action Failed);
    static void ClearData();
    // {"name": ..., "idNum": ...}, as the service reads it.
    static std::string IdAuthJson(const std::string& name, const std::string& idNum);

    // The service's notices.
    void IdAuthSuccess();
    void IdAuthFailed();
    void PlayRestricted();
    void JuvenilesAntiAddictNotify();
    void ClearDataFinish();
    // The delayed halves of the two notices above.
    void ShowTimeout();
    void ShowMinorsNotice();

    static void ResetForTests();

private:
    static inline sk::Handle<AntiAddictSystem> s_inst;
};
