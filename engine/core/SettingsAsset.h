#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Json.h"
#include "engine/core/Resource.h"
#include "engine/core/SerializeContext.h"

namespace sk {

// A typed record authored as "Resources/<path>.json": {"type": "RegisteredTypeName", "field": value, ...}.
class SettingsAsset : public Resource {
public:
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
    // Builds an asset from a parsed file; errors go to `ctx`. Null when the type is unknown or not
    // the one asked for (`requested` may be null: any settings asset).
    static std::shared_ptr<SettingsAsset> FromJson(const Json& file, const std::type_info* requested, ReadContext& ctx);

    // After an asset was loaded from the resources and its references resolved.
    virtual void OnLoaded() {}
};

}  // namespace sk
