#pragma once
#include <string>
#include <vector>

// The saved skin record ("PlayerSkinData").
struct SkinOwn {
    int ShowIndex = 0;
    int ProgressValue = 0;
    std::vector<std::string> Own;
    std::string UseSkin;
};
