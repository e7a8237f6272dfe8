#pragma once
// LiteSM: a small string-keyed state machine driven by Update. A change of state is requested through
// SetNextState and happens on the next Update, so exits and entries always run from Update (except a
// request for "None", which leaves the current state at once). Typed parameter maps serve the states as a
// blackboard.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/core/ED_1Param.h"
#include "game/core/LiteState.h"

namespace ORVEX {

class LiteSM {
public:
    // The name that means "no state" and "no request".
    static inline const std::string None = "None";

    LiteSM() = default;
    ~LiteSM();
    LiteSM(const LiteSM&) = delete;
    LiteSM& operator=(const LiteSM&) = delete;

    // Names the state, makes this machine its performer and adds it. Throws std::invalid_argument when the
    // name is already present or the state is missing.
    template <typename S, typename = std::enable_if_t<std::is_base_of_v<LiteState, S>>>
    std::shared_ptr<S> Add(const std::string& name, std::shared_ptr<S> state) {
        AddState(name, state);
        return state;
    }
    std::shared_ptr<LiteState> Add(const std::string& name, ED_1Param<LiteState&> onEnter,
                                   ED_1Param<LiteState&> onUpdate, ED_1Param<LiteState&> onExit);

    // Forgets the current state (no exit callback) and removes every state; a pending request stays.
    void Clear();

    const std::shared_ptr<LiteState>& CurState() const { return mCurState; }
    bool StateLocked() const { return mStateLocked; }
    void SetStateLocked(bool locked) { mStateLocked = locked; }

    const std::string& NextState() const { return mNextState; }
    // Ignored while locked. The current state's own name cancels a pending request; "None" exits the
    // current state at once.
    void SetNextState(const std::string& name);

    // Carries out a pending request (and nothing else), or advances the current state. A request for a name
    // that was never added throws std::out_of_range and is dropped.
    void Update(float deltaTime);

    bool HasState(const std::string& name) const { return mStates.count(name) != 0; }

    int SetIntParam(const std::string& name, int value) { return mIntParams[name] = value; }
    float SetFloatParam(const std::string& name, float value) { return mFloatParams[name] = value; }
    std::int64_t SetLongParam(const std::string& name, std::int64_t value) { return mLongParams[name] = value; }
    bool SetBoolParam(const std::string& name, bool value) { return mBoolParams[name] = value; }
    std::string SetStringParam(const std::string& name, std::string value) { return mStringParams[name] = std::move(value); }
    sk::Vector3 SetVec3Param(const std::string& name, sk::Vector3 value) { return mVec3Params[name] = value; }
    sk::SceneObject* SetSceneObjParam(const std::string& name, sk::SceneObject* value) {
        mSceneObjectParams[name] = sk::Handle<sk::SceneObject>(value);
        return value;
    }

    int GetIntParam(const std::string& name, int def) const { return Get(mIntParams, name, def); }
    float GetFloatParam(const std::string& name, float def) const { return Get(mFloatParams, name, def); }
    std::int64_t GetLongParam(const std::string& name, std::int64_t def) const { return Get(mLongParams, name, def); }
    bool GetBoolParam(const std::string& name, bool def) const { return Get(mBoolParams, name, def); }
    std::string GetStringParam(const std::string& name, const std::string& def) const {
        return Get(mStringParams, name, def);
    }
    sk::Vector3 GetVec3Param(const std::string& name) const { return Get(mVec3Params, name, sk::Vector3::zero()); }
    sk::Vector3 GetVec3Param(const std::string& name, sk::Vector3 def) const { return Get(mVec3Params, name, def); }
    // A destroyed object reads as none.
    sk::SceneObject* GetSceneObjParam(const std::string& name, sk::SceneObject* def = nullptr) const {
        auto it = mSceneObjectParams.find(name);
        return it == mSceneObjectParams.end() ? def : it->second.get();
    }

private:
    void AddState(const std::string& name, const std::shared_ptr<LiteState>& state);

    template <typename V>
    static V Get(const std::map<std::string, V>& map, const std::string& name, const V& def) {
        auto it = map.find(name);
        return it == map.end() ? def : it->second;
    }

    std::map<std::string, std::shared_ptr<LiteState>> mStates;
    std::map<std::string, int> mIntParams;
    std::map<std::string, float> mFloatParams;
    std::map<std::string, std::int64_t> mLongParams;
    std::map<std::string, bool> mBoolParams;
    std::map<std::string, std::string> mStringParams;
    std::map<std::string, sk::Vector3> mVec3Params;
    std::map<std::string, sk::Handle<sk::SceneObject>> mSceneObjectParams;
    std::shared_ptr<LiteState> mCurState;
    std::string mNextState = None;
    bool mStateLocked = false;
};

}  // namespace ORVEX
