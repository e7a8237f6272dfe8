/*
 * Writes a PNG during the frame-drawn event when the armed frame number is a multiple of the
 * interval; the subscription lasts as long as the object, and Arm must run before the frame is
 * drawn.
 */
#include "engine/app/FrameCapture.h"

#include <cstdio>

#include "engine/render/RenderSystem.h"

namespace sk {

FrameCapture::FrameCapture(const RunOptions& options) : every_(options.screenshotEvery) {
    // Needs the render system up already. On this return token_ stays 0, so the destructor has
    // nothing to remove.
    if (every_ <= 0 || !options.out || !RenderSystem::active()) return;
    out_ = *options.out;
    token_ = RenderSystem::frameDrawn.Add([this] { FrameDrawn(); });
}

FrameCapture::~FrameCapture() {
    if (token_) RenderSystem::frameDrawn.Remove(token_);
}

std::string FrameCapture::FileName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    return name;
}

void FrameCapture::FrameDrawn() {
    if (failed() || frame_ <= 0 || frame_ % every_ != 0) return;
    const std::filesystem::path file = out_ / FileName(frame_);
    if (!RenderSystem::device()->WritePng(file)) {
        error_ = "cannot write the screenshot " + file.string();
        return;
    }
    ++written_;
}

}  // namespace sk
