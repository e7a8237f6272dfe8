#pragma once

// What a clip shape does to the sand it covers.
enum class ClipType { Add = 0, Sub = 1 };
