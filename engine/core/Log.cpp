/*
 * Writes log lines to stderr, when output is on, and then hands them to the subscribers. The calls
 * for the separate kinds funnel into Write, which holds one mutex through both steps, so lines
 * from different threads do not mix and subscribers are not run by two threads at once. The mutex,
 * subscriber list and output flag live in one state created on first use.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace sk {
namespace {

struct LogState {
    // Recursive because subscribers run with the lock held and may log from the same thread; a
    // plain mutex would deadlock there.
    std::recursive_mutex mutex;
    Event<LogKind, const std::string&, const std::string&> subscribers;
    // Atomic because it is switched and queried without the mutex.
    std::atomic<bool> output{true};
};

LogState& State() {
    static LogState state;
    return state;
}

// A subscriber that logs must not recurse without end.
thread_local int t_depth = 0;

}  // namespace

const char* LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return "info";
        case LogKind::Warning: return "warning";
        case LogKind::Error: return "error";
        case LogKind::Exception: return "exception";
        case LogKind::Assert: return "assert";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogKind::Info, message); }
void Log::Warning(std::string_view message) { Write(LogKind::Warning, message); }
void Log::Error(std::string_view message) { Write(LogKind::Error, message); }
void Log::Assert(std::string_view message) { Write(LogKind::Assert, message); }
void Log::Exception(std::string_view message, std::string_view stack) { Write(LogKind::Exception, message, stack); }

void Log::Write(LogKind kind, std::string_view message, std::string_view stack) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string text(message);
    std::string stackText(stack);
    if (s.output.load()) {
        std::fprintf(stderr, "[%s] %s\n", LogKindName(kind), text.c_str());
        if (!stackText.empty() && kind == LogKind::Exception) std::fprintf(stderr, "%s\n", stackText.c_str());
    }
    // Lines logged at depth 0, 1 and 2 reach the subscribers; one nested deeper is at most
    // printed. The count is per thread.
    if (t_depth > 2) return;
    ++t_depth;
    try {
        s.subscribers.Raise(kind, text, stackText);
    } catch (...) {
        // A failing subscriber must not take the caller down with it.
    }
    --t_depth;
}

EventToken Log::Subscribe(Subscriber subscriber) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.subscribers.Add(std::move(subscriber));
}

void Log::Unsubscribe(EventToken token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.subscribers.Remove(token);
}

void Log::SetOutputEnabled(bool enabled) { State().output = enabled; }
bool Log::OutputEnabled() { return State().output; }

std::string Log::CaptureStack(int skipFrames) {
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    // Frame 0 is this function itself, which the default skipFrames of 1 leaves out.
    for (int i = skipFrames; i < count; ++i) {
        std::string line = symbols ? symbols[i] : "?";
        // Demangle "module(mangled+0x1f)" where possible.
        auto open = line.find('(');
        auto plus = line.find('+', open == std::string::npos ? 0 : open);
        // The last test rejects an entry such as "module(+0x1f)", which has no name to demangle.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            if (status == 0 && demangled) line = demangled;
            std::free(demangled);
        }
        out += line;
        out += '\n';
    }
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases both.
    std::free(symbols);
    return out;
}

}  // namespace sk
