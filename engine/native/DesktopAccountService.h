#pragma once
#include <string>

#include "engine/native/DesktopNativeSettings.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeMessageQueue.h"

namespace sk {

// The developer's account service for real-name verification, as a test device answers it:
// verification asked for only when the settings say so, any non-empty name and number verified,
// account deletion confirmed. Its notices reach the object "AntiAddictSystem".
class DesktopAccountService : public NativeClass {
public:
    static constexpr const char* kClassName = "com.orvex.kapo.KapoHelper";
    static constexpr const char* kNoticeObject = "AntiAddictSystem";
    static constexpr const char* kVerifiedNotice = "IdAuthSuccess";
    static constexpr const char* kRefusedNotice = "IdAuthFailed";
    static constexpr const char* kClearedNotice = "ClearDataFinish";
    // Unscaled seconds from a request to its notice.
    static constexpr double kNoticeDelay = 0.5;

    DesktopAccountService(const DesktopNativeSettings& settings, NativeMessageQueue& queue);

    NativeValue CallStatic(const std::string& method, const NativeArgs& args) override;

private:
    void Verify(const std::string& json);

    bool realNameRequired_;
    NativeMessageQueue& queue_;
};

}  // namespace sk
