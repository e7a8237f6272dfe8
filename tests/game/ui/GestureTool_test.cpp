#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "game/levels/ExportGestureManager.h"
#include "game/levels/GestureSaveData.h"
#include "game/ui/UITest.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The template tool in its window, drawn on with the real pointer: the drawing panel is 560 px square,
// its centre 460 px below the top of the 720x1280 screen.
class GestureTool : public WindowScene {
protected:
    static constexpr float kCx = 360.f, kCy = 820.f;

    ExportGestureManager* Open() {
        ui_->OpenWindow<UIWindowBase>(EUIName::GestureTool);
        Frames(2);
        auto* w = ui_->GetOpenWindow<UIWindowBase>(EUIName::GestureTool);
        return w ? w->GetComponent<ExportGestureManager>() : nullptr;
    }
    // One stroke through panel points (offsets from its centre), a move every 8 px, then the 0.2 s wait.
    void Stroke(std::vector<Vector2> points) {
        Vector2 at{kCx + points[0].x, kCy + points[0].y};
        Input::QueuePointer(0, Input::PointerAction::Down, at);
        Frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector2 to{kCx + points[i].x, kCy + points[i].y};
            const int steps = std::max(1, static_cast<int>(Vector2::Distance(at, to) / 8.f));
            for (int s = 1; s <= steps; ++s) {
                Input::QueuePointer(0, Input::PointerAction::Move, Vector2::Lerp(at, to, static_cast<float>(s) / steps));
                Frames(1);
            }
            at = to;
        }
        Input::QueuePointer(0, Input::PointerAction::Up, at);
        Frames(20);
    }
    bool TapTool(const std::string& path) { return Tap(EUIName::GestureTool, path); }
    static std::filesystem::path File() { return ExportGestureManager::PATH_SAVE; }
    static std::vector<GesturePattern> Saved() {
        GestureSaveData data;
        std::string error;
        EXPECT_TRUE(GestureSaveData::FromJsonText(ReadText(File()), data, error)) << error;
        std::vector<GesturePattern> out;
        EXPECT_TRUE(data.Patterns(out, error)) << error;
        return out;
    }
};

// A developer's run reaches the tool as it reaches the test window: the menu's debug button, then the
// tool's button there.
TEST_F(GestureTool, TheDevelopersWindowOpensTheTool) {
    GameSetting::Test_ShowGMTools = true;
    UIMainMenu* menu = EnterMenu(3);
    ASSERT_TRUE(menu);
    Frames(1);
    ASSERT_TRUE(Tap(EUIName::MainMenu, "Btn_Debug"));
    ASSERT_TRUE(ui_->GetOpenWindow<UITest>(EUIName::Test));
    ASSERT_TRUE(Tap(EUIName::Test, "Btn_GestureTool"));
    Frames(2);
    auto* tool = ui_->GetOpenWindow<UIWindowBase>(EUIName::GestureTool);
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->GetComponent<ExportGestureManager>());
    ASSERT_TRUE(TapTool("Btn_Close"));
    Frames(30);
    EXPECT_FALSE(ui_->GetOpenWindow<UIWindowBase>(EUIName::GestureTool));
    GameSetting::Test_ShowGMTools = false;
}

TEST_F(GestureTool, TwoStrokesTheSecondClosedSaveUnderTheChosenNameAndANewStrokeResetsTheMarks) {
    ExportGestureManager* tool = Open();
    ASSERT_TRUE(tool) << log_.Dump();
    EXPECT_TRUE(log_.Contains(LogKind::Info, "Application Cache Folder : "));
    EXPECT_FALSE(std::filesystem::exists(File()));

    Stroke({{-200, 0}, {200, 0}});
    Stroke({{0, 100}, {100, 0}, {0, -100}, {-100, 0}, {0, 100}});
    ASSERT_EQ(tool->m_DrawDetector->GetCurrentData().lines.size(), 2u);
    ASSERT_EQ(tool->List_CloseLine.size(), 2u);
    ASSERT_TRUE(TapTool("ClosedRow/1"));
    EXPECT_TRUE(tool->List_CloseLine[1]->isOn());
    ASSERT_TRUE(TapTool("Names/kite/Toggle"));

    ASSERT_TRUE(TapTool("Btn_Save"));
    EXPECT_EQ(tool->Label_Info->text, "Save Success");
    std::vector<GesturePattern> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, "kite");
    ASSERT_EQ(saved[0].gesture.lines.size(), 2u);
    EXPECT_FALSE(saved[0].gesture.lines[0].closedLine);
    EXPECT_TRUE(saved[0].gesture.lines[1].closedLine);
    EXPECT_FALSE(saved[0].useLinesOrder);
    // Points are fractions of the panel: the straight stroke runs along its middle.
    for (const Vector2& p : saved[0].gesture.lines[0].points) {
        EXPECT_GE(p.x, 0.f);
        EXPECT_LE(p.x, 1.f);
        EXPECT_NEAR(p.y, 0.5f, 0.01f);
    }

    // A third stroke (the panel keeps three) resets every mark and the chosen name.
    Stroke({{-100, -150}, {100, -150}});
    for (auto& t : tool->List_CloseLine) EXPECT_FALSE(t->isOn());
    EXPECT_TRUE(tool->m_ToggleGroup->ActiveToggles().empty());
    EXPECT_EQ(tool->Label_Info->text, "");
    // Saving without a name does nothing and says nothing.
    ASSERT_TRUE(TapTool("Btn_Save"));
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_EQ(tool->Label_Info->text, "");
}

TEST_F(GestureTool, DeletingTheFileKeepsTheCollectionAndARestartReadsItBack) {
    ExportGestureManager* tool = Open();
    ASSERT_TRUE(tool);
    Stroke({{-200, 0}, {200, 0}});
    ASSERT_TRUE(TapTool("Names/wave/Toggle"));
    ASSERT_TRUE(TapTool("Btn_Save"));
    ASSERT_TRUE(TapTool("Btn_DeleteFile"));
    EXPECT_FALSE(std::filesystem::exists(File()));
    Stroke({{0, -200}, {0, 200}});
    ASSERT_TRUE(TapTool("Names/star/Toggle"));
    ASSERT_TRUE(TapTool("Btn_Save"));
    std::vector<GesturePattern> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].id, "wave");
    EXPECT_EQ(saved[1].id, "star");
    log_.Clear();
    ASSERT_TRUE(TapTool("Btn_Export"));
    EXPECT_TRUE(log_.Contains(LogKind::Info, "Saved File Path : " + File().string()));

    Restart();
    tool = Open();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->m_SaveData.Datas.size(), 2u);
    Stroke({{-150, -150}, {150, 150}});
    ASSERT_TRUE(TapTool("Names/kite/Toggle"));
    ASSERT_TRUE(TapTool("Btn_Save"));
    EXPECT_EQ(Saved().size(), 3u);
}

TEST_F(GestureTool, ADamagedFileIsKeptAndReportedAndNothingIsSavedOverIt) {
    const std::string caches = NQUtils::GetCachesFolderPath("");
    const std::filesystem::path file = caches + "/GestureData";
    const std::string damaged = R"({"Datas": ["{\"id\": \"half)";
    { std::ofstream(file, std::ios::binary) << damaged; }
    ExportGestureManager* tool = Open();
    ASSERT_TRUE(tool);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "is damaged"));
    EXPECT_NE(tool->Label_Info->text.find("Damaged"), std::string::npos);
    Stroke({{-200, 0}, {200, 0}});
    ASSERT_TRUE(TapTool("Names/kite/Toggle"));
    ASSERT_TRUE(TapTool("Btn_Save"));
    EXPECT_EQ(ReadText(file), damaged);
    EXPECT_NE(tool->Label_Info->text, "Save Success");
    // Once the developer deletes it, saving works again (the name is still chosen).
    ASSERT_TRUE(TapTool("Btn_DeleteFile"));
    ASSERT_TRUE(TapTool("Btn_Save"));
    EXPECT_EQ(tool->Label_Info->text, "Save Success");
    EXPECT_EQ(Saved().size(), 1u);
}

// The kite of Level25 is drawn with the tool: a closed diamond from the top, clockwise. The shipped
// asset is that template as a settings asset; SK_WRITE_GESTURE_ASSETS=1 writes it anew.
TEST_F(GestureTool, TheShippedKiteTemplateIsTheOneTheToolMakes) {
    ExportGestureManager* tool = Open();
    ASSERT_TRUE(tool);
    Stroke({{0, 220}, {160, 30}, {0, -220}, {-160, 30}, {0, 220}});
    ASSERT_TRUE(TapTool("ClosedRow/0"));
    ASSERT_TRUE(TapTool("Names/kite/Toggle"));
    ASSERT_TRUE(TapTool("Btn_Save"));
    std::vector<GesturePattern> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_TRUE(saved[0].gesture.lines.at(0).closedLine);

    Json asset = Json::parse(saved[0].ToJsonText());
    Json out;
    out["type"] = "GesturePattern";
    for (auto& item : asset.items()) out[item.key()] = item.value();
    const std::string text = out.dump() + "\n";
    const std::filesystem::path shipped = std::filesystem::path(SK_ASSETS_DIR) / "Resources/Levels/Gestures/level25_kite.json";
    if (std::getenv("SK_WRITE_GESTURE_ASSETS")) {
        std::filesystem::create_directories(shipped.parent_path());
        std::ofstream(shipped, std::ios::binary) << text;
    }
    EXPECT_EQ(ReadText(shipped), text);
}

}  // namespace
}  // namespace sk::test
