#pragma once
#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace sk::test {

// The tracking and log services as a test sees them: an HTTP server on 127.0.0.1 (an ephemeral port)
// that checks every request as the real service would (path, headers, signature over the exact body
// bytes, compact JSON) and records it. Replies can be scripted: a status, a body, a stall.
class LoopbackCollector {
public:
    static constexpr const char* kAppId = "1199";
    static constexpr const char* kKey = "0123456789abcdef";
    static constexpr const char* kLogKey = "com.zumbo.jadelark";

    struct Reply {
        int status = 200;
        std::string body;
        double stallSeconds = 0.0;  // wait before answering
    };
    struct Request {
        std::string method, path, target, body;
        std::multimap<std::string, std::string> headers;
        std::string problem;  // empty when the request is as the service wants it
        nlohmann::ordered_json json;  // the body, parsed in its own key order (POSTs)
        std::string header(const std::string& name) const;
    };

    LoopbackCollector();
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Replies for the next requests, in order; after them every request gets 200 with an empty body.
    void Script(std::vector<Reply> replies);

    std::vector<Request> requests() const;
    int count() const;
    // The tracking requests' events, request after request, in their order inside each request.
    std::vector<nlohmann::ordered_json> events() const;
    std::vector<std::string> eventNames() const;
    // The same sorted by their sequence numbers: the order they were made in (requests sent at once
    // travel side by side and may arrive in either order).
    std::vector<nlohmann::ordered_json> eventsInSequence() const;
    std::vector<std::string> eventNamesInSequence() const;
    // Every problem found so far, one a line; empty when every request was right.
    std::string problems() const;

    // The lower-case hexadecimal MD5.
    static std::string Md5(const std::string& text);
    // Whether the text is compact JSON: no white space outside strings.
    static bool IsCompact(const std::string& json);
    // The object's keys in their order.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& object);

private:
    Reply Next();
    void Record(Request request);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::deque<Reply> script_;
    std::vector<Request> requests_;
};

}  // namespace sk::test
