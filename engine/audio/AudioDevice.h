#pragma once
#include <string>
#include <string_view>

namespace sk {

class AudioChannelPool;

// The sound output: SDL's audio device with SDL2_mixer on top, opened once at start-up.
//
// The format is fixed so that every clip is decoded to it once and plays without conversion:
// 44100 Hz, 2 channels, signed 16-bit samples in native byte order, 1024 frames a buffer (23 ms).
// On the drivers nobody listens to ("dummy", "disk") the buffer is 128 frames: SDL's audio thread sleeps
// a buffer's time between buffers and twice that before it stops, and closing the device waits for it.
//
// A device that cannot be opened leaves one log line; the mixer then runs on SDL's "dummy" driver,
// so clips still decode and voices keep their timing, and nothing is heard.
class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * 2;
    static constexpr int kBufferFrames = 1024;
    static constexpr int kSilentBufferFrames = 128;

    // driver: an SDL audio driver name ("dummy", "disk", "pulseaudio", ...), or empty for SDL's own
    // choice (which honours SDL_AUDIODRIVER). The "disk" driver writes the raw samples to the file
    // named by SDL_DISKAUDIOFILE. Returns true when the asked-for device opened; already open: true.
    static bool Open(std::string_view driver = {});
    static void Close();

    // The mixer runs (on the asked-for device or the silent fallback): clips decode, voices sound.
    static bool isOpen();
    // The driver the mixer runs on; empty while closed.
    static const std::string& driver();

    // What a run without a window uses: SDL_AUDIODRIVER when set, else "dummy".
    static std::string HeadlessDriver();

    // The channels of the open mixer; null while closed.
    static AudioChannelPool* channels();
};

}  // namespace sk
