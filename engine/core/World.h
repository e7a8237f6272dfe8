#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/MessageArg.h"

namespace sk {

class Component;
class Behaviour;
class Scene;
class SceneObject;

// The live state behind the frame loop: scenes, the components that get callbacks, starts waiting,
// destroys waiting, sequences and delayed calls. Static, like the engine it stands in for.
class World {
public:
    // ---- scenes ----
    static Scene* CreateScene(const std::string& name, int buildIndex = -1);
    static Scene* CreateDetachedScene(const std::string& name);  // for checking content only
    static void DestroyDetachedScene(Scene* scene);
    static Scene* activeScene();
    static void SetActiveScene(Scene* scene);
    static Scene* persistentScene();  // objects kept across single loads
    static const std::vector<std::unique_ptr<Scene>>& scenes();
    // Destroys every object of `scene` (callbacks run) and the scene itself.
    static void UnloadScene(Scene* scene);
    // Everything gone, clocks and queues reset (tests).
    static void Reset();

    // ---- activation ----
    // While held, Awake/OnEnable of new objects wait, so a tree is complete before its first callback.
    class DeferActivation {
    public:
        DeferActivation();
        ~DeferActivation();
    };
    static void ObjectCreated(SceneObject* object);
    static void RefreshActivation(SceneObject* root);
    static void ComponentAdded(Component* component);
    // A component added at run time: its Awake and OnEnable now, if its object is active.
    static void ActivateComponent(Component* component);
    static void ComponentGone(Component* component);
    static void EnabledChanged(Component* component);
    // Moves a root object and everything below it to `scene`.
    static void MoveToScene(SceneObject* root, Scene* scene);
    static void RootsChanged(SceneObject* object, SceneObject* oldParent);

    // ---- destroy ----
    static void RequestDestroy(Object* object, float delaySeconds);
    static void DestroyNow(Object* object);
    static void ProcessDestroys();

    // ---- frame callbacks ----
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void BroadcastFocus(bool focused);
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    static void Compact();
    static bool IsUpdatable(const Component* component, std::int64_t frame);
    static std::size_t liveComponentCount();

    // ---- sequences and delayed calls ----
    static SequenceId StartSequence(Behaviour* owner, Sequence sequence);
    static void StopSequence(SequenceId id);
    static void StopSequencesOf(const Behaviour* owner);
    static void StopSequencesOnObject(const SceneObject* object);
    enum class SequencePhase { Frame, FixedStep, EndOfFrame };
    static void ResumeSequences(SequencePhase phase);
    static std::size_t runningSequenceCount();

    static void AddInvoke(Behaviour* owner, const std::string& method, float delay, float repeat);
    static void CancelInvokes(const Behaviour* owner, const std::string* method);
    static bool IsInvoking(const Behaviour* owner, const std::string& method);
    static void RunInvokes();

    // Calls a registered method by name; logs and answers false when there is none or the argument
    // does not fit. Exceptions are caught and logged.
    // Answers whether `target` has such a method.
    static bool CallMethod(Component* target, const std::string& method, const MessageArg& arg);

private:
    static void DestroyObjectTree(SceneObject* root);
    static void DestroyComponent(Component* component);
};

}  // namespace sk
