#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Resource.h"
#include "engine/skeleton/Atlas.h"

namespace sk {

// An atlas in the resources: "Resources/<path>.atlas", its page images beside it (SVG or PNG, loaded
// as sprites, so they are drawn on first use and cached like any sprite). Loading fails, with the
// reason logged, when the text is not an atlas or a page image is missing.
class AtlasAsset : public Resource {
public:
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
    static std::shared_ptr<AtlasAsset> FromText(const std::string& text, const std::string& folder, std::string& error);

    const Atlas& atlas() const { return atlas_; }

private:
    Atlas atlas_;
};

}  // namespace sk
