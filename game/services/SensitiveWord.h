#pragma once
// SensitiveWord: masks listed words in a text with asterisks, one "*" per UTF-16 code unit of the word.
// Entries are tried in list order against the text as masked so far (ordinal, case-sensitive).
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SensitiveWord {
public:
    // The built-in list: entries separated by "@".
    static const std::string_view SENSITIVE;

    static std::string CheckSensitive(const std::string& str);
    // The same with another list of entries.
    static std::string CheckSensitive(const std::string& str, std::span<const std::string> entries);

    // The built-in list split into its entries, made on first use.
    static const std::vector<std::string>& Entries();
    // Splits on "@", dropping empty entries.
    static std::vector<std::string> Split(std::string_view list);
    // UTF-16 code units of UTF-8 text (bytes that start no valid sequence count one each).
    static std::size_t Utf16Length(std::string_view text);

private:
    SensitiveWord() = delete;
};
