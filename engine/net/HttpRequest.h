#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sk {

// One HTTP request as the caller describes it. Only https addresses go out, and plain http to this
// machine (a developer's collector, the tests); redirects are never followed.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent byte for byte as the raw body of a POST
    // Seconds the whole exchange may take; 0: no limit.
    double timeoutSeconds = 0.0;
    // Also "file://" addresses (reading a local file through the same path as a download).
    bool allowLocalFiles = false;
};

}  // namespace sk
