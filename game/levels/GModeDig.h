#pragma once
#include "game/levels/GModeBase.h"

// The game mode of the digging levels: nothing of its own. The sand, the finger clipper and what
// ends the level (a DigGoal) are wired in the level's scene.
class GModeDig : public GModeBase {};
