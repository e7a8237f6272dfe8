/*
 * Computes MD5 and CRC-32, converts Base64 and text encodings, runs Triple DES and AES in CBC
 * mode, and packs files in the classic LZMA format. The direct calls throw on failure. The text
 * ciphers scramble, encrypt and then write Base64; decryption undoes this in reverse order. The
 * asynchronous calls wrap the same functions in a Watcher, which Submit gives to the installed
 * host or to a default list pumped by UpdateJobs. The worker writes only to state it shares with
 * the watcher, and Poll delivers the result on the polling thread once the done flag is set.
 */
#include "game/core/CryptUtils.h"

#include <lzma.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace ORVEX {
namespace {

// ---- Files ----

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText(int err) { return std::strerror(err); }

FilePtr OpenRead(const fs::path& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) throw std::runtime_error("cannot open " + path.string() + ": " + ErrnoText(errno));
    return f;
}

// Reads up to size bytes; throws on a read error (end of file is not one).
std::size_t ReadSome(std::FILE* f, void* data, std::size_t size, const fs::path& path) {
    std::size_t n = std::fread(data, 1, size, f);
    if (n < size && std::ferror(f)) throw std::runtime_error("cannot read " + path.string() + ": " + ErrnoText(errno));
    return n;
}

CryptUtils::Bytes ReadAll(const fs::path& path) {
    FilePtr f = OpenRead(path);
    CryptUtils::Bytes bytes;
    // The file is read 64 KiB at a time; a count of 0 ends the loop, so an empty file gives an
    // empty buffer.
    std::array<std::uint8_t, 1 << 16> chunk;
    while (std::size_t n = ReadSome(f.get(), chunk.data(), chunk.size(), path)) bytes.insert(bytes.end(), chunk.data(), chunk.data() + n);
    return bytes;
}

// ---- Hex, text, CRC ----

std::string UpperHex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(size * 2, '0');
    // The high four bits come first: 0xAF gives digit 10 and digit 15, so "AF".
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = kDigits[data[i] >> 4];
        out[2 * i + 1] = kDigits[data[i] & 15];
    }
    return out;
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Next code point of UTF-8 text; kInvalid (one byte consumed) for a byte that starts no valid sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Bytes from 0x80 up could be negative as plain char, which would break the range tests below.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // 0xC0 and 0xC1 get length 0 because they could only start overlong forms. Bytes from 0xF5 up
    // fall into the three-byte case here and are refused by the next test, which also refuses a
    // sequence cut off by the end of the text.
    int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (len == 0 || (c >= 0xF5) || i + len > s.size()) {
        ++i;
        return kInvalid;
    }
    // Keeps the payload bits of the lead byte: five, four or three for a length of 2, 3 or 4.
    char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read afresh:
            // C3 41 gives kInvalid and then the letter A.
            ++i;
            return kInvalid;
        }
        // Six more bits per continuation byte. E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Two-byte forms need no test here, since their overlong lead bytes were refused above. The
    // next line also refuses the surrogates D800 to DFFF, which are not characters of their own.
    bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += len;
    return cp;
}

const std::array<std::uint32_t, 256>& CrcTable() {
    // Built on the first call; the language makes other threads wait until a local static is
    // complete.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Runs one byte value through eight steps of the reflected CRC-32 polynomial. For n =
            // 128 seven shifts leave 1, and the eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Works on the raw register, without the inversion at start and end, so that the result of one
// chunk can be passed in for the next. Callers start with 0xFFFFFFFF and invert the last result.
std::uint32_t CrcUpdate(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    const auto& table = CrcTable();
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::string CrcToBase64(std::int32_t crc) {
    auto u = static_cast<std::uint32_t>(crc);
    // The low byte goes first whatever the byte order of the machine. Four bytes make eight
    // characters: a CRC of 1 gives "AQAAAA==".
    std::uint8_t le[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    return CryptUtils::ToBase64(le);
}

// ---- Ciphers ----

// The pre-scramble: XOR with one byte at even indices and another at odd ones; its own inverse.
struct ScramblePair {
    std::uint8_t even, odd;
};
constexpr ScramblePair kTripleDesScramble{0x6B, 0x2D};
constexpr ScramblePair kAesScramble{0x3A, 0x95};

void Scramble(CryptUtils::Bytes& bytes, ScramblePair pair) {
    // The parity counts from the start of the buffer, so the whole text must be scrambled in one
    // call; a piece starting at an odd index would get the two bytes swapped.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= (i % 2 == 0) ? pair.even : pair.odd;
}

// Keys and IVs become one byte per code point, with a question mark for those outside ASCII. The
// size checks therefore count code points, not the bytes of the UTF-8 text.
CryptUtils::Bytes AsciiBytes(std::string_view text) { return CryptUtils::EncodeText(text, CryptUtils::TextEncoding::ASCII); }

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

CryptUtils::Bytes RunCipher(const EVP_CIPHER* cipher, std::span<const std::uint8_t> data, const CryptUtils::Bytes& key,
                            const CryptUtils::Bytes& iv, bool encrypt) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    // OpenSSL gets bare pointers for key and IV and reads as many bytes as the cipher needs.
    // Callers must have checked both sizes first, as the four public cipher methods do through
    // TripleDesCipher, AesCipher and CheckIv.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cannot set up the cipher");
    // Padding can add up to one block: 20 bytes under AES give 32, and 16 bytes also give 32,
    // because a full block gets a whole block of padding. Empty input encrypts to one block.
    CryptUtils::Bytes out(data.size() + static_cast<std::size_t>(EVP_CIPHER_block_size(cipher)));
    int len1 = 0, len2 = 0;
    // The OpenSSL call takes the length as an int, so a larger size would not survive the cast.
    if (data.size() > static_cast<std::size_t>(INT32_MAX)) throw std::invalid_argument("cipher input too large");
    if (EVP_CipherUpdate(ctx.get(), out.data(), &len1, data.data(), static_cast<int>(data.size())) != 1)
        throw std::runtime_error(encrypt ? "encryption failed" : "decryption failed");
    // Encrypting, this writes the last padded block. Decrypting, it checks and strips the padding,
    // which is why a wrong key tends to show up here and not in the update before.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len1, &len2) != 1)
        throw std::runtime_error(encrypt ? "encryption failed"
                                         : "decryption failed: wrong key or IV, or damaged cipher text");
    // The buffer was sized for the longest case; only the bytes reported by the two calls belong
    // to the result.
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

const EVP_CIPHER* TripleDesCipher(std::size_t keySize) {
    // With 16 bytes the first 8 serve again as the third DES key; 24 bytes supply three separate
    // keys.
    if (keySize == 16) return EVP_des_ede_cbc();
    if (keySize == 24) return EVP_des_ede3_cbc();
    throw std::invalid_argument("a triple DES key has 16 or 24 bytes, not " + std::to_string(keySize));
}

const EVP_CIPHER* AesCipher(std::size_t keySize) {
    if (keySize == 16) return EVP_aes_128_cbc();
    if (keySize == 24) return EVP_aes_192_cbc();
    if (keySize == 32) return EVP_aes_256_cbc();
    throw std::invalid_argument("an AES key has 16, 24 or 32 bytes, not " + std::to_string(keySize));
}

void CheckIv(const CryptUtils::Bytes& iv, std::size_t blockSize) {
    if (iv.size() != blockSize)
        throw std::invalid_argument("the IV must have " + std::to_string(blockSize) + " bytes, not " +
                                    std::to_string(iv.size()));
}

std::string EncryptWith(std::string_view content, std::string_view pw, std::string_view iv, bool aes) {
    CryptUtils::Bytes bytes(content.begin(), content.end());
    // The flag chooses the scramble pair and the cipher together. DecryptWith must make the same
    // choice, or the text comes back changed.
    Scramble(bytes, aes ? kAesScramble : kTripleDesScramble);
    return CryptUtils::ToBase64(aes ? CryptUtils::AESEncrypt(bytes, pw, iv) : CryptUtils::TripleDESEncrypt(bytes, pw, iv));
}

std::string DecryptWith(std::string_view content, std::string_view pw, std::string_view iv, bool aes) {
    CryptUtils::Bytes cipherText = CryptUtils::FromBase64(content);
    CryptUtils::Bytes bytes = aes ? CryptUtils::AESDecrypt(cipherText, pw, iv) : CryptUtils::TripleDESDecrypt(cipherText, pw, iv);
    // The scramble was applied before encryption, so it is undone last; the same call does both
    // because XOR is its own inverse.
    Scramble(bytes, aes ? kAesScramble : kTripleDesScramble);
    return std::string(bytes.begin(), bytes.end());
}

// ---- LZMA ----

constexpr std::uint8_t kPropertiesByte = 0x5D;  // lc 3, lp 0, pb 2
// 4 MiB, 0x00400000. CompressFileLZMA writes it into the header, and IsLZMACompressFile compares
// its low bytes, so a change here must be made there too.
constexpr std::uint32_t kDictionarySize = 1u << 22;
// One properties byte, four bytes of dictionary size and eight bytes of uncompressed length.
constexpr std::size_t kHeaderSize = 13;
// Larger dictionaries are refused: a damaged header must not make us allocate gigabytes.
constexpr std::uint64_t kMaxDictionarySize = 64ull << 20;
constexpr std::size_t kChunk = 1 << 16;

struct LzmaStream {
    // The initialiser puts the stream into a state that lzma_end accepts, so the destructor also
    // works when setting up the coder has failed. Copying is forbidden because two copies would
    // free the same internal state.
    lzma_stream s = LZMA_STREAM_INIT;
    LzmaStream() = default;
    LzmaStream(const LzmaStream&) = delete;
    LzmaStream& operator=(const LzmaStream&) = delete;
    ~LzmaStream() { lzma_end(&s); }
};

std::string LzmaError(lzma_ret r) {
    switch (r) {
        case LZMA_MEM_ERROR: return "out of memory";
        case LZMA_OPTIONS_ERROR: return "unsupported LZMA options";
        case LZMA_DATA_ERROR: return "the compressed data is damaged";
        case LZMA_BUF_ERROR: return "the compressed data is truncated";
        case LZMA_FORMAT_ERROR: return "not an LZMA stream";
        case LZMA_PROG_ERROR: return "internal LZMA error";
        default: return "LZMA error " + std::to_string(static_cast<int>(r));
    }
}

std::uint64_t ReadLE(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    // Starts at the highest byte, so the first one ends up lowest: 00 00 40 00 goes 0, 0x40,
    // 0x4000, 0x400000.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void WriteLE(std::uint8_t* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// ---- Jobs ----

std::vector<std::unique_ptr<CryptUtils::Watcher>>& DefaultJobs() {
    static std::vector<std::unique_ptr<CryptUtils::Watcher>> jobs;
    return jobs;
}

CryptUtils::JobHost& Host() {
    // Empty until SetJobHost is called; until then Submit uses the default list.
    static CryptUtils::JobHost host;
    return host;
}

}  // namespace

// ---- MD5 ----

std::string CryptUtils::Md5(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
    // An MD5 digest has 16 bytes, so the text has 32 upper-case characters.
    return UpperHex(digest, len);
}

std::string CryptUtils::Md5(std::string_view text) {
    // Hashes the bytes as they are stored. The overload with an encoding converts first, so the
    // letter a in UTF16LE is hashed as the two bytes 61 00.
    return Md5(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string CryptUtils::Md5(std::string_view text, TextEncoding encoding) { return Md5(EncodeText(text, encoding)); }

std::string CryptUtils::Md5FromFile(const fs::path& filePath) {
    FilePtr f = OpenRead(filePath);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 is not available");
    // The digest is fed chunk by chunk, so the memory needed does not grow with the file.
    std::array<std::uint8_t, kChunk> chunk;
    while (std::size_t n = ReadSome(f.get(), chunk.data(), chunk.size(), filePath)) EVP_DigestUpdate(ctx.get(), chunk.data(), n);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &len);
    return UpperHex(digest, len);
}

void CryptUtils::Md5Asyn(Bytes bytes, StringCallback onfinished) {
    Submit(std::make_unique<MD5Thread>(std::move(bytes), std::move(onfinished)));
}

void CryptUtils::Md5FromFileAsyn(const fs::path& filePath, StringCallback onfinished) {
    // The file is read whole on the calling thread and only the hashing goes to the worker. A file
    // that cannot be read therefore throws here instead of reaching the callback.
    Md5Asyn(ReadAll(filePath), std::move(onfinished));
}

// ---- CRC-32 ----

std::int32_t CryptUtils::CRC32(std::span<const std::uint8_t> bytes) {
    // The same 32 bits are returned as a signed number, so half of all checksums are negative:
    // "123456789" has the CRC 0xCBF43926, which comes back as -873187034.
    return static_cast<std::int32_t>(~CrcUpdate(0xFFFFFFFFu, bytes.data(), bytes.size()));
}

std::int32_t CryptUtils::CRC32(std::string_view text) {
    return CRC32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::int32_t CryptUtils::CRC32(std::string_view text, TextEncoding encoding) { return CRC32(EncodeText(text, encoding)); }

std::int32_t CryptUtils::CRC32FromFile(const fs::path& filePath) {
    FilePtr f = OpenRead(filePath);
    // The register is carried from chunk to chunk and inverted once at the end, which gives the
    // same value as CRC32 over the whole content.
    std::uint32_t crc = 0xFFFFFFFFu;
    std::array<std::uint8_t, kChunk> chunk;
    while (std::size_t n = ReadSome(f.get(), chunk.data(), chunk.size(), filePath)) crc = CrcUpdate(crc, chunk.data(), n);
    return static_cast<std::int32_t>(~crc);
}

std::string CryptUtils::CRC32Base64(std::span<const std::uint8_t> bytes) { return CrcToBase64(CRC32(bytes)); }
std::string CryptUtils::CRC32Base64(std::string_view text) { return CrcToBase64(CRC32(text)); }
std::string CryptUtils::CRC32Base64(std::string_view text, TextEncoding encoding) {
    return CrcToBase64(CRC32(text, encoding));
}
std::string CryptUtils::CRC32Base64FromFile(const fs::path& filePath) { return CrcToBase64(CRC32FromFile(filePath)); }

// ---- LZMA ----

void CryptUtils::CompressFileLZMA(const fs::path& inFile, const fs::path& outFile) {
    FilePtr input = OpenRead(inFile);
    struct stat st {};
    // The length goes into the header before any data is read, so the input needs a size known
    // beforehand; a pipe, for example, has none.
    if (::fstat(::fileno(input.get()), &st) != 0 || !S_ISREG(st.st_mode))
        throw std::runtime_error("cannot compress " + inFile.string() + ": not a regular file");
    const auto size = static_cast<std::uint64_t>(st.st_size);

    sk::AtomicFile output(outFile);
    std::uint8_t header[kHeaderSize];
    header[0] = kPropertiesByte;
    // The fields are little-endian: the dictionary size at offset 1, the length at offset 5. The
    // raw encoder below writes no header of its own, so these bytes are the only one.
    WriteLE(header + 1, kDictionarySize, 4);
    WriteLE(header + 5, size, 8);
    output.Write(header, sizeof header);

    // The classic encoder's defaults; the length is in the header, so no end marker.
    lzma_options_lzma opt{};
    // This function returns true on failure. The preset only fills the structure; the assignments
    // below replace its values and must agree with the header already written.
    if (lzma_lzma_preset(&opt, LZMA_PRESET_DEFAULT)) throw std::runtime_error("LZMA is not available");
    opt.dict_size = kDictionarySize;
    opt.lc = 3;
    opt.lp = 0;
    opt.pb = 2;
    opt.mode = LZMA_MODE_NORMAL;
    opt.nice_len = 32;
    opt.mf = LZMA_MF_BT4;
    opt.depth = 0;
    opt.ext_flags = 0;
    lzma_set_ext_size(opt, size);
    // The entry with LZMA_VLI_UNKNOWN ends the filter chain.
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    LzmaStream strm;
    if (lzma_ret r = lzma_raw_encoder(&strm.s, filters); r != LZMA_OK) throw std::runtime_error(LzmaError(r));

    std::vector<std::uint8_t> in(kChunk), out(kChunk);
    std::uint64_t total = 0;
    lzma_action action = LZMA_RUN;
    strm.s.next_out = out.data();
    strm.s.avail_out = out.size();
    for (;;) {
        // New input is read only when the encoder has used up the old, and no longer after
        // LZMA_FINISH, since liblzma wants the input left alone from then on.
        if (strm.s.avail_in == 0 && action == LZMA_RUN) {
            std::size_t n = ReadSome(input.get(), in.data(), in.size(), inFile);
            total += n;
            strm.s.next_in = in.data();
            strm.s.avail_in = n;
            // The end of the file shows only when a read comes up short. A file of exactly 65536
            // bytes fills the first read, and a second read of 0 bytes switches to LZMA_FINISH.
            if (std::feof(input.get())) action = LZMA_FINISH;
        }
        lzma_ret r = lzma_code(&strm.s, action);
        // Output collects until the buffer is full; the end of the stream writes out the partly
        // filled rest.
        if (strm.s.avail_out == 0 || r == LZMA_STREAM_END) {
            output.Write(out.data(), out.size() - strm.s.avail_out);
            strm.s.next_out = out.data();
            strm.s.avail_out = out.size();
        }
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) throw std::runtime_error("cannot compress " + inFile.string() + ": " + LzmaError(r));
    }
    // The header holds the size from before the reading, so a file that grew or shrank meanwhile
    // would not match it. The check stands before Commit for that reason.
    if (total != size) throw std::runtime_error("cannot compress " + inFile.string() + ": it changed while being read");
    // The input is closed before the rename so that compressing a file onto itself works too.
    input.reset();
    output.Commit();
}

void CryptUtils::DecompressFileLZMA(const fs::path& inFile, const fs::path& outFile) {
    FilePtr input = OpenRead(inFile);
    const std::string what = "cannot decompress " + inFile.string() + ": ";
    std::uint8_t header[kHeaderSize];
    std::size_t got = ReadSome(input.get(), header, sizeof header, inFile);
    if (got < kHeaderSize)
        throw std::runtime_error(what + "the file is too short for an LZMA header (" + std::to_string(got) + " bytes)");

    unsigned props = header[0];
    // The byte packs three values as (pb * 5 + lp) * 9 + lc, with lc up to 8 and the others up to
    // 4, so 224 is the largest. For 0x5D, which is 93: 93 % 9 = 3, 93 / 9 % 5 = 0 and 93 / 45 = 2.
    if (props >= 9 * 5 * 5) throw std::runtime_error(what + "bad LZMA properties byte");
    unsigned lc = props % 9, lp = (props / 9) % 5, pb = props / 45;
    // liblzma does not support more than 4 for the sum, although the byte itself could express it.
    if (lc + lp > 4) throw std::runtime_error(what + "unsupported LZMA properties (lc + lp > 4)");
    std::uint64_t dict = ReadLE(header + 1, 4);
    auto length = static_cast<std::int64_t>(ReadLE(header + 5, 8));
    // Eight bytes of FF read as -1 and mean that the length is unknown; the stream then has to
    // carry an end marker. Other negative lengths are refused.
    const bool known = length != -1;
    if (length < -1) throw std::runtime_error(what + "bad uncompressed length in the header");
    // No match reaches further back than the whole output, so a known length bounds the dictionary.
    if (known && static_cast<std::uint64_t>(length) < dict) dict = static_cast<std::uint64_t>(length);
    // A short output can bring the size below the minimum of the library: a length of 100 lowers 4
    // MiB to 100, and this raises it to 4096.
    if (dict < LZMA_DICT_SIZE_MIN) dict = LZMA_DICT_SIZE_MIN;
    // Tested after the reduction above, so a header naming 1 GiB still passes if the output is
    // only a few kilobytes.
    if (dict > kMaxDictionarySize)
        throw std::runtime_error(what + "the dictionary size " + std::to_string(dict) + " is above the limit of " +
                                 std::to_string(kMaxDictionarySize));

    lzma_options_lzma opt{};
    opt.dict_size = static_cast<std::uint32_t>(dict);
    opt.lc = lc;
    opt.lp = lp;
    opt.pb = pb;
    // Lets a stream of known length carry an end marker too, as some encoders write both.
    opt.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // UINT64_MAX tells the decoder that the size is unknown.
    lzma_set_ext_size(opt, known ? static_cast<std::uint64_t>(length) : UINT64_MAX);
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    LzmaStream strm;
    if (lzma_ret r = lzma_raw_decoder(&strm.s, filters); r != LZMA_OK) throw std::runtime_error(what + LzmaError(r));

    // Created only after the header has been checked and the decoder set up, so a file refused up
    // to here never touches the output path.
    sk::AtomicFile output(outFile);
    std::vector<std::uint8_t> in(kChunk), out(kChunk);
    std::uint64_t written = 0;
    bool eof = false;
    strm.s.next_out = out.data();
    strm.s.avail_out = out.size();
    for (;;) {
        if (strm.s.avail_in == 0 && !eof) {
            std::size_t n = ReadSome(input.get(), in.data(), in.size(), inFile);
            strm.s.next_in = in.data();
            strm.s.avail_in = n;
            eof = std::feof(input.get()) != 0;
        }
        const std::size_t inBefore = strm.s.avail_in, outBefore = strm.s.avail_out;
        // LZMA_FINISH tells the decoder that no more input will follow the bytes it has.
        lzma_ret r = lzma_code(&strm.s, eof ? LZMA_FINISH : LZMA_RUN);
        if (strm.s.avail_out == 0 || r == LZMA_STREAM_END) {
            std::size_t n = out.size() - strm.s.avail_out;
            output.Write(out.data(), n);
            written += n;
            strm.s.next_out = out.data();
            strm.s.avail_out = out.size();
        }
        if (r == LZMA_STREAM_END) break;
        if (r != LZMA_OK) throw std::runtime_error(what + LzmaError(r));
        if (eof && strm.s.avail_in == 0 && inBefore == 0 && outBefore == strm.s.avail_out)
            throw std::runtime_error(what + LzmaError(LZMA_BUF_ERROR));
    }
    std::uint8_t extra;
    // Left-over bytes can be in the buffer or still in the file. If the stream ended exactly with
    // a full chunk, the end of the file has not been seen yet, and reading one more byte settles
    // it.
    if (strm.s.avail_in > 0 || (!eof && ReadSome(input.get(), &extra, 1, inFile) > 0))
        throw std::runtime_error(what + "unexpected data after the end of the compressed stream");
    if (known && written != static_cast<std::uint64_t>(length))
        throw std::runtime_error(what + "the stream does not match the length in the header");
    output.Commit();
}

void CryptUtils::CompressFileLZMAAsyn(const fs::path& inFile, const fs::path& outFile, const std::string& key,
                                      StringCallback onFinished) {
    // The key plays no part in the compression. It comes back as the argument of the callback, so
    // that one callback can tell several jobs apart.
    Submit(std::make_unique<LZMAThread>(LZMAThread::Direction::Compress, inFile, outFile, key, std::move(onFinished)));
}

void CryptUtils::DecompressFileLZMAAsyn(const fs::path& inFile, const fs::path& outFile, const std::string& key,
                                        StringCallback onFinished) {
    Submit(std::make_unique<LZMAThread>(LZMAThread::Direction::Decompress, inFile, outFile, key, std::move(onFinished)));
}

bool CryptUtils::IsLZMACompressFile(const fs::path& filePath) {
    FilePtr f = OpenRead(filePath);
    std::uint8_t head[4];
    if (ReadSome(f.get(), head, sizeof head, filePath) < sizeof head) return false;
    // These are the first four bytes CompressFileLZMA writes, 5D 00 00 40, read as a little-endian
    // number. An LZMA file with other properties or another dictionary size gives false, even
    // where DecompressFileLZMA would accept it.
    return ReadLE(head, 4) == 0x4000005Du;
}

// ---- Ciphers ----

std::string CryptUtils::EncryptC(std::string_view content, std::string_view pw, std::string_view iv) {
    // The last argument selects the cipher: EncryptC and DecryptC use Triple DES, EncryptT and
    // DecryptT use AES.
    return EncryptWith(content, pw, iv, false);
}
std::string CryptUtils::DecryptC(std::string_view content, std::string_view pw, std::string_view iv) {
    return DecryptWith(content, pw, iv, false);
}
std::string CryptUtils::EncryptT(std::string_view content, std::string_view pw, std::string_view iv) {
    return EncryptWith(content, pw, iv, true);
}
std::string CryptUtils::DecryptT(std::string_view content, std::string_view pw, std::string_view iv) {
    return DecryptWith(content, pw, iv, true);
}

std::string CryptUtils::Encrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type) {
    switch (type) {
        case EncryptType::C: return EncryptC(content, pw, iv);
        case EncryptType::T: return EncryptT(content, pw, iv);
        case EncryptType::N: return std::string(content);
    }
    // Reached by a value that is none of the three, which ParseEncryptType can return for a
    // number; the result is then empty text, not an exception.
    return {};
}

std::string CryptUtils::Decrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type) {
    switch (type) {
        case EncryptType::C: return DecryptC(content, pw, iv);
        case EncryptType::T: return DecryptT(content, pw, iv);
        case EncryptType::N: return std::string(content);
    }
    return {};
}

std::string CryptUtils::Encrypt(std::string_view content, std::string_view pw, std::string_view iv, std::string_view type) {
    return Encrypt(content, pw, iv, ParseEncryptType(type));
}

std::string CryptUtils::Decrypt(std::string_view content, std::string_view pw, std::string_view iv, std::string_view type) {
    return Decrypt(content, pw, iv, ParseEncryptType(type));
}

CryptUtils::EncryptType CryptUtils::ParseEncryptType(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    // The letters are compared exactly, so a lower-case c is not recognised and ends in the
    // exception below.
    if (name == "C") return EncryptType::C;
    if (name == "T") return EncryptType::T;
    if (name == "N") return EncryptType::N;
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // A number must fill the whole name: "12x" is refused, and so is an empty name. The value is
    // cast without being compared with the enumerators.
    if (!name.empty() && ec == std::errc() && end == name.data() + name.size()) return static_cast<EncryptType>(value);
    throw std::invalid_argument("unknown encryption type \"" + std::string(name) + "\"");
}

CryptUtils::Bytes CryptUtils::TripleDESEncrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv) {
    Bytes k = AsciiBytes(key), v = AsciiBytes(iv);
    // The key size after encoding selects the cipher, and another size throws here, before OpenSSL
    // sees the key.
    const EVP_CIPHER* cipher = TripleDesCipher(k.size());
    CheckIv(v, 8);
    return RunCipher(cipher, data, k, v, true);
}

CryptUtils::Bytes CryptUtils::TripleDESDecrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv) {
    Bytes k = AsciiBytes(key), v = AsciiBytes(iv);
    const EVP_CIPHER* cipher = TripleDesCipher(k.size());
    CheckIv(v, 8);
    return RunCipher(cipher, data, k, v, false);
}

CryptUtils::Bytes CryptUtils::AESEncrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv) {
    Bytes k = AsciiBytes(key), v = AsciiBytes(iv);
    // 16, 24 or 32 bytes select AES-128, AES-192 or AES-256; a password of 20 characters is
    // neither padded nor cut but throws.
    const EVP_CIPHER* cipher = AesCipher(k.size());
    // CBC needs an IV of one block, which is 16 bytes for AES at any key size and 8 for Triple
    // DES.
    CheckIv(v, 16);
    return RunCipher(cipher, data, k, v, true);
}

CryptUtils::Bytes CryptUtils::AESDecrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv) {
    Bytes k = AsciiBytes(key), v = AsciiBytes(iv);
    const EVP_CIPHER* cipher = AesCipher(k.size());
    CheckIv(v, 16);
    return RunCipher(cipher, data, k, v, false);
}

// ---- Shared pieces ----

CryptUtils::Bytes CryptUtils::EncodeText(std::string_view text, TextEncoding encoding) {
    Bytes out;
    // UTF-8 is copied without being decoded, so malformed bytes stay as they are; the other
    // encodings replace them.
    if (encoding == TextEncoding::UTF8) return Bytes(text.begin(), text.end());
    // An upper bound, so the vector does not grow later: a byte of input gives at most one byte,
    // or two in UTF-16.
    out.reserve(encoding == TextEncoding::UTF16LE || encoding == TextEncoding::UTF16BE ? text.size() * 2 : text.size());
    auto put16 = [&](char32_t unit) {
        auto hi = static_cast<std::uint8_t>(unit >> 8), lo = static_cast<std::uint8_t>(unit);
        if (encoding == TextEncoding::UTF16LE) {
            out.push_back(lo);
            out.push_back(hi);
        } else {
            out.push_back(hi);
            out.push_back(lo);
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        switch (encoding) {
            // kInvalid is larger than either limit, so malformed input becomes a question mark
            // here and in Latin1.
            case TextEncoding::ASCII: out.push_back(cp < 0x80 ? static_cast<std::uint8_t>(cp) : '?'); break;
            case TextEncoding::Latin1: out.push_back(cp < 0x100 ? static_cast<std::uint8_t>(cp) : '?'); break;
            default:
                // Must come before the next test, because kInvalid is above 0x10000 and would be
                // split into surrogates.
                if (cp == kInvalid) cp = 0xFFFD;
                if (cp >= 0x10000) {
                    // Code points beyond 16 bits become a surrogate pair. U+1F600 leaves 0xF600,
                    // whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
                    cp -= 0x10000;
                    put16(0xD800 + (cp >> 10));
                    put16(0xDC00 + (cp & 0x3FF));
                } else {
                    put16(cp);
                }
        }
    }
    return out;
}

std::string CryptUtils::ToBase64(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The exact length of the result: 1 to 3 bytes make 4 characters, 4 bytes make 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four groups of six: "Man" is 0x4D616E and gives
        // "TWFu".
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over gives two characters and two equals signs, two bytes give three and one:
    // "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (std::size_t rest = bytes.size() - i) {
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

CryptUtils::Bytes CryptUtils::FromBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string clean;
    clean.reserve(text.size());
    // White space is dropped before the length is tested, so text broken into lines is accepted.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) throw std::invalid_argument("not Base64 text: its length is not a multiple of 4");
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int pad = 0;
        // Padding counts only in the last group of four. An equals sign anywhere else has no value
        // in the table and throws as an unexpected character.
        if (last && clean[i + 3] == '=') pad = clean[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            int d = 0;
            if (k < 4 - pad) {
                d = value(clean[i + k]);
                if (d < 0) throw std::invalid_argument("not Base64 text: unexpected character");
            }
            // Padded places shift in zeros, so the real bits keep their position: "TQ==" gives 19
            // and 16, v = 0x4D0000, and only the top byte 0x4D is kept.
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// ---- Worker jobs ----

CryptUtils::Watcher::Watcher(std::string objectName, std::shared_ptr<Shared> shared)
    : shared_(std::move(shared)), objectName_(std::move(objectName)) {}

CryptUtils::Watcher::~Watcher() {
    // Destroying a std::thread that is still joinable ends the program, so a started worker has to
    // be joined or detached below.
    if (!thread_.joinable()) return;
    // A watcher that goes before its job ends (its object destroyed) lets the worker finish on its own;
    // the worker holds its share of the state.
    if (shared_->done.load(std::memory_order_acquire))
        thread_.join();
    else
        thread_.detach();
}

const std::string& CryptUtils::Watcher::error() const { return shared_->error; }

void CryptUtils::Watcher::Start() {
    // Start may come from the host and again from Poll; the flag keeps the job from running twice.
    if (started_) return;
    started_ = true;
    auto shared = shared_;
    // MakeWork is called here, on the starting thread. The closure holds the shared state and not
    // the watcher, so the worker can outlive the watcher.
    auto body = [shared, work = MakeWork()] {
        try {
            work();
        } catch (const std::exception& e) {
            // An empty message is replaced, because Deliver recognises a failure by error text
            // that is not empty.
            shared->error = *e.what() ? e.what() : "unknown failure";
        } catch (...) {
            shared->error = "unknown failure";
        }
        // Must be the last write of the worker. The release pairs with the acquire in Poll, so
        // whoever sees done also sees the error and the result.
        shared->done.store(true, std::memory_order_release);
    };
    try {
        // The thread gets a copy of body, so the original is still there to be run below if no
        // thread can be created.
        thread_ = std::thread(body);
    } catch (const std::system_error&) {
        // No thread to be had: the job runs here instead.
        body();
    }
}

bool CryptUtils::Watcher::Poll() {
    if (delivered_) return true;
    // Jobs in the default list have no separate start; their first Poll starts them.
    Start();
    if (!shared_->done.load(std::memory_order_acquire)) return false;
    if (thread_.joinable()) thread_.join();
    // Set before Deliver, so a callback that throws or polls again does not get the result a
    // second time.
    delivered_ = true;
    Deliver();
    return true;
}

CryptUtils::MD5Thread::MD5Thread(Bytes bytes, StringCallback onFinished_)
    : Watcher("__MD5Thread__", std::make_shared<State>()), onFinished(std::move(onFinished_)) {
    // The bytes belong to the shared state, which keeps them alive for the worker even when the
    // watcher is gone.
    state().bytes = std::move(bytes);
}

std::function<void()> CryptUtils::MD5Thread::MakeWork() {
    // The cast is valid because the constructor created the shared state as a State.
    auto s = std::static_pointer_cast<State>(shared_);
    return [s] { s->digest = Md5(s->bytes); };
}

void CryptUtils::MD5Thread::Deliver() {
    if (!error().empty()) {
        sk::Log::Error("MD5 job failed: " + error());
        // A failed job still calls back, with empty text in place of the 32 characters.
        // lastMd5Value is left unchanged then.
        onFinished(std::string());
        return;
    }
    // Stored first, so that the callback already finds the new digest there.
    lastMd5Value = state().digest;
    onFinished(state().digest);
}

CryptUtils::LZMAThread::LZMAThread(Direction direction, fs::path inFile, fs::path outFile, std::string key,
                                   StringCallback onFinished_)
    : Watcher("__LZMAThread__", std::make_shared<Shared>()),
      mName(std::move(key)),
      onFinished(std::move(onFinished_)),
      mFilePaths{std::move(inFile), std::move(outFile)},
      direction_(direction) {}

std::function<void()> CryptUtils::LZMAThread::MakeWork() {
    // Direction and paths are copied into the closure, so the worker does not read the watcher's
    // members.
    return [compress = direction_ == Direction::Compress, in = mFilePaths[0], out = mFilePaths[1]] {
        if (compress)
            CompressFileLZMA(in, out);
        else
            DecompressFileLZMA(in, out);
    };
}

void CryptUtils::LZMAThread::Deliver() {
    if (!error().empty()) sk::Log::Error("LZMA job \"" + mName + "\" failed: " + error());
    // The callback gets the key after success and failure alike; a failure shows in error() and
    // the log.
    onFinished(mName);
}

// An empty host sends later jobs to the default list. Jobs already waiting there are not moved to
// a new host.
void CryptUtils::SetJobHost(JobHost host) { Host() = std::move(host); }

void CryptUtils::Submit(std::unique_ptr<Watcher> watcher) {
    if (Host())
        Host()(std::move(watcher));
    else
        DefaultJobs().push_back(std::move(watcher));
}

void CryptUtils::UpdateJobs() {
    auto& jobs = DefaultJobs();
    std::vector<std::unique_ptr<Watcher>> current;
    // Callbacks may submit new jobs while the loop runs. They land in the emptied list, so the
    // vector being walked is not changed.
    current.swap(jobs);
    std::vector<std::unique_ptr<Watcher>> keep;
    for (auto& w : current) {
        // Stays true when Poll throws, so a job whose callback fails is logged and dropped, and
        // the jobs after it still get their turn.
        bool over = true;
        try {
            over = w->Poll();
        } catch (const std::exception& e) {
            sk::Log::Exception(std::string(w->objectName()) + ": " + e.what(), sk::Log::CaptureStack());
        } catch (...) {
            sk::Log::Exception(w->objectName() + ": unknown exception", sk::Log::CaptureStack());
        }
        if (!over) keep.push_back(std::move(w));
    }
    // Jobs that the callbacks started wait for the next pump.
    for (auto& w : jobs) keep.push_back(std::move(w));
    // Unfinished jobs keep their order and stand ahead of the new ones.
    jobs.swap(keep);
}

// Counts the default list only; jobs handed to an installed host are not included.
std::size_t CryptUtils::PendingJobs() { return DefaultJobs().size(); }

}  // namespace ORVEX
