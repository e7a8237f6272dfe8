#pragma once
#include <string>

#include "engine/core/Log.h"

// One exception report, serialised as JSON with its fields in this order.
class ExceptionHandlerData {
public:
    static inline const std::string dataFmt = "{0,-30}";
    static inline const std::string prefix = "GMT";
    static inline const std::string kAppId = "com.zumbo.jadelark";

    std::string udid, appId, deviceType, channel, version, confVersion, logType, logContent, deviceModel, osVersion,
        localTime, localTimeZone, v1, v2, v3, v4, v5, v6, v7, v8;

    static ExceptionHandlerData Packages(sk::LogKind type, const std::string& exceptionMessage, const std::string& stackTrace);
    // Compact JSON, fields in declaration order.
    std::string ToJson() const;

    // "1.0.7" -> "1070": the dots dropped, zeros added to four characters.
    static std::string VersionDigits(std::string version);
    // The report's odd time-zone text for an offset east of UTC, padded as it is sent.
    static std::string TimeZoneText(long offsetSeconds);
};
