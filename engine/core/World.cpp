/*
 * Keeps the scenes, components, sequences and delayed calls of the frame loop in one static State
 * and decides when their callbacks run. A component enters the list through ComponentAdded, gets
 * Awake and OnEnable from the activation methods, waits in startQueue for RunStarts, and only then
 * receives updates. Callbacks may create or destroy objects in the middle of a loop, so tree walks
 * hold handles, and the frame loops go by index over a size taken beforehand. Removed entries stay
 * behind as null slots or marks until Compact clears them. Objects in detached scenes are kept out
 * of the callbacks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace sk {
namespace {

// One started sequence. The handle owner tells whether the behaviour still lives; ownerRaw and
// object are only compared, never dereferenced, so they may outlast what they point to. While
// running is true the coroutine's own code is on the stack and it must not be destroyed.
struct SequenceEntry {
    SequenceId id = 0;
    Handle<Behaviour> owner;
    const Behaviour* ownerRaw = nullptr;
    const SceneObject* object = nullptr;
    Sequence sequence;
    bool stop = false;
    bool running = false;
    bool finished = false;
};

// One delayed call, due on the clock of Time::time(). A repeat of 0 or less means a single call.
// The frame is that of scheduling or of the last repeat, which keeps an entry from firing twice in
// one frame.
struct InvokeEntry {
    Handle<Behaviour> owner;
    const Behaviour* ownerRaw = nullptr;
    std::string method;
    double due = 0;
    float repeat = 0;
    std::int64_t frame = 0;
    bool done = false;
};

// Sharing the life record rather than pointing at the object lets a late request find out that its
// object is already gone.
struct PendingDestroy {
    std::shared_ptr<ObjectLife> life;
    double due;
};

// Every queue and list the static methods share. components may hold null slots until Compact
// runs, and each live entry's registryIndex_ must match its position. active and persistent own
// nothing; the persistent scene is owned by scenes like the rest.
struct State {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<Scene>> detached;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::vector<Component*> components;
    bool needsCompact = false;
    std::vector<Handle<Component>> startQueue;
    std::vector<PendingDestroy> destroys;
    int deferDepth = 0;
    std::vector<Handle<SceneObject>> deferred;
    std::vector<std::unique_ptr<SequenceEntry>> sequences;
    SequenceId nextSequence = 1;
    std::vector<InvokeEntry> invokes;

    // At process exit the objects go before the registry their destructors write to.
    ~State() {
        sequences.clear();
        detached.clear();
        scenes.clear();
    }
};

// Built on first use, so code that runs during static initialization can call into World without
// depending on the order of source files.
State& S() {
    static State s;
    return s;
}

// Depth first with the parent ahead of its children, so callbacks that follow this order reach a
// parent before anything below it.
void CollectTree(SceneObject* root, std::vector<SceneObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectTree(child->sceneObject(), out);
}

bool IsDetached(const SceneObject* o) {
    // Objects of a checking scene get no callbacks.
    for (auto& d : S().detached)
        if (o->scene() == d.get()) return true;
    return false;
}

// A coroutine cannot be destroyed while it is executing, as when a sequence stops itself. In that
// case only the mark is set, and Step drops the coroutine after resume() returns.
void DestroySequenceEntryNow(SequenceEntry& e) {
    e.stop = true;
    if (!e.running) e.sequence = Sequence();
}

}  // namespace

// ---------------------------------------------------------------- scenes

Scene* World::CreateScene(const std::string& name, int buildIndex) {
    auto& s = S();
    s.scenes.push_back(std::make_unique<Scene>(name, buildIndex));
    Scene* scene = s.scenes.back().get();
    // The first scene becomes active by itself; later ones leave the active scene alone.
    if (!s.active) s.active = scene;
    return scene;
}

Scene* World::CreateDetachedScene(const std::string& name) {
    S().detached.push_back(std::make_unique<Scene>(name));
    Scene* scene = S().detached.back().get();
    scene->detached_ = true;
    return scene;
}

void World::DestroyDetachedScene(Scene* scene) {
    auto& d = S().detached;
    for (auto it = d.begin(); it != d.end(); ++it)
        if (it->get() == scene) {
            // Unlink first so no destructor walks a half-deleted hierarchy.
            for (auto& o : scene->objects_) {
                o->transform()->parent_ = nullptr;
                o->transform()->children_.clear();
            }
            d.erase(it);
            return;
        }
}

Scene* World::activeScene() { return S().active; }
void World::SetActiveScene(Scene* scene) { S().active = scene; }

Scene* World::persistentScene() {
    auto& s = S();
    // Made on first request and added directly rather than through CreateScene, so it does not
    // become the active scene when there is none.
    if (!s.persistent) {
        s.scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        s.persistent = s.scenes.back().get();
    }
    return s.persistent;
}

const std::vector<std::unique_ptr<Scene>>& World::scenes() { return S().scenes; }

void World::UnloadScene(Scene* scene) {
    auto& s = S();
    // Copied because each DestroyNow removes its root from roots_, which would upset a loop over
    // the original.
    auto roots = scene->roots_;
    for (SceneObject* root : roots) DestroyNow(root);
    for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it)
        if (it->get() == scene) {
            scene->loaded_ = false;
            if (s.active == scene) s.active = nullptr;
            if (s.persistent == scene) s.persistent = nullptr;
            s.scenes.erase(it);
            break;
        }
    // Another ordinary scene takes over when the active one is gone. If only the persistent scene
    // is left, active stays null and the next CreateScene fills it.
    if (!s.active)
        for (auto& sc : s.scenes)
            if (sc.get() != s.persistent) {
                s.active = sc.get();
                break;
            }
}

void World::Reset() {
    auto& s = S();
    while (!s.scenes.empty()) UnloadScene(s.scenes.back().get());
    // The queues are cleared after the unloading, since OnDisable and OnDestroy callbacks may
    // still have added destroys, sequences or delayed calls that must not reach the next run.
    s.detached.clear();
    s.sequences.clear();
    s.invokes.clear();
    s.destroys.clear();
    s.startQueue.clear();
    s.deferred.clear();
    s.deferDepth = 0;
    s.components.clear();
    s.active = nullptr;
    s.persistent = nullptr;
    Time::Reset();
}

// ---------------------------------------------------------------- activation

World::DeferActivation::DeferActivation() { ++S().deferDepth; }

// Only the outermost holder releases the waiting objects: with two nested, the count goes 2, 1, 0
// and the refresh happens at 0. The list is moved out first because a callback may defer again and
// append to it. An object queued twice does no harm, as awoken_ and live_ keep its callbacks from
// repeating.
World::DeferActivation::~DeferActivation() {
    auto& s = S();
    if (--s.deferDepth > 0) return;
    auto pending = std::move(s.deferred);
    s.deferred.clear();
    for (auto& h : pending)
        if (SceneObject* o = h.get()) RefreshActivation(o);
}

// Does nothing unless activation is deferred; outside a deferral the creation of an object by
// itself triggers no callback here.
void World::ObjectCreated(SceneObject* object) {
    if (S().deferDepth > 0 && !IsDetached(object)) S().deferred.emplace_back(object);
}

// Brings every component under root in line with whether its object is active. Awake comes once,
// even for a disabled component; OnEnable needs enabled_ as well. Calling it again without a
// change has no effect, because each callback is guarded by a flag.
void World::RefreshActivation(SceneObject* root) {
    auto& s = S();
    if (!root || IsDetached(root)) return;
    if (s.deferDepth > 0) {
        s.deferred.emplace_back(root);
        return;
    }
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Any callback below may destroy objects later in the tree, so they are kept as handles and
    // looked up again when their turn comes.
    std::vector<Handle<SceneObject>> handles(tree.begin(), tree.end());
    for (auto& h : handles) {
        SceneObject* o = h.get();
        if (!o) continue;
        bool active = o->activeInHierarchy();
        // The size is read on every turn, so a component added by an Awake on this object is
        // reached too, and the handle is tested before the object is touched.
        for (std::size_t i = 0; h && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c) continue;
            Handle<Component> ch(c);
            if (active) {
                if (!c->awoken_) {
                    // Set before the call, so an Awake that leads back into activation does not
                    // run a second time.
                    c->awoken_ = true;
                    Guarded("Awake", c, [c] { c->Awake(); });
                    if (!ch || !h) break;
                }
                // Asked again instead of using the earlier answer, because Awake may have just
                // deactivated the object or disabled the component.
                if (c->enabled_ && !c->live_ && o->activeInHierarchy()) {
                    c->live_ = true;
                    c->liveSinceFrame_ = Time::frameCount();
                    Guarded("OnEnable", c, [c] { c->OnEnable(); });
                    if (!ch || !h) break;
                    // startQueued_ prevents a second entry when a component is disabled and
                    // enabled again before its Start has run.
                    if (!c->started_ && !c->startQueued_) {
                        c->startQueued_ = true;
                        s.startQueue.emplace_back(c);
                    }
                }
            } else if (c->live_) {
                c->live_ = false;
                Guarded("OnDisable", c, [c] { c->OnDisable(); });
                if (!h) break;
            }
        }
        // Sequences end when their object goes inactive. Disabling just the component, handled by
        // EnabledChanged, does not stop them.
        if (h && !active) StopSequencesOnObject(o);
    }
}

void World::ComponentAdded(Component* component) {
    auto& s = S();
    if (IsDetached(component->sceneObject())) return;
    component->registryIndex_ = s.components.size();
    s.components.push_back(component);
}

// Gives Awake here if it is still missing, then leaves OnEnable and the queueing of Start to
// EnabledChanged. On an inactive object nothing happens; Awake waits for the refresh that follows
// activation.
void World::ActivateComponent(Component* c) {
    SceneObject* o = c->sceneObject();
    if (!o || IsDetached(o)) return;
    if (S().deferDepth > 0) {
        S().deferred.emplace_back(o);
        return;
    }
    if (!o->activeInHierarchy()) return;
    Handle<Component> h(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
        if (!h) return;
    }
    EnabledChanged(c);
}

void World::ComponentGone(Component* component) {
    auto& s = S();
    std::size_t i = component->registryIndex_;
    // The slot is emptied, not erased, because a frame loop may be walking the list by index and
    // erasing would make it skip a component. Comparing the pointer also covers a component that
    // was never registered, such as one in a detached scene.
    if (i < s.components.size() && s.components[i] == component) {
        s.components[i] = nullptr;
        s.needsCompact = true;
    }
    component->registryIndex_ = static_cast<std::size_t>(-1);
}

// Compares what should be live with what is, and calls OnEnable or OnDisable only on a difference,
// so setting the same value twice is quiet. A component without its Awake is sent through
// RefreshActivation, which keeps Awake ahead of OnEnable.
void World::EnabledChanged(Component* c) {
    SceneObject* o = c->sceneObject();
    if (!o || IsDetached(o)) return;
    if (S().deferDepth > 0) {
        S().deferred.emplace_back(o);
        return;
    }
    bool want = c->enabled_ && o->activeInHierarchy();
    if (want && !c->live_) {
        if (!c->awoken_) {
            RefreshActivation(o);
            return;
        }
        c->live_ = true;
        c->liveSinceFrame_ = Time::frameCount();
        Guarded("OnEnable", c, [c] { c->OnEnable(); });
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            S().startQueue.emplace_back(c);
        }
    } else if (!want && c->live_) {
        c->live_ = false;
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
}

// Hands ownership of the whole tree from one scene's object list to the other. No activation
// callbacks run, and parent links stay as they are. A missing target or the same scene leaves
// everything untouched.
void World::MoveToScene(SceneObject* root, Scene* scene) {
    Scene* from = root->scene();
    if (!scene || from == scene) return;
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // A set, so that the single pass over the scene's objects does not search the tree for each
    // one.
    std::set<SceneObject*> moving(tree.begin(), tree.end());
    if (from) {
        auto& objs = from->objects_;
        for (auto it = objs.begin(); it != objs.end();) {
            if (moving.count(it->get())) {
                scene->objects_.push_back(std::move(*it));
                it = objs.erase(it);
            } else {
                ++it;
            }
        }
        from->roots_.erase(std::remove(from->roots_.begin(), from->roots_.end(), root), from->roots_.end());
    }
    for (SceneObject* o : tree) o->scene_ = scene;
    // An object that still has a parent must not be listed as a root, or the loops over roots
    // would treat it as the top of a tree.
    if (!root->transform()->parent()) scene->roots_.push_back(root);
}

// Makes the scene's root list agree with the object's present parent. It looks for the object
// first, so repeated calls neither list it twice nor remove it wrongly.
void World::RootsChanged(SceneObject* object, SceneObject* oldParent) {
    Scene* scene = object->scene();
    if (!scene) return;
    auto& roots = scene->roots_;
    bool isRoot = object->transform()->parent() == nullptr;
    auto it = std::find(roots.begin(), roots.end(), object);
    if (isRoot && it == roots.end()) roots.push_back(object);
    if (!isRoot && it != roots.end()) roots.erase(it);
    (void)oldParent;
}

// ---------------------------------------------------------------- destroy

void World::RequestDestroy(Object* object, float delaySeconds) {
    if (!object) return;
    // Marked only when no delay was asked for; an object with a delayed request is not flagged
    // while it waits. Either way the removal itself is left to ProcessDestroys. A delay of 2 at
    // time 10 is due at 12, and a negative delay counts as 0.
    if (delaySeconds <= 0.f) object->destroyRequested_ = true;
    S().destroys.push_back({object->life(), Time::time() + std::max(0.f, delaySeconds)});
}

void World::DestroyObjectTree(SceneObject* root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    std::vector<Handle<SceneObject>> handles(tree.begin(), tree.end());
    if (!IsDetached(root)) {
        // Every OnDisable first, then every OnDestroy, as the objects go away together.
        for (auto& h : handles) {
            for (std::size_t i = 0; h && i < h->components_.size(); ++i) {
                Component* c = h->components_[i].get();
                if (c && c->live_) {
                    c->live_ = false;
                    Guarded("OnDisable", c, [c] { c->OnDisable(); });
                }
            }
            if (h) StopSequencesOnObject(h.get());
        }
        // Only components that had their Awake get OnDestroy, and destroyed_ keeps it to one call
        // even if a callback destroys the same object again.
        for (auto& h : handles) {
            for (std::size_t i = 0; h && i < h->components_.size(); ++i) {
                Component* c = h->components_[i].get();
                if (c && c->awoken_ && !c->destroyed_) {
                    c->destroyed_ = true;
                    Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
                }
            }
        }
    }
    // A callback may have destroyed the root itself, and then nothing remains to be unlinked.
    if (!handles.front()) return;
    // A callback may have destroyed part of the tree already; delete what is left.
    std::set<SceneObject*> doomed;
    for (auto& h : handles)
        if (h) doomed.insert(h.get());
    SceneObject* top = handles.front().get();
    Transform* parent = top->transform()->parent_;
    // The surviving parent must forget this child before it is deleted, or its list would keep a
    // dangling pointer.
    if (parent) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), top->transform()), siblings.end());
    }
    for (SceneObject* o : doomed) {
        o->transform()->parent_ = nullptr;
        o->transform()->children_.clear();
    }
    if (Scene* scene = top->scene_) {
        scene->roots_.erase(std::remove(scene->roots_.begin(), scene->roots_.end(), top), scene->roots_.end());
        // Ownership moves here first, so the destructors run when the scene's lists no longer
        // contain the objects and the loop over them has ended.
        std::vector<std::unique_ptr<SceneObject>> dying;
        auto& objs = scene->objects_;
        for (auto it = objs.begin(); it != objs.end();) {
            if (doomed.count(it->get())) {
                dying.push_back(std::move(*it));
                it = objs.erase(it);
            } else {
                ++it;
            }
        }
        dying.clear();
    }
}

void World::DestroyComponent(Component* c) {
    SceneObject* o = c->sceneObject();
    if (!o) return;
    // Every object relies on its transform for the hierarchy, so this one component can go only
    // together with its object.
    if (c == o->transform()) {
        Log::Error("A transform cannot be destroyed; destroy its object \"" + o->name() + "\" instead.");
        return;
    }
    Handle<Component> h(c);
    if (!IsDetached(o)) {
        if (c->live_) {
            c->live_ = false;
            Guarded("OnDisable", c, [c] { c->OnDisable(); });
        }
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopSequencesOf(b);
        // The handle is checked again after OnDisable, which may have destroyed this component
        // already.
        if (h && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
        }
    }
    if (!h) return;
    auto& comps = o->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            // Taken out of the list before deletion: the destructor runs on return, when the
            // object's component list is whole again.
            std::unique_ptr<Component> dying = std::move(*it);
            comps.erase(it);
            return;
        }
}

void World::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) DestroyObjectTree(so);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponent(c);
    else Log::Warning("Only scene objects and components can be destroyed.");
}

void World::ProcessDestroys() {
    auto& s = S();
    // Destroys asked for by OnDestroy callbacks are done in the same pass.
    for (int pass = 0; pass < 16 && !s.destroys.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : s.destroys) (d.due <= Time::time() + 1e-9 ? due : later).push_back(d);
        if (due.empty()) break;
        // The queue is replaced before anything is destroyed, so requests made by callbacks join
        // the later ones and are looked at in the next pass.
        s.destroys = std::move(later);
        for (auto& d : due)
            if (d.life->object) DestroyNow(d.life->object);
    }
}

// ---------------------------------------------------------------- frame callbacks

void World::RunStarts() {
    auto& s = S();
    // A Start may enable or create components that need their own Start; they fall into the next
    // pass. After 8 passes the rest stay queued for the next call.
    for (int pass = 0; pass < 8 && !s.startQueue.empty(); ++pass) {
        auto queue = std::move(s.startQueue);
        s.startQueue.clear();
        for (auto& h : queue) {
            Component* c = h.get();
            if (!c) continue;
            // Cleared even when Start is skipped. A component disabled while waiting is dropped
            // here and can be queued again by its next OnEnable.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            Guarded("Start", c, [c] { c->Start(); });
        }
    }
}

namespace {
template <typename F>
void ForEachUpdatable(const char* what, F&& call) {
    auto& comps = S().components;
    const std::int64_t frame = Time::frameCount();
    // Components registered during the loop lie beyond this count and are not visited in this
    // pass. Indexing is needed because adding them may reallocate the vector.
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i];
        if (!c || !World::IsUpdatable(c, frame)) continue;
        Guarded(what, c, [&] { call(c); });
    }
}
}  // namespace

// A component must have been live since an earlier frame: enabled in frame 5, it gets its first
// update in frame 6. The same wait applies after every later enable.
bool World::IsUpdatable(const Component* c, std::int64_t frame) {
    return c->started_ && c->live_ && c->liveSinceFrame_ < frame;
}

void World::RunFixedUpdate() { ForEachUpdatable("FixedUpdate", [](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { ForEachUpdatable("Update", [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { ForEachUpdatable("LateUpdate", [](Component* c) { c->LateUpdate(); }); }

namespace {
// Unlike the update loop, this one asks neither for a finished Start nor for an earlier frame, so
// a component enabled just now hears the broadcast too.
template <typename F>
void ForEachLive(const char* what, F&& call) {
    auto& comps = S().components;
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        Guarded(what, c, [&] { call(c); });
    }
}
}  // namespace

void World::BroadcastFocus(bool focused) {
    ForEachLive("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}
void World::BroadcastPause(bool paused) {
    ForEachLive("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastQuit() { ForEachLive("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); }); }

// Removes what other methods only marked. It shifts positions in all three lists, so it must not
// run inside a loop over them. Indices are renewed because ComponentGone finds its slot through
// them.
void World::Compact() {
    auto& s = S();
    if (s.needsCompact) {
        auto& comps = s.components;
        comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
        for (std::size_t i = 0; i < comps.size(); ++i) comps[i]->registryIndex_ = i;
        s.needsCompact = false;
    }
    auto& seqs = s.sequences;
    seqs.erase(std::remove_if(seqs.begin(), seqs.end(),
                              [](const std::unique_ptr<SequenceEntry>& e) { return (e->stop || e->finished) && !e->running; }),
               seqs.end());
    auto& inv = s.invokes;
    inv.erase(std::remove_if(inv.begin(), inv.end(), [](const InvokeEntry& e) { return e.done; }), inv.end());
}

std::size_t World::liveComponentCount() {
    std::size_t n = 0;
    for (auto* c : S().components)
        if (c) ++n;
    return n;
}

// ---------------------------------------------------------------- sequences

namespace {

// A sequence waiting on another holds it as child; the last in the chain is the one whose wait
// counts and which gets resumed.
Sequence::CoHandle Innermost(Sequence::CoHandle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// The tolerance of 1e-9 absorbs rounding in summed times. Timed and conditional waits need a frame
// later than the stored one, whereas a Frame wait accepts that frame itself: with 12 stored, the
// first kinds can end in frame 13, the other in 12. A parent waiting on a child is never ready by
// itself.
bool WaitReady(const SequenceWait& w, World::SequencePhase phase) {
    using K = SequenceWait::Kind;
    const auto frame = Time::frameCount();
    switch (w.kind) {
        case K::None: return phase == World::SequencePhase::Frame;
        case K::ScaledTime: return phase == World::SequencePhase::Frame && frame > w.frame && Time::time() + 1e-9 >= w.until;
        case K::UnscaledTime:
            return phase == World::SequencePhase::Frame && frame > w.frame && Time::unscaledTime() + 1e-9 >= w.until;
        case K::Frame: return phase == World::SequencePhase::Frame && frame >= w.frame;
        case K::EndOfFrame: return phase == World::SequencePhase::EndOfFrame;
        case K::FixedStep: return phase == World::SequencePhase::FixedStep;
        case K::Condition: return phase == World::SequencePhase::Frame && frame > w.frame && w.condition && w.condition();
        case K::Child: return false;
    }
    return false;
}

// Resumes the innermost sequence of `e` if its wait is over; notes the end and logs a failure.
void Step(SequenceEntry& e, World::SequencePhase phase, bool starting) {
    if (e.stop || e.finished || !e.sequence.valid()) return;
    auto root = e.sequence.handle();
    auto cur = Innermost(root);
    if (!starting) {
        bool ready = false;
        // A wait condition is user code and may throw; ready then stays false and the sequence is
        // not resumed in this phase.
        Guarded("sequence wait", e.owner.get(), [&] { ready = WaitReady(cur.promise().wait, phase); });
        if (!ready) return;
    }
    // The old wait is cleared before resuming, so whatever the sequence asks for next starts from
    // an empty one.
    cur.promise().wait = {};
    e.running = true;
    cur.resume();
    e.running = false;
    if (root.done()) {
        e.finished = true;
        if (auto ex = root.promise().exception) LogCaughtException("sequence", e.owner.get(), ex);
        e.sequence = Sequence();
    }
    // Finishes a stop requested while the sequence was executing, now that its frame can be
    // released.
    if (e.stop) e.sequence = Sequence();
}

}  // namespace

// Runs the first stretch at once, before returning, up to the first wait. An answer of 0 means
// nothing was started, as ids begin at 1; a sequence that ends immediately still gets its id.
SequenceId World::StartSequence(Behaviour* owner, Sequence sequence) {
    auto& s = S();
    if (!owner || !sequence.valid()) return 0;
    SceneObject* o = owner->sceneObject();
    if (!o || !o->activeInHierarchy()) {
        Log::Error("Sequence couldn't be started because the object \"" + (o ? o->name() : std::string("?")) +
                   "\" is inactive!");
        return 0;
    }
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = s.nextSequence++;
    entry->owner = Handle<Behaviour>(owner);
    entry->ownerRaw = owner;
    entry->object = o;
    entry->sequence = std::move(sequence);
    SequenceEntry* e = entry.get();
    // Listed before the first step, so the sequence can already be stopped by its owner from
    // inside that step. The raw pointer stays good when the vector grows, because entries are
    // allocated separately.
    s.sequences.push_back(std::move(entry));
    Step(*e, SequencePhase::Frame, true);
    return e->id;
}

void World::StopSequence(SequenceId id) {
    for (auto& e : S().sequences)
        if (e->id == id) DestroySequenceEntryNow(*e);
}

void World::StopSequencesOf(const Behaviour* owner) {
    for (auto& e : S().sequences)
        if (e->ownerRaw == owner) DestroySequenceEntryNow(*e);
}

void World::StopSequencesOnObject(const SceneObject* object) {
    for (auto& e : S().sequences)
        if (e->object == object) DestroySequenceEntryNow(*e);
}

void World::ResumeSequences(SequencePhase phase) {
    auto& seqs = S().sequences;
    // Sequences started during this pass have already run their first stretch and are not resumed
    // again in it.
    const std::size_t n = seqs.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *seqs[i];
        if (!e.owner) {
            DestroySequenceEntryNow(e);
            continue;
        }
        Step(e, phase, false);
    }
}

std::size_t World::runningSequenceCount() {
    std::size_t n = 0;
    for (auto& e : S().sequences)
        if (!e->stop && !e->finished) ++n;
    return n;
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Behaviour* owner, const std::string& method, float delay, float repeat) {
    const TypeInfo* type = TypeRegistry::OfObject(*owner);
    if (!type || !type->FindMethod(method)) {
        Log::Error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." + method +
                   " couldn't be called.");
        return;
    }
    S().invokes.push_back({Handle<Behaviour>(owner), owner, method, Time::time() + std::max(0.f, delay), repeat,
                           Time::frameCount(), false});
}

// A null method cancels every delayed call of the owner. Entries are only marked, which makes it
// usable from a method that RunInvokes is calling.
void World::CancelInvokes(const Behaviour* owner, const std::string* method) {
    for (auto& e : S().invokes)
        if (e.ownerRaw == owner && (!method || e.method == *method)) e.done = true;
}

bool World::IsInvoking(const Behaviour* owner, const std::string& method) {
    for (auto& e : S().invokes)
        if (!e.done && e.ownerRaw == owner && e.method == method && e.owner) return true;
    return false;
}

// Calls whatever is due, once per entry and frame. Only a destroyed owner ends an entry; a
// disabled one still gets its calls.
void World::RunInvokes() {
    auto& inv = S().invokes;
    const std::size_t n = inv.size();
    const auto frame = Time::frameCount();
    for (std::size_t i = 0; i < n; ++i) {
        if (inv[i].done) continue;
        Behaviour* owner = inv[i].owner.get();
        if (!owner) {
            inv[i].done = true;
            continue;
        }
        if (frame <= inv[i].frame || Time::time() + 1e-9 < inv[i].due) continue;
        // Copied because the called method may schedule more calls, which can reallocate the list
        // and move the entry.
        std::string method = inv[i].method;
        if (inv[i].repeat > 0.f) {
            // Counted from the due time, not from now, so late frames add no drift: due at 2.0
            // with repeat 0.5 and called at 2.03, it is next due at 2.5. The entry is updated
            // before the call, so a cancel made by the method itself holds.
            inv[i].due += inv[i].repeat;
            inv[i].frame = frame;
        } else {
            inv[i].done = true;
        }
        CallMethod(owner, method, {});
    }
}

// Answers false for a null target, an unregistered type or an unknown method, without logging, so
// reporting those is up to the caller. A bad argument is logged here and still answers true,
// because the method exists.
bool World::CallMethod(Component* target, const std::string& method, const MessageArg& arg) {
    if (!target) return false;
    const TypeInfo* type = TypeRegistry::OfObject(*target);
    if (!type) return false;
    TypeInfo::CallResult result = TypeInfo::CallResult::NoSuchMethod;
    std::string error;
    // Only a method that was found can throw: it was called (and the boundary logged what it threw),
    // so the caller must not report it as missing too.
    if (!Guarded(method, target, [&] { result = type->Call(target, method, arg, error); })) return true;
    if (result == TypeInfo::CallResult::BadArgument)
        Log::Error(type->name + "." + method + ": " + error);
    return result != TypeInfo::CallResult::NoSuchMethod;
}

}  // namespace sk
