/*
 * Runs the story bubbles through static calls that share one overlay, held in s_instance and
 * instantiated by the first call that needs it. ShowDialog and CreatChoice each prepare their
 * bubble and leave the typing to a ShowText sequence, whose callback reports the end of a speech.
 * Overlapping speeches are told apart by speechCount_, while a new choice stops the typing of the
 * one before. A click goes through the listener set in AddButton, which clears the row and hands
 * the button's index to OnSelect.
 */
#include "game/levels/UIBranchChoice.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TUtility.h"
#include "game/levels/LevelTrace.h"
#include "game/sound/Common.h"

namespace {
// Bytes of the UTF-8 sequence starting with `lead`, and how many UTF-16 units it stands for.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    // For example 0xE4 >> 4 is 0xE, so that byte opens a three-byte character.
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte goes on its own
}
}  // namespace

// s_instance is set only once the component is found, so a failed attempt leaves it empty and the
// next Ensure tries again.
void UIBranchChoice::Init() {
    auto tmpl = sk::Resources::Load<sk::ObjectTemplate>(kTemplatePath);
    if (!tmpl) {
        sk::Log::Error(std::string("UIBranchChoice: the template \"") + kTemplatePath + "\" cannot be loaded");
        return;
    }
    sk::SceneObject* object = tmpl->Instantiate();
    auto* overlay = object ? object->GetComponent<UIBranchChoice>() : nullptr;
    if (!overlay) {
        sk::Log::Error(std::string("UIBranchChoice: the template \"") + kTemplatePath + "\" has no UIBranchChoice");
        // The copy has already been instantiated, so it is removed rather than left behind with
        // nothing using it.
        if (object) sk::Object::Destroy(object);
        return;
    }
    object->transform()->setPosition({0.f, 200.f, 0.f});
    s_instance = overlay;
    if (overlay->Root_DialogNormal) overlay->Root_DialogNormal->SetActive(false);
    if (overlay->Root_DialogChoice) overlay->Root_DialogChoice->SetActive(false);
}

UIBranchChoice* UIBranchChoice::Ensure() {
    if (!s_instance) Init();
    return s_instance.get();
}

// Entry 0 is the arrow shown for the left, entry 1 for the right; a short list or an empty handle
// is passed over.
void UIBranchChoice::SetArrows(const std::vector<sk::Handle<sk::SceneObject>>& arrows, bool isLeft) {
    if (arrows.size() > 0 && arrows[0]) arrows[0]->SetActive(isLeft);
    if (arrows.size() > 1 && arrows[1]) arrows[1]->SetActive(!isLeft);
}

// With overDelay at 0 or less the bubble stays up after the callback, until HideDialog or the end
// of a later timed speech hides it.
void UIBranchChoice::ShowDialog(const std::string& dialog, bool isLeft, float overDelay, std::function<void()> onOver) {
    UIBranchChoice* self = Ensure();
    if (!self) {
        // Without the overlay the story still goes on.
        if (onOver) onOver();
        return;
    }
    LevelTrace::Write("speech: " + dialog);
    if (self->Root_DialogNormal) self->Root_DialogNormal->SetActive(true);
    if (self->Label_DialogNormal) self->Label_DialogNormal->text.clear();
    SetArrows(self->DialogNormalArrow, isLeft);
    // An earlier typewriter keeps running, so whoever waits on its callback still gets it (two speeches
    // of one parallel step both end); it only stops writing, so the letters of two speeches never mix,
    // and it leaves the bubble up for the speech that took it.
    const std::uint64_t speech = ++self->speechCount_;
    std::function<void()> done = onOver;
    if (overDelay > 0.f) {
        sk::Handle<UIBranchChoice> handle(self);
        // The count is compared after onOver has run, because onOver may start a speech itself: if
        // the callback of speech 3 starts speech 4, the count reads 4 and the bubble stays up. The
        // handle covers an overlay destroyed in the meantime.
        done = [onOver, handle, speech] {
            if (onOver) onOver();
            if (handle && handle->speechCount_ == speech && handle->Root_DialogNormal)
                handle->Root_DialogNormal->SetActive(false);
        };
    }
    self->Co_ShowDialog = self->StartSequence(
        self->ShowText(self->Label_DialogNormal, dialog, overDelay, std::move(done), speech));
}

// Goes by s_instance instead of Ensure, so hiding does not create an overlay. The typing sequence
// is not stopped, so its callback still comes.
void UIBranchChoice::HideDialog() {
    if (UIBranchChoice* self = s_instance.get(); self && self->Root_DialogNormal) self->Root_DialogNormal->SetActive(false);
}

void UIBranchChoice::CreatChoice(const std::string& dialog, bool isLeft,
                                 const std::vector<std::shared_ptr<sk::SpriteAsset>>& icons, std::function<void(int)> onSelect) {
    UIBranchChoice* self = Ensure();
    if (!self) return;
    if (LevelTrace::listening()) {
        std::string line = "choice: \"" + dialog + "\" offers";
        for (auto& icon : icons) line += " " + (icon ? icon->path() : std::string("(none)"));
        LevelTrace::Write(line);
    }
    self->OnSelect = std::move(onSelect);
    // Buttons of an earlier choice would report their old indices to the new callback.
    self->ClearChoice();
    // The position in `icons` is the number onSelect receives; an empty icon still gets its
    // button.
    for (std::size_t i = 0; i < icons.size(); ++i) self->AddButton(static_cast<int>(i), icons[i]);
    if (self->Root_DialogChoice) self->Root_DialogChoice->SetActive(true);
    if (self->Label_DialogChoice) self->Label_DialogChoice->text.clear();
    SetArrows(self->DialogChoiceArrow, isLeft);
    // The typing of a choice has no callback to deliver, so it can be stopped outright. Left
    // running, it would mix its letters into the new text, since speech 0 is always allowed to
    // write.
    if (self->choiceTyping_) self->StopSequence(self->choiceTyping_);
    self->choiceTyping_ = self->StartSequence(self->ShowText(self->Label_DialogChoice, dialog, 0.f, nullptr, 0));
}

void UIBranchChoice::AddButton(int index, const std::shared_ptr<sk::SpriteAsset>& icon) {
    if (!Obj_BtnChoice || !Root_Choice) {
        sk::Log::Error("UIBranchChoice: the choice button template or its parent is not set");
        return;
    }
    sk::SceneObject* copy = sk::SceneObject::Instantiate(Obj_BtnChoice->sceneObject(), Root_Choice.get());
    // Switched on explicitly, so the template itself can stay inactive.
    copy->SetActive(true);
    auto* button = copy->GetComponent<sk::ui::Button>();
    List_Choice.emplace_back(button);
    if (sk::Transform* iconChild = copy->transform()->Find("Icon")) {
        if (auto* image = iconChild->sceneObject()->GetComponent<sk::ui::Image>()) {
            image->sprite = icon;
            image->SetNativeSize();
        }
    }
    // The listener holds handles, so a click that comes after the overlay or the button is
    // destroyed does nothing.
    sk::Handle<UIBranchChoice> self(this);
    sk::Handle<sk::ui::Button> me(button);
    button->onClick.AddListener([self, me, index] {
        if (!self || !me) return;
        // One report per choice: the buttons stay until the end of the frame.
        bool listed = false;
        for (auto& b : self->List_Choice) listed = listed || b.get() == me.get();
        if (!listed) return;
        self->ClearChoice();
        LevelTrace::Write("picked: " + std::to_string(index));
        if (self->OnSelect) self->OnSelect(index);
        Common::PlaySoundEffect("Common:button");
        TUtility::Vibrate(1);
    });
}

// The buttons are destroyed only at the end of the frame, yet the list is emptied at once: that is
// how the click listener knows a button is out of play.
void UIBranchChoice::ClearChoice() {
    if (Root_DialogChoice) Root_DialogChoice->SetActive(false);
    for (auto& b : List_Choice)
        if (b) sk::Object::Destroy(b->sceneObject());
    List_Choice.clear();
}

// A speech that lost the label still steps through its whole string, so its callback keeps its
// timing. At 0.05 s a character, ten ASCII letters and a delay of 1 come to about 1.5 s.
sk::Sequence UIBranchChoice::ShowText(sk::Handle<sk::ui::Text> label, std::string str, float delay,
                                      std::function<void()> onDone, std::uint64_t speech) {
    auto writes = [this, speech] { return speech == 0 || speech == speechCount_; };
    if (label) label->text.clear();
    for (std::size_t i = 0; i < str.size();) {
        // Cut to the bytes that are left: a string ending in a lone 0xE4 gives min(3, 1) = 1, so
        // the index stops exactly at the end.
        const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(str[i])), str.size() - i);
        // The whole sequence is appended in one go, so the label does not show half a character
        // between waits.
        if (label && writes()) label->text.append(str, i, n);
        i += n;
        // A character beyond the basic plane counts as two, as it takes the time of two.
        co_await sk::WaitSeconds(n == 4 ? 2.f * ShowTextSpeed : ShowTextSpeed);
    }
    // Without a callback the delay is not waited for. ShowDialog passes one whenever its delay is
    // positive, if only to hide the bubble.
    if (!onDone) co_return;
    if (delay > 0.f) co_await sk::WaitSeconds(delay);
    onDone();
}

SK_REGISTER(UIBranchChoice) {
    sk::RegisterComponent<UIBranchChoice, sk::Behaviour>("UIBranchChoice")
        .Field("ShowTextSpeed", &UIBranchChoice::ShowTextSpeed)
        .Field("Root_DialogNormal", &UIBranchChoice::Root_DialogNormal)
        .Field("DialogNormalArrow", &UIBranchChoice::DialogNormalArrow)
        .Field("Label_DialogNormal", &UIBranchChoice::Label_DialogNormal)
        .Field("Obj_BtnChoice", &UIBranchChoice::Obj_BtnChoice)
        .Field("Root_DialogChoice", &UIBranchChoice::Root_DialogChoice)
        .Field("Root_Choice", &UIBranchChoice::Root_Choice)
        .Field("DialogChoiceArrow", &UIBranchChoice::DialogChoiceArrow)
        .Field("Label_DialogChoice", &UIBranchChoice::Label_DialogChoice);
}
