/*
 * Checks the game's MD5 and CRC-32 against md5sum and Python's zlib, both run on files the tests
 * write. A test whose tool is missing is skipped, not failed.
 */
#include "InteropSupport.h"

#include <algorithm>
#include <cctype>

#include "game/core/CryptUtils.h"

using ORVEX::CryptUtils;
using namespace interop;

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for a negative char, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

TEST(DigestInterop, Md5sumAgreesOnFiles) {
    if (!HasTool("md5sum")) GTEST_SKIP() << "md5sum is not installed";
    TempDir dir;
    // 123457 is 64 * 1929 + 1, so the text ends one byte into an MD5 block, while the 2 MiB of
    // random data end exactly on one.
    const std::pair<const char*, Bytes> files[] = {
        {"empty", {}}, {"abc", Bytes{'a', 'b', 'c'}}, {"text", TextBytes(123457)}, {"random", RandomBytes(2 << 20, 4)},
    };
    for (const auto& [name, data] : files) {
        Write(dir / name, data);
        std::string out = Capture("md5sum " + Q(dir / name));
        ASSERT_GE(out.size(), 32u);
        // md5sum prints 32 hex digits and then the file name, so only the digits are compared.
        EXPECT_EQ(Lower(CryptUtils::Md5FromFile(dir / name)), out.substr(0, 32)) << name;
        EXPECT_EQ(CryptUtils::Md5FromFile(dir / name), CryptUtils::Md5(data)) << name;
    }
}

TEST(DigestInterop, Crc32AgreesWithZlib) {
    // The standard CRC-32 check value needs no tool, so it is tested before the skip.
    EXPECT_EQ(static_cast<std::uint32_t>(CryptUtils::CRC32(std::string_view("123456789"))), 0xCBF43926u);
    if (!HasTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    Write(dir / "r", RandomBytes(500000, 21));
    std::string out = Capture("python3 -c \"import sys,zlib; print(zlib.crc32(open(sys.argv[1],'rb').read()))\" " +
                              Q(dir / "r"));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(static_cast<std::uint32_t>(CryptUtils::CRC32FromFile(dir / "r")), std::stoul(out));
}
