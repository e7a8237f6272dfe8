#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"

// Sends every logged exception and failed assertion, while the device is on line, as a signed JSON
// report to the developer's log service. Nothing is kept or retried. The same report is sent once a
// run, and a few at a time at most, so an exception raised every frame cannot flood the network; a
// player who refused analytics (or has not answered yet) sends none.
class ExceptionHandler : public sk::Behaviour {
public:
    static inline const std::string kPath = "/v2/app_log";
    // The full address; empty when this build has no log service.
    static std::string URL();
    bool IsHandler = true;
    bool IsQuitWhenException = false;

    // Reports on their way at most; more are dropped until one ends.
    static constexpr int kMaxInFlight = 4;
    // Real seconds a report may take.
    static inline double kTimeOut = 40.0;

    void Handler(const std::string& logString, const std::string& stackTrace, sk::LogKind type);
    sk::Sequence DoPost(std::vector<std::uint8_t> data, std::string sign, std::function<void()> onFailed,
                        std::function<void()> onSuccessed);
    // The lower-case MD5 of the report text followed by the application id.
    static std::string Sign(const std::string& json);

    void Awake() override;
    void OnDestroy() override;

private:
    sk::EventToken token_ = 0;
    int inFlight_ = 0;
    std::set<std::string> sent_;
};
