/*
 * Turns a JSON input script into a list of low-level input events sorted by frame, and feeds them
 * to Input one frame at a time. Loading reads the file with size and kind checks, parses it, and
 * expands each authored event, so that a tap becomes a press and a release and a drag a press,
 * moves and a release. Parsing stops at the first bad event and names it. Points are scaled and
 * named objects located only in QueueFrame, since both depend on the screen at that moment. The
 * registrations at the end describe the event records to the codec and add the shipped scripts to
 * the content check.
 */
#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ObjectLocator.h"

namespace sk {
namespace {

// Each event type is a registered record read through the field codec, so a value of the wrong kind or
// a misspelt key is named like any other content; what the codec cannot know (a required field, a
// range, a key name) each record checks after reading.
struct EventFields {
    // Registered so that the codec accepts these two keys in each derived record. ReadEvent takes
    // their values from the JSON itself, after its own checks.
    int frame = 0;
    std::string type;
};

// Works with optional fields, which tell a missing key apart from an authored 0.
void Require(ReadContext& ctx, bool present, const char* key, const char* what) {
    if (!present) ctx.Error(std::string("needs \"") + key + "\" (" + what + ")");
}
void AtLeast(ReadContext& ctx, const char* key, int value, int minimum) {
    // The ceiling also keeps frame sums inside int: with ReadEvent's limit of 100000000, the
    // latest frame a drag can reach is 100000000 + 1000000 + 1 = 101000001.
    if (value < minimum || value > 1000000) {
        ReadContext::PathScope scope(ctx, key);
        ctx.Error("must be a whole number of at least " + std::to_string(minimum));
    }
}
// A missing key and an unknown name give separate errors; out is written only when the name
// parses.
void KeyName(ReadContext& ctx, const std::optional<std::string>& key, KeyCode& out) {
    Require(ctx, key.has_value(), "key", "a key name such as \"Escape\"");
    if (!key) return;
    auto k = ParseKeyCode(*key);
    ReadContext::PathScope scope(ctx, "key");
    if (!k) ctx.Error("unknown key \"" + *key + "\"");
    else out = *k;
}

// The coordinates may be dereferenced only after ReadFields has returned true, since Validate
// makes their absence an error.
struct PointerFields : EventFields {
    std::optional<float> x, y;
    int finger = 0;
    void Validate(ReadContext& ctx) {
        Require(ctx, x.has_value(), "x", "a number");
        Require(ctx, y.has_value(), "y", "a number");
        AtLeast(ctx, "finger", finger, 0);
    }
};
struct TapFields : EventFields {
    std::optional<float> x, y;
    std::optional<std::string> object;
    std::optional<int> index;
    int finger = 0, frames = 1;
    void Validate(ReadContext& ctx) {
        if (object) {
            // Even one coordinate beside an object is refused, so a tap has exactly one way of
            // being placed.
            if (x || y) ctx.Error("a tap names an object or a point [\"x\", \"y\"], not both");
            if (object->empty()) {
                ReadContext::PathScope scope(ctx, "object");
                ctx.Error("must be an object's name or path");
            }
            // The index stays unset when not authored and is passed on that way to ObjectLocator,
            // which is not the same as asking for index 0.
            if (index) AtLeast(ctx, "index", *index, 0);
        } else {
            if (index) ctx.Error("\"index\" needs \"object\"");
            Require(ctx, x.has_value(), "x", "a number");
            Require(ctx, y.has_value(), "y", "a number");
        }
        AtLeast(ctx, "finger", finger, 0);
        AtLeast(ctx, "frames", frames, 1);
    }
};
struct DragFields : EventFields {
    std::optional<Vector2> from, to;
    int finger = 0, steps = 10;
    void Validate(ReadContext& ctx) {
        Require(ctx, from.has_value(), "from", "[x, y]");
        Require(ctx, to.has_value(), "to", "[x, y]");
        AtLeast(ctx, "finger", finger, 0);
        // At least one step is needed, because ReadEvent divides by this number.
        AtLeast(ctx, "steps", steps, 1);
    }
};
struct KeyFields : EventFields {
    std::optional<std::string> key;
    bool pressed = true;
    // Not a registered field: Validate fills it from the key name, so a script cannot set it
    // directly.
    KeyCode code = KeyCode::None;
    void Validate(ReadContext& ctx) { KeyName(ctx, key, code); }
};
struct PressFields : EventFields {
    std::optional<std::string> key;
    int frames = 1;
    KeyCode code = KeyCode::None;
    void Validate(ReadContext& ctx) {
        KeyName(ctx, key, code);
        AtLeast(ctx, "frames", frames, 1);
    }
};
struct ScrollFields : EventFields {
    std::optional<float> dx, dy, x, y;
    void Validate(ReadContext& ctx) {
        // One axis is enough; ReadEvent takes the missing one as 0.
        if (!dx && !dy) ctx.Error("needs \"dx\" or \"dy\"");
        if (x.has_value() != y.has_value()) ctx.Error("needs both \"x\" and \"y\", or neither");
    }
};
struct TextFields : EventFields {
    std::optional<std::string> text;
    void Validate(ReadContext& ctx) { Require(ctx, text.has_value(), "text", "the characters typed"); }
};

// Quoted in the errors for a missing and an unknown type, so it has to be kept in step with the
// branches of ReadEvent.
constexpr const char* kTypes = "down, move, up, cancel, tap, drag, key, press, scroll or text";

// The record of type T read from `j`; false with the first problem (its field's name first) in `error`.
template <typename T>
bool ReadFields(const Json& j, T& out, std::string& error) {
    ReadContext ctx;
    FieldCodec<T>::Read(out, j, ctx);
    if (ctx.ok()) return true;
    error = ctx.errors().front();
    // Drops the leading slash of the error path, so that /finger reads as finger behind the prefix
    // Parse adds.
    if (!error.empty() && error[0] == '/') error.erase(0, 1);
    return false;
}

// Appends the low-level events that one authored event stands for. Each branch validates and
// checks for room before its first append, so a false return leaves out unchanged.
bool ReadEvent(const Json& j, std::vector<InputScript::Event>& out, std::string& error) {
    using Event = InputScript::Event;
    using Action = Input::PointerAction;
    if (!j.is_object()) {
        error = "an event is an object {\"frame\": N, \"type\": ...}";
        return false;
    }
    // The two keys every event has are checked first: the type says which record the rest is.
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0 ||
        j["frame"].get<long long>() > 100000000) {
        error = "needs \"frame\" (a whole number, 0 or more)";
        return false;
    }
    if (!j.contains("type") || !j["type"].is_string()) {
        error = std::string("needs \"type\" (") + kTypes + ")";
        return false;
    }
    // Fits an int because of the upper limit checked above.
    const int frame = static_cast<int>(j["frame"].get<long long>());
    const std::string type = j["type"].get<std::string>();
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
        // Counts the events of the whole script so far. A drag of 10 steps asks for 12: the press,
        // ten moves and the release.
        if (out.size() + added <= InputScript::kMaxEvents) return true;
        error = "expands the script past " + std::to_string(InputScript::kMaxEvents) +
                " events, the most an input script may hold";
        return false;
    };

    if (type == "down" || type == "move" || type == "up" || type == "cancel") {
        PointerFields f;
        if (!ReadFields(j, f, error) || !room(1)) return false;
        // The last case can only be cancel, as the enclosing condition admits just these four
        // names.
        Action a = type == "down" ? Action::Down : type == "move" ? Action::Move : type == "up" ? Action::Up : Action::Cancel;
        pointer(a, frame, {*f.x, *f.y}, f.finger);
    } else if (type == "tap") {
        TapFields f;
        if (!ReadFields(j, f, error) || !room(2)) return false;
        // An object tap gets a placeholder position; QueueFrame finds the real one when the press
        // is played.
        const Vector2 p = f.object ? Vector2{} : Vector2{*f.x, *f.y};
        pointer(Action::Down, frame, p, f.finger);
        pointer(Action::Up, frame + f.frames, p, f.finger);
        // The last two entries are the press and release just appended, and both need the object's
        // name so that QueueFrame treats them as a pair.
        if (f.object)
            for (auto it = out.end() - 2; it != out.end(); ++it) {
                it->object = *f.object;
                it->objectIndex = f.index;
            }
    } else if (type == "drag") {
        DragFields f;
        if (!ReadFields(j, f, error) || !room(static_cast<std::size_t>(f.steps) + 2)) return false;
        const Vector2 from = *f.from, to = *f.to;
        pointer(Action::Down, frame, from, f.finger);
        // Starts at 1 because the press already sits at the start point, and ends with t = 1, on
        // the end point. From (0, 0) to (100, 0) in 4 steps at frame 10: press at 10, moves to x =
        // 25, 50, 75 and 100 at frames 11 to 14, release at 15.
        for (int k = 1; k <= f.steps; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(f.steps);
            pointer(Action::Move, frame + k, from + (to - from) * t, f.finger);
        }
        pointer(Action::Up, frame + f.steps + 1, to, f.finger);
    } else if (type == "key") {
        KeyFields f;
        if (!ReadFields(j, f, error) || !room(1)) return false;
        e.kind = Event::Kind::Key;
        e.key = f.code;
        e.pressed = f.pressed;
        out.push_back(e);
    } else if (type == "press") {
        PressFields f;
        if (!ReadFields(j, f, error) || !room(2)) return false;
        e.kind = Event::Kind::Key;
        e.key = f.code;
        e.pressed = true;
        out.push_back(e);
        // push_back stored a copy, so the same event can be changed into the release. A press at
        // frame 20 with 3 frames is let go at 23.
        e.frame = frame + f.frames;
        e.pressed = false;
        out.push_back(e);
    } else if (type == "scroll") {
        ScrollFields f;
        if (!ReadFields(j, f, error) || !room(1)) return false;
        e.scroll = {f.dx.value_or(0.f), f.dy.value_or(0.f)};
        // Testing x alone is enough, since Validate refuses one coordinate without the other.
        if (f.x) {
            e.position = {*f.x, *f.y};
            e.hasPosition = true;
        }
        e.kind = Event::Kind::Scroll;
        out.push_back(e);
    } else if (type == "text") {
        TextFields f;
        if (!ReadFields(j, f, error) || !room(1)) return false;
        e.kind = Event::Kind::Text;
        e.text = *f.text;
        out.push_back(e);
    } else {
        error = "unknown type \"" + type + "\" (" + kTypes + ")";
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
    // Closes the descriptor on each of the returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the file examined is the one that
    // gets read.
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
    // A file that admits to being too large is refused before any reading; the loop below still
    // counts the bytes that really arrive.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        error = tooLarge;
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before it read anything, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return false;
        }
        if (n == 0) return true;
        // Tested before appending, so text never grows past the limit.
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
        // Records the index of the authored event before sorting mixes the list, so that an error
        // during play can still name it.
        for (std::size_t k = before; k < s.events_.size(); ++k) s.events_[k].source = static_cast<int>(i);
        if (!read) {
            // The failure may be about the type itself or a value that is no object, so the type
            // is quoted only when it is there as a string.
            std::string type = events[i].is_object() && events[i].contains("type") && events[i]["type"].is_string()
                                   ? " (\"" + events[i]["type"].get<std::string>() + "\")"
                                   : "";
            error = "events[" + std::to_string(i) + "]" + type + ": " + why;
            return std::nullopt;
        }
    }
    // Expansion leaves frames out of order: a tap at 5 held for 3 frames ends at 8, after a key
    // event at 6 that follows it in the script. A stable sort keeps the script's order within a
    // frame, and QueueFrame's binary search relies on the sorting.
    std::stable_sort(s.events_.begin(), s.events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return s;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    auto s = Read(file, error);
    // Read leaves the path out of its errors so that the content check can put its own shorter
    // name in front.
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
    // Scales each axis on its own from the reference resolution: a point halfway across the
    // reference width lands halfway across the actual screen.
    return {p.x * static_cast<float>(Screen::width()) / static_cast<float>(Screen::kReferenceWidth),
            p.y * static_cast<float>(Screen::height()) / static_cast<float>(Screen::kReferenceHeight)};
}

// Finds the frame's events by search and keeps no cursor, so a frame may be asked for in any
// order. On failure the events of this frame before the bad one are already queued.
bool InputScript::QueueFrame(int frame, std::string& error) const {
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case Event::Kind::Pointer: {
                // Validate refuses an empty object name, so an empty one here means an authored
                // point.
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
                    // The object is located once, on the press, and the place is kept per finger.
                    // The release reuses it, so it lands on the same spot even if the object has
                    // moved or gone by then.
                    objectDowns_[it->finger] = *at;
                }
                // Passed on as located, without the scaling that authored points get.
                Input::QueuePointer(it->finger, it->action, objectDowns_[it->finger]);
                break;
            }
            case Event::Kind::Key:
                Input::QueueKey(it->key, it->pressed);
                break;
            case Event::Kind::Scroll:
                // The pointer is moved first, so the wheel turns over the authored point; without
                // one the mouse stays where it is.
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

// Each record lists EventFields as its base to inherit frame and type, and AfterRead hooks in the
// checks that ReadFields depends on.
SK_REGISTER(InputScriptEvents) {
    RegisterRecord<EventFields>("InputEvent").Field("frame", &EventFields::frame).Field("type", &EventFields::type);
    RegisterRecord<PointerFields, EventFields>("InputPointerEvent")
        .Field("x", &PointerFields::x)
        .Field("y", &PointerFields::y)
        .Field("finger", &PointerFields::finger)
        .AfterRead(&PointerFields::Validate);
    RegisterRecord<TapFields, EventFields>("InputTapEvent")
        .Field("x", &TapFields::x)
        .Field("y", &TapFields::y)
        .Field("object", &TapFields::object)
        .Field("index", &TapFields::index)
        .Field("finger", &TapFields::finger)
        .Field("frames", &TapFields::frames)
        .AfterRead(&TapFields::Validate);
    RegisterRecord<DragFields, EventFields>("InputDragEvent")
        .Field("from", &DragFields::from)
        .Field("to", &DragFields::to)
        .Field("finger", &DragFields::finger)
        .Field("steps", &DragFields::steps)
        .AfterRead(&DragFields::Validate);
    RegisterRecord<KeyFields, EventFields>("InputKeyEvent")
        .Field("key", &KeyFields::key)
        .Field("pressed", &KeyFields::pressed)
        .AfterRead(&KeyFields::Validate);
    RegisterRecord<PressFields, EventFields>("InputPressEvent")
        .Field("key", &PressFields::key)
        .Field("frames", &PressFields::frames)
        .AfterRead(&PressFields::Validate);
    RegisterRecord<ScrollFields, EventFields>("InputScrollEvent")
        .Field("dx", &ScrollFields::dx)
        .Field("dy", &ScrollFields::dy)
        .Field("x", &ScrollFields::x)
        .Field("y", &ScrollFields::y)
        .AfterRead(&ScrollFields::Validate);
    RegisterRecord<TextFields, EventFields>("InputTextEvent").Field("text", &TextFields::text).AfterRead(&TextFields::Validate);
}

// The playthroughs shipped with the game are content too: one that `--input` would refuse fails the check.
SK_REGISTER(InputScriptContent) {
    ContentChecker::AddContentRule([](std::vector<std::string>& errors) {
        const std::filesystem::path folder = Application::assetsPath() / "Autoplay";
        std::error_code ec;
        // Having no such folder is no error.
        if (!std::filesystem::is_directory(folder, ec)) return;
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        if (ec) errors.push_back("Autoplay: cannot be listed (" + ec.message() + ")");
        // Directory order is unspecified; sorting keeps the error list the same from run to run.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            std::string why;
            if (!InputScript::Read(file, why)) errors.push_back("Autoplay/" + file.filename().string() + ": " + why);
        }
    });
}

}  // namespace sk
