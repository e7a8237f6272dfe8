#pragma once
#include "engine/input/Input.h"

// The touches the finger clipper reads; switched off, it reads none.
class TouchUtility {
public:
    static inline bool Enabled = true;
    static int TouchCount() { return sk::Input::touchCount(); }
    static sk::Touch GetTouch(int index) { return sk::Input::GetTouch(index); }
};
