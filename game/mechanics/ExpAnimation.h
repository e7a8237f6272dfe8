#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

// A text that flies like a coin, straight from start to end, and then destroys itself.
class ExpAnimation : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Text> Label_txt;
    float Duration = 0.5f;
    std::function<void()> OnEnd;

    void Play(const std::string& txt, sk::Vector3 startLocal, sk::Vector3 endLocal, std::function<void()> onEnd);

private:
    sk::Sequence Fly(sk::Vector3 from, sk::Vector3 to);
};
