#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace ORVEX {

// A lazily loaded settings asset, cached for the process once it has loaded. One set of statics per
// pair of type arguments; a failed load is not remembered, so the next read tries (and logs) again.
template <typename READER_T, typename ASSET_T>
class ISettingsAssetReader {
public:
    virtual ~ISettingsAssetReader() = default;
    virtual std::string SettingsAssetNameInResources() const = 0;

    static ASSET_T* SettingsAsset() {
        if (s_asset) return s_asset.get();
        std::string path = s_reader.SettingsAssetNameInResources();
        s_asset = sk::Resources::Load<ASSET_T>(path);
        if (!s_asset) sk::Log::Error("Resources 资源目录中无法找到 配置文件 -> " + path);
        return s_asset.get();
    }

    // Forgets the cached asset (tests, and a change of content folder).
    static void ResetForTests() { s_asset.reset(); }

private:
    static inline READER_T s_reader{};
    static inline std::shared_ptr<ASSET_T> s_asset;
};

}  // namespace ORVEX
