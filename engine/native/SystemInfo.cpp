/*
 * Answers questions about the machine from system sources (uname, /proc/cpuinfo, sysconf) and from
 * the current graphics device. Nothing is cached here, and a source that fails yields a plain
 * fallback such as "Linux", "unknown" or 0 instead of an error. The graphics name and version come
 * from one string that RendererPart splits.
 */
#include "engine/native/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "engine/render/GraphicsDevice.h"

namespace sk {

std::string SystemInfo::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string SystemInfo::deviceName() { return "Desktop"; }
std::string SystemInfo::deviceModel() { return "Desktop"; }

std::string SystemInfo::processorType() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Matches only at the start of the line; "model name : X1" gives "X1", taken from the
        // first such line in the list.
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        std::string name = line.substr(colon + 1);
        name.erase(0, name.find_first_not_of(' '));
        return name;
    }
    return "unknown";
}

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Multiplied as long long before dividing: 4194304 pages of 4096 bytes are 17179869184 bytes,
    // which gives 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

namespace {
// "renderer | version" as the device read them when it started.
std::string RendererPart(bool version) {
    GraphicsDevice* device = GraphicsDevice::current();
    if (!device) return version ? "none" : "none (not drawing)";
    const std::string& text = device->rendererName();
    const auto bar = text.find(" | ");
    if (bar == std::string::npos) return version ? "" : text;
    // The 3 skips the separator: in "GL | 3.0" it stands at 2, so the name is "GL" and the version
    // is the text from 5 on, "3.0".
    return version ? text.substr(bar + 3) : text.substr(0, bar);
}
}  // namespace

std::string SystemInfo::graphicsDeviceName() { return RendererPart(false); }
// GLES does not tell the memory of the graphics device.
int SystemInfo::graphicsMemorySize() { return 0; }
std::string SystemInfo::graphicsDeviceType() { return "OpenGLES3"; }
std::string SystemInfo::graphicsDeviceVersion() { return RendererPart(true); }
// The shaders are GLSL ES 3.00.
int SystemInfo::graphicsShaderLevel() { return 35; }
int SystemInfo::maxTextureSize() {
    GraphicsDevice* device = GraphicsDevice::current();
    return device ? device->maxTextureSize() : 0;
}

std::vector<SystemInfo::TextureFormat> SystemInfo::textureFormats() {
    return {TextureFormat::Alpha8, TextureFormat::RGB24, TextureFormat::RGBA32, TextureFormat::ARGB32};
}

bool SystemInfo::SupportsTextureFormat(TextureFormat) { return true; }

}  // namespace sk
