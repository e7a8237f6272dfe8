#include "game/levels/GestureTemplateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Writes text to a temporary file beside path, flushes it to disk and renames it over path.
bool WriteAtomically(const fs::path& path, const std::string& text, std::string& error) {
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmp = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    std::error_code ec;
    if (ok) {
        fs::rename(tmp, path, ec);
        if (ec) {
            ok = false;
            error = ec.message();
        }
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

}  // namespace

fs::path GestureTemplateFile::DefaultPath() { return sk::Application::temporaryCachePath() / "GestureData"; }

GestureTemplateFile::GestureTemplateFile(fs::path path) : path_(std::move(path)) {}

bool GestureTemplateFile::Load() {
    data_ = GestureSaveData();
    damaged_ = false;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        damaged_ = true;
        sk::Log::Error("Gesture templates: cannot read " + path_.string() + "; saving is off until the file is deleted");
        return false;
    }
    try {
        data_ = GestureSaveData::FromJsonText(text.str());
    } catch (const std::exception& e) {
        data_ = GestureSaveData();
        damaged_ = true;
        sk::Log::Error("Gesture templates: " + path_.string() + " is damaged (" + e.what() +
                       "); saving is off until the file is deleted");
        return false;
    }
    return true;
}

bool GestureTemplateFile::Append(const GesturePattern& pattern) {
    if (damaged_) {
        sk::Log::Error("Gesture templates: not saved, " + path_.string() + " is damaged");
        return false;
    }
    data_.Datas.push_back(pattern.ToJsonText());
    if (Save()) return true;
    data_.Datas.pop_back();
    return false;
}

bool GestureTemplateFile::Save() {
    if (damaged_) {
        sk::Log::Error("Gesture templates: not saved, " + path_.string() + " is damaged");
        return false;
    }
    std::string text = data_.ToJsonText();
    sk::Log::Info(text);
    std::string error;
    if (!WriteAtomically(path_, text, error)) {
        sk::Log::Error("Gesture templates: cannot write " + path_.string() + ": " + error);
        return false;
    }
    return true;
}

bool GestureTemplateFile::Delete() {
    std::error_code ec;
    fs::remove(path_, ec);
    if (ec) {
        sk::Log::Error("Gesture templates: cannot delete " + path_.string() + ": " + ec.message());
        return false;
    }
    damaged_ = false;
    return true;
}

GesturePattern GestureTemplateFile::MakeTemplate(const std::string& id, std::span<const std::vector<sk::Vector2>> strokes,
                                                 std::span<const bool> closed) {
    GesturePattern pattern;
    pattern.id = id;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (strokes[i].empty()) continue;
        GestureLine line;
        line.points = strokes[i];
        line.closedLine = i < closed.size() && closed[i];
        pattern.gesture.lines.push_back(std::move(line));
    }
    return pattern;
}
