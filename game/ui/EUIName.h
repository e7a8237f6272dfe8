#pragma once
#include <optional>
#include <string>
#include <string_view>

// Every window: its name (also its template "UI/<name>") and its number. The enumeration and the
// name lookups are both made from this list, so they cannot drift apart.
#define SK_EUI_NAMES(X) \
    X(UIRoot, 0) \
    X(Preloading, 1) \
    X(MessageBox, 2) \
    X(FloatingTips, 3) \
    X(LaunchLoading, 4) \
    X(Certification, 5) \
    X(ContactUs, 6) \
    X(MainMenu, 1001) \
    X(Level, 1002) \
    X(GamePlay, 1003) \
    X(GameOver, 1004) \
    X(Setting, 1005) \
    X(Skin, 1006) \
    X(SkinUnlock, 1007) \
    X(Room, 1008) \
    X(RoomUpgrade, 1009) \
    X(RoomRandom, 1010) \
    X(Hero, 1011) \
    X(RoomMoney, 1012) \
    X(NewAward, 1013) \
    X(GameStop, 1016) \
    X(Mission, 1017) \
    X(MissionAward, 1018) \
    X(GDPR, 2000) \
    X(GDPRTips, 2001) \
    X(NetWarning, 3000) \
    X(Test, 30001) \
    X(GestureTool, 30002)

#define SK_EUI_ENUM_ROW(name, number) name = number,
enum class EUIName { SK_EUI_NAMES(SK_EUI_ENUM_ROW) };
#undef SK_EUI_ENUM_ROW

std::string_view EUINameText(EUIName name);
std::optional<EUIName> ParseEUIName(std::string_view text);
