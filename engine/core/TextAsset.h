#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Resource.h"

namespace sk {

// A text file in the resources (".txt", ".json", ".xml", ".csv", ".bytes"), read as UTF-8.
class TextAsset : public Resource {
public:
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace sk
