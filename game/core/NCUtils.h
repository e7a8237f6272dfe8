#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Sharing through the native share action.
class NCUtils : public sk::Behaviour {
public:
    // The picture with the text and, on a line of its own, the game's store page. The url argument is
    // not used: the address shared is always the game's own.
    static void ShareMore(const std::string& text, const std::string& url, const std::string& imagePath);
};
