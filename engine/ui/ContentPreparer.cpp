#include "engine/ui/ContentPreparer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneIO.h"
#include "engine/render/FontAsset.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace sk::ui {
namespace {

struct Work {
    enum class Kind { Description, File, Sprite, Font } kind = Kind::Description;
    Json description;    // Description
    std::string path;    // File (a resource path), Sprite
    TextStyle style;     // Font
    std::string sample;  // Font: what to measure
};

struct State {
    std::deque<Work> queue;
    std::vector<std::shared_ptr<Resource>> held;
    std::vector<std::shared_ptr<SpriteAsset>> drawing;  // on the rasterizer's worker
    std::set<std::string> seen;  // resource paths and font keys queued by this preparation
    std::size_t sprites = 0, fontSizes = 0;
    bool hooked = false;
};

State& S() {
    static State state;
    return state;
}

// Keys whose strings name no resource.
bool NamesNoResource(const std::string& key) {
    return key == "name" || key == "type" || key == "tag" || key == "layer" || key == "text";
}

// The screens' canvases draw texts at their scale: the font sizes rasterized are those times it.
float CanvasScale() {
    for (Canvas* c : Canvas::all())
        if (c->renderMode != RenderMode::WorldSpace && c->isRootCanvas()) return c->scaleFactor();
    return 1.f;
}

void QueueFont(State& s, TextStyle style, const std::string& sample) {
    const std::string key = "font\x1f" + style.fontFamily + '\x1f' + std::to_string(style.fontSize) +
                            (style.bold ? "B" : "-") + (style.italic ? "I" : "-") +
                            TextRasterizer::PangoLanguageFor(style.language);
    if (!s.seen.insert(key).second) return;
    Work w;
    w.kind = Work::Kind::Font;
    w.style = std::move(style);
    w.sample = sample;
    s.queue.push_back(std::move(w));
}

int IntOr(const Json& c, const char* key, int fallback) {
    auto it = c.find(key);
    return it != c.end() && it->is_number() ? static_cast<int>(std::clamp(it->get<double>(), -1e6, 1e6)) : fallback;
}

bool BoolOr(const Json& c, const char* key, bool fallback) {
    auto it = c.find(key);
    return it != c.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A text component as authored: its font at the size it is drawn, or at every size best fit may try.
void QueueText(State& s, const Json& c) {
    TextStyle style;
    style.language = Text::language();
    if (auto f = c.find("font"); f != c.end() && f->is_string() && !f->get<std::string>().empty())
        if (auto font = Resources::Load<FontAsset>(f->get<std::string>())) style.fontFamily = font->family;
    const int fontStyle = IntOr(c, "fontStyle", 0);
    style.bold = fontStyle == 1 || fontStyle == 3;
    style.italic = fontStyle == 2 || fontStyle == 3;
    std::string sample = "0123456789";
    if (auto t = c.find("text"); t != c.end() && t->is_string() && !t->get<std::string>().empty()) sample = *t;
    int lo = IntOr(c, "fontSize", 14), hi = lo;
    if (BoolOr(c, "resizeTextForBestFit", false)) {
        // As Text::fontSizeUsed bounds its search.
        const int minSize = IntOr(c, "resizeTextMinSize", 10), maxSize = IntOr(c, "resizeTextMaxSize", 40);
        lo = std::max(1, std::min(minSize, maxSize));
        hi = std::max(lo, maxSize);
    }
    const float scale = CanvasScale();
    for (int size = lo; size <= hi && size <= 1024; ++size) {
        style.fontSize = static_cast<float>(size);
        QueueFont(s, style, sample);
        if (std::fabs(scale - 1.f) > 1e-4f) {
            TextStyle drawn = style;
            drawn.fontSize = static_cast<float>(size) * scale;
            QueueFont(s, drawn, sample);
        }
    }
}

void Walk(State& s, const Json& j) {
    if (j.is_string()) {
        const std::string& path = j.get_ref<const std::string&>();
        if (path.empty() || !s.seen.insert(path).second) return;
        Work w;
        w.path = path;
        if (!Resources::Locate(path, {".svg", ".png"}).empty()) w.kind = Work::Kind::Sprite;
        else if (!Resources::Locate(path, {".json"}).empty()) w.kind = Work::Kind::File;
        else return;
        s.queue.push_back(std::move(w));
    } else if (j.is_object()) {
        if (auto t = j.find("type"); t != j.end() && t->is_string() && *t == "Text") QueueText(s, j);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!NamesNoResource(it.key())) Walk(s, it.value());
    } else if (j.is_array()) {
        for (const Json& e : j) Walk(s, e);
    }
}

void QueueSprite(State& s, const std::shared_ptr<SpriteAsset>& sprite) {
    if (!sprite || sprite->path().empty() || !s.seen.insert(sprite->path()).second) return;
    Work w;
    w.kind = Work::Kind::Sprite;
    w.path = sprite->path();
    s.queue.push_back(std::move(w));
}

// One piece of work; what it cost.
int Do(State& s, Work& w) {
    switch (w.kind) {
        case Work::Kind::Description:
            Walk(s, w.description);
            return 1;
        case Work::Kind::File: {
            // Templates are walked in turn; atlases bring their sprites; other settings are no art.
            std::string error;
            const Json file = SceneIO::ReadJsonFile(Resources::Locate(w.path, {".json"}).string(), error);
            if (!error.empty() || !file.is_object()) return 1;
            if (auto t = file.find("template"); t != file.end()) {
                Walk(s, *t);
            } else if (auto type = file.find("type"); type != file.end() && *type == "SpriteAtlas") {
                if (auto atlas = Resources::Load<SpriteAtlas>(w.path)) {
                    s.held.push_back(atlas);
                    for (const auto& sprite : atlas->sprites) QueueSprite(s, sprite);
                }
            }
            return 1;
        }
        case Work::Kind::Sprite: {
            auto sprite = Resources::Load<SpriteAsset>(w.path);
            if (!sprite) return 1;
            s.held.push_back(sprite);
            // Drawn on the worker; the texture is made and taken by the sprite in a later step.
            if (SpriteRasterizer* sprites = RenderSystem::sprites(); sprites && sprites->Prepare(sprite->file()))
                s.drawing.push_back(sprite);
            else
                sprite->sprite();
            ++s.sprites;
            return 1;
        }
        case Work::Kind::Font:
            if (TextRasterizer* text = RenderSystem::text()) text->Measure(w.sample, w.style);
            ++s.fontSizes;
            return 1;
    }
    return 1;
}

}  // namespace

void ContentPreparer::Queue(const Json& description) {
    Work w;
    w.kind = Work::Kind::Description;
    w.description = description;
    S().queue.push_back(std::move(w));
}

void ContentPreparer::PrepareNext(const std::string& sceneName, const std::vector<std::string>& templatePaths) {
    State& s = S();
    s.queue.clear();
    s.held.clear();
    s.drawing.clear();
    s.seen.clear();
    if (!RenderSystem::active()) return;
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddHook(Engine::Hook::EndOfFrame, [] {
            if (RenderSystem::active()) Step(kUnitsPerFrame);
        });
    }
    if (!sceneName.empty()) {
        std::string error;
        Json scene = SceneIO::ReadJsonFile((Application::scenesPath() / (sceneName + ".json")).string(), error);
        // A scene that cannot be read says so when it is loaded.
        if (error.empty()) Queue(scene);
    }
    for (const std::string& path : templatePaths)
        if (auto t = Resources::Load<ObjectTemplate>(path)) Queue(t->description());
}

void ContentPreparer::Step(int units) {
    State& s = S();
    if (SpriteRasterizer* sprites = RenderSystem::sprites(); sprites && !s.drawing.empty()) {
        // Each texture made is a copy of its pixels into GL: a few a frame.
        // Headless runs wait for the worker, so that they make each texture in the same frame every time.
        units -= sprites->CompletePrepared(kTexturesPerFrame, RenderSystem::device()->headless());
        std::erase_if(s.drawing, [sprites](const std::shared_ptr<SpriteAsset>& sprite) {
            if (!sprites->prepared(sprite->file())) return false;
            sprite->sprite();  // takes the texture made, so that it stays while held
            return true;
        });
    }
    while (units > 0 && !s.queue.empty()) {
        Work w = std::move(s.queue.front());
        s.queue.pop_front();
        units -= Do(s, w);
    }
}

void ContentPreparer::Finish() {
    while (!idle()) {
        const std::size_t before = S().queue.size() + S().drawing.size();
        Step(kUnitsPerFrame);
        if (S().queue.size() + S().drawing.size() == before) std::this_thread::yield();  // the worker's turn
    }
}

bool ContentPreparer::idle() { return S().queue.empty() && S().drawing.empty(); }
std::size_t ContentPreparer::heldCount() { return S().held.size(); }
std::size_t ContentPreparer::preparedSprites() { return S().sprites; }
std::size_t ContentPreparer::preparedFontSizes() { return S().fontSizes; }

void ContentPreparer::Reset() {
    State& s = S();
    s.queue.clear();
    s.held.clear();
    s.drawing.clear();
    s.seen.clear();
    s.sprites = s.fontSizes = 0;
}

}  // namespace sk::ui
