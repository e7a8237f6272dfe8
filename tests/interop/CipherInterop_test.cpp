/*
 * Compares CryptUtils with the openssl command line in both directions, exchanging data through
 * files in a temporary folder. Every cipher in the table is run over every sample for the bare
 * ciphers, and over text for the string ciphers built on them. Tests are skipped where the tool is
 * not installed.
 */
#include "InteropSupport.h"

#include "game/core/CryptUtils.h"

using ORVEX::CryptUtils;
using namespace interop;

namespace {

// One cipher under its openssl name, with key and IV as raw bytes in text form. The flag picks the
// AES or the triple DES functions.
struct Cipher {
    const char* openssl;
    std::string key, iv;
    bool aes;
};

// CryptUtils is given no variant, just the key, so its length must decide: 16 or 24 bytes for
// triple DES, 16, 24 or 32 for AES. The IV is one block, 8 or 16 bytes.
const Cipher kCiphers[] = {
    {"des-ede-cbc", "0123456789abcdef", "12345678", false},
    {"des-ede3-cbc", "0123456789abcdefghijklmn", "iv-bytes", false},
    {"aes-128-cbc", "0123456789abcdef", "fedcba9876543210", true},
    {"aes-192-cbc", "0123456789abcdefghijklmn", "fedcba9876543210", true},
    {"aes-256-cbc", "0123456789abcdefghijklmnopqrstuv", "0000111122223333", true},
};

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Key and IV are passed in hex and no password is used, so the output is bare cipher text that can
// be compared byte for byte.
std::string Openssl(const Cipher& c, bool decrypt, const fs::path& in, const fs::path& out) {
    return "openssl enc -" + std::string(c.openssl) + (decrypt ? " -d" : "") + " -K " + Hex(B(c.key)) + " -iv " +
           Hex(B(c.iv)) + " -in " + Q(in) + " -out " + Q(out);
}

Bytes Encrypt(const Cipher& c, const Bytes& data) {
    return c.aes ? CryptUtils::AESEncrypt(data, c.key, c.iv) : CryptUtils::TripleDESEncrypt(data, c.key, c.iv);
}

Bytes Decrypt(const Cipher& c, const Bytes& data) {
    return c.aes ? CryptUtils::AESDecrypt(data, c.key, c.iv) : CryptUtils::TripleDESDecrypt(data, c.key, c.iv);
}

class CipherInterop : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (!HasTool("openssl")) GTEST_SKIP() << "openssl is not installed";
    }
    TempDir dir;
};

// The sizes sit around the block limits: nothing, one byte, exactly one DES block, exactly one AES
// block, and longer data. A full block matters because padding then adds another: 8 bytes become
// 16 under triple DES.
const Bytes kPlains[] = {{}, B("x"), B("exactly8"), B("sixteen bytes!!!"), TextBytes(1000), RandomBytes(777, 2)};

}  // namespace

TEST_F(CipherInterop, OpensslDecryptsOurCipherText) {
    for (const auto& c : kCiphers)
        for (const auto& plain : kPlains) {
            SCOPED_TRACE(std::string(c.openssl) + " " + std::to_string(plain.size()));
            Write(dir / "ours.bin", Encrypt(c, plain));
            // openssl exits with an error when the padding is wrong, so this fails before the
            // contents are compared.
            ASSERT_EQ(Shell(Openssl(c, true, dir / "ours.bin", dir / "plain.out")), 0);
            EXPECT_EQ(Read(dir / "plain.out"), plain);
        }
}

TEST_F(CipherInterop, WeDecryptOpensslCipherText) {
    for (const auto& c : kCiphers)
        for (const auto& plain : kPlains) {
            SCOPED_TRACE(std::string(c.openssl) + " " + std::to_string(plain.size()));
            Write(dir / "plain.bin", plain);
            ASSERT_EQ(Shell(Openssl(c, false, dir / "plain.bin", dir / "tool.bin")), 0);
            auto cipherText = Read(dir / "tool.bin");
            // With key and IV fixed the result is deterministic, so both sides must produce
            // identical bytes.
            EXPECT_EQ(cipherText, Encrypt(c, plain));
            EXPECT_EQ(Decrypt(c, cipherText), plain);
        }
}

// The string ciphers are Base64 of the bare cipher over the text with every even byte XORed with one
// constant and every odd byte with another. openssl undoes the cipher; what is left must show that pattern,
// and text scrambled with the pattern found and encrypted by openssl must decrypt to the text.
TEST_F(CipherInterop, StringCiphersAreTheBareCipherOverAPairScramble) {
    // The characters outside ASCII take several bytes each, which shows that the pattern follows
    // bytes and not characters.
    const std::string text = "Storyknots: a \u4e16\u754c of knots \U0001F600, long enough to show a pattern.";
    for (const auto& c : kCiphers) {
        SCOPED_TRACE(c.openssl);
        std::string enc = c.aes ? CryptUtils::EncryptT(text, c.key, c.iv) : CryptUtils::EncryptC(text, c.key, c.iv);
        Write(dir / "ours.bin", CryptUtils::FromBase64(enc));
        ASSERT_EQ(Shell(Openssl(c, true, dir / "ours.bin", dir / "scrambled")), 0);
        Bytes scrambled = Read(dir / "scrambled");
        ASSERT_EQ(scrambled.size(), text.size());
        // XOR of a scrambled byte with its plain byte gives the constant back. The first two bytes
        // yield the pair, and the loop below holds all the others to it.
        const std::uint8_t even = scrambled[0] ^ static_cast<std::uint8_t>(text[0]);
        const std::uint8_t odd = scrambled[1] ^ static_cast<std::uint8_t>(text[1]);
        // If both were 0 the text would not be scrambled at all and the loop would still pass.
        EXPECT_FALSE(even == 0 && odd == 0);
        for (std::size_t i = 0; i < text.size(); ++i)
            ASSERT_EQ(scrambled[i] ^ static_cast<std::uint8_t>(text[i]), i % 2 ? odd : even) << i;

        const std::string other = "another text, from the tool's side";
        Bytes mine(other.begin(), other.end());
        // XOR undoes itself, so the step that removes the pattern also applies it.
        for (std::size_t i = 0; i < mine.size(); ++i) mine[i] ^= i % 2 ? odd : even;
        Write(dir / "mine", mine);
        ASSERT_EQ(Shell(Openssl(c, false, dir / "mine", dir / "tool.bin")), 0);
        std::string b64 = CryptUtils::ToBase64(Read(dir / "tool.bin"));
        EXPECT_EQ(c.aes ? CryptUtils::DecryptT(b64, c.key, c.iv) : CryptUtils::DecryptC(b64, c.key, c.iv), other);
    }
}
