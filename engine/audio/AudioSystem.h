#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Synth.h"

namespace rt {

// The one sound output the game shares and its synthesised clips. It starts
// on the null backend, so sources work before (and without) a device; the
// app opens the device once at start, before anything plays, and forwards
// every frame's real time to Update.
class AudioSystem {
public:
    // Switches to the sound device. Without one the game stays silent on the
    // null backend, with one warning in the log.
    static void OpenDevice();
    // Back to the null backend (headless runs, tests).
    static void OpenSilent();
    static bool HasDevice();

    static AudioBackend& Backend();
    static void Update(float realDeltaTime) { Backend().Update(realDeltaTime); }

    // The game's clips: it adds its recipes at start, and each clip is
    // synthesised on first use.
    static Synth& Sounds();
};

}  // namespace rt
