#pragma once
#include <filesystem>
#include <string>

#include "engine/app/RunOptions.h"
#include "engine/core/Event.h"

namespace sk {

// The screenshots a run asks for: every Nth frame as "<out>/frame_NNNNNN.png" (N counted from 1),
// read back as the frame is drawn. The first write that fails stops the captures with its reason.
class FrameCapture {
public:
    explicit FrameCapture(const RunOptions& options);
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Called before frame number `frame` runs.
    void Arm(int frame) { frame_ = frame; }
    int written() const { return written_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    static std::string FileName(int frame);

private:
    void FrameDrawn();

    int every_ = 0;
    std::filesystem::path out_;
    int frame_ = 0;
    int written_ = 0;
    std::string error_;
    EventToken token_ = 0;
};

}  // namespace sk
