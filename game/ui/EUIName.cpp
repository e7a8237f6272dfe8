#include "game/ui/EUIName.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<EUIName, std::string_view>, 27> kNames = {{
    {EUIName::UIRoot, "UIRoot"}, {EUIName::Preloading, "Preloading"}, {EUIName::MessageBox, "MessageBox"},
    {EUIName::FloatingTips, "FloatingTips"}, {EUIName::LaunchLoading, "LaunchLoading"},
    {EUIName::Certification, "Certification"}, {EUIName::ContactUs, "ContactUs"}, {EUIName::MainMenu, "MainMenu"},
    {EUIName::Level, "Level"}, {EUIName::GamePlay, "GamePlay"}, {EUIName::GameOver, "GameOver"},
    {EUIName::Setting, "Setting"}, {EUIName::Skin, "Skin"}, {EUIName::SkinUnlock, "SkinUnlock"},
    {EUIName::Room, "Room"}, {EUIName::RoomUpgrade, "RoomUpgrade"}, {EUIName::RoomRandom, "RoomRandom"},
    {EUIName::Hero, "Hero"}, {EUIName::RoomMoney, "RoomMoney"}, {EUIName::NewAward, "NewAward"},
    {EUIName::GameStop, "GameStop"}, {EUIName::Mission, "Mission"}, {EUIName::MissionAward, "MissionAward"},
    {EUIName::GDPR, "GDPR"}, {EUIName::GDPRTips, "GDPRTips"}, {EUIName::NetWarning, "NetWarning"},
    {EUIName::Test, "Test"},
}};
}  // namespace

std::string_view EUINameText(EUIName name) {
    for (auto& [n, text] : kNames)
        if (n == name) return text;
    return {};
}

std::optional<EUIName> ParseEUIName(std::string_view text) {
    for (auto& [n, t] : kNames)
        if (t == text) return n;
    return std::nullopt;
}
