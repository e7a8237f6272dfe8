#pragma once
// SensitiveWord: masks listed words in a text with asterisks, one "*" per UTF-16 code unit of the word.
// Entries are tried in list order against the text as masked so far (ordinal, case-sensitive).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SensitiveWord {
public:
    // The list in the resources: entries separated by "@" (tools/wordlist/make_wordlist.py writes it).
    static constexpr const char* kListPath = "SensitiveWord/WordList";

    static std::string CheckSensitive(const std::string& str);
    // The same with another list of entries.
    static std::string CheckSensitive(const std::string& str, std::span<const std::string> entries);

    // The list split into its entries, loaded on first use and kept for the process. While the resources
    // have no list it is empty (the error is logged once) and the next call tries again.
    static const std::vector<std::string>& Entries();
    // Splits on "@", dropping empty entries.
    static std::vector<std::string> Split(std::string_view list);
    // UTF-16 code units of UTF-8 text (bytes that start no valid sequence count one each).
    static std::size_t Utf16Length(std::string_view text);

    static void ResetForTests();

private:
    SensitiveWord() = delete;
    static inline std::optional<std::vector<std::string>> m_sensitiveSpilt;
    static inline bool s_missingLogged = false;
};
