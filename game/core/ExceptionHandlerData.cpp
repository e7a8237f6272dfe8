/*
 * Collects device, application and time details into one report and writes it as JSON. Packages
 * fills the fields and ToJson serialises them; v3 to v8 are left empty by Packages but are still
 * written.
 */
#include "game/core/ExceptionHandlerData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "game/core/NQUtils.h"
#include "game/data/AbTest.h"

std::string ExceptionHandlerData::VersionDigits(std::string version) {
    // Only short versions are padded and long ones are not cut: "1.10.23" gives "11023".
    std::erase(version, '.');
    while (version.size() < 4) version += '0';
    return version;
}

std::string ExceptionHandlerData::TimeZoneText(long offsetSeconds) {
    // The sign is split off first, as division and remainder of a negative offset would put a
    // minus into every part.
    const long a = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char span[32];
    std::snprintf(span, sizeof span, "%s%02ld:%02ld:%02ld", offsetSeconds < 0 ? "-" : "", a / 3600, (a % 3600) / 60, a % 60);
    std::string text = span;
    text.resize(std::max<std::size_t>(text.size(), 30), ' ');
    // Runs after the padding, so whole hours end up shorter: 28800 gives "08:00:00", is padded to
    // 30 characters, then becomes "08:00" and 22 spaces, with "GMT+" in front. An offset of -12600
    // has no ":00:00" and stays "GMT-03:30:00".
    for (std::size_t at; (at = text.find(":00:00")) != std::string::npos;) text.replace(at, 6, ":00");
    return (text.find('-') != std::string::npos ? prefix : prefix + "+") + text;
}

ExceptionHandlerData ExceptionHandlerData::Packages(sk::LogKind type, const std::string& exceptionMessage,
                                                    const std::string& stackTrace) {
    ExceptionHandlerData d;
    d.udid = NQUtils::GetDeviceUID();
    d.appId = kAppId;
    d.deviceType = "Android";
    d.channel = NQUtils::GetChannelName();
    d.version = sk::Application::version();
    d.confVersion = AbTest::IsOpenABTest ? AbTest::confVersion : VersionDigits(d.version);
    d.logType = "crash";
    // The stack goes into logContent and the message into v2; v1 tells the kind, 4 for an
    // exception and 1 for anything else.
    d.logContent = stackTrace;
    d.deviceModel = NQUtils::CallAction_Retstr(NQUtils::ACTION_RETSTR_GET_DEVICE_MODEL, "");
    d.osVersion = NQUtils::GetDeviceOSFullname();
    d.localTime = sk::WallClock::LocalText();
    d.localTimeZone = TimeZoneText(sk::WallClock::LocalNow().tm_gmtoff);
    d.v1 = std::to_string(static_cast<int>(type == sk::LogKind::Exception ? 4 : 1));
    d.v2 = exceptionMessage;
    return d;
}

std::string ExceptionHandlerData::ToJson() const {
    // The ordered type keeps insertion order, so the array below fixes the order of the output;
    // the plain json type would sort the names.
    nlohmann::ordered_json j;
    const std::pair<const char*, const std::string*> fields[] = {
        {"udid", &udid}, {"appId", &appId}, {"deviceType", &deviceType}, {"channel", &channel},
        {"version", &version}, {"confVersion", &confVersion}, {"logType", &logType}, {"logContent", &logContent},
        {"deviceModel", &deviceModel}, {"osVersion", &osVersion}, {"localTime", &localTime},
        {"localTimeZone", &localTimeZone}, {"v1", &v1}, {"v2", &v2}, {"v3", &v3}, {"v4", &v4}, {"v5", &v5},
        {"v6", &v6}, {"v7", &v7}, {"v8", &v8}};
    for (const auto& [name, value] : fields) j[name] = *value;
    // Text that is not UTF-8 (a message of raw bytes) is replaced rather than thrown.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
