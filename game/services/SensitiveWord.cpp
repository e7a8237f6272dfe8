/*
 * Turns the word list resource into entries once, then masks a text by running the entries over it
 * one after the other, each working on the result of the one before. The parsed list and the flag
 * that limits the missing-list error to one log line are static, shared by all callers, and
 * cleared through the static reset registered at the end.
 */
#include "game/services/SensitiveWord.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TextAsset.h"
#include "engine/core/TypeRegistry.h"

std::vector<std::string> SensitiveWord::Split(std::string_view list) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // After a trailing "@" start equals list.size(), and one more pass yields an empty entry and
    // ends the loop. "a@@b" gives the ranges 0-1, 2-2 and 3-4; the middle one is dropped.
    while (start <= list.size()) {
        std::size_t end = list.find('@', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) entries.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

const std::vector<std::string>& SensitiveWord::Entries() {
    if (m_sensitiveSpilt) return *m_sensitiveSpilt;
    auto asset = sk::Resources::Load<sk::TextAsset>(kListPath);
    if (!asset) {
        if (!s_missingLogged)
            sk::Log::Error(std::string("SensitiveWord: no word list \"") + kListPath + "\" in the resources; texts are not masked");
        s_missingLogged = true;
        // The function returns a reference, so the empty result needs static storage too.
        static const std::vector<std::string> none;
        return none;
    }
    std::string_view text = asset->text();
    // The mark and the trailing line ends would otherwise stick to the first and last entries and
    // keep them from matching.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // an editor's byte-order mark
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    m_sensitiveSpilt = Split(text);
    return *m_sensitiveSpilt;
}

void SensitiveWord::ResetForTests() {
    m_sensitiveSpilt.reset();
    s_missingLogged = false;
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
        // A four-byte sequence encodes a code point above U+FFFF, which takes a surrogate pair in
        // UTF-16, hence two units; shorter sequences take one.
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
            // The search goes on behind the match in the unmasked text, so matches do not overlap:
            // the entry "aa" turns "aaa" into "**a".
            from = at + entry.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

SK_REGISTER(SensitiveWordStatics) {
    sk::StaticResets::Add([] {
        SensitiveWord::ResetForTests();
    });
}
