#pragma once
#include <optional>
#include <string>
#include <string_view>

// The windows: each name is also the window's template under "UI/" and its object's name.
enum class EUIName {
    UIRoot = 0, Preloading = 1, MessageBox = 2, FloatingTips = 3, LaunchLoading = 4, Certification = 5,
    ContactUs = 6, MainMenu = 1001, Level = 1002, GamePlay = 1003, GameOver = 1004, Setting = 1005, Skin = 1006,
    SkinUnlock = 1007, Room = 1008, RoomUpgrade = 1009, RoomRandom = 1010, Hero = 1011, RoomMoney = 1012,
    NewAward = 1013, GameStop = 1016, Mission = 1017, MissionAward = 1018, GDPR = 2000, GDPRTips = 2001,
    NetWarning = 3000, Test = 30001,
};

std::string_view EUINameText(EUIName name);
std::optional<EUIName> ParseEUIName(std::string_view text);
