#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace sk::ui {

class Graphic;
class Text;

// A line of text the player types: a tap focuses it (it becomes the selected object), typed text
// and Backspace edit it, Return (or tapping elsewhere) ends the edit with onEndEdit, Escape ends it
// and puts back the text it started with. The text shows in textComponent (as '*' for passwords);
// the placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (limited and filtered as typed text is) and reports the change.
    void setText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    const std::string& rawText() const { return text_; }
    void setRawText(const std::string& value) { text_ = value; }

private:
    std::string Filtered(const std::string& value) const;
    bool Accepts(std::uint32_t codepoint, const std::string& current) const;
    void Apply(std::string value, bool notify);
    void UpdateLabel();

    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace sk::ui
