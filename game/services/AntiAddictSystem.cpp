/*
 * Passes real-name verification and account deletion to the native account service and turns its
 * answers into game state. Requests go out through static calls; the answer comes later as a
 * notice on the component, which updates the stored flag or runs a handler kept from the request.
 * Create has to run first, or there is no component to take the notices. The flag is kept in
 * Prefs, so a verified player stays verified on the next launch.
 */
#include "game/services/AntiAddictSystem.h"

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/native/NativePlatform.h"
#include "game/services/UICertification.h"
#include "game/ui/UIManager.h"

namespace {
sk::NativeValue Service(const std::string& method, const sk::NativeArgs& args = {}) {
    return sk::NativePlatform::CallStatic(AntiAddictSystem::kServiceClass, method, args);
}
// A device without the account service asks for no verification and verifies nobody.
bool HasService() { return sk::NativePlatform::Find(AntiAddictSystem::kServiceClass) != nullptr; }
// The handle is emptied before the call, so a handler that starts another verification can store
// new handlers without losing them on return. A repeated notice finds the handle empty and does
// nothing.
void RunOnce(AntiAddictSystem::Action& handle) {
    auto f = std::move(handle);
    handle = nullptr;
    if (f) f();
}
}  // namespace

void AntiAddictSystem::Create() {
    if (s_inst) return;
    sk::SceneObject* o = sk::SceneObject::Create("AntiAddictSystem");
    s_inst = o->AddComponent<AntiAddictSystem>();
    sk::SceneObject::DontDestroyOnLoad(o);
}

bool AntiAddictSystem::IsAuthentication() { return sk::Prefs::GetInt(IsAuthenticationName, 0) == 1; }

bool AntiAddictSystem::IsOpenAuthentication() { return HasService() && Service("isAllowIdAuth").AsBool(); }

// The stored flag is tested first, so the service is not asked about a player who is already
// verified.
bool AntiAddictSystem::IsOpenAuthenticationUiStartApp() { return !IsAuthentication() && IsOpenAuthentication(); }

void AntiAddictSystem::OpenAuthentication() {
    if (HasService()) Service("medDoIdAuth");
}

bool AntiAddictSystem::IsOpenWriteOff() { return HasService() && Service("isAllowWriteOff").AsBool(); }

std::string AntiAddictSystem::IdAuthJson(const std::string& name, const std::string& idNum) {
    sk::Json j = sk::Json::object();
    j["name"] = name;
    j["idNum"] = idNum;
    // Text that is not UTF-8 is replaced rather than thrown over: the service then refuses it.
    return j.dump(-1, ' ', false, sk::Json::error_handler_t::replace);
}

void AntiAddictSystem::DoAuthentication(const std::string& name, const std::string& idNum, Action Success, Action Failed) {
    // An empty field or an absent service fails inside this call, so Failed must be able to run
    // before DoAuthentication returns.
    if (name.empty() || idNum.empty() || !HasService()) {
        if (!HasService()) sk::Log::Error("AntiAddictSystem: no account service on this device to verify with");
        if (Failed) Failed();
        return;
    }
    // Stored before the request goes out, so even an immediate answer finds them. There is one
    // pair for the whole game: a second request replaces the handlers of the first.
    DoAuthentication_Success = std::move(Success);
    DoAuthentication_Failed = std::move(Failed);
    Service("doIdAuth", {IdAuthJson(name, idNum)});
}

// Drops only the verification flag; the rest of the store is wiped in ClearDataFinish, when the
// service reports back.
void AntiAddictSystem::ClearData() {
    sk::Prefs::SetInt(IsAuthenticationName, 0);
    sk::Prefs::Save();
    if (HasService()) Service("clearData");
    else sk::Log::Error("AntiAddictSystem: no account service on this device to delete the account with");
}

void AntiAddictSystem::IdAuthSuccess() {
    // Saved before the handler runs, so a handler that asks IsAuthentication already gets true.
    sk::Prefs::SetInt(IsAuthenticationName, 1);
    sk::Prefs::Save();
    RunOnce(DoAuthentication_Success);
}

void AntiAddictSystem::IdAuthFailed() { RunOnce(DoAuthentication_Failed); }

// The target is named by text, so renaming ShowTimeout means changing this string and the
// registration below as well.
void AntiAddictSystem::PlayRestricted() { Invoke("ShowTimeout", kNoticeDelay); }

void AntiAddictSystem::JuvenilesAntiAddictNotify() { Invoke("ShowMinorsNotice", kNoticeDelay); }

void AntiAddictSystem::ShowTimeout() {
    if (UIManager* ui = UIManager::Instance())
        ui->OpenWindow<UICertification>(EUIName::Certification, [](UICertification* w) { w->Open(UICertification::EType::Timeout); });
}

void AntiAddictSystem::ShowMinorsNotice() { UIManager::CreatFloatingTips(kMinorsNotice); }

void AntiAddictSystem::ClearDataFinish() {
    // Removes every stored preference, not just this class's flag, and saves before quitting so
    // the next launch starts from an empty store.
    sk::Prefs::DeleteAll();
    sk::Prefs::Save();
    sk::Application::Quit();
}

void AntiAddictSystem::ResetForTests() {
    s_inst.reset();
    DoAuthentication_Success = DoAuthentication_Failed = nullptr;
}

SK_REGISTER(AntiAddictSystem) {
    sk::RegisterComponent<AntiAddictSystem, sk::Behaviour>("AntiAddictSystem")
        .Method("IdAuthSuccess", &AntiAddictSystem::IdAuthSuccess)
        .Method("IdAuthFailed", &AntiAddictSystem::IdAuthFailed)
        .Method("PlayRestricted", &AntiAddictSystem::PlayRestricted)
        .Method("JuvenilesAntiAddictNotify", &AntiAddictSystem::JuvenilesAntiAddictNotify)
        .Method("ClearDataFinish", &AntiAddictSystem::ClearDataFinish)
        .Method("ShowTimeout", &AntiAddictSystem::ShowTimeout)
        .Method("ShowMinorsNotice", &AntiAddictSystem::ShowMinorsNotice);
    sk::StaticResets::Add([] { AntiAddictSystem::ResetForTests(); });
}
