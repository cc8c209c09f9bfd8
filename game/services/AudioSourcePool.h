#pragma once

#include "engine/audio/AudioSource.h"
#include "game/foundation/PoolPolling.h"

// The audio sources for sounds longer than a one-shot: a source is busy
// while it plays and comes back to the pool once it has finished.
class AudioSourcePool : public PoolPolling<rt::AudioSource> {
public:
    using PoolPolling<rt::AudioSource>::PoolPolling;

    // A source that is not playing, made from the template when all are busy.
    rt::AudioSource* GetSource() { return Get(); }

protected:
    bool IsActive(rt::AudioSource* source) override { return source->IsPlaying(); }
};
