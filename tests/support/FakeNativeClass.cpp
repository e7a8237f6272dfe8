/*
 * Stands in for a native class: it records each call and answers from rules that a test has
 * scripted. Static calls, constructions and calls on created objects all end in State::Respond, so
 * they share one list of calls and one set of rules. That state is held by shared pointer, because
 * the created objects refer to it as well. Callbacks go the other way, as messages posted to a
 * queue.
 */
#include "support/FakeNativeClass.h"

#include <map>

#include "engine/native/DesktopNativeLibrary.h"
#include "engine/native/NativePlatform.h"

namespace sk {

struct FakeNativeClass::State {
    std::string className;
    std::vector<Call> calls;
    // Keyed by (method, action); no action means any call of the method.
    std::map<std::pair<std::string, std::optional<int>>, Responder> rules;
    NativeValue defaultAnswer;
    // Object ids start at 1, since 0 marks static calls and constructions in the record.
    int nextObjectId = 1;

    NativeValue Respond(int objectId, const std::string& method, const NativeArgs& args) {
        // Recorded before a rule is looked up, so calls without a rule show up too.
        calls.push_back(Call{className, method, args, objectId});
        auto action = calls.back().action();
        auto it = rules.end();
        // The rule for the exact action wins over the general one. With rules for ("show", 3) and
        // ("show"), a call with 3 takes the first and a call with 4 the second.
        if (action) it = rules.find({method, action});
        if (it == rules.end()) it = rules.find({method, std::nullopt});
        if (it == rules.end()) return defaultAnswer;
        // A copy: the responder may script new rules while it runs.
        Responder responder = it->second;
        return responder(args);
    }
};

namespace {

class FakeNativeObject : public NativeObject {
public:
    FakeNativeObject(std::shared_ptr<FakeNativeClass::State> state, int id) : state_(std::move(state)), id_(id) {}
    NativeValue Call(const std::string& method, const NativeArgs& args) override {
        return state_->Respond(id_, method, args);
    }

private:
    // Shared ownership lets an object go on recording after its class is gone.
    std::shared_ptr<FakeNativeClass::State> state_;
    int id_;
};

FakeNativeClass::Responder Constant(NativeValue answer) {
    return [answer = std::move(answer)](const NativeArgs&) { return answer; };
}

}  // namespace

// The action is the first argument, and only if it is an integer.
std::optional<int> FakeNativeClass::Call::action() const {
    if (!args.empty() && args[0].kind() == NativeValue::Kind::Int) return args[0].AsInt();
    return std::nullopt;
}

FakeNativeClass::FakeNativeClass(NativeMessageQueue* queue) : state_(std::make_shared<State>()), queue_(queue) {}

FakeNativeClass& FakeNativeClass::Install(std::string className, NativeMessageQueue* queue) {
    auto fake = std::make_unique<FakeNativeClass>(queue);
    // Taken before the move below, which hands over ownership but leaves the object at its
    // address. The reference is good only while the platform keeps the fake.
    auto& ref = *fake;
    NativePlatform::Install(std::move(className), std::move(fake));
    return ref;
}

void FakeNativeClass::Answer(std::string method, NativeValue answer) {
    // A second answer under the same key replaces the first.
    state_->rules[{std::move(method), std::nullopt}] = Constant(std::move(answer));
}

void FakeNativeClass::Answer(std::string method, int action, NativeValue answer) {
    state_->rules[{std::move(method), action}] = Constant(std::move(answer));
}

void FakeNativeClass::AnswerWith(std::string method, Responder responder) {
    state_->rules[{std::move(method), std::nullopt}] = std::move(responder);
}

void FakeNativeClass::AnswerWith(std::string method, int action, Responder responder) {
    state_->rules[{std::move(method), action}] = std::move(responder);
}

void FakeNativeClass::SetDefaultAnswer(NativeValue answer) { state_->defaultAnswer = std::move(answer); }

// This is the live list: later calls extend it, and ClearCalls empties it.
const std::vector<FakeNativeClass::Call>& FakeNativeClass::calls() const { return state_->calls; }

std::vector<FakeNativeClass::Call> FakeNativeClass::CallsOf(std::string_view method) const {
    std::vector<Call> out;
    for (const auto& c : state_->calls)
        if (c.method == method) out.push_back(c);
    return out;
}

std::vector<int> FakeNativeClass::ActionsOf(std::string_view method) const {
    std::vector<int> out;
    // Calls without an integer first argument are left out, so the result can be shorter than that
    // of CallsOf.
    for (const auto& c : state_->calls)
        if (c.method == method)
            if (auto a = c.action()) out.push_back(*a);
    return out;
}

// The rules and the object ids stay as they are.
void FakeNativeClass::ClearCalls() { state_->calls.clear(); }

// Without a queue of its own, the fake asks for the platform's at each post.
NativeMessageQueue& FakeNativeClass::queue() const { return queue_ ? *queue_ : NativePlatform::Messages(); }

void FakeNativeClass::PostCallback(int tag, std::string_view value, int action, double delaySeconds) {
    queue().Post(DesktopNativeLibrary::kCallbackObject, DesktopNativeLibrary::kCallbackMethod,
                 DesktopNativeLibrary::FormatCallback(tag, value, action), delaySeconds);
}

void FakeNativeClass::Post(std::string objectName, std::string methodName, std::string argument,
                           double delaySeconds) {
    queue().Post(std::move(objectName), std::move(methodName), std::move(argument), delaySeconds);
}

NativeValue FakeNativeClass::CallStatic(const std::string& method, const NativeArgs& args) {
    state_->className = className();
    return state_->Respond(0, method, args);
}

std::unique_ptr<NativeObject> FakeNativeClass::NewObject(const NativeArgs& args) {
    state_->className = className();
    // A construction is recorded as "<init>" and can be scripted under that name, but the answer
    // is dropped.
    state_->Respond(0, "<init>", args);
    return std::make_unique<FakeNativeObject>(state_, state_->nextObjectId++);
}

}  // namespace sk
