#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ObjectLocator.h"

namespace sk {
namespace {

class EventReader {
public:
    EventReader(const Json& j, std::string& error) : j_(j), error_(error) {}

    bool OnlyKeys(std::initializer_list<const char*> allowed) {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = it.key() == "frame" || it.key() == "type";
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) return Fail("unknown field \"" + it.key() + "\"");
        }
        return true;
    }
    bool Number(const char* key, float& out, bool required) {
        if (!j_.contains(key)) return !required || Fail(std::string("needs \"") + key + "\" (a number)");
        if (!j_[key].is_number()) return Fail(std::string("\"") + key + "\" must be a number");
        out = j_[key].get<float>();
        if (!std::isfinite(out)) return Fail(std::string("\"") + key + "\" must be finite");
        return true;
    }
    bool Count(const char* key, int& out, int minimum) {
        if (!j_.contains(key)) return true;
        const Json& v = j_[key];
        if (!v.is_number_integer() || v.get<long long>() < minimum || v.get<long long>() > 1000000)
            return Fail(std::string("\"") + key + "\" must be a whole number of at least " + std::to_string(minimum));
        out = static_cast<int>(v.get<long long>());
        return true;
    }
    bool Point(const char* key, Vector2& out) {
        if (!j_.contains(key)) return Fail(std::string("needs \"") + key + "\" ([x, y])");
        const Json& v = j_[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(std::string("\"") + key + "\" must be [x, y]");
        out = {v[0].get<float>(), v[1].get<float>()};
        return std::isfinite(out.x) && std::isfinite(out.y) ? true : Fail(std::string("\"") + key + "\" must be finite");
    }
    bool Key(KeyCode& out) {
        if (!j_.contains("key") || !j_["key"].is_string()) return Fail("needs \"key\" (a key name such as \"Escape\")");
        auto k = ParseKeyCode(j_["key"].get<std::string>());
        if (!k) return Fail("unknown key \"" + j_["key"].get<std::string>() + "\"");
        out = *k;
        return true;
    }
    bool Bool(const char* key, bool& out) {
        if (!j_.contains(key)) return true;
        if (!j_[key].is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
        out = j_[key].get<bool>();
        return true;
    }
    bool Fail(const std::string& message) {
        error_ = message;
        return false;
    }

private:
    const Json& j_;
    std::string& error_;
};

bool ReadEvent(const Json& j, std::vector<InputScript::Event>& out, std::string& error) {
    using Event = InputScript::Event;
    using Action = Input::PointerAction;
    if (!j.is_object()) {
        error = "an event is an object {\"frame\": N, \"type\": ...}";
        return false;
    }
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0 ||
        j["frame"].get<long long>() > 100000000) {
        error = "needs \"frame\" (a whole number, 0 or more)";
        return false;
    }
    if (!j.contains("type") || !j["type"].is_string()) {
        error = "needs \"type\" (down, move, up, cancel, tap, drag, key, press, scroll or text)";
        return false;
    }
    const int frame = static_cast<int>(j["frame"].get<long long>());
    const std::string type = j["type"].get<std::string>();
    EventReader r(j, error);
    Event e;
    e.frame = frame;
    auto pointer = [&](Action action, int at, Vector2 p, int finger) {
        Event pe;
        pe.frame = at;
        pe.kind = Event::Kind::Pointer;
        pe.action = action;
        pe.finger = finger;
        pe.position = p;
        pe.hasPosition = true;
        out.push_back(pe);
    };
    // Checked before expanding, so that a huge drag is refused without first being built.
    auto room = [&](std::size_t added) {
        return out.size() + added <= InputScript::kMaxEvents ||
               r.Fail("expands the script past " + std::to_string(InputScript::kMaxEvents) +
                      " events, the most an input script may hold");
    };

    if (type == "down" || type == "move" || type == "up" || type == "cancel") {
        Vector2 p;
        int finger = 0;
        if (!r.OnlyKeys({"x", "y", "finger"}) || !r.Number("x", p.x, true) || !r.Number("y", p.y, true) ||
            !r.Count("finger", finger, 0) || !room(1))
            return false;
        Action a = type == "down" ? Action::Down : type == "move" ? Action::Move : type == "up" ? Action::Up : Action::Cancel;
        pointer(a, frame, p, finger);
    } else if (type == "tap" && j.contains("object")) {
        int finger = 0, held = 1, index = -1;
        if (!r.OnlyKeys({"object", "index", "finger", "frames"}) || !r.Count("index", index, 0) ||
            !r.Count("finger", finger, 0) || !r.Count("frames", held, 1) || !room(2))
            return false;
        if (!j["object"].is_string() || j["object"].get<std::string>().empty())
            return r.Fail("\"object\" must be an object's name or path");
        pointer(Action::Down, frame, {}, finger);
        pointer(Action::Up, frame + held, {}, finger);
        for (auto it = out.end() - 2; it != out.end(); ++it) {
            it->object = j["object"].get<std::string>();
            if (index >= 0) it->objectIndex = index;
        }
    } else if (type == "tap") {
        Vector2 p;
        int finger = 0, held = 1;
        if (!r.OnlyKeys({"x", "y", "finger", "frames"}) || !r.Number("x", p.x, true) || !r.Number("y", p.y, true) ||
            !r.Count("finger", finger, 0) || !r.Count("frames", held, 1) || !room(2))
            return false;
        pointer(Action::Down, frame, p, finger);
        pointer(Action::Up, frame + held, p, finger);
    } else if (type == "drag") {
        Vector2 from, to;
        int finger = 0, steps = 10;
        if (!r.OnlyKeys({"from", "to", "finger", "steps"}) || !r.Point("from", from) || !r.Point("to", to) ||
            !r.Count("finger", finger, 0) || !r.Count("steps", steps, 1) || !room(static_cast<std::size_t>(steps) + 2))
            return false;
        pointer(Action::Down, frame, from, finger);
        for (int k = 1; k <= steps; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(steps);
            pointer(Action::Move, frame + k, from + (to - from) * t, finger);
        }
        pointer(Action::Up, frame + steps + 1, to, finger);
    } else if (type == "key") {
        if (!r.OnlyKeys({"key", "pressed"}) || !r.Key(e.key) || !r.Bool("pressed", e.pressed) || !room(1)) return false;
        e.kind = Event::Kind::Key;
        out.push_back(e);
    } else if (type == "press") {
        int held = 1;
        if (!r.OnlyKeys({"key", "frames"}) || !r.Key(e.key) || !r.Count("frames", held, 1) || !room(2)) return false;
        e.kind = Event::Kind::Key;
        e.pressed = true;
        out.push_back(e);
        e.frame = frame + held;
        e.pressed = false;
        out.push_back(e);
    } else if (type == "scroll") {
        if (!r.OnlyKeys({"dx", "dy", "x", "y"}) || !r.Number("dx", e.scroll.x, false) || !r.Number("dy", e.scroll.y, false) ||
            !room(1))
            return false;
        if (!j.contains("dx") && !j.contains("dy")) return r.Fail("needs \"dx\" or \"dy\"");
        if (j.contains("x") || j.contains("y")) {
            if (!r.Number("x", e.position.x, true) || !r.Number("y", e.position.y, true)) return false;
            e.hasPosition = true;
        }
        e.kind = Event::Kind::Scroll;
        out.push_back(e);
    } else if (type == "text") {
        if (!r.OnlyKeys({"text"}) || !room(1)) return false;
        if (!j.contains("text") || !j["text"].is_string()) return r.Fail("needs \"text\" (the characters typed)");
        e.kind = Event::Kind::Text;
        e.text = j["text"].get<std::string>();
        out.push_back(e);
    } else {
        error = "unknown type \"" + type + "\" (down, move, up, cancel, tap, drag, key, press, scroll or text)";
        return false;
    }
    return true;
}

// Non-blocking open, so that a pipe nobody writes to is refused at once instead of waiting; only a
// regular file is read, and never past `limit` bytes (a file in /proc says it is empty and is not).
bool ReadRegularFile(const std::filesystem::path& file, std::size_t limit, std::string& text, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("is not a regular file (") +
                (S_ISDIR(st.st_mode) ? "a folder" : S_ISFIFO(st.st_mode) ? "a pipe" : S_ISSOCK(st.st_mode) ? "a socket" : "a device") +
                ")";
        return false;
    }
    const std::string tooLarge = "is larger than " + std::to_string(limit >> 20) + " MB, the most an input script may be";
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        error = tooLarge;
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return false;
        }
        if (n == 0) return true;
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            error = tooLarge;
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const Json& script, std::string& error) {
    if (!script.is_object() || !script.contains("events") || !script["events"].is_array()) {
        error = "an input script is {\"events\": [...]}";
        return std::nullopt;
    }
    InputScript s;
    const Json& events = script["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::string why;
        const std::size_t before = s.events_.size();
        const bool read = ReadEvent(events[i], s.events_, why);
        for (std::size_t k = before; k < s.events_.size(); ++k) s.events_[k].source = static_cast<int>(i);
        if (!read) {
            std::string type = events[i].is_object() && events[i].contains("type") && events[i]["type"].is_string()
                                   ? " (\"" + events[i]["type"].get<std::string>() + "\")"
                                   : "";
            error = "events[" + std::to_string(i) + "]" + type + ": " + why;
            return std::nullopt;
        }
    }
    std::stable_sort(s.events_.begin(), s.events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return s;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    auto s = Read(file, error);
    if (!s) error = "input script " + file.string() + ": " + error;
    return s;
}

std::optional<InputScript> InputScript::Read(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!ReadRegularFile(file, kMaxFileBytes, text, error)) return std::nullopt;
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    return Parse(j, error);
}

Vector2 InputScript::ToScreen(Vector2 p) {
    return {p.x * static_cast<float>(Screen::width()) / static_cast<float>(Screen::kReferenceWidth),
            p.y * static_cast<float>(Screen::height()) / static_cast<float>(Screen::kReferenceHeight)};
}

bool InputScript::QueueFrame(int frame, std::string& error) const {
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case Event::Kind::Pointer: {
                if (it->object.empty()) {
                    Input::QueuePointer(it->finger, it->action, ToScreen(it->position));
                    break;
                }
                if (it->action == Input::PointerAction::Down) {
                    std::string why;
                    auto at = ObjectLocator::Locate(it->object, it->objectIndex, why);
                    if (!at) {
                        error = "events[" + std::to_string(it->source) + "] (\"tap\" at frame " + std::to_string(frame) +
                                "): " + why;
                        return false;
                    }
                    objectDowns_[it->finger] = *at;
                }
                Input::QueuePointer(it->finger, it->action, objectDowns_[it->finger]);
                break;
            }
            case Event::Kind::Key:
                Input::QueueKey(it->key, it->pressed);
                break;
            case Event::Kind::Scroll:
                if (it->hasPosition) Input::QueueMouseMove(ToScreen(it->position));
                Input::QueueMouseScroll(it->scroll);
                break;
            case Event::Kind::Text:
                Input::QueueText(it->text);
                break;
        }
    }
    return true;
}

// The playthroughs shipped with the game are content too: one that `--input` would refuse fails the check.
SK_REGISTER(InputScriptContent) {
    ContentChecker::AddContentRule([](std::vector<std::string>& errors) {
        const std::filesystem::path folder = Application::assetsPath() / "Autoplay";
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return;
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        if (ec) errors.push_back("Autoplay: cannot be listed (" + ec.message() + ")");
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            std::string why;
            if (!InputScript::Read(file, why)) errors.push_back("Autoplay/" + file.filename().string() + ": " + why);
        }
    });
}

}  // namespace sk
