#pragma once
#include "engine/core/LanguageId.h"

// The platform's system-language enumeration, as the game names it.
using LanguageId = sk::LanguageId;
