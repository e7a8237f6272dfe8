#include "game/services/SensitiveWord.h"

namespace {

// Our own list: abusive words in English and Chinese. Longer entries come before the shorter ones they
// contain, so that masking a short entry never hides a longer one.
constexpr std::string_view kList =
    "motherfucker@motherfucking@fucking@fucker@fuck@bullshit@shit@asshole@bastard@bitch@cunt@dickhead@"
    "wanker@twat@slut@whore@retard@faggot@nigger@nigga@"
    "操你妈@草你妈@肏你妈@你妈逼@傻逼@煞笔@傻屄@狗日的@他妈的@王八蛋@混账东西@贱人@婊子@贱货@"
    "去死吧@滚蛋@死全家@脑残@智障@白痴@畜生@狗屎@杂种@废物";

}  // namespace

const std::string_view SensitiveWord::SENSITIVE = kList;

std::vector<std::string> SensitiveWord::Split(std::string_view list) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find('@', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) entries.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

const std::vector<std::string>& SensitiveWord::Entries() {
    static const std::vector<std::string> m_sensitiveSpilt = Split(SENSITIVE);
    return m_sensitiveSpilt;
}

std::size_t SensitiveWord::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            ++units;
            ++i;
            continue;
        }
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

std::string SensitiveWord::CheckSensitive(const std::string& str) { return CheckSensitive(str, Entries()); }

std::string SensitiveWord::CheckSensitive(const std::string& str, std::span<const std::string> entries) {
    std::string text = str;
    for (const auto& entry : entries) {
        if (entry.empty()) continue;
        std::size_t at = text.find(entry);
        if (at == std::string::npos) continue;
        const std::string mask(Utf16Length(entry), '*');
        std::string out;
        out.reserve(text.size());
        std::size_t from = 0;
        for (; at != std::string::npos; at = text.find(entry, from)) {
            out.append(text, from, at - from);
            out += mask;
            from = at + entry.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}
