#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace sk {

class Resource;

// How strictly authored or saved text is read.
enum class ReadMode {
    Authored,  // scenes, templates, settings assets: every unknown name or bad value is an error
    Tolerant,  // saved records: unknown keys ignored, bad values keep their defaults
    Saved,     // files the game writes and reads back whole: unknown keys and null records ignored (other
               // versions'), a bad value is an error (the file is damaged)
};

// State of one read: where we are (for error paths), local ids, references waiting for their targets.
class ReadContext {
public:
    explicit ReadContext(std::string file = {}, ReadMode mode = ReadMode::Authored) : file_(std::move(file)), mode_(mode) {}

    ReadMode mode() const { return mode_; }
    const std::string& file() const { return file_; }

    // Error at the current path; ignored in tolerant mode.
    void Error(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    class PathScope {
    public:
        PathScope(ReadContext& ctx, std::string part) : ctx_(ctx) { ctx_.path_.push_back(std::move(part)); }
        ~PathScope() { ctx_.path_.pop_back(); }
    private:
        ReadContext& ctx_;
    };
    std::string path() const;

    // Local ids of the file being read.
    void DefineId(long long id, Object* object);
    Object* Lookup(long long id) const;
    void RequestRef(long long id, std::function<bool(Object*)> assign, std::string expected);
    // Objects and resources handed over by the writer of a clone (references out of the cloned tree).
    void SetExternals(std::vector<std::shared_ptr<ObjectLife>> objects, std::vector<std::shared_ptr<Resource>> resources);
    Object* External(std::size_t index) const;
    std::shared_ptr<Resource> ExternalResource(std::size_t index) const;

    // Fills every requested reference; reports those whose id is unknown or of the wrong kind.
    // Then runs the checks asked for with AfterResolve.
    void ResolveRefs();
    // A check that needs the references filled (a required reference left empty); it runs at the end
    // of ResolveRefs with the path it was asked at, so its errors name the right place.
    void AfterResolve(std::function<void()> check);

private:
    struct PendingRef {
        long long id;
        std::function<bool(Object*)> assign;
        std::string expected;
        std::string path;
    };
    std::string file_;
    ReadMode mode_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    std::map<long long, Object*> ids_;
    std::vector<PendingRef> pending_;
    struct PendingCheck {
        std::function<void()> check;
        std::vector<std::string> path;
    };
    std::vector<PendingCheck> checks_;
    std::vector<std::shared_ptr<ObjectLife>> externals_;
    std::vector<std::shared_ptr<Resource>> externalResources_;
};

// State of one write: ids of the objects inside what is written, references that lead outside it.
class WriteContext {
public:
    // Objects inside the tree being written get local ids; others are written as external references
    // (clones keep pointing at them) or, when `externalsAllowed` is false, as null.
    explicit WriteContext(bool externalsAllowed = true) : externalsAllowed_(externalsAllowed) {}

    long long IdOf(const Object* object);  // assigns one on first use
    bool HasId(const Object* object) const { return ids_.count(object) != 0; }
    Json RefTo(const Object* object);
    Json ResourceRef(const std::shared_ptr<Resource>& resource);

    std::vector<std::shared_ptr<ObjectLife>>& externals() { return externals_; }
    std::vector<std::shared_ptr<Resource>>& externalResources() { return externalResources_; }

private:
    bool externalsAllowed_;
    std::map<const Object*, long long> ids_;
    long long next_ = 1;
    std::vector<std::shared_ptr<ObjectLife>> externals_;
    std::vector<std::shared_ptr<Resource>> externalResources_;
};

}  // namespace sk
