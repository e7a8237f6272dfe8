/*
 * Compares the texts that make up an exception report with exact literals: the padded time-zone
 * text, the version digits, the signature and the compact JSON record.
 */
#include <gtest/gtest.h>

#include "game/core/ExceptionHandler.h"
#include "game/core/ExceptionHandlerData.h"

namespace {

TEST(ExceptionReport, TimeZoneTextsAsTheServiceReadsThem) {
    // Offsets are in seconds, so 5 * 3600 + 1800 = 19800 gives +05:30:00. The trailing blanks
    // count too: 21 after a negative offset, 22 otherwise.
    const std::pair<long, std::string> cases[] = {
        {8 * 3600, "GMT+08:00" + std::string(22, ' ')},
        {-3 * 3600, "GMT-03:00" + std::string(21, ' ')},
        {-5 * 3600, "GMT-05:00" + std::string(21, ' ')},
        {5 * 3600 + 1800, "GMT+05:30:00" + std::string(22, ' ')},
        {0, "GMT+00:00" + std::string(22, ' ')},
    };
    for (const auto& [offset, text] : cases) EXPECT_EQ(ExceptionHandlerData::TimeZoneText(offset), text) << offset;
}

TEST(ExceptionReport, VersionDigitsAndTheSignature) {
    // The dots go and zeros fill up to four digits: 1.0.7 becomes 107, then 1070.
    EXPECT_EQ(ExceptionHandlerData::VersionDigits("1.0.7"), "1070");
    EXPECT_EQ(ExceptionHandlerData::VersionDigits("2.0"), "2000");
    EXPECT_EQ(ExceptionHandlerData::VersionDigits("1.2.10"), "1210");
    // md5("{}com.zumbo.jadelark"), as md5sum gives it.
    EXPECT_EQ(ExceptionHandler::Sign("{}"), "e5b8c19851aca61383202512aacc1828");
}

TEST(ExceptionReport, TheRecordIsCompactJsonInDeclarationOrder) {
    ExceptionHandlerData d;
    d.udid = "id";
    d.v2 = "quote \" and \\ and\nline";
    const std::string json = d.ToJson();
    EXPECT_EQ(json.rfind("{\"udid\":\"id\",\"appId\":\"\",\"deviceType\":\"\"", 0), 0u) << json;
    EXPECT_NE(json.find("\"v2\":\"quote \\\" and \\\\ and\\nline\",\"v3\":\"\""), std::string::npos) << json;
    // The search starts at v8 because the text of v2 holds blanks itself.
    EXPECT_EQ(json.find(' ', json.find("\"v8\"")), std::string::npos);
}

}  // namespace
