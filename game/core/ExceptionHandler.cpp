/*
 * Turns exception and assertion log entries into HTTP posts. Awake subscribes to the log, Handler
 * filters each entry and records it in sent_, ExceptionHandlerData builds the JSON, and Sign
 * hashes that text. DoPost then runs as a sequence and holds one of the inFlight_ places until its
 * exchange ends or the sequence is dropped.
 */
#include "game/core/ExceptionHandler.h"

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceConfig.h"
#include "game/core/CryptUtils.h"
#include "game/core/ExceptionHandlerData.h"
#include "game/data/GameData.h"
#include "game/services/QuillhollowHelper.h"

std::string ExceptionHandler::URL() {
    const std::string base = sk::ServiceConfig::LogServiceBaseUrl();
    // An empty base must not become the bare path, because Handler takes an empty address as the
    // signal to send nothing.
    return base.empty() ? std::string() : base + kPath;
}

std::string ExceptionHandler::Sign(const std::string& json) {
    std::string sign = ORVEX::CryptUtils::Md5(json + ExceptionHandlerData::kAppId);
    // Touches only A to F, so the digest ends up in lower case whichever case Md5 returns.
    for (char& c : sign) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    return sign;
}

void ExceptionHandler::Awake() {
    if (!IsHandler) return;
    // A handle rather than a plain this, so an entry that arrives after the component is gone is
    // ignored.
    sk::Handle<ExceptionHandler> self(this);
    token_ = sk::Log::Subscribe([self](sk::LogKind kind, const std::string& message, const std::string& stack) {
        if (self) self->Handler(message, stack, kind);
    });
    sk::SceneObject::DontDestroyOnLoad(sceneObject());
}

void ExceptionHandler::OnDestroy() {
    if (IsHandler && token_) sk::Log::Unsubscribe(token_);
    token_ = 0;
}

void ExceptionHandler::Handler(const std::string& logString, const std::string& stackTrace, sk::LogKind type) {
    if (sk::Application::internetReachability() == sk::NetworkReachability::NotReachable) return;
    if (type != sk::LogKind::Exception && type != sk::LogKind::Assert) return;
    // The report names the device: only for a player who lets the game report.
    if (!QuillhollowHelper::IsQuillhollowEnabled() || QuillhollowHelper::IsConsentPending()) return;
    const std::string url = URL();
    // Checked before the insert below, so a report dropped here is not marked as sent and can
    // still go out if it occurs again.
    if (url.empty() || inFlight_ >= kMaxInFlight) return;
    if (!sent_.insert(logString + '\n' + stackTrace).second) return;
    const std::string json = ExceptionHandlerData::Packages(type, logString, stackTrace).ToJson();
    // The signature covers the very text that is sent; serialising a second time for either would
    // risk a mismatch.
    StartSequence(DoPost(std::vector<std::uint8_t>(json.begin(), json.end()), Sign(json), nullptr, nullptr));
    if (IsQuitWhenException) sk::Application::Quit();
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references would dangle.
sk::Sequence ExceptionHandler::DoPost(std::vector<std::uint8_t> data, std::string sign, std::function<void()> onFailed,
                                      std::function<void()> onSuccessed) {
    sk::HttpRequest request;
    request.method = sk::HttpRequest::Method::Post;
    request.url = URL();
    request.headers = {{"Content-Type", "application/json"}, {"sign", sign}};
    request.body.assign(data.begin(), data.end());
    request.timeoutSeconds = kTimeOut;
    auto exchange = sk::HttpClient::Send(std::move(request));
    ++inFlight_;
    // Gives the place back however the coroutine ends, including when its frame is destroyed
    // during the wait, and then also aborts the unfinished exchange. The owner is a handle because
    // it may be gone by that time.
    struct Release {
        sk::Handle<ExceptionHandler> owner;
        std::shared_ptr<sk::HttpExchange> exchange;
        ~Release() {
            if (!exchange->isDone()) exchange->Abort();
            if (owner) --owner->inFlight_;
        }
    } release{sk::Handle<ExceptionHandler>(this), exchange};
    // The condition holds a plain pointer: the exchange lives in this frame until the wait is over.
    co_await sk::WaitUntil([raw = exchange.get()] { return raw->isDone(); });
    if (exchange->error().empty() && exchange->isDone()) {
        if (onSuccessed) onSuccessed();
    } else if (onFailed) {
        onFailed();
    }
}

SK_REGISTER(ExceptionHandler) {
    sk::RegisterComponent<ExceptionHandler, sk::Behaviour>("ExceptionHandler")
        .Field("IsHandler", &ExceptionHandler::IsHandler)
        .Field("IsQuitWhenException", &ExceptionHandler::IsQuitWhenException);
}
