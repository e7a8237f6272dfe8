#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sk {

// Stand-in for the mobile attribution SDK: it is started once with a configuration, can be switched
// off (the save model does so for EU players who refuse analytics) and records what it would send.
// Main thread only.
class AttributionSdk {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    struct Config {
        std::string appToken;
        Environment environment = Environment::Sandbox;
        LogLevel logLevel = LogLevel::Info;
        // The SDK honours Suppress only when this is set.
        bool allowSuppressLogLevel = false;
        bool sendInBackground = false;
    };

    struct Event {
        std::string token;
        Parameters callbackParameters;
        // A key given again replaces its value.
        void AddCallbackParameter(std::string key, std::string value);
    };

    struct TrackedEvent {
        std::string token;
        Parameters callbackParameters;
        Parameters sessionParameters;  // those in force when it was tracked
    };

    // False (and not started) with an empty app token, or when already started.
    bool Start(const Config& config);
    bool IsStarted() const { return started_; }
    const Config& config() const { return config_; }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // Session parameters go with every later event; allowed before the start. A key given again
    // replaces its value.
    void AddSessionCallbackParameter(std::string key, std::string value);
    void RemoveSessionCallbackParameter(std::string_view key);
    void ResetSessionCallbackParameters() { session_.clear(); }
    const Parameters& sessionCallbackParameters() const { return session_; }

    // Recorded only while started and enabled; false when dropped.
    bool TrackEvent(const Event& event);
    const std::vector<TrackedEvent>& trackedEvents() const { return tracked_; }

    // Back to a fresh process: not started, enabled, nothing recorded.
    void Reset();

    static void Put(Parameters& parameters, std::string key, std::string value);

private:
    bool started_ = false;
    bool enabled_ = true;
    Config config_;
    Parameters session_;
    std::vector<TrackedEvent> tracked_;
};

}  // namespace sk
