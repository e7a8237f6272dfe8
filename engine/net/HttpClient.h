#pragma once
#include <memory>

#include "engine/net/HttpExchange.h"
#include "engine/net/HttpRequest.h"

namespace sk {

// Asynchronous HTTP over libcurl's multi interface, on the main thread: requests are progressed once a
// frame (the app's input hook), never on a thread of their own. TLS peers and host names are always
// verified, redirects are not followed, and at most `maxConcurrent()` requests are on the wire at once;
// the rest wait their turn in order.
class HttpClient {
public:
    static constexpr int kDefaultMaxConcurrent = 8;

    // Queues the request; it starts at the next progress step (or at once when it is refused).
    static std::shared_ptr<HttpExchange> Send(HttpRequest request);
    // One step: starts waiting requests up to the cap, moves the transfers on, finishes what ended.
    static void Progress();
    // Progresses until the exchange is done or `seconds` of real time have passed, blocking the caller
    // (the synchronous downloads); false, with the exchange aborted, when the time ran out.
    static bool Wait(const std::shared_ptr<HttpExchange>& exchange, double seconds);

    // Progresses until no request is left or `seconds` of real time have passed (quitting).
    static void Drain(double seconds);

    static void SetMaxConcurrent(int count);
    static int maxConcurrent();
    // Requests on the wire, and those waiting for a free place.
    static int active();
    static int waiting();

    // Whether the address may be requested: https, or http to this machine (file too when allowed).
    static bool IsAllowedAddress(const std::string& url, bool allowLocalFiles);

    // Aborts every request and forgets them (shutdown, tests).
    static void Reset();
};

}  // namespace sk
