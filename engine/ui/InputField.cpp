#include "engine/ui/InputField.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace sk::ui {
namespace {

// The code point at `i` and the length of its UTF-8 sequence (a bad byte counts as one).
std::uint32_t Decode(const std::string& s, std::size_t i, std::size_t& length) {
    auto b = static_cast<unsigned char>(s[i]);
    length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + length > s.size()) length = 1;
    if (length == 1) return b;
    std::uint32_t cp = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0, len = 0; i < s.size(); i += len) {
        Decode(s, i, len);
        ++n;
    }
    return n;
}

void EraseLastCodePoint(std::string& s) {
    if (s.empty()) return;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

bool InputField::Accepts(std::uint32_t c, const std::string& current) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters (Return, Tab, ...) are no text
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::IntegerNumber: return digit || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric: return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::Standard:
        case ContentType::Password: return true;
    }
    return true;
}

std::string InputField::Filtered(const std::string& value) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0, len = 0; i < value.size(); i += len) {
        std::uint32_t c = Decode(value, i, len);
        if (!Accepts(c, out)) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        out.append(value, i, len);
        ++count;
    }
    return out;
}

void InputField::Apply(std::string value, bool notify) {
    if (value == text_) return;
    text_ = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::setText(const std::string& value) { Apply(Filtered(value), true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Apply(Filtered(value), false); }

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get())
        label->text = contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || readOnly || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Apply(original_, true);
        DeactivateInputField();
        e.Use();
        return;
    }
    std::string value = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseLastCodePoint(value);
    const std::string& typed = Input::inputString();
    for (std::size_t i = 0, len = 0; i < typed.size(); i += len) {
        std::uint32_t c = Decode(typed, i, len);
        if (c == '\b') {
            EraseLastCodePoint(value);
            continue;
        }
        if (!Accepts(c, value)) continue;
        if (characterLimit > 0 && CodePoints(value) >= static_cast<std::size_t>(characterLimit)) continue;
        value.append(typed, i, len);
    }
    Apply(std::move(value), true);
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        e.Use();
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    text_ = Filtered(text_);
    UpdateLabel();
}

void InputField::OnDisable() {
    focused_ = false;
    Selectable::OnDisable();
}

SK_REGISTER(InputField) {
    RegisterComponent<InputField, Selectable>("InputField")
        .Property("text", &InputField::rawText, &InputField::setRawText)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("readOnly", &InputField::readOnly)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace sk::ui
