#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeMessageQueue.h"

namespace sk {

// A scriptable native class for tests: records every call (static calls, constructions as "<init>",
// and calls on the objects it creates) and answers as the test says, by method and action id (the
// first int argument, as the bridge passes it), by method, or by a function. Unscripted calls answer
// the default answer (null unless set). It can post callback messages as the native side does.
class FakeNativeClass : public NativeClass {
public:
    struct Call {
        std::string className;
        std::string method;
        NativeArgs args;
        int objectId = 0;  // 0 for static calls and constructions; objects count from 1
        // The first argument as an int action id, when it is one.
        std::optional<int> action() const;
    };
    using Responder = std::function<NativeValue(const NativeArgs& args)>;

    // Posts go to `queue`, or to NativePlatform::Messages() when null.
    explicit FakeNativeClass(NativeMessageQueue* queue = nullptr);

    // Installs a new fake under `className` into NativePlatform; the platform owns it.
    static FakeNativeClass& Install(std::string className, NativeMessageQueue* queue = nullptr);

    // A later rule for the same method (and action) replaces the earlier one. Action rules come first.
    void Answer(std::string method, NativeValue answer);
    void Answer(std::string method, int action, NativeValue answer);
    void AnswerWith(std::string method, Responder responder);
    void AnswerWith(std::string method, int action, Responder responder);
    void SetDefaultAnswer(NativeValue answer);

    const std::vector<Call>& calls() const;
    std::vector<Call> CallsOf(std::string_view method) const;
    // The action ids of the calls of `method`, in order.
    std::vector<int> ActionsOf(std::string_view method) const;
    void ClearCalls();

    // "tag#$#value#$#action" to "_OVLibraryVela_"."Native_Callback", as the developer's library sends it.
    void PostCallback(int tag, std::string_view value, int action, double delaySeconds = 0.0);
    void Post(std::string objectName, std::string methodName, std::string argument = {}, double delaySeconds = 0.0);

    NativeValue CallStatic(const std::string& method, const NativeArgs& args) override;
    std::unique_ptr<NativeObject> NewObject(const NativeArgs& args) override;

    // Shared with the objects it creates, which may outlive it.
    struct State;

private:
    NativeMessageQueue& queue() const;

    std::shared_ptr<State> state_;
    NativeMessageQueue* queue_;
};

}  // namespace sk
