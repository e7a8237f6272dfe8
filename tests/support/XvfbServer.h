#pragma once
#include <string>
#include <sys/types.h>

namespace sk::test {

// An X server of our own on a display number it picks itself (-displayfd), ended with the object.
class XvfbServer {
public:
    // The Xvfb program on PATH, or empty when it is not installed.
    static std::string Find();
    explicit XvfbServer(const std::string& program, const std::string& screen = "1280x1440x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    // ":N", or empty when the server did not come up.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace sk::test
