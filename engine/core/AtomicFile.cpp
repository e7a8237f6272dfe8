/*
 * Writes into a uniquely named file in the target's own folder; Commit then flushes, syncs, closes
 * and renames it over the target. Each failing step throws, and the destructor removes the
 * temporary file unless the commit went through. Commit closes the stream, so it has to be the
 * last call.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sk {

namespace fs = std::filesystem;

namespace {

std::runtime_error Failure(const std::string& what, const fs::path& path, int err) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(err));
}

// The rename itself reaches the disk only with its folder.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void AtomicFile::Closer::operator()(std::FILE* f) const {
    if (f) std::fclose(f);
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    fs::path dir = target_.parent_path();
    // A bare "save.json" gives the pattern "./.save.json.tmp-XXXXXX". Sharing the folder keeps
    // both names on one file system, which rename needs.
    if (dir.empty()) dir = ".";
    std::string pattern = (dir / ("." + target_.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw Failure("cannot create a file beside", target_, errno);
    temp_ = pattern;
    // mkstemp creates the file for its owner alone, so the mode is set here; the mask drops the
    // file type bits.
    struct stat st {};
    ::fchmod(fd, ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    file_.reset(::fdopen(fd, "wb"));
    if (!file_) {
        // Saved first, because close and remove may change errno.
        const int err = errno;
        ::close(fd);
        // No destructor runs for a constructor that throws, so the file is removed here.
        Discard();
        throw Failure("cannot write", target_, err);
    }
}

AtomicFile::~AtomicFile() {
    if (committed_) return;
    file_.reset();
    Discard();
}

void AtomicFile::Write(const void* data, std::size_t size) {
    if (size && std::fwrite(data, 1, size, file_.get()) != size) throw Failure("cannot write", target_, errno);
}

void AtomicFile::Commit() {
    if (std::fflush(file_.get()) != 0 || ::fsync(::fileno(file_.get())) != 0) throw Failure("cannot write", target_, errno);
    // release() gives up ownership first: even a failed fclose must not be followed by a second
    // one.
    if (std::fclose(file_.release()) != 0) throw Failure("cannot write", target_, errno);
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) throw std::runtime_error("cannot replace " + target_.string() + ": " + ec.message());
    committed_ = true;
    SyncFolder(target_.parent_path().empty() ? fs::path(".") : target_.parent_path());
}

void AtomicFile::Discard() {
    std::error_code ec;
    if (!temp_.empty()) fs::remove(temp_, ec);
}

bool AtomicFile::WriteAll(const fs::path& target, const std::string& text, std::string& error) {
    try {
        AtomicFile file(target);
        file.Write(text);
        file.Commit();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace sk
