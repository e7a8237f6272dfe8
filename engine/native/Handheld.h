#pragma once

namespace sk {

// The device's vibrator. A desktop has none: vibrations are only counted, so tests can see them.
class Handheld {
public:
    // One short vibration.
    static void Vibrate();
    static int vibrationCount() { return count_; }
    static void ResetForTests() { count_ = 0; }

private:
    static inline int count_ = 0;
};

}  // namespace sk
