/*
 * Brings up one OpenGL ES 3 context, behind an SDL window or on a surfaceless EGL display, and
 * looks after the frame drawn into it. Create picks the path, then runs the shared start-up that
 * compiles the shaders and makes the built-in textures; if a step fails it returns null and the
 * destructor takes down what exists by then. The frame is framebuffer 0 with a window and an
 * offscreen framebuffer object without one. BeginFrame binds it, Present ends it, and ReadPixels
 * belongs in between.
 */
#include "engine/render/GraphicsDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace sk {
namespace {

// Compares whole names between spaces, since a plain substring search would find EGL_EXT_platform
// inside EGL_EXT_platform_base. A null list, which eglQueryString returns on failure, counts as
// having no extensions.
bool HasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view all(list);
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t end = all.find(' ', pos);
        if (end == std::string_view::npos) end = all.size();
        if (all.substr(pos, end - pos) == name) return true;
        pos = end + 1;
    }
    return false;
}

// eglGetError also resets the stored error, so call this once, straight after the EGL call that
// failed.
std::string EglErrorText() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "EGL error 0x%04X", static_cast<unsigned>(eglGetError()));
    return buf;
}

void Fail(std::string_view what) { Log::Error(std::string("GraphicsDevice: ") + std::string(what)); }

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const GraphicsDeviceOptions& options) {
    if (current_) {
        Fail("a graphics device already exists; only one is supported");
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        Fail("the frame size must be positive");
        return nullptr;
    }
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->backend_ = options.backend;
    bool ok = options.backend == GraphicsBackend::Headless ? device->InitHeadless(options)
                                                           : device->InitWindow(options);
    if (!ok) return nullptr;  // the destructor releases whatever was made
    // current_ and generation_ are set before InitCommon because GL objects made there remember
    // contextGeneration(), which is 0 while there is no current device. Numbers start at 1, so a
    // real device never gets that 0.
    current_ = device.get();
    device->generation_ = ++nextGeneration_;
    if (!device->InitCommon()) {
        return nullptr;
    }
    return device;
}

// Headless drawing goes to EGL directly rather than through SDL's offscreen driver: it needs no
// video subsystem at all, its failures say exactly which piece is missing, and there is no pbuffer
// to keep in step with the frame size (the frame is a framebuffer object we own).
bool GraphicsDevice::InitHeadless(const GraphicsDeviceOptions& options) {
    // Asked without a display, this lists the client extensions, which tell whether the
    // surfaceless platform exists before a display is opened on it.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Fail("headless drawing needs EGL with the EGL_MESA_platform_surfaceless extension (Mesa's libegl-mesa0); none found");
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Fail("EGL has no eglGetPlatformDisplayEXT; cannot open the surfaceless platform");
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        Fail("no EGL surfaceless display (" + EglErrorText() + ")");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        Fail("no GL driver for the EGL surfaceless display: Mesa's DRI drivers (libgl1-mesa-dri) missing? (" +
             EglErrorText() + ")");
        return false;
    }
    // Stored only once eglInitialize has succeeded, so the destructor terminates a display only if
    // it was initialised.
    eglDisplay_ = display;
    const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(displayExtensions, "EGL_KHR_surfaceless_context")) {
        Fail("the EGL driver lacks EGL_KHR_surfaceless_context; cannot draw without a surface");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Fail("the EGL driver offers no OpenGL ES API (" + EglErrorText() + ")");
        return false;
    }
    // EGL_SURFACE_TYPE is left out and so defaults to window configurations, which a surfaceless
    // display may not have. An empty result is therefore no failure yet: with
    // EGL_KHR_no_config_context the context is made without a configuration, which is enough for
    // drawing into a framebuffer object.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    if (configCount < 1) {
        if (!HasExtension(displayExtensions, "EGL_KHR_no_config_context")) {
            Fail("the EGL driver has no OpenGL ES 3 configuration");
            return false;
        }
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Fail("the GL driver cannot make an OpenGL ES 3.0 context (" + EglErrorText() + ")");
        return false;
    }
    eglContext_ = context;
    // Passing no surfaces is what EGL_KHR_surfaceless_context allows. The context must be current
    // before AllocateOffscreen, whose GL calls need one.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Fail("cannot make the OpenGL ES context current (" + EglErrorText() + ")");
        return false;
    }
    if (!AllocateOffscreen(options.width, options.height)) {
        Fail("cannot allocate the offscreen frame of " + std::to_string(options.width) + "x" +
             std::to_string(options.height));
        return false;
    }
    return true;
}

bool GraphicsDevice::InitWindow(const GraphicsDeviceOptions& options) {
    // The same EGL path as headless, so a window looks like the screenshots.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A driver named in the environment skips the display check, so a run can ask for offscreen or
    // dummy with neither variable set.
    if (!chosen || !*chosen) {
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
        if (!hasX11 && !hasWayland) {
            Fail("no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set)");
            return false;
        }
        // Probing Wayland without one prints its own complaint; go straight to X11.
        if (!hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(std::string("no display for a window (SDL video: ") + SDL_GetError() + ")");
        return false;
    }
    sdlVideoStarted_ = true;
    // With no display SDL quietly picks its offscreen driver; a window that nobody can see is a
    // failure unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(requested && SDL_strcasecmp(requested, driver) == 0)) {
        Fail(std::string("no display for a window (SDL found only its \"") + driver +
             "\" video driver; is DISPLAY or WAYLAND_DISPLAY set?)");
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both. The depth and stencil sizes match the GL_DEPTH24_STENCIL8 buffer of the
    // headless frame.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // One factor scales both sides to keep the aspect, and the 1.0 in the minimum stops a small
    // frame from being enlarged. With 1920x1040 usable and 720x1280 asked for, the height decides:
    // 1040 * 0.9 / 1280 is about 0.73, giving roughly 526x936.
    int w = options.width, h = options.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the title bar; a 1280-pixel-tall portrait frame rarely fits a desktop.
        const double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Fail(std::string("cannot open a window (SDL: ") + SDL_GetError() + ")");
        return false;
    }
    sdlContext_ = SDL_GL_CreateContext(window_);
    if (!sdlContext_) {
        Fail(std::string("no OpenGL ES 3.0 context for the window (SDL: ") + SDL_GetError() + ")");
        return false;
    }
    SDL_GL_MakeCurrent(window_, sdlContext_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    RefreshDrawableSize();
    return true;
}

bool GraphicsDevice::InitCommon() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    rendererName_ = std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0) maxTextureSize_ = maxSize;
    shaders_ = std::make_unique<ShaderLibrary>();
    if (!shaders_->CompileAll()) {
        Fail("the built-in shaders do not compile on " + rendererName_);
        current_ = nullptr;
        return false;
    }
    Image white(1, 1, {255, 255, 255, 255});
    Image magenta(1, 1, {255, 0, 255, 255});
    white_ = std::make_shared<Texture>(white, TextureFilter::Point);
    magenta_ = std::make_shared<Texture>(magenta, TextureFilter::Point);
    // Rows are packed without padding: 3 one-byte pixels take 3 bytes, where the default alignment
    // of 4 would step 4 bytes to the next row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Binds the frame, so the clear below hits it and not a framebuffer left bound earlier.
    BeginFrame();
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return CheckGlError("device start-up");
}

GraphicsDevice::~GraphicsDevice() {
    // GL objects go first, while their context is still current.
    white_.reset();
    magenta_.reset();
    shaders_.reset();
    ReleaseOffscreen();
    // For a device that started up, contextGeneration() still names it while the objects above are
    // released. From here on it gives 0, by which objects that outlive the device can tell that
    // their context is gone.
    if (current_ == this) current_ = nullptr;
    if (eglDisplay_) {
        EGLDisplay display = static_cast<EGLDisplay>(eglDisplay_);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext_) eglDestroyContext(display, static_cast<EGLContext>(eglContext_));
        eglTerminate(display);
    }
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Frees the old frame before making the new one, so its contents are lost even if this fails.
// width_ and height_ change only on success, and the new framebuffer stays bound.
bool GraphicsDevice::AllocateOffscreen(int width, int height) {
    ReleaseOffscreen();
    glGenFramebuffers(1, &offscreenFbo_);
    glGenRenderbuffers(1, &offscreenColor_);
    glGenRenderbuffers(1, &offscreenDepthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreenColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, offscreenDepthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, offscreenColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, offscreenDepthStencil_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        ReleaseOffscreen();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void GraphicsDevice::ReleaseOffscreen() {
    // No GL call is made without a frame, as the destructor also comes here after a start-up that
    // failed before there was a context.
    if (!offscreenFbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &offscreenFbo_);
    glDeleteRenderbuffers(1, &offscreenColor_);
    glDeleteRenderbuffers(1, &offscreenDepthStencil_);
    offscreenFbo_ = offscreenColor_ = offscreenDepthStencil_ = 0;
}

void GraphicsDevice::RefreshDrawableSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of 0 is raised to 1, so that dividing by the frame size, as for an aspect, stays
    // defined.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

void GraphicsDevice::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("GraphicsDevice: ignored a resize to " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    if (headless()) {
        if (width == width_ && height == height_) return;
        const int oldW = width_, oldH = height_;
        if (!AllocateOffscreen(width, height)) {
            Log::Error("GraphicsDevice: cannot allocate an offscreen frame of " + std::to_string(width) + "x" +
                       std::to_string(height) + "; keeping " + std::to_string(oldW) + "x" + std::to_string(oldH));
            // The old frame is already gone when the allocation fails, so one of the old size is
            // made again, with undefined contents.
            AllocateOffscreen(oldW, oldH);
        }
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    // The window system may grant another size or apply it later, so the size is read back from
    // SDL, and BeginFrame asks again.
    RefreshDrawableSize();
}

void GraphicsDevice::BeginFrame() {
    RefreshDrawableSize();
    BindDefaultTarget();
    glViewport(0, 0, width_, height_);
}

// offscreenFbo_ stays 0 with a window, and 0 is the window's own framebuffer.
void GraphicsDevice::BindDefaultTarget() const { glBindFramebuffer(GL_FRAMEBUFFER, offscreenFbo_); }

void GraphicsDevice::Present() {
    if (window_) {
        SDL_GL_SwapWindow(window_);
    } else {
        glFlush();
    }
}

void GraphicsDevice::Finish() const { glFinish(); }

// With a window, read before Present: the back buffer is undefined after a swap. Rows arrive
// bottom first, so row 0 of the image is the bottom of the frame.
Image GraphicsDevice::ReadPixels() const {
    Image image(width_, height_);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    BindDefaultTarget();
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The frame holds premultiplied colour; an opaque frame is unchanged by this.
    Image::Unpremultiply(image.data(), image.byteSize() / 4);
    CheckGlError("reading the frame back");
    return image;
}

bool GraphicsDevice::WritePng(const std::filesystem::path& path) const { return ReadPixels().WritePng(path); }

bool GraphicsDevice::CheckGlError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return true;
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%04X", error);
    Log::Error(std::string("GL error ") + buf + " in " + where);
    // Only the first error is named; the rest are drained so the next check does not report them
    // as its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    return false;
}

}  // namespace sk
