/*
 * Checks that a settings reader loads its asset by name from Resources, keeps it once loaded, and
 * logs an error while it is missing. A second reader type shows that readers do not share what
 * they keep.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"
#include "game/core/SettingReader.h"
#include "support/GameWorld.h"

namespace {

class OtherAsset : public sk::SettingsAsset {
public:
    int value = 0;
};
// Passes itself as a template argument, which gives it a base class, and so a stored asset, of its
// own.
class OtherReader : public ORVEX::ISettingsAssetReader<OtherReader, OtherAsset> {
public:
    std::string SettingsAssetNameInResources() const override { return "Other"; }
};
SK_REGISTER(SettingReaderTestTypes) { sk::RegisterAsset<OtherAsset, sk::SettingsAsset>("OtherAsset").Field("value", &OtherAsset::value); }

class Reader : public sk::test::GameWorld {
protected:
    void TearDown() override {
        // The stored asset outlives the fixture unless it is dropped here.
        OtherReader::ResetForTests();
        GameWorld::TearDown();
    }
};

TEST_F(Reader, LoadsOnceAndCaches) {
    WriteAsset("Resources/SettingAsset.json", R"({"type": "SettingAsset", "Language": 23})");
    SettingAsset* a = SettingReader::SettingsAsset();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Language, LanguageId::Korean);
    std::filesystem::remove(assets_ / "Resources/SettingAsset.json");
    // With the file and the resource cache both gone, only the reader can still supply the asset.
    sk::Resources::ClearCache();
    EXPECT_EQ(SettingReader::SettingsAsset(), a);  // the reader keeps its own copy
}

TEST_F(Reader, AMissingAssetIsLoggedOnEveryRead) {
    EXPECT_EQ(SettingReader::SettingsAsset(), nullptr);
    EXPECT_EQ(SettingReader::SettingsAsset(), nullptr);
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"Resources 资源目录中无法找到 配置文件 -> SettingAsset"}), 2);
    // A failed read is not remembered, so an asset that appears later is found.
    WriteAsset("Resources/SettingAsset.json", R"({"type": "SettingAsset"})");
    ASSERT_TRUE(SettingReader::SettingsAsset());
    // The JSON leaves Language out, so the default shows.
    EXPECT_EQ(SettingReader::SettingsAsset()->Language, LanguageId::English);
}

TEST_F(Reader, EachReaderHasItsOwnAsset) {
    WriteAsset("Resources/SettingAsset.json", R"({"type": "SettingAsset"})");
    WriteAsset("Resources/Other.json", R"({"type": "OtherAsset", "value": 5})");
    ASSERT_TRUE(OtherReader::SettingsAsset());
    EXPECT_EQ(OtherReader::SettingsAsset()->value, 5);
    EXPECT_NE(static_cast<void*>(OtherReader::SettingsAsset()), static_cast<void*>(SettingReader::SettingsAsset()));
}

}  // namespace
