/*
 * Runs a local HTTP server on its own thread, which checks each request it handles, takes the next
 * scripted reply, records the request and then answers. What is wrong with a request is noted in
 * its `problem` text and doesn't change the answer. The server's threads and the test share the
 * script and the recorded requests, both guarded by mutex_. The query methods work on a copy taken
 * under that lock, so a test can call them while requests are still coming in.
 */
#include "support/LoopbackCollector.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>

namespace sk::test {

std::string LoopbackCollector::Request::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

std::string LoopbackCollector::Md5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0x3f becomes "3f", and the 16 bytes of an MD5
    // become 32 characters.
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool LoopbackCollector::IsCompact(const std::string& json) {
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            return false;
        }
    }
    return true;
}

std::vector<std::string> LoopbackCollector::Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    if (object.is_object())
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

LoopbackCollector::LoopbackCollector() : server_(std::make_unique<httplib::Server>()) {
    // Problems are appended one after another, so a single request can report several, each ended
    // by "; ".
    auto track = [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = req.body;
        for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
        // The path also chooses the key: log requests are signed with kLogKey, and anything else,
        // an unexpected path included, is checked against kKey.
        const bool log = req.path == "/v2/app_log";
        if (!log && req.path != std::string("/v1/track/") + kAppId) r.problem += "unexpected path " + req.path + "; ";
        if (r.header("Content-Type") != "application/json") r.problem += "Content-Type is not application/json; ";
        // The signature covers the raw body with the key appended, so it is checked on the
        // received bytes and not on the parsed JSON, which could be written out differently.
        if (r.header("sign") != Md5(req.body + (log ? kLogKey : kKey))) r.problem += "bad signature; ";
        if (!IsCompact(req.body)) r.problem += "white space in the body; ";
        try {
            // If parsing throws, json stays null and events() passes over the request.
            r.json = nlohmann::ordered_json::parse(req.body);
        } catch (const std::exception& e) {
            r.problem += std::string("body is no JSON: ") + e.what() + "; ";
        }
        Reply reply = Next();
        // Recorded before the stall, so a test can already see a request whose reply is still
        // being held back. Neither Next() nor Record() holds the lock during the sleep, so other
        // requests aren't blocked by it.
        Record(std::move(r));
        if (reply.stallSeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(reply.stallSeconds));
        res.status = reply.status;
        res.set_content(reply.body, "text/plain");
    };
    // The pattern takes any path, so a wrong one reaches the handler and is recorded as a problem
    // instead of getting the server's own 404.
    server_->Post(R"(/.*)", track);
    server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
        const std::string prefix = "/installs.do/quill/";
        // A GET has no body, so the signed text is the rest of the target after the prefix: for
        // "/installs.do/quill/a=1" it is "a=1" plus kKey. The prefix is tested first because
        // substr would throw on a target shorter than it.
        if (req.target.rfind(prefix, 0) != 0) r.problem += "unexpected path " + req.path + "; ";
        else if (r.header("sign") != Md5(req.target.substr(prefix.size()) + kKey)) r.problem += "bad signature; ";
        Reply reply = Next();
        Record(std::move(r));
        if (reply.stallSeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(reply.stallSeconds));
        res.status = reply.status;
        res.set_content(reply.body, "text/plain");
    });
    // One request per connection: stopping then never waits for an idle client to go.
    server_->set_keep_alive_max_count(1);
    // Bound here and not on the thread, so port_ is set and base() can be used as soon as the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LoopbackCollector::~LoopbackCollector() {
    // The thread must have ended before the members go, as its handlers use the mutex, the script
    // and the request list. Stopping first makes the listen call return, without which the join
    // would wait forever.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackCollector::Script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    // Replaces the replies not yet used; it doesn't add to them.
    script_.assign(replies.begin(), replies.end());
}

LoopbackCollector::Reply LoopbackCollector::Next() {
    std::lock_guard lock(mutex_);
    if (script_.empty()) return {};
    Reply r = script_.front();
    script_.pop_front();
    return r;
}

void LoopbackCollector::Record(Request request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::vector<LoopbackCollector::Request> LoopbackCollector::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackCollector::count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

std::vector<nlohmann::ordered_json> LoopbackCollector::events() const {
    std::vector<nlohmann::ordered_json> out;
    for (const Request& r : requests())
        if (r.path.rfind("/v1/track/", 0) == 0 && r.json.contains("$events"))
            for (const auto& e : r.json["$events"]) out.push_back(e);
    return out;
}

std::vector<std::string> LoopbackCollector::eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events()) names.push_back(e.value("$action", std::string()));
    return names;
}

std::vector<nlohmann::ordered_json> LoopbackCollector::eventsInSequence() const {
    auto all = events();
    // Arrival order 3, 1, 2 becomes 1, 2, 3. An event without "$seq" counts as 0 and goes ahead of
    // the positive numbers; equal numbers keep their arrival order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.value("$seq", 0) < b.value("$seq", 0);
    });
    return all;
}

std::vector<std::string> LoopbackCollector::eventNamesInSequence() const {
    std::vector<std::string> names;
    for (const auto& e : eventsInSequence()) names.push_back(e.value("$action", std::string()));
    return names;
}

std::string LoopbackCollector::problems() const {
    std::string out;
    for (const Request& r : requests())
        if (!r.problem.empty()) out += r.method + " " + r.target + ": " + r.problem + "\n";
    return out;
}

}  // namespace sk::test
