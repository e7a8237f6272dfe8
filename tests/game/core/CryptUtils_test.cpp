/*
 * Checks hashing, Base64, encryption, LZMA files and worker jobs against known values, round trips
 * and damaged input. Bad arguments are expected as std::invalid_argument, missing files and
 * damaged data as std::runtime_error. Jobs work in the background, but a result is delivered when
 * someone polls: UpdateJobs does it for the default list, and Poll for a watcher given to another
 * host. The job tests therefore pump until their callbacks have reported, and compare the results
 * afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "game/core/CryptUtils.h"
#include "support/TempDir.h"
#include "support/LogCapture.h"

using ORVEX::CryptUtils;
namespace fs = std::filesystem;

namespace {
using sk::test::TempDir;
using sk::test::LogCapture;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty, without an
// error.
CryptUtils::Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return CryptUtils::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces what it held, so one path can serve several cases.
void Write(const fs::path& p, const CryptUtils::Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes in every run, so a failure can be repeated. Each byte is the
// low 8 bits of one generated number.
CryptUtils::Bytes Random(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    CryptUtils::Bytes b(n);
    for (auto& v : b) v = static_cast<std::uint8_t>(gen());
    return b;
}

// Walks through the sentence 7 characters at a time and slips one further after every 13 bytes, so
// the output is repeatable but not a plain repetition. At i = 13 the index is 91 + 1 = 92, which
// modulo 47 is 45.
CryptUtils::Bytes Text(std::size_t n) {
    static const std::string words = "the knot tightens as the story goes on and on, ";
    CryptUtils::Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(words[(i * 7 + i / 13) % words.size()]);
    return b;
}

// Copies the characters as raw bytes, with no encoding step.
CryptUtils::Bytes B(std::string_view s) { return CryptUtils::Bytes(s.begin(), s.end()); }

// These tests pump the default job list; the game's scene host is tested with the scenes.
struct DefaultJobHost : testing::Environment {
    void SetUp() override { CryptUtils::SetJobHost(nullptr); }
};
// The variable exists so that the registration runs before main. The test framework owns the
// environment and deletes it.
const testing::Environment* const kDefaultJobHost = testing::AddGlobalTestEnvironment(new DefaultJobHost);

// Pumps the default job list until done() holds; the bound only keeps a broken job from hanging the run.
template <typename F>
void PumpUntil(F done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Finished jobs are delivered in here; sleeping alone would not bring the callbacks.
        CryptUtils::UpdateJobs();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failure here ends the helper only, so the caller's own checks still run.
    ASSERT_TRUE(done());
}

}  // namespace

TEST(CryptUtilsMd5, PublishedVectorsAndEncodings) {
    struct Case {
        std::string text;
        CryptUtils::TextEncoding encoding;
        std::string digest;
    };
    using E = CryptUtils::TextEncoding;
    // The digest is taken over the encoded bytes, so one text has a digest per encoding: the
    // accented e is two bytes in UTF-8, one in Latin-1 and a question mark in ASCII.
    const Case cases[] = {
        {"", E::UTF8, "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", E::UTF8, "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", E::UTF8, "F96B697D7CB7938D525A2F31AAF161D0"},
        {"The quick brown fox jumps over the lazy dog", E::UTF8, "9E107D9D372BB6826BD81D3542A419D6"},
        {"h\u00e9llo \u4e16\u754c", E::UTF8, "43BC99102CE99A607B562E210927AB2C"},
        {"h\u00e9llo \u4e16\u754c", E::ASCII, "4177BF6A69867565F5FDBA8CBCEFFB1D"},  // "h?llo ??"
        {"h\u00e9llo", E::Latin1, "1A722F7E6C801D9E470A10CB91BA406D"},
        {"abc", E::UTF16LE, "CE1473CF80C6B3FDA8E3DFC006ADC315"},
        {"abc", E::UTF16BE, "FC48464A2559EE604BE70382C39C6687"},
        {"\U0001F600", E::UTF16LE, "713B431F5CAA0D142BEA157989C96852"},  // a surrogate pair
    };
    for (const auto& c : cases) EXPECT_EQ(CryptUtils::Md5(c.text, c.encoding), c.digest) << c.text;
    EXPECT_EQ(CryptUtils::Md5(std::string_view("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CryptUtils::Md5(B("abc")), "900150983CD24FB0D6963F7D28E17F72");
    // A byte that starts no UTF-8 character is one character that ASCII cannot hold.
    EXPECT_EQ(CryptUtils::EncodeText("a\xFF" "b", E::ASCII), B("a?b"));
    // The first byte announces a three-byte character, but only one more follows; each of the two
    // bytes then counts as a character of its own.
    EXPECT_EQ(CryptUtils::EncodeText("\xE4\xB8", E::ASCII), B("??"));
}

TEST(CryptUtilsMd5, FromFileMatchesMemoryAndMissingFileThrows) {
    TempDir dir;
    // 300000 bytes are 4687 full MD5 blocks of 64 bytes and half a block, so reading from a file
    // must also get the partial last block right.
    auto data = Random(300000, 7);
    Write(dir.path() / "f.bin", data);
    EXPECT_EQ(CryptUtils::Md5FromFile(dir.path() / "f.bin"), CryptUtils::Md5(data));
    EXPECT_THROW(CryptUtils::Md5FromFile(dir.path() / "missing"), std::runtime_error);
}

TEST(CryptUtilsCrc, CheckValuesSignedAndBase64) {
    // The result is a signed 32-bit number, so values above 0x7FFFFFFF come out negative:
    // 0xCBF43926 is 3421780262, and minus 2^32 that is -873187034.
    EXPECT_EQ(CryptUtils::CRC32(std::string_view("123456789")), static_cast<std::int32_t>(0xCBF43926u));
    EXPECT_EQ(CryptUtils::CRC32(std::string_view("123456789")), -873187034);
    EXPECT_EQ(CryptUtils::CRC32(CryptUtils::Bytes{}), 0);
    EXPECT_EQ(CryptUtils::CRC32(std::string_view("The quick brown fox jumps over the lazy dog")), 0x414FA339);
    // The four bytes of the checksum are encoded lowest first: 0xCBF43926 becomes 26 39 F4 CB.
    EXPECT_EQ(CryptUtils::CRC32Base64(std::string_view("123456789")), "Jjn0yw==");
    EXPECT_EQ(CryptUtils::CRC32Base64(std::string_view("The quick brown fox jumps over the lazy dog")), "OaNPQQ==");
    EXPECT_EQ(CryptUtils::CRC32("abc", CryptUtils::TextEncoding::UTF8), CryptUtils::CRC32(B("abc")));

    TempDir dir;
    auto data = Random(200001, 3);
    Write(dir.path() / "c.bin", data);
    EXPECT_EQ(CryptUtils::CRC32FromFile(dir.path() / "c.bin"), CryptUtils::CRC32(data));
    EXPECT_EQ(CryptUtils::CRC32Base64FromFile(dir.path() / "c.bin"), CryptUtils::CRC32Base64(data));
}

TEST(CryptUtilsBase64, RoundTripsAndRejectsBadText) {
    // Lengths 0 to 6 go through the remainders modulo 3: 0 needs no padding, 1 needs two signs and
    // 2 needs one.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(CryptUtils::ToBase64(B(plain)), encoded);
        EXPECT_EQ(CryptUtils::FromBase64(encoded), B(plain));
    }
    // Line breaks inside the text are skipped when decoding.
    EXPECT_EQ(CryptUtils::FromBase64("Zm9v\r\nYmFy"), B("foobar"));
    // In order: a length that is no multiple of 4, a character outside the alphabet, too much
    // padding, padding at the front, and data after the padding.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "=Zm9", "Zg==Zg=="})
        EXPECT_THROW(CryptUtils::FromBase64(bad), std::invalid_argument) << bad;
}

TEST(CryptUtilsCipher, RoundTripsForEveryKeySize) {
    struct Case {
        CryptUtils::EncryptType type;
        std::string key, iv;
    };
    using T = CryptUtils::EncryptType;
    // Type C is run with keys of 16 and 24 bytes and an 8-byte IV, type T with keys of 16, 24 and
    // 32 bytes and a 16-byte IV.
    const Case cases[] = {
        {T::C, "0123456789abcdef", "iv-8byte"},
        {T::C, "0123456789abcdefghijklmn", "12345678"},
        {T::T, "0123456789abcdef", "0123456789abcdef"},
        {T::T, "0123456789abcdefghijklmn", "fedcba9876543210"},
        {T::T, "0123456789abcdefghijklmnopqrstuv", "fedcba9876543210"},
    };
    // The lengths include 0, 1, 8 and 16 bytes, so texts that end exactly on an IV length are
    // covered, as are characters of several bytes.
    const std::string texts[] = {"", "a", "exactly8", "sixteen bytes!!!", "Storyknots \u4e16\u754c \U0001F600 text"};
    for (const auto& c : cases)
        for (const auto& text : texts) {
            std::string enc = CryptUtils::Encrypt(text, c.key, c.iv, c.type);
            // For the empty text this means that the result may not be empty.
            EXPECT_NE(enc, text);
            EXPECT_NO_THROW(CryptUtils::FromBase64(enc));
            EXPECT_EQ(CryptUtils::Decrypt(enc, c.key, c.iv, c.type), text);
        }
    // The two ciphers, and their pre-scrambles, differ.
    EXPECT_NE(CryptUtils::EncryptC("same text", "0123456789abcdef", "12345678"),
              CryptUtils::EncryptT("same text", "0123456789abcdef", "12345678abcdefgh"));
}

TEST(CryptUtilsCipher, TypesAndBadArguments) {
    using T = CryptUtils::EncryptType;
    // This type returns the text unchanged and does not mind a key and IV of one character, which
    // types C and T refuse below.
    EXPECT_EQ(CryptUtils::Encrypt("plain", "k", "i", T::N), "plain");
    EXPECT_EQ(CryptUtils::Decrypt("plain", "k", "i", T::N), "plain");
    // A number outside the known types gives an empty string and no exception, unlike an unknown
    // name in ParseEncryptType.
    EXPECT_EQ(CryptUtils::Encrypt("plain", "k", "i", static_cast<T>(7)), "");
    EXPECT_EQ(CryptUtils::Encrypt("plain", "k", "i", "N"), "plain");
    // The type can also be given as a number in text form; "3" acts like "N".
    EXPECT_EQ(CryptUtils::Encrypt("plain", "k", "i", "3"), "plain");
    EXPECT_EQ(CryptUtils::Decrypt(CryptUtils::Encrypt("x", "0123456789abcdef", "12345678", "C"), "0123456789abcdef",
                                  "12345678", "C"),
              "x");
    // Spaces around the name are ignored, but an empty name is an error.
    EXPECT_EQ(CryptUtils::ParseEncryptType(" T "), T::T);
    EXPECT_THROW(CryptUtils::ParseEncryptType("X"), std::invalid_argument);
    EXPECT_THROW(CryptUtils::ParseEncryptType(""), std::invalid_argument);

    const std::string key16 = "0123456789abcdef";
    // Lengths must fit exactly and are neither padded nor cut: a key of 5, an IV of 7 instead of
    // 8, a key of 15, and an IV of 8 instead of 16.
    EXPECT_THROW(CryptUtils::EncryptC("x", "short", "12345678"), std::invalid_argument);
    EXPECT_THROW(CryptUtils::EncryptC("x", key16, "1234567"), std::invalid_argument);
    EXPECT_THROW(CryptUtils::EncryptT("x", "0123456789abcde", key16), std::invalid_argument);
    EXPECT_THROW(CryptUtils::EncryptT("x", key16, "12345678"), std::invalid_argument);
    EXPECT_THROW(CryptUtils::DecryptT("not base64!", key16, key16), std::invalid_argument);
    std::string enc = CryptUtils::EncryptT("secret text", key16, key16);
    // A wrong key is reported as failed data, not as a bad argument, because its length is fine.
    EXPECT_THROW(CryptUtils::DecryptT(enc, "fedcba9876543210", key16), std::runtime_error);
    // The text is valid Base64 for the three bytes ABC, so it passes decoding and fails at the
    // block check.
    EXPECT_THROW(CryptUtils::DecryptT("QUJD", key16, key16), std::runtime_error);  // not a whole block
}

// ---- LZMA ----

TEST(CryptUtilsLzma, RoundTripsWithTheClassicHeader) {
    TempDir dir;
    const std::pair<const char*, CryptUtils::Bytes> cases[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"text", Text(100000)},
        {"random", Random(1 << 20, 11)},
        {"zeros", CryptUtils::Bytes(3 << 20, 0)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        Write(dir.path() / "in", data);
        CryptUtils::CompressFileLZMA(dir.path() / "in", dir.path() / "in.lzma");
        auto packed = Read(dir.path() / "in.lzma");
        // The header takes 13 bytes: 5 for the properties and 8 for the uncompressed length.
        ASSERT_GE(packed.size(), 13u);
        // 0x5D is 93 = (2 * 5 + 0) * 9 + 3, which stands for pb 2, lp 0 and lc 3. The other four
        // bytes are the dictionary size, lowest first: 0x00400000, or 4 MiB.
        EXPECT_EQ(CryptUtils::Bytes(packed.begin(), packed.begin() + 5), (CryptUtils::Bytes{0x5D, 0x00, 0x00, 0x40, 0x00}));
        std::uint64_t length = 0;
        // The length is stored lowest byte first, so it is put together from the last byte down.
        // 100000 is 0x0186A0 and is stored as A0 86 01 and five zeros.
        for (int i = 7; i >= 0; --i) length = (length << 8) | packed[5 + i];
        EXPECT_EQ(length, data.size());
        EXPECT_TRUE(CryptUtils::IsLZMACompressFile(dir.path() / "in.lzma"));
        // The empty and the one-byte input must get a plain no here, not an exception.
        EXPECT_FALSE(CryptUtils::IsLZMACompressFile(dir.path() / "in"));
        CryptUtils::DecompressFileLZMA(dir.path() / "in.lzma", dir.path() / "out");
        EXPECT_EQ(Read(dir.path() / "out"), data);
    }
    // The file still holds the output of the last case, so the zeros have to stay last in the
    // table.
    EXPECT_LT(fs::file_size(dir.path() / "in.lzma"), 10000u);  // the zeros compress
}

TEST(CryptUtilsLzma, IsLzmaFileOnShortAndMissingFiles) {
    TempDir dir;
    Write(dir.path() / "three", {0x5D, 0x00, 0x00});
    EXPECT_FALSE(CryptUtils::IsLZMACompressFile(dir.path() / "three"));
    Write(dir.path() / "four", {0x5D, 0x00, 0x00, 0x40});
    // Four matching bytes are enough for a yes, so the answer does not promise that the file can
    // be decompressed.
    EXPECT_TRUE(CryptUtils::IsLZMACompressFile(dir.path() / "four"));
    // A missing file is an error and not a no, so callers must be ready for the exception.
    EXPECT_THROW(CryptUtils::IsLZMACompressFile(dir.path() / "missing"), std::runtime_error);
}

TEST(CryptUtilsLzma, CompressingAFileOntoItselfKeepsItsContent) {
    TempDir dir;
    auto data = Text(50000);
    Write(dir.path() / "same", data);
    // The content would be lost if the output were opened for writing before the input had been
    // read.
    CryptUtils::CompressFileLZMA(dir.path() / "same", dir.path() / "same");
    EXPECT_TRUE(CryptUtils::IsLZMACompressFile(dir.path() / "same"));
    CryptUtils::DecompressFileLZMA(dir.path() / "same", dir.path() / "same");
    EXPECT_EQ(Read(dir.path() / "same"), data);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(CryptUtilsLzma, DamagedInputsFailClearlyAndLeaveNoOutput) {
    TempDir dir;
    auto data = Text(200000);
    Write(dir.path() / "in", data);
    CryptUtils::CompressFileLZMA(dir.path() / "in", dir.path() / "good.lzma");
    const auto good = Read(dir.path() / "good.lzma");

    // Returns a copy of the good file with bytes 5 to 12 replaced by the given length, lowest byte
    // first. The shift is done on the unsigned value, so -2 becomes FE followed by seven FF.
    auto withLength = [&](std::int64_t length) {
        auto b = good;
        for (int i = 0; i < 8; ++i) b[5 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(length) >> (8 * i));
        return b;
    };
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        CryptUtils::Bytes bytes;
        const char* message;
    };
    // Each case breaks one thing and names a part of the expected message. 0xE1 is 225, one above
    // 224, the highest property byte the format allows. 4 + 9 * 1 means lc 4 and lp 1, whose sum
    // of 5 exceeds the allowed 4. Byte 13 is the first of the stream and has to be 0. The changed
    // lengths make the stream look 10 bytes too short or too long.
    const Case cases[] = {
        {"empty file", {}, "too short"},
        {"header cut short", CryptUtils::Bytes(good.begin(), good.begin() + 9), "too short"},
        {"stream cut short", CryptUtils::Bytes(good.begin(), good.begin() + good.size() / 2), "truncated"},
        {"header only", CryptUtils::Bytes(good.begin(), good.begin() + 13), "truncated"},
        {"longer length", withLength(static_cast<std::int64_t>(data.size()) + 10), "truncated"},
        {"shorter length", withLength(static_cast<std::int64_t>(data.size()) - 10), "damaged"},
        {"negative length", withLength(-2), "bad uncompressed length"},
        {"bad properties", patched(0, 0xE1), "properties"},
        {"lc + lp too large", patched(0, 4 + 9 * 1), "properties"},
        {"damaged stream start", patched(13, 0xFF), "damaged"},
        {"trailing bytes", [&] { auto b = good; b.insert(b.end(), {1, 2, 3}); return b; }(), "after the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir.path() / "bad.lzma", c.bytes);
        try {
            CryptUtils::DecompressFileLZMA(dir.path() / "bad.lzma", dir.path() / "out");
            // Reached when the call returns normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(dir.path() / "out"));
    }
    // A file already at the output's place is left as it was.
    Write(dir.path() / "out", B("keep me"));
    // 100 bytes hold a whole header and the start of the stream, so the failure comes from the
    // data; even then the old output must not have been touched.
    Write(dir.path() / "bad.lzma", CryptUtils::Bytes(good.begin(), good.begin() + 100));
    EXPECT_THROW(CryptUtils::DecompressFileLZMA(dir.path() / "bad.lzma", dir.path() / "out"), std::runtime_error);
    EXPECT_EQ(Read(dir.path() / "out"), B("keep me"));
    EXPECT_THROW(CryptUtils::DecompressFileLZMA(dir.path() / "missing", dir.path() / "out2"), std::runtime_error);
    EXPECT_THROW(CryptUtils::CompressFileLZMA(dir.path() / "missing", dir.path() / "out2"), std::runtime_error);
    // A folder given as input must fail just like a missing file.
    EXPECT_THROW(CryptUtils::CompressFileLZMA(dir.path(), dir.path() / "out2"), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir.path() / "out2"));
}

TEST(CryptUtilsLzma, HugeDictionaryIsRefusedWithoutAllocating) {
    TempDir dir;
    // Unknown length and a 1.5 GiB dictionary: refused before any decoder is set up.
    CryptUtils::Bytes b = {0x5D, 0x00, 0x00, 0x00, 0x60, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    Write(dir.path() / "big.lzma", b);
    try {
        CryptUtils::DecompressFileLZMA(dir.path() / "big.lzma", dir.path() / "out");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("dictionary"), std::string::npos) << e.what();
    }
    // With a small known length, the same dictionary shrinks to the length and the file decodes.
    Write(dir.path() / "in", B("tiny"));
    CryptUtils::CompressFileLZMA(dir.path() / "in", dir.path() / "tiny.lzma");
    auto tiny = Read(dir.path() / "tiny.lzma");
    // Bytes 1 to 4 now give 0xC0000000, but the length field still says 4 bytes, and the smaller
    // of the two decides.
    tiny[1] = 0x00, tiny[2] = 0x00, tiny[3] = 0x00, tiny[4] = 0xC0;  // 3 GiB
    Write(dir.path() / "tiny.lzma", tiny);
    CryptUtils::DecompressFileLZMA(dir.path() / "tiny.lzma", dir.path() / "out");
    EXPECT_EQ(Read(dir.path() / "out"), B("tiny"));
}

// ---- Worker jobs ----

TEST(CryptUtilsJobs, OverlappingMd5JobsEachGetTheirOwnDigest) {
    std::vector<CryptUtils::Bytes> inputs;
    // Sizes and seeds differ from job to job, so a digest delivered to the wrong callback would be
    // noticed.
    for (unsigned i = 0; i < 6; ++i) inputs.push_back(Random(50000 + i * 1000, i));
    std::vector<std::string> got(inputs.size());
    std::size_t finished = 0;
    // The index is captured by value because the loop moves on before the callbacks run. The
    // results have their full size beforehand, so each callback can write to its own slot.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        CryptUtils::Md5Asyn(inputs[i], [&, i](const std::string& digest) {
            got[i] = digest;
            // This value is shared by all jobs, so it is compared inside the callback, before
            // another job can replace it.
            EXPECT_EQ(CryptUtils::lastMd5Value, digest);
            ++finished;
        });
    PumpUntil([&] { return finished == inputs.size(); });
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(got[i], CryptUtils::Md5(inputs[i]));
    EXPECT_EQ(CryptUtils::PendingJobs(), 0u);
}

TEST(CryptUtilsJobs, LzmaJobsReportTheirKeyAndFailuresAreLogged) {
    TempDir dir;
    auto data = Text(300000);
    Write(dir.path() / "a", data);
    LogCapture log;
    std::vector<std::string> keys;
    // The inner callback runs after this one has returned. That works because its references lead
    // to variables of the test and not of this callback.
    CryptUtils::CompressFileLZMAAsyn(dir.path() / "a", dir.path() / "a.lzma", "pack", [&](const std::string& k) {
        keys.push_back(k);
        // A job started from a callback runs too.
        CryptUtils::DecompressFileLZMAAsyn(dir.path() / "a.lzma", dir.path() / "a.out", "unpack",
                                           [&](const std::string& k2) { keys.push_back(k2); });
    });
    // The callback comes with its key even when the job fails, so being called is no proof of
    // success; the log tells the difference.
    CryptUtils::DecompressFileLZMAAsyn(dir.path() / "missing.lzma", dir.path() / "m.out", "broken",
                                       [&](const std::string& k) { keys.push_back(k); });
    PumpUntil([&] { return keys.size() == 3; });
    EXPECT_NE(std::find(keys.begin(), keys.end(), "broken"), keys.end());
    // Unpacking is started by the callback of packing, so this order is fixed. The broken job may
    // report at any point.
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "pack") < std::find(keys.begin(), keys.end(), "unpack"), true);
    EXPECT_EQ(Read(dir.path() / "a.out"), data);
    EXPECT_FALSE(fs::exists(dir.path() / "m.out"));
    EXPECT_TRUE(log.Contains(sk::LogKind::Error, "LZMA job \"broken\" failed"));
}

TEST(CryptUtilsJobs, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    int calls = 0;
    CryptUtils::Md5Asyn(B("one"), [&](const std::string&) {
        // Counted before the throw, so the wait below can reach 2.
        ++calls;
        throw std::runtime_error("callback broke");
    });
    CryptUtils::Md5Asyn(B("two"), [&](const std::string&) { ++calls; });
    PumpUntil([&] { return calls == 2; });
    EXPECT_TRUE(log.Contains(sk::LogKind::Exception, "callback broke"));
    // The job whose callback threw has left the list as well.
    EXPECT_EQ(CryptUtils::PendingJobs(), 0u);
}

TEST(CryptUtilsJobs, AnotherHostGetsNamedWatchersThatStartWhenAsked) {
    std::vector<std::unique_ptr<CryptUtils::Watcher>> hosted;
    // The host takes over ownership of each watcher and here just stores it, without starting it.
    CryptUtils::SetJobHost([&](std::unique_ptr<CryptUtils::Watcher> w) { hosted.push_back(std::move(w)); });
    std::string digest;
    CryptUtils::Md5Asyn(B("abc"), [&](const std::string& d) { digest = d; });
    TempDir dir;
    // The input does not exist and there is no callback, so the failure can be seen only in the
    // watcher's error text.
    CryptUtils::CompressFileLZMAAsyn(dir.path() / "nothing", dir.path() / "x", "k", nullptr);
    // The host refers to the local vector, so it is removed before an assertion can leave the test
    // and let later jobs call it.
    CryptUtils::SetJobHost(nullptr);
    ASSERT_EQ(hosted.size(), 2u);
    EXPECT_EQ(hosted[0]->objectName(), "__MD5Thread__");
    EXPECT_EQ(hosted[1]->objectName(), "__LZMAThread__");
    EXPECT_FALSE(hosted[0]->started());
    // Only the first watcher is started by hand; the second gets to its end through Poll alone.
    hosted[0]->Start();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The single & makes both watchers poll in every round; with && the second would wait until
    // the first was over.
    while (!(hosted[0]->Poll() & hosted[1]->Poll()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(digest, "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_TRUE(hosted[0]->error().empty());
    EXPECT_NE(hosted[1]->error().find("cannot open"), std::string::npos);
    EXPECT_TRUE(hosted[1]->Poll());  // once over, it stays over
}

TEST(CryptUtilsJobs, AWatcherDroppedMidJobDoesNotBlockOrCrash) {
    TempDir dir;
    Write(dir.path() / "big", Random(4 << 20, 5));
    {
        // The watcher is destroyed right after Start, while 4 MiB of random data are still to be
        // compressed, so the worker must not depend on it.
        CryptUtils::LZMAThread job(CryptUtils::LZMAThread::Direction::Compress, dir.path() / "big", dir.path() / "big.lzma",
                                   "k", nullptr);
        job.Start();
    }  // the worker finishes on its own
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With the watcher gone there is nothing left to poll, so the output file is the sign that the
    // worker has finished its job.
    while (!fs::exists(dir.path() / "big.lzma") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(fs::exists(dir.path() / "big.lzma"));
    // Give the detached worker time to let go of the folder before it is removed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
