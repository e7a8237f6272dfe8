/*
 * Serves reminder texts from a table filled once, in the language found at that moment. Tem and
 * Lis go through Dic, so either may be the first call, and the pointers they return lead into the
 * table and are valid only until ResetForTests.
 */
#include "game/core/MessageTemplate.h"

#include <cctype>

#include "engine/core/LanguageId.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SettingReader.h"

namespace {
bool ChineseTexts() {
    SettingAsset* settings = SettingReader::SettingsAsset();
    // Without settings the texts are English, and that choice stays until the table is reset.
    if (!settings) return false;
    std::string name(sk::LanguageName(settings->Language));
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "chinese";
}
}  // namespace

const std::vector<MessageTemplate>& MessageTemplate::Dic() {
    if (!msIsInit) {
        msIsInit = true;
        const bool zh = ChineseTexts();
        msData = {
            {"notify:nextday", zh ? "🔥新的一天！新的冒险！" : "🔥A new day! A new adventure!"},
            {"notify:thirdday", zh ? "💰发现新的藏宝图！快来手机宝藏啦！"
                                   : "💰New treasure maps were found! Come and collect exhibits!"},
            {"notify:fourthday", zh ? "🛩一段新的故事等待你来探索！👽" : "🛩New stories are waiting for you!👽"},
        };
    }
    return msData;
}

const MessageTemplate* MessageTemplate::Tem(const std::vector<std::string>& keys) {
    std::string joined;
    // {"notify", "nextday"} becomes "notify:nextday".
    for (std::size_t i = 0; i < keys.size(); ++i) joined += (i ? ":" : "") + keys[i];
    for (const MessageTemplate& t : Dic())
        if (t.key == joined) return &t;
    return nullptr;
}

std::vector<const MessageTemplate*> MessageTemplate::Lis(const std::vector<std::string>& keys) {
    std::string prefix;
    for (const std::string& k : keys) prefix += k + ":";
    std::vector<const MessageTemplate*> found;
    // The closing ":" on both sides makes whole parts match: "notify" finds all three records,
    // "not" finds none, and an empty list finds every one.
    for (const MessageTemplate& t : Dic())
        if ((t.key + ":").starts_with(prefix)) found.push_back(&t);
    return found;
}

void MessageTemplate::ResetForTests() {
    msData.clear();
    msIsInit = false;
}

SK_REGISTER(MessageTemplateStatics) {
    sk::StaticResets::Add([] { MessageTemplate::ResetForTests(); });
}
