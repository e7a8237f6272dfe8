/*
 * Sends HTTP requests without blocking, on one libcurl multi handle driven by the caller. Send
 * checks the address and queues a transfer; nothing reaches the network until Progress runs, which
 * drops aborted transfers, starts waiting ones up to the limit, lets libcurl work and finishes the
 * exchanges that are done. Wait and Drain are loops around Progress with a deadline. The caller
 * holds the exchange and reads the outcome there, while the transfer with its curl handle stays in
 * here. No lock guards the shared state, so calls must not overlap between threads.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

namespace {

// Held by unique_ptr because libcurl keeps the addresses of the transfer and of its received text,
// which must not move when the lists change. It has no destructor that frees the curl parts, so
// Release must run before a started transfer is dropped.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
};

struct State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> active;
    std::deque<std::unique_ptr<Transfer>> waiting;
    int maxConcurrent = HttpClient::kDefaultMaxConcurrent;
};

State& S() {
    static State state;
    return state;
}

CURLM* Multi() {
    State& s = S();
    if (!s.multi) {
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)initialised;
        s.multi = curl_multi_init();
    }
    return s.multi;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

bool IsLoopbackHost(const std::string& host) {
    const std::string h = Lower(host);
    return h == "localhost" || h == "::1" || h == "[::1]" || h.rfind("127.", 0) == 0;
}

}  // namespace

// Friends of the exchange write through this.
struct HttpClientAccess {
    static void Finish(HttpExchange& e, long code, std::string text, std::string error) {
        e.done_ = true;
        e.code_ = code;
        e.text_ = std::move(text);
        e.error_ = std::move(error);
    }
    static bool AbortRequested(const HttpExchange& e) { return e.abortRequested_; }
    static void SetUrl(HttpExchange& e, const std::string& url) { e.url_ = url; }
};

namespace {

void Finish(HttpExchange& exchange, long code, std::string text, std::string error) {
    HttpClientAccess::Finish(exchange, code, std::move(text), std::move(error));
}

// The easy handle leaves the multi handle before its cleanup, and the header list is freed last
// because the easy handle refers to it. The null easy pointer also tells Progress that this
// transfer is finished.
void Release(Transfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(Multi(), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
}

// False (the exchange finished with the reason) when the transfer could not be set up.
bool Start(Transfer& t) {
    const HttpRequest& r = t.request;
    t.easy = curl_easy_init();
    if (!t.easy) {
        Finish(*t.exchange, 0, {}, "Cannot start the request");
        return false;
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r.allowLocalFiles ? "http,https,file" : "http,https");
    // A redirect comes back as its own 3xx answer; following it would contact an address that Send
    // has not checked.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The floor of 1 matters because libcurl reads 0 as no limit: 2.5 s gives 2500 ms, 0.0004 s
    // gives 1. Zero or less sets no limit, and time spent in the waiting list does not count.
    if (r.timeoutSeconds > 0.0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(r.timeoutSeconds * 1000.0)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.received);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before the body is copied; otherwise libcurl would measure it up to
        // its first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // The signed bytes go in one piece: no "Expect: 100-continue" round, no default content type.
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const auto& [name, value] : r.headers)
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (curl_multi_add_handle(Multi(), e) != CURLM_OK) {
        Finish(*t.exchange, 0, {}, "Cannot start the request");
        Release(t);
        return false;
    }
    return true;
}

std::string ErrorText(CURLcode code) {
    if (code == CURLE_OPERATION_TIMEDOUT) return HttpExchange::kTimeoutError;
    return curl_easy_strerror(code);
}

}  // namespace

// Parsed with libcurl's own URL parser; an address without a scheme fails there and is refused.
bool HttpClient::IsAllowedAddress(const std::string& url, bool allowLocalFiles) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool allowed = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? Lower(scheme) : "";
        allowed = s == "https" || (s == "http" && host && IsLoopbackHost(host)) || (s == "file" && allowLocalFiles);
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return allowed;
}

// The result is never null: a refused address comes back as an exchange already finished, with
// code 0 and the reason.
std::shared_ptr<HttpExchange> HttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();
    HttpClientAccess::SetUrl(*exchange, request.url);
    if (!IsAllowedAddress(request.url, request.allowLocalFiles)) {
        // Plain http would carry the events in clear text; only this machine may be reached that way.
        Finish(*exchange, 0, {}, "Address refused: only https (or http to this machine) is sent");
        return exchange;
    }
    auto t = std::make_unique<Transfer>();
    t->exchange = exchange;
    t->request = std::move(request);
    S().waiting.push_back(std::move(t));
    return exchange;
}

void HttpClient::Progress() {
    State& s = S();
    if (s.active.empty() && s.waiting.empty()) return;
    CURLM* multi = Multi();
    // Given-up requests leave first, so their places go to the waiting ones.
    std::erase_if(s.waiting, [](const auto& t) { return HttpClientAccess::AbortRequested(*t->exchange); });
    std::erase_if(s.active, [](const auto& t) {
        if (!HttpClientAccess::AbortRequested(*t->exchange)) return false;
        Release(*t);
        return true;
    });
    // With a limit of 4 and 3 active, one more starts. A transfer that fails in Start is already
    // finished with an error and takes no place.
    while (!s.waiting.empty() && static_cast<int>(s.active.size()) < s.maxConcurrent) {
        std::unique_ptr<Transfer> t = std::move(s.waiting.front());
        s.waiting.pop_front();
        if (Start(*t)) s.active.push_back(std::move(t));
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // Copied out because the message is no longer valid once Release removes the handle.
        const CURLcode result = msg->data.result;
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        // CURLE_OK means only that the transfer completed, so a 404 also ends here with its text
        // and no error.
        if (result == CURLE_OK) Finish(*t->exchange, code, std::move(t->received), {});
        else Finish(*t->exchange, code, {}, ErrorText(result));
        Release(*t);
    }
    std::erase_if(s.active, [](const auto& t) { return t->easy == nullptr; });
}

// True means finished, even if with an error. At the deadline the exchange is aborted and Progress
// runs once more so that its place is freed. Other transfers advance during the wait too.
bool HttpClient::Wait(const std::shared_ptr<HttpExchange>& exchange, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Progress();
    while (!exchange->isDone()) {
        const auto now = Clock::now();
        if (now >= deadline) {
            exchange->Abort();
            Progress();
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // Sleeps until there is traffic, for at most 50 ms; with under 1 ms left it still asks for
        // 1 instead of spinning.
        curl_multi_poll(Multi(), nullptr, 0, static_cast<int>(std::clamp<long long>(left, 1, 50)), nullptr);
        Progress();
    }
    return true;
}

// Unlike Wait, it aborts nothing at the deadline: unfinished transfers stay for later Progress
// calls.
void HttpClient::Drain(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Progress();
    while ((active() > 0 || waiting() > 0) && Clock::now() < deadline) {
        curl_multi_poll(Multi(), nullptr, 0, 20, nullptr);
        Progress();
    }
}

// At least 1, or waiting requests would never start. Lowering the limit leaves running transfers
// alone.
void HttpClient::SetMaxConcurrent(int count) { S().maxConcurrent = std::max(1, count); }
int HttpClient::maxConcurrent() { return S().maxConcurrent; }
int HttpClient::active() { return static_cast<int>(S().active.size()); }
int HttpClient::waiting() { return static_cast<int>(S().waiting.size()); }

// Active transfers are released before the lists are cleared; the multi handle is kept for later
// requests.
void HttpClient::Reset() {
    State& s = S();
    for (auto& t : s.active) {
        t->exchange->Abort();
        Release(*t);
    }
    for (auto& t : s.waiting) t->exchange->Abort();
    s.active.clear();
    s.waiting.clear();
    s.maxConcurrent = kDefaultMaxConcurrent;
}

SK_REGISTER(HttpClientStatics) { StaticResets::Add([] { HttpClient::Reset(); }); }

}  // namespace sk
