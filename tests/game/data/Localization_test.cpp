/*
 * Checks that texts, fonts and pictures follow the interface language, first on the settings
 * object and then on components in an instantiated window. The fixtures write all assets to the
 * test's own resource folder, and the language is changed through the settings asset that the game
 * code reads. The font is picked when the localization settings load, so tests that switch
 * language drop the instance and the resource cache before they ask for it again. GameSetting and
 * the hero icon path are checked here too.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
        // The Korean text is present but empty, which is a different case from a missing language:
        // it must be shown as empty and not replaced by English.
        WriteAsset("Resources/Text/1005.json", R"({"type": "LocalizatoinConfig", "English": "Play", "Chinese": "开始",
            "ChineseTraditional": "開始", "Korean": "", "Japanese": "プレイ", "German": "Spielen", "Portuguese": "Jogar"})");
        // It has the same file name as the config above but sits in another folder. The settings
        // written below do not list it, so it has no effect until a test lists it.
        WriteAsset("Resources/Text/Dup/1005.json", R"({"type": "LocalizatoinConfig", "English": "Later"})");
        WriteAsset("Resources/Text/1006.json", R"({"type": "LocalizatoinConfig", "English": "Coins: {0}"})");
        WriteAsset("Resources/Localization Setting.json", R"({"type": "LocalizationSetting", "EnglishFont": "Latin",
            "ChineseFont": "Han", "m_Configs": ["Text/1006", "Text/1005"]})");
    }
    // Both settings are static instances loaded from this test's assets, so they are dropped
    // before the world that holds those assets goes away.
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
        // The language must be set before Instance() is called, because loading the settings picks
        // the font for the language of that moment.
        Language(c.language);
        auto* setting = LocalizationSetting::Instance();
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->GetString("1005"), c.text) << sk::LanguageName(c.language);
        // Chinese in its three forms uses the Han font; the other languages here, Japanese and
        // Korean included, use the Latin one.
        ASSERT_TRUE(setting->LocalizationFont());
        EXPECT_EQ(setting->LocalizationFont()->name(), c.font);
        // Right after a load the font fits the language, so no update is due.
        EXPECT_FALSE(setting->IsUpdateFont());
    }
    // The last case left the Latin font in place. Chinese needs Han, and without a new load the
    // settings only report that the font is out of date.
    Language(LanguageId::Chinese);
    EXPECT_TRUE(LocalizationSetting::Instance()->IsUpdateFont());  // the font was picked for Portuguese
}

TEST_F(Localization, MissingKeysAndLookups) {
    auto* setting = LocalizationSetting::Instance();
    // A missing key is returned as its own text, so the window shows something, and the loss is
    // logged as an error.
    EXPECT_EQ(setting->GetString("9999"), "9999");
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"Error-Localization Lost: : 9999"}), 1);
    // GetConfig searches by a translated text and not by the key, here by the Chinese one.
    EXPECT_EQ(setting->GetConfig("开始"), setting->Dic_Config["1005"].get());
    EXPECT_EQ(setting->GetConfig("nothing"), nullptr);
    // A reference to the loaded config itself, so the Korean text set below is the one the
    // conversion to string reads.
    LocalizatoinConfig& c = *setting->Dic_Config["1005"];
    EXPECT_EQ(c.GetTranslation(LanguageId::Thai), "Play");  // an unmapped language reads the default
    c.SetTranslation(LanguageId::Korean, "플레이");
    c.SetTranslation(LanguageId::Thai, "x");  // not mapped: nothing
    Language(LanguageId::Korean);
    // The conversion uses the current interface language, which is why the language is switched
    // just before it.
    EXPECT_EQ(static_cast<std::string>(c), "플레이");
}

TEST_F(Localization, ALaterConfigOfTheSameNameAnswers) {
    // The settings asset is replaced before the first Instance() call of this test, so the load
    // sees the new list. Both configs have the name 1005, and the one listed last wins.
    WriteAsset("Resources/Localization Setting.json", R"({"type": "LocalizationSetting", "EnglishFont": "Latin",
        "ChineseFont": "Han", "m_Configs": ["Text/1005", "Text/Dup/1005"]})");
    EXPECT_EQ(LocalizationSetting::Instance()->GetString("1005"), "Later");
}

TEST_F(Localization, GameSettingDefaultsUntilItsAssetExists) {
    EXPECT_EQ(GameSetting::Instance(), nullptr);  // no asset here: defaults answer
    EXPECT_EQ(GameSetting::RoomOpenLevel(), 6);
    EXPECT_EQ(GameSetting::MissionOpenLevel(), 9);
    EXPECT_EQ(GameSetting::HeroOpenLevel(), 9);
    EXPECT_EQ(GameSetting::RoomCameraDepthZ(), -20);
    EXPECT_EQ(GameSetting::RoomCameraSizeDefault(), 10);
    WriteAsset("Resources/Game Setting.json", R"({"type": "GameSetting", "m_RoomOpenLevel": 4, "m_PlatformVersion": 1})");
    // The failed attempt above is not remembered, so the asset is found as soon as it has been
    // written.
    ASSERT_TRUE(GameSetting::Instance());  // retried once it exists
    EXPECT_EQ(GameSetting::RoomOpenLevel(), 4);
    EXPECT_EQ(GameSetting::Instance()->m_PlatformVersion, PlatformVersion::AppstoreCN);
    // Only the file name is stored in the level state; the folder is put in front when the icon is
    // asked for.
    HeroConfig::LvState lv;
    lv.IconName = "h01";
    EXPECT_EQ(lv.Icon(), "Texture/HeroIcon/h01");
}

// The components of a localized window: a label, a UI picture (native size) and a world sprite, plus a
// picture and a sprite that have only their English art.
class LocalizedComponents : public Localization {
protected:
    void SetUp() override {
        Localization::SetUp();
        // Each picture has its own size, so the size of the UI image also tells which one was
        // applied.
        Svg("En", 40, 20);
        Svg("Zh", 60, 30);
        Svg("Tw", 80, 40);
        // The "ref" numbers point to the component with the same "id", which ties each localizing
        // component to the text, image or renderer it changes. EnglishOnlyWorld starts with the Tw
        // picture, so a sprite that is cleared can be told apart from one that was never touched.
        WriteAsset("Resources/UI/Localized.json", R"({"template": {"name": "Localized", "children": [
          {"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [300, 60]},
           "components": [{"id": 1, "type": "Text", "text": "?"},
                          {"type": "LocalizationText", "m_Text": {"ref": 1}, "m_Localization": "Text/1005"}]},
          {"name": "Picture", "transform": {"type": "RectTransform", "sizeDelta": [10, 10]},
           "components": [{"id": 2, "type": "Image"},
                          {"type": "LocalizationSprite", "m_Image": {"ref": 2}, "m_IsSetNativeSize": true,
                           "m_EnglishSprite": "Art/En", "m_ChineseSprite": "Art/Zh", "m_ChineseTraditionalSprite": "Art/Tw"}]},
          {"name": "World", "components": [{"id": 3, "type": "SpriteRenderer"},
                          {"type": "LocalizationSpriteRenderer", "m_Renderer": {"ref": 3},
                           "m_EnglishSprite": "Art/En", "m_ChineseSprite": "Art/Zh"}]},
          {"name": "EnglishOnlyPicture", "transform": {"type": "RectTransform", "sizeDelta": [10, 10]},
           "components": [{"id": 4, "type": "Image"},
                          {"type": "LocalizationSprite", "m_Image": {"ref": 4}, "m_EnglishSprite": "Art/En"}]},
          {"name": "EnglishOnlyWorld", "components": [{"id": 5, "type": "SpriteRenderer", "sprite": "Art/Tw"},
                          {"type": "LocalizationSpriteRenderer", "m_Renderer": {"ref": 5}, "m_EnglishSprite": "Art/En"}]}
        ]}})");
    }
    void Svg(const std::string& name, int w, int h) {
        // The same attributes serve the svg element and its rectangle, so the drawing fills the
        // whole picture.
        const std::string size = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
        WriteAsset("Resources/Art/" + name + ".svg",
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + "><rect " + size + " fill=\"#fff\"/></svg>");
    }
    sk::SceneObject* Child(sk::SceneObject* root, const char* name) { return root->transform()->Find(name)->sceneObject(); }
    // Gives the file name of the sprite without its extension, and an empty string when the
    // component or its sprite is missing. An empty entry in the table of cases therefore means
    // that no picture is shown.
    template <class T>
    static std::string Art(const T* c) {
        return c && c->sprite ? c->sprite->file().stem().string() : "";
    }
};

TEST_F(LocalizedComponents, TextFontAndPicturesFollowTheInterfaceLanguage) {
    struct Case {
        LanguageId language;
        const char* text;
        const char* font;
        const char* picture;  // the UI image; its size is the picture's own
        sk::Vector2 size;
        const char* world;  // the sprite renderer
        const char* englishOnlyPicture;
        const char* englishOnlyWorld;
    };
    // The two kinds of component differ when art is missing. For Chinese, a UI picture with
    // English art only falls back to En, while the world sprite is left with none. Traditional
    // Chinese without art of its own uses the simplified picture in the world sprite, so the
    // window shows Tw and the world shows Zh.
    const Case cases[] = {
        {LanguageId::English, "Play", "Latin", "En", {40, 20}, "En", "En", "En"},
        {LanguageId::French, "Play", "Latin", "En", {40, 20}, "En", "En", "En"},
        {LanguageId::Chinese, "开始", "Han", "Zh", {60, 30}, "Zh", "En", ""},
        {LanguageId::ChineseSimplified, "开始", "Han", "Zh", {60, 30}, "Zh", "En", ""},
        {LanguageId::ChineseTraditional, "開始", "Han", "Tw", {80, 40}, "Zh", "En", ""},
        {LanguageId::Korean, "", "Latin", "En", {40, 20}, "En", "En", "En"},
        {LanguageId::Japanese, "プレイ", "Latin", "En", {40, 20}, "En", "En", "En"},
        {LanguageId::German, "Spielen", "Latin", "En", {40, 20}, "En", "En", "En"},
        {LanguageId::Portuguese, "Jogar", "Latin", "En", {40, 20}, "En", "En", "En"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sk::LanguageName(c.language)));
        // The old settings and cached assets go before the language changes and the window loads,
        // so that each round picks its font anew.
        LocalizationSetting::ResetForTests();
        sk::Resources::ClearCache();
        Language(c.language);
        sk::SceneObject* root = sk::Resources::Load<sk::ObjectTemplate>("UI/Localized")->Instantiate();
        ASSERT_TRUE(root) << log_.Dump();
        auto* label = Child(root, "Label")->GetComponent<sk::ui::Text>();
        // The text is already right before any frame has run, while the pictures need the frame
        // below.
        EXPECT_EQ(label->text, c.text);  // at creation
        ASSERT_TRUE(label->font);
        EXPECT_EQ(label->font->name(), c.font);
        Frames(1);  // pictures are chosen when first active
        auto* picture = Child(root, "Picture")->GetComponent<sk::ui::Image>();
        EXPECT_EQ(Art(picture), c.picture);
        // This picture asks for its native size, so it grows from 10 by 10 to the size of the art,
        // for example 60 by 30 for Zh.
        EXPECT_EQ(sk::ui::RectTransform::Of(picture->sceneObject())->sizeDelta(), c.size);
        EXPECT_EQ(Art(Child(root, "World")->GetComponent<sk::SpriteRenderer>()), c.world);
        auto* englishOnly = Child(root, "EnglishOnlyPicture")->GetComponent<sk::ui::Image>();
        EXPECT_EQ(Art(englishOnly), c.englishOnlyPicture);
        // Without the native size flag the rectangle stays at 10 by 10, although the En picture is
        // 40 by 20.
        EXPECT_EQ(sk::ui::RectTransform::Of(englishOnly->sceneObject())->sizeDelta(), (sk::Vector2{10, 10}));
        EXPECT_EQ(Art(Child(root, "EnglishOnlyWorld")->GetComponent<sk::SpriteRenderer>()), c.englishOnlyWorld);

        // Applied once: a later change of language leaves them as they are.
        Language(c.language == LanguageId::ChineseTraditional ? LanguageId::English : LanguageId::ChineseTraditional);
        // The language was just switched to one that differs from the case's own, so a component
        // that looked at it again in this frame would change its text or picture.
        Frames(1);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(Art(picture), c.picture);
        // The window is destroyed at once, so it is gone before the next round resets the settings
        // and clears the cache.
        sk::Object::DestroyImmediate(root);
    }
    // Missing art and the empty Korean text are accepted silently: no round may log an error.
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

}  // namespace
