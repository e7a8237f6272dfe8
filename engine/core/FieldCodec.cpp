/*
 * Reads and writes registered records field by field, and parses colours. Class types without a
 * codec of their own arrive here from FieldCodec.h, and nested records come back through the
 * codecs of their fields. A failure goes to the ReadContext and the remaining fields are still
 * read.
 */
#include "engine/core/FieldCodec.h"

#include <charconv>

namespace sk {

namespace detail {

void ReadRecordFields(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object for " + type.name + ", found " + JsonKind(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto [owner, field] = type.LocateField(it.key());
        if (!field) {
            // Tolerant mode records this error too; the tolerant RecordFromJson simply never looks
            // at the context's errors.
            if (ctx.mode() != ReadMode::Saved) ctx.Error("unknown field \"" + it.key() + "\" of " + type.name);
            continue;
        }
        ReadContext::PathScope scope(ctx, it.key());
        // Records are plain values: a base's fields sit at the same address in single inheritance.
        field->read(self, it.value(), ctx);
    }
    // Runs even when some fields failed, so it can meet fields that still hold their earlier
    // values.
    if (type.afterRead) type.afterRead(self, ctx);
}

Json WriteRecordFields(const TypeInfo& type, const void* self, WriteContext& ctx) {
    Json out = Json::object();
    for (auto [owner, field] : type.AllFields()) out[field->name] = field->write(self, ctx);
    return out;
}

}  // namespace detail

namespace {
bool HexByte(std::string_view s, float& out) {
    unsigned v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // Both characters must be hex digits: "1g" stops after the 1 and fails, while "80" gives
    // 128/255, about 0.502.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = static_cast<float>(v) / 255.f;
    return true;
}
}  // namespace

void FieldCodec<Color>::Read(Color& out, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // White supplies the alpha for the seven-character form.
        Color c = Color::white();
        bool ok = s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                  HexByte(std::string_view(s).substr(1, 2), c.r) && HexByte(std::string_view(s).substr(3, 2), c.g) &&
                  HexByte(std::string_view(s).substr(5, 2), c.b) &&
                  (s.size() == 7 || HexByte(std::string_view(s).substr(7, 2), c.a));
        if (ok) out = c;
        else ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    float v[4] = {0, 0, 0, 1};
    if (detail::ReadFloats(j, v, 3, 4, ctx)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace sk
