#include "engine/native/DesktopAccountService.h"

#include <nlohmann/json.hpp>

namespace sk {

using Kind = NativeValue::Kind;

DesktopAccountService::DesktopAccountService(const DesktopNativeSettings& settings, NativeMessageQueue& queue)
    : realNameRequired_(settings.realNameRequired), queue_(queue) {}

NativeValue DesktopAccountService::CallStatic(const std::string& method, const NativeArgs& args) {
    const std::string where = std::string(kClassName) + "." + method;
    if (method == "isAllowIdAuth") {
        CheckSignature(where, args, {});
        return realNameRequired_;
    }
    if (method == "isAllowWriteOff") {
        CheckSignature(where, args, {});
        return false;
    }
    if (method == "medDoIdAuth") {
        // The service's own screen needs a player; the desktop has none to show.
        CheckSignature(where, args, {});
        return {};
    }
    if (method == "doIdAuth") {
        CheckSignature(where, args, {Kind::String});
        Verify(args[0].AsString());
        return {};
    }
    if (method == "clearData") {
        CheckSignature(where, args, {});
        queue_.Post(kNoticeObject, kClearedNotice, {}, kNoticeDelay);
        return {};
    }
    ThrowNoSuchMethod(kClassName, method, args);
}

void DesktopAccountService::Verify(const std::string& json) {
    bool verified = false;
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_object()) {
        auto filled = [&](const char* key) {
            auto it = doc.find(key);
            return it != doc.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
        };
        verified = filled("name") && filled("idNum");
    }
    queue_.Post(kNoticeObject, verified ? kVerifiedNotice : kRefusedNotice, {}, kNoticeDelay);
}

}  // namespace sk
