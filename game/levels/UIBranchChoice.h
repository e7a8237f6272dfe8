#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The level's story overlay: a speech bubble typed out a character at a time, and a second bubble
// with a row of icon buttons to choose from. Made from "UI/UIBranchChoice" on first use in a scene
// and gone with the scene.
class UIBranchChoice : public sk::Behaviour {
public:
    static UIBranchChoice* Instance() { return s_instance.get(); }

    float ShowTextSpeed = 0.05f;
    sk::Handle<sk::SceneObject> Root_DialogNormal;
    std::vector<sk::Handle<sk::SceneObject>> DialogNormalArrow;
    sk::Handle<sk::ui::Text> Label_DialogNormal;
    sk::Handle<sk::ui::Button> Obj_BtnChoice;
    sk::Handle<sk::SceneObject> Root_DialogChoice;
    sk::Handle<sk::Transform> Root_Choice;
    std::vector<sk::Handle<sk::SceneObject>> DialogChoiceArrow;
    sk::Handle<sk::ui::Text> Label_DialogChoice;
    std::vector<sk::Handle<sk::ui::Button>> List_Choice;
    std::function<void(int)> OnSelect;
    sk::SequenceId Co_ShowDialog = 0;

    static void ShowDialog(const std::string& dialog, bool isLeft, float overDelay, std::function<void()> onOver);
    static void HideDialog();
    static void CreatChoice(const std::string& dialog, bool isLeft,
                            const std::vector<std::shared_ptr<sk::SpriteAsset>>& icons, std::function<void(int)> onSelect);

    static constexpr const char* kTemplatePath = "UI/UIBranchChoice";

private:
    // The overlay of this scene, made when there is none; null when the template cannot be used.
    static UIBranchChoice* Ensure();
    static void Init();
    void AddButton(int index, const std::shared_ptr<sk::SpriteAsset>& icon);
    void ClearChoice();
    static void SetArrows(const std::vector<sk::Handle<sk::SceneObject>>& arrows, bool isLeft);
    // Types `str` into `label`, then calls `onDone` (after `delay` seconds when positive). A speech
    // (numbered from 1) writes only while no later speech has taken the label.
    sk::Sequence ShowText(sk::Handle<sk::ui::Text> label, std::string str, float delay, std::function<void()> onDone,
                          std::uint64_t speech);

    sk::SequenceId choiceTyping_ = 0;
    std::uint64_t speechCount_ = 0;
    static inline sk::Handle<UIBranchChoice> s_instance;
};
