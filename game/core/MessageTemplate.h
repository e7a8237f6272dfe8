#pragma once
#include <string>
#include <vector>

// The reminder texts, in Chinese or English as the interface language was when first asked for.
// A text may hold alternatives separated by "|||".
class MessageTemplate {
public:
    std::string key;
    std::string Text;

    // Fills the table on first use and returns it, in its own order.
    static const std::vector<MessageTemplate>& Dic();
    // The keys' texts joined with ":"; null when the table has no such key.
    static const MessageTemplate* Tem(const std::vector<std::string>& keys);
    // Every record whose key followed by ":" starts with the keys' texts, each followed by ":".
    static std::vector<const MessageTemplate*> Lis(const std::vector<std::string>& keys);

    static void ResetForTests();

private:
    static inline std::vector<MessageTemplate> msData;
    static inline bool msIsInit = false;
};
