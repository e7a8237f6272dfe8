/*
 * Loads a text file found under one of the listed extensions; finding none gives null without a
 * log line.
 */
#include "engine/core/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sk {

std::shared_ptr<Resource> TextAsset::LoadResource(const std::string& path, const std::type_info&) {
    auto file = Resources::Locate(path, {".txt", ".json", ".xml", ".csv", ".bytes"});
    if (file.empty()) return nullptr;
    // Binary mode keeps the bytes as stored, line ends included.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("cannot read " + file.string());
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->text_ = ss.str();
    return asset;
}

}  // namespace sk
