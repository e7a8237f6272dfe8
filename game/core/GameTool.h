#pragma once
#include <string>

// Preference values with a default; every write is saved to storage at once.
class GameTool {
public:
    static void SetConfig(const std::string& name, const std::string& value);
    static void SetConfig(const std::string& name, const char* value) { SetConfig(name, std::string(value)); }
    static void SetConfig(const std::string& name, int value);
    static void SetConfig(const std::string& name, float value);

    // The stored value, or the default when the key is absent.
    static std::string GetConfig(const std::string& name, const std::string& defaultValue);
    static int GetConfig_Int(const std::string& name, int defaultValue);
    static float GetConfig_Float(const std::string& name, float defaultValue);

private:
    GameTool() = delete;
};
