#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/core/SettingReader.h"
#include "game/data/GameSetting.h"
#include "game/data/HeroConfig.h"
#include "game/data/LocalizationSetting.h"
#include "support/GameWorld.h"

namespace {

using UI::Localization::LocalizatoinConfig;

class Localization : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        WriteAsset("Resources/SettingAsset.json", R"({"type": "SettingAsset"})");
        WriteAsset("Resources/Font/Latin.json", R"({"type": "FontAsset", "family": "DejaVu Sans"})");
        WriteAsset("Resources/Font/Han.json", R"({"type": "FontAsset", "family": "WenQuanYi Micro Hei"})");
        WriteAsset("Resources/Text/1005.json", R"({"type": "LocalizatoinConfig", "English": "Play", "Chinese": "开始",
            "ChineseTraditional": "開始", "Korean": "", "Japanese": "プレイ", "German": "Spielen", "Portuguese": "Jogar"})");
        WriteAsset("Resources/Text/Dup/1005.json", R"({"type": "LocalizatoinConfig", "English": "Later"})");
        WriteAsset("Resources/Text/1006.json", R"({"type": "LocalizatoinConfig", "English": "Coins: {0}"})");
        WriteAsset("Resources/Localization Setting.json", R"({"type": "LocalizationSetting", "EnglishFont": "Latin",
            "ChineseFont": "Han", "m_Configs": ["Text/1006", "Text/1005"]})");
    }
    void TearDown() override {
        LocalizationSetting::ResetForTests();
        GameSetting::ResetForTests();
        GameWorld::TearDown();
    }
    void Language(LanguageId id) { SettingReader::SettingsAsset()->Language = id; }
};

TEST_F(Localization, TextsAndFontsFollowTheInterfaceLanguage) {
    struct Case {
        LanguageId language;
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {LanguageId::English, "Play", "Latin"},     {LanguageId::French, "Play", "Latin"},
        {LanguageId::Chinese, "开始", "Han"},        {LanguageId::ChineseSimplified, "开始", "Han"},
        {LanguageId::ChineseTraditional, "開始", "Han"}, {LanguageId::Korean, "", "Latin"},  // empty stays empty
        {LanguageId::Japanese, "プレイ", "Latin"},   {LanguageId::German, "Spielen", "Latin"},
        {LanguageId::Portuguese, "Jogar", "Latin"},
    };
    for (auto& c : cases) {
        LocalizationSetting::ResetForTests();
        sk::Resources::ClearCache();  // a fresh load picks its font again
        Language(c.language);
        auto* setting = LocalizationSetting::Instance();
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->GetString("1005"), c.text) << sk::LanguageName(c.language);
        ASSERT_TRUE(setting->LocalizationFont());
        EXPECT_EQ(setting->LocalizationFont()->name(), c.font);
        EXPECT_FALSE(setting->IsUpdateFont());
    }
    Language(LanguageId::Chinese);
    EXPECT_TRUE(LocalizationSetting::Instance()->IsUpdateFont());  // the font was picked for Portuguese
}

TEST_F(Localization, MissingKeysAndLookups) {
    auto* setting = LocalizationSetting::Instance();
    EXPECT_EQ(setting->GetString("9999"), "9999");
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"Error-Localization Lost: : 9999"}), 1);
    EXPECT_EQ(setting->GetConfig("开始"), setting->Dic_Config["1005"].get());
    EXPECT_EQ(setting->GetConfig("nothing"), nullptr);
    LocalizatoinConfig& c = *setting->Dic_Config["1005"];
    EXPECT_EQ(c.GetTranslation(LanguageId::Thai), "Play");  // an unmapped language reads the default
    c.SetTranslation(LanguageId::Korean, "플레이");
    c.SetTranslation(LanguageId::Thai, "x");  // not mapped: nothing
    Language(LanguageId::Korean);
    EXPECT_EQ(static_cast<std::string>(c), "플레이");
}

TEST_F(Localization, ALaterConfigOfTheSameNameAnswers) {
    WriteAsset("Resources/Localization Setting.json", R"({"type": "LocalizationSetting", "EnglishFont": "Latin",
        "ChineseFont": "Han", "m_Configs": ["Text/1005", "Text/Dup/1005"]})");
    EXPECT_EQ(LocalizationSetting::Instance()->GetString("1005"), "Later");
}

TEST_F(Localization, GameSettingDefaultsAndFixedMarket) {
    EXPECT_EQ(GameSetting::Instance(), nullptr);  // no asset here: defaults answer
    EXPECT_EQ(GameSetting::RoomOpenLevel(), 6);
    EXPECT_EQ(GameSetting::MissionOpenLevel(), 9);
    EXPECT_EQ(GameSetting::HeroOpenLevel(), 9);
    EXPECT_EQ(GameSetting::RoomCameraDepthZ(), -20);
    EXPECT_EQ(GameSetting::RoomCameraSizeDefault(), 10);
    WriteAsset("Resources/Game Setting.json", R"({"type": "GameSetting", "m_RoomOpenLevel": 4, "m_PlatformVersion": 1})");
    ASSERT_TRUE(GameSetting::Instance());  // retried once it exists
    EXPECT_EQ(GameSetting::RoomOpenLevel(), 4);
    EXPECT_EQ(GameSetting::Instance()->m_PlatformVersion, PlatformVersion::AppstoreCN);
    EXPECT_EQ(GameSetting::AppPlatform, PlatformVersion::International);
    HeroConfig::LvState lv;
    lv.IconName = "h01";
    EXPECT_EQ(lv.Icon(), "Texture/HeroIcon/h01");
}

}  // namespace
