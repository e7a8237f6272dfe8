/*
 * Stores an audio clip field as its path string and reads it back through AudioClip::Find, so a
 * missing file becomes a read error.
 */
#pragma once
// Authored audio clip fields: the clip's resource path ("Audio/door"), or null for none.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"

namespace sk {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void Read(std::shared_ptr<const AudioClip>& out, const Json& j, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.Error("expected an audio clip path, found " + detail::JsonKind(j));
            return;
        }
        const std::string path = j.get<std::string>();
        out = AudioClip::Find(path);
        // Find gives null only when no file exists; an undecodable one comes back empty and keeps
        // its path for Write.
        if (!out) ctx.Error("missing audio clip \"" + path + "\" (no .wav or .ogg in the resources)");
    }
    static Json Write(const std::shared_ptr<const AudioClip>& v, WriteContext&) { return v ? Json(v->path()) : Json(); }
};

}  // namespace sk
