#include "engine/native/DesktopAccountService.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"

namespace sk {
namespace {
// What the game sends to be verified: {"name": ..., "idNum": ...}; other keys are the service's business.
struct IdAuthRequest {
    std::string name;
    std::string idNum;
};
}  // namespace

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
    // Read tolerantly: a value of the wrong kind stays empty, and an empty one is refused.
    IdAuthRequest request;
    const bool verified = RecordFromJson(json, request) && !request.name.empty() && !request.idNum.empty();
    queue_.Post(kNoticeObject, verified ? kVerifiedNotice : kRefusedNotice, {}, kNoticeDelay);
}

SK_REGISTER(IdAuthRequest) {
    RegisterRecord<IdAuthRequest>("IdAuthRequest").Field("name", &IdAuthRequest::name).Field("idNum", &IdAuthRequest::idNum);
}

}  // namespace sk
