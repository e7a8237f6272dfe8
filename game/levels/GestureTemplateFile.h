#pragma once
// GestureTemplateFile: the template tool's file of saved gesture templates ("GestureData" in the caches
// folder). The whole collection is rewritten on every save, through a temporary file renamed into place, so
// an interrupted save never leaves a half-written file. A file that cannot be read back is reported and kept:
// saving is refused until it is deleted.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/levels/GesturePattern.h"
#include "game/levels/GestureSaveData.h"

class GestureTemplateFile {
public:
    // The caches folder followed by "/GestureData".
    static std::filesystem::path DefaultPath();

    explicit GestureTemplateFile(std::filesystem::path path = DefaultPath());

    // Reads the file: a missing file gives an empty collection; a damaged or unreadable one is logged, gives an
    // empty collection and blocks saving. Answers false for a damaged file.
    bool Load();
    // Appends the template's JSON text and saves. False (logged) when saving is blocked or fails; the template
    // then stays out of the collection.
    bool Append(const GesturePattern& pattern);
    // Logs the collection's JSON text and writes it whole.
    bool Save();
    // Deletes the file if there is one; the collection in memory stays, so the next save writes it all again.
    bool Delete();

    const std::filesystem::path& path() const { return path_; }
    const GestureSaveData& data() const { return data_; }
    bool damaged() const { return damaged_; }

    // A template from the drawn strokes, skipping strokes without points; closed[i] (when present) marks
    // stroke i as closed. Both flags are false.
    static GesturePattern MakeTemplate(const std::string& id, std::span<const std::vector<sk::Vector2>> strokes,
                                       std::span<const bool> closed);

private:
    std::filesystem::path path_;
    GestureSaveData data_;
    bool damaged_ = false;
};
