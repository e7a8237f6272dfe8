#pragma once
#include <string>

namespace sk {

struct HttpClientAccess;

// A request on its way and, once done, its outcome. The client fills it on the main thread while it
// progresses its requests; callers poll isDone() (a sequence waits on it).
class HttpExchange {
public:
    // The error text of a request that ran out of time.
    static constexpr const char* kTimeoutError = "Request timeout";
    // The error text of a request given up by its sender.
    static constexpr const char* kAbortedError = "Request aborted";

    bool isDone() const { return done_; }
    // The status of the answer; 0 when none came.
    long responseCode() const { return code_; }
    // The body of the answer.
    const std::string& text() const { return text_; }
    // Empty when an answer arrived (whatever its status); else what went wrong on the way.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

    // Gives the request up: it ends with the error "Request aborted" and sends no more.
    void Abort();

private:
    friend struct HttpClientAccess;
    bool done_ = false;
    bool abortRequested_ = false;
    long code_ = 0;
    std::string text_;
    std::string error_;
    std::string url_;
};

}  // namespace sk
