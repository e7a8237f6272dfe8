#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace sk {

// A file written beside its target and renamed over it only once it is complete and on the disk: a
// reader (or a crash) sees the old file or the new one, never a part. The new file keeps the mode of
// the one it replaces (0644 for a new one). Dropped unless committed; errors throw
// std::runtime_error naming the file.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(const void* data, std::size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    void Commit();

    // The whole file at once; false with `error` set (the old file untouched) when it fails.
    static bool WriteAll(const std::filesystem::path& target, const std::string& text, std::string& error);

private:
    struct Closer {
        void operator()(std::FILE* f) const;
    };
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::unique_ptr<std::FILE, Closer> file_;
    bool committed_ = false;
};

}  // namespace sk
