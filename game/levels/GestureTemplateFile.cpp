/*
 * Keeps a collection of gesture templates in memory and in one file. Load fills the collection,
 * Append adds a template and Save writes everything out. If the file cannot be read or parsed, a
 * damaged flag makes Append and Save refuse, so its contents are not overwritten; Delete or a
 * later good Load lifts the flag. Load should come before the first save, which otherwise replaces
 * the file with only what is in memory.
 */
#include "game/levels/GestureTemplateFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

fs::path GestureTemplateFile::DefaultPath() { return sk::Application::temporaryCachePath() / "GestureData"; }

GestureTemplateFile::GestureTemplateFile(fs::path path) : path_(std::move(path)) {}

bool GestureTemplateFile::Load() {
    // A repeated Load starts from nothing, so neither old templates nor an old damaged mark
    // survive it.
    data_ = GestureSaveData();
    damaged_ = false;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    // An empty file sets the failure bit on `text`, not on `in`, so it gets past the next test and
    // is left to the JSON reader.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        damaged_ = true;
        sk::Log::Error("Gesture templates: cannot read " + path_.string() + "; saving is off until the file is deleted");
        return false;
    }
    std::string error;
    if (!GestureSaveData::FromJsonText(text.str(), data_, error)) {
        damaged_ = true;
        sk::Log::Error("Gesture templates: " + path_.string() + " is damaged (" + error +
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
    // A point that is not finite throws while the text is made, before anything is added.
    data_.Datas.push_back(pattern.ToJsonText());
    if (Save()) return true;
    // Taken out again so that a later save does not bring in a template reported as not saved.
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
    if (!sk::AtomicFile::WriteAll(path_, text, error)) {
        sk::Log::Error("Gesture templates: cannot write " + path_.string() + ": " + error);
        return false;
    }
    return true;
}

bool GestureTemplateFile::Delete() {
    std::error_code ec;
    // Removing a file that does not exist is no error here, so Delete then succeeds too.
    fs::remove(path_, ec);
    if (ec) {
        sk::Log::Error("Gesture templates: cannot delete " + path_.string() + ": " + ec.message());
        return false;
    }
    // Saving is allowed again. After a damaged Load the collection is empty, so the next Append
    // begins a new file.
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
