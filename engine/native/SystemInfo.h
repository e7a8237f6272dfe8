#pragma once
#include <string>
#include <vector>

namespace sk {

// What the game may ask about the machine it runs on. Nothing here names the player or the machine
// (no host or user names): the answers describe the kind of device only.
class SystemInfo {
public:
    // The texture formats the renderer can upload, by their numbers.
    enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

    static std::string operatingSystem();     // "Linux 6.1.0" (kernel name and release)
    static std::string deviceName();          // the kind of device, "Desktop"
    static std::string deviceModel();         // "Desktop"
    static std::string processorType();       // the processor's model name
    static int systemMemorySize();            // MB
    static std::string graphicsDeviceName();  // the GL renderer text; "none (not drawing)" without a device
    static int graphicsMemorySize();          // MB; 0 when the driver does not say
    static std::string graphicsDeviceType();  // the graphics API, "OpenGLES3"
    static std::string graphicsDeviceVersion();
    static int graphicsShaderLevel();
    static int maxTextureSize();
    static std::vector<TextureFormat> textureFormats();  // in declared order
    static bool SupportsTextureFormat(TextureFormat format);
};

}  // namespace sk
