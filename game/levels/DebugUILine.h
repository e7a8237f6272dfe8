#pragma once
#include "engine/core/Behaviour.h"

// A marker the level designers leave on guide lines; it does nothing in play.
class DebugUILine : public sk::Behaviour {};
