#pragma once
#include <string>

#include "engine/core/Event.h"

// What happens in a level, a line per event (speech, choices, modes, stages), for playthroughs and
// their tests. Lines are only made while someone listens.
class LevelTrace {
public:
    static inline sk::Event<const std::string&> OnLine;

    static bool listening() { return OnLine.HasSubscribers(); }
    static void Write(const std::string& line) {
        if (listening()) OnLine.Raise(line);
    }
};
