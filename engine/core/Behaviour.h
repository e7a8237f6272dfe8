#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace sk {

// A component with an enabled switch, resumable sequences and delayed calls by name.
class Behaviour : public Component {
public:
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }

    // Runs `sequence` at once to its first wait, then on from the frame loop. Sequences end when the
    // object is deactivated or destroyed, not when this component is disabled.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Calls the method registered under `method` after `delaySeconds` of scaled time (and then every
    // `repeatSeconds` when that is positive). A name that is not registered is logged and ignored.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
};

}  // namespace sk
