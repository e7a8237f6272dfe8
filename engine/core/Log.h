#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace sk {

enum class LogKind { Info = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

const char* LogKindName(LogKind kind);

// The engine log. Every line reaches the subscribers; the console output can be switched off
// (the game does so at start-up) without silencing them.
class Log {
public:
    using Subscriber = std::function<void(LogKind kind, const std::string& message, const std::string& stack)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message, std::string_view stack);
    static void Write(LogKind kind, std::string_view message, std::string_view stack = {});

    static EventToken Subscribe(Subscriber subscriber);
    static void Unsubscribe(EventToken token);

    static void SetOutputEnabled(bool enabled);
    static bool OutputEnabled();

    // A stack text of the calling thread, for exception entries.
    static std::string CaptureStack(int skipFrames = 1);
};

}  // namespace sk
