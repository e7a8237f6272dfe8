#pragma once
#include <memory>
#include <string>

#include "engine/core/Resources.h"

// The lazily loaded instance of a settings asset: loaded by name on first use and kept for the process;
// a missing asset is tried again on the next access.
template <typename T>
class SettingsInstance {
public:
    explicit SettingsInstance(std::string path) : path_(std::move(path)) {}
    T* Get() {
        if (!asset_) asset_ = sk::Resources::Load<T>(path_);
        return asset_.get();
    }
    void Set(std::shared_ptr<T> asset) { asset_ = std::move(asset); }
    void Reset() { asset_.reset(); }

private:
    std::string path_;
    std::shared_ptr<T> asset_;
};
