/*
 * Turns a resource path into a parsed atlas whose pages hold their sprites. LoadResource finds and
 * reads the file, then hands the text and its folder to FromText, which parses it and loads each
 * page image; problems come back as error text for LoadResource to log.
 */
#include "engine/skeleton/AtlasAsset.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAsset.h"

namespace sk {

std::shared_ptr<AtlasAsset> AtlasAsset::FromText(const std::string& text, const std::string& folder, std::string& error) {
    auto atlas = Atlas::Parse(text, error);
    if (!atlas) return nullptr;
    auto asset = std::make_shared<AtlasAsset>();
    asset->atlas_ = std::move(*atlas);
    for (AtlasPage& page : asset->atlas_.pages()) {
        const auto dot = page.name.find_last_of('.');
        // Sprites are loaded by path without extension: "Mia_page.svg" in folder "pets" becomes
        // "pets/Mia_page".
        const std::string stem = dot == std::string::npos ? page.name : page.name.substr(0, dot);
        const std::string path = folder.empty() ? stem : folder + "/" + stem;
        page.image = Resources::Load<SpriteAsset>(path);
        if (!page.image) {
            error = "page image \"" + path + "\" is not in the resources";
            return nullptr;
        }
    }
    return asset;
}

std::shared_ptr<Resource> AtlasAsset::LoadResource(const std::string& path, const std::type_info&) {
    auto file = Resources::Locate(path, {".atlas"});
    // An atlas that is not found returns null without logging.
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes and then fails in the parser
    // with "no pages".
    if (!in) {
        Log::Error("atlas " + path + ": cannot be read");
        return nullptr;
    }
    std::string error;
    const auto slash = path.find_last_of('/');
    auto asset = FromText(text.str(), slash == std::string::npos ? std::string() : path.substr(0, slash), error);
    if (!asset) Log::Error("atlas " + path + ": " + error);
    return asset;
}

}  // namespace sk
