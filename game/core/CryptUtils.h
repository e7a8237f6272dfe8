#pragma once
// CryptUtils: digests, checksums, whole-file LZMA and string ciphers. Failures throw: std::invalid_argument
// for bad arguments (key or IV length, Base64 text, type name), std::runtime_error for files and streams.
//
// File compression and MD5 can also run as worker jobs. Each job is a Watcher handed to the job host; the host
// starts it (Start) when it first becomes active and polls it (Poll) once a frame on the main thread, where
// the callback runs. The default host keeps the jobs in a list that UpdateJobs pumps; the scene layer can
// install its own host that puts each watcher on a scene object named after it.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/core/ED_1Param.h"

namespace ORVEX {

class CryptUtils final {
public:
    using Bytes = std::vector<std::uint8_t>;
    using StringCallback = ED_1Param<const std::string&>;

    enum class EncryptType { C = 1, T = 2, N = 3 };

    // How a text becomes bytes. Texts are UTF-8 strings; UTF8 is the default. ASCII and Latin1 turn every
    // character they cannot hold into '?'; invalid UTF-8 bytes count as such characters.
    enum class TextEncoding { UTF8, ASCII, Latin1, UTF16LE, UTF16BE };

    // The digest of the last MD5 job that finished; written on the main thread only.
    static inline std::string lastMd5Value;

    // ---- MD5: 32 upper-case hexadecimal digits ----
    static std::string Md5(std::span<const std::uint8_t> bytes);
    static std::string Md5(std::string_view text);
    static std::string Md5(std::string_view text, TextEncoding encoding);
    static std::string Md5FromFile(const std::filesystem::path& filePath);
    // The digest reaches onfinished on the main thread. The file is read on the calling thread.
    static void Md5Asyn(Bytes bytes, StringCallback onfinished);
    static void Md5FromFileAsyn(const std::filesystem::path& filePath, StringCallback onfinished);

    // ---- CRC-32 (IEEE 802.3), as the signed integer of the same bits ----
    static std::int32_t CRC32(std::span<const std::uint8_t> bytes);
    static std::int32_t CRC32(std::string_view text);
    static std::int32_t CRC32(std::string_view text, TextEncoding encoding);
    static std::int32_t CRC32FromFile(const std::filesystem::path& filePath);
    // Base64 of the checksum's four bytes, little-endian.
    static std::string CRC32Base64(std::span<const std::uint8_t> bytes);
    static std::string CRC32Base64(std::string_view text);
    static std::string CRC32Base64(std::string_view text, TextEncoding encoding);
    static std::string CRC32Base64FromFile(const std::filesystem::path& filePath);

    // ---- LZMA files: 13-byte header (properties 0x5D, dictionary 4 MiB, 64-bit length), raw stream ----
    // The output is written to a temporary file beside it and renamed into place once complete, so a failure
    // leaves no partial output and compressing a file onto itself replaces it only when done.
    static void CompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile);
    // Also reads files of unknown length (all FF, ended by an end marker), as standard tools write them.
    static void DecompressFileLZMA(const std::filesystem::path& inFile, const std::filesystem::path& outFile);
    // onFinished receives key on the main thread when the job is over; a failure is logged as an error.
    static void CompressFileLZMAAsyn(const std::filesystem::path& inFile, const std::filesystem::path& outFile,
                                     const std::string& key, StringCallback onFinished);
    static void DecompressFileLZMAAsyn(const std::filesystem::path& inFile, const std::filesystem::path& outFile,
                                       const std::string& key, StringCallback onFinished);
    // True when the first four bytes, little-endian, are 0x4000005D; false for a shorter file.
    static bool IsLZMACompressFile(const std::filesystem::path& filePath);

    // ---- String ciphers: UTF-8, byte pre-scramble, CBC with PKCS #7, Base64 ----
    // Key and IV are the ASCII bytes of pw and iv: triple DES takes 16 or 24 key bytes and 8 IV bytes, AES 16,
    // 24 or 32 key bytes and 16 IV bytes.
    static std::string EncryptC(std::string_view content, std::string_view pw, std::string_view iv);
    static std::string DecryptC(std::string_view content, std::string_view pw, std::string_view iv);
    static std::string EncryptT(std::string_view content, std::string_view pw, std::string_view iv);
    static std::string DecryptT(std::string_view content, std::string_view pw, std::string_view iv);
    // N returns the content unchanged; a value outside the enumeration gives empty text.
    static std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type);
    static std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type);
    // The type by member name ("C", "T", "N") or number; anything else throws std::invalid_argument.
    static std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv,
                               std::string_view type);
    static std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv,
                               std::string_view type);
    static EncryptType ParseEncryptType(std::string_view name);

    static Bytes TripleDESEncrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv);
    static Bytes TripleDESDecrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv);
    static Bytes AESEncrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv);
    static Bytes AESDecrypt(std::span<const std::uint8_t> data, std::string_view key, std::string_view iv);

    // ---- Shared pieces ----
    static Bytes EncodeText(std::string_view text, TextEncoding encoding);
    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // Strict: whitespace is skipped, anything else outside the alphabet or misplaced padding throws.
    static Bytes FromBase64(std::string_view text);

    // ---- Worker jobs ----
    // A watcher owns one job's worker thread. Start and Poll are called on the main thread.
    class Watcher {
    public:
        virtual ~Watcher();
        Watcher(const Watcher&) = delete;
        Watcher& operator=(const Watcher&) = delete;

        // The name of the scene object that carries the watcher.
        const std::string& objectName() const { return objectName_; }
        // Starts the worker thread; later calls do nothing.
        void Start();
        // Once the worker has ended: joins it, runs the callback (once) and answers true, meaning the
        // watcher can go. Starts the worker first if nobody did.
        bool Poll();
        bool started() const { return started_; }
        // The failure of a finished job, or empty.
        const std::string& error() const;

    protected:
        struct Shared {
            std::atomic<bool> done{false};
            std::string error;
        };
        Watcher(std::string objectName, std::shared_ptr<Shared> shared);
        // Runs on the worker thread; may throw: the failure is kept for Deliver.
        virtual std::function<void()> MakeWork() = 0;
        virtual void Deliver() = 0;
        std::shared_ptr<Shared> shared_;

    private:
        std::string objectName_;
        std::thread thread_;
        bool started_ = false;
        bool delivered_ = false;
    };

    class MD5Thread final : public Watcher {
    public:
        MD5Thread(Bytes bytes, StringCallback onFinished);
        StringCallback onFinished;

    private:
        struct State : Shared {
            Bytes bytes;
            std::string digest;
        };
        std::function<void()> MakeWork() override;
        void Deliver() override;
        State& state() { return static_cast<State&>(*shared_); }
    };

    class LZMAThread final : public Watcher {
    public:
        enum class Direction { Compress, Decompress };
        LZMAThread(Direction direction, std::filesystem::path inFile, std::filesystem::path outFile,
                   std::string key, StringCallback onFinished);
        std::string mName;
        StringCallback onFinished;
        std::filesystem::path mFilePaths[2];

    private:
        std::function<void()> MakeWork() override;
        void Deliver() override;
        Direction direction_;
    };

    using JobHost = std::function<void(std::unique_ptr<Watcher>)>;
    // Replaces the job host; an empty function restores the default list.
    static void SetJobHost(JobHost host);
    // Default host: starts new jobs and polls them; call once a frame on the main thread.
    static void UpdateJobs();
    static std::size_t PendingJobs();

private:
    CryptUtils() = delete;
    static void Submit(std::unique_ptr<Watcher> watcher);
};

}  // namespace ORVEX
