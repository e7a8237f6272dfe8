/*
 * Answers questions about the machine on Linux. The system name, processor and memory are queried
 * at each call, while the device and graphics answers are constants that ask no driver.
 */
#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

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
        // The first matching line is enough, as the file repeats it for each logical processor;
        // "model name : Foo" gives "Foo". Without such a line the answer is "unknown".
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
    // In mebibytes, multiplied as long long so that the byte count fits: 4194304 pages of 4096
    // bytes give 16384. A failed query gives 0.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

std::string SystemInfo::graphicsDeviceName() { return "OpenGL ES renderer"; }
int SystemInfo::graphicsMemorySize() { return 0; }
std::string SystemInfo::graphicsDeviceType() { return "OpenGLES3"; }
std::string SystemInfo::graphicsDeviceVersion() { return "OpenGL ES 3.0"; }
int SystemInfo::graphicsShaderLevel() { return 35; }
int SystemInfo::maxTextureSize() { return 4096; }

std::vector<SystemInfo::TextureFormat> SystemInfo::textureFormats() {
    return {TextureFormat::Alpha8, TextureFormat::RGB24, TextureFormat::RGBA32, TextureFormat::ARGB32};
}

bool SystemInfo::SupportsTextureFormat(TextureFormat) { return true; }

}  // namespace sk
