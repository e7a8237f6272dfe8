/*
 * Registers the test component and the state behaviour by name, with the fields and methods that
 * the clips, controllers and templates of the tests use.
 */
#include "AnimationTestTypes.h"

#include "engine/core/FieldCodec.h"

namespace sk::test {

std::vector<std::string>& StateLog::Log() {
    // Built on first use and shared by every StateLog instance.
    static std::vector<std::string> log;
    return log;
}

SK_REGISTER(StateLog) { RegisterStateMachineBehaviour<StateLog>("StateLog").Field("tag", &StateLog::tag); }

SK_REGISTER(AnimProbe) {
    RegisterComponent<AnimProbe, Behaviour>("AnimProbe")
        .Field("color", &AnimProbe::color)
        .Field("alpha", &AnimProbe::alpha)
        .Field("count", &AnimProbe::count)
        .Field("flag", &AnimProbe::flag)
        .Field("size", &AnimProbe::size)
        .Field("label", &AnimProbe::label)
        .Method("Hit", &AnimProbe::Hit)
        .Method("Say", &AnimProbe::Say);
}

}  // namespace sk::test
