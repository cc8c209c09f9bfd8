#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/foundation/SceneSingleton.h"
#include "game/services/AudioAsset.h"
#include "game/services/AudioSourcePool.h"

#include <memory>

// The one way the game plays sound: effects as one-shots, longer sounds on
// pooled sources, and the background music. The player's switches silence
// effects (sound) and mute the still-running music (music).
class AudioManager : public SceneSingleton<AudioManager> {
public:
    const rt::Prefab* audioTemplate = nullptr;  // a plain source when none is authored
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    std::shared_ptr<AudioAsset> audioAsset;
    rt::Ref<rt::AudioSource> soundSource;
    rt::Ref<rt::AudioSource> musicSource;
    bool isMusicOn = true;
    bool isSoundOn = true;

    void Initiate() override;

    rt::AudioSource* GetSource();
    const rt::AudioClip* GetClip(AudioType audioType) const;

    void PlayMusic(AudioType audioType, float volume, bool isLoop);
    void PauseMusic();
    void UnPauseMusic();

    void PlaySound(AudioType type);
    void PlaySound(const rt::AudioClip* clip);
    void PlayOnceShot(AudioType type);
    void PauseSound();
    void UnPauseSound();

    void SetMusic(bool isOn);
    void SetSound(bool isOn);

private:
    rt::AudioSource& MusicSource();
};
