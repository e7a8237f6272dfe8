#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace sk::ui {

// Makes ready, a little each frame, what the next screen will draw: the textures of the sprites
// (and sprite atlases) a scene or template names (drawn on the sprite rasterizer's worker thread), and the fonts of its texts at every size they can
// take (a new font size costs about a millisecond to load). The frame that opens the screen then
// draws from the caches instead of rasterizing on the main thread. What it prepared stays loaded
// until the next preparation starts. Nothing it does changes what is drawn, only when the work is
// done; the work per frame is counted, not timed, so runs stay the same. Does nothing without drawing.
class ContentPreparer {
public:
    // Lets go of what the last preparation held, then queues what the scene `sceneName` (may be
    // empty) and the templates at `templatePaths` name.
    static void PrepareNext(const std::string& sceneName, const std::vector<std::string>& templatePaths);
    // Up to `units` of work (loading a sprite, making a texture whose pixels the rasterizer's worker
    // drew, or loading a font size: 1 each); the frame loop runs kUnitsPerFrame at the end of every frame.
    static void Step(int units);
    // The rest of the queue now.
    static void Finish();
    static bool idle();
    static std::size_t heldCount();
    static std::size_t preparedSprites();
    static std::size_t preparedFontSizes();
    // Drops the queue and what is held (a new world).
    static void Reset();

    static constexpr int kUnitsPerFrame = 4;
    static constexpr int kTexturesPerFrame = 2;

private:
    static void Queue(const Json& description);
};

}  // namespace sk::ui
