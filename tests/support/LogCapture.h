#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace sk::test {

// Records every log line while it lives.
class LogCapture {
public:
    struct Entry {
        LogKind kind;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> Messages(LogKind kind) const;
    // Lines of that kind containing every one of the given texts.
    int Count(LogKind kind, std::initializer_list<std::string_view> contains = {}) const;
    bool Contains(LogKind kind, std::string_view text) const { return Count(kind, {text}) > 0; }
    // Every line, one a row, for failure messages.
    std::string Dump() const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    EventToken token_;
};

}  // namespace sk::test
