/*
 * Subscribes to the log for the object's lifetime and keeps each line's kind and message in
 * arrival order for the queries to scan.
 */
#include "tests/support/LogCapture.h"

namespace sk::test {

// The callback holds this object's address, so the object can't be copied and must unsubscribe
// before it goes.
LogCapture::LogCapture()
    : token_(Log::Subscribe([this](LogKind kind, const std::string& message, const std::string&) {
          entries_.push_back({kind, message});
      })) {}

LogCapture::~LogCapture() { Log::Unsubscribe(token_); }

std::vector<std::string> LogCapture::Messages(LogKind kind) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(e.message);
    return out;
}

int LogCapture::Count(LogKind kind, std::initializer_list<std::string_view> contains) const {
    int n = 0;
    for (const auto& e : entries_) {
        if (e.kind != kind) continue;
        bool all = true;
        // With no texts given `all` stays true, so each line of the kind counts.
        for (std::string_view text : contains) all = all && e.message.find(text) != std::string::npos;
        n += all;
    }
    return n;
}

std::string LogCapture::Dump() const {
    std::string out;
    for (const auto& e : entries_) out += std::string(LogKindName(e.kind)) + ": " + e.message + "\n";
    return out;
}

}  // namespace sk::test
