/*
 * Plays clips looked up by sound type on one music source, on pooled sources for longer sounds,
 * and on the source in soundSource for one-shots. Initiate has to come first, as it builds the
 * pool and the clip lookup. The two switches act differently: music is muted and keeps running,
 * while new sounds are not started and the current one is paused.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/FrameworkUtility.h"

namespace {

const rt::Prefab& PlainSourceTemplate() {
    static const rt::Prefab prefab("AudioSource", [](rt::Transform* parent) {
        rt::GameObject* object = rt::GameObject::Create("AudioSource", parent);
        object->AddComponent<rt::AudioSource>();
        return object;
    });
    return prefab;
}

}  // namespace

void AudioManager::Initiate() {
    SceneSingleton<AudioManager>::Initiate();
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    // Initiate can run twice (creation, then the first lookup): build once.
    if (!audioSourcePool) {
        // The template has to be chosen before the pool is built from it; an authored one is kept.
        if (!audioTemplate) audioTemplate = &PlainSourceTemplate();
        audioSourcePool = std::make_unique<AudioSourcePool>(audioTemplate, &transform());
    }
    // Outside the build-once check, so an asset assigned after the first pass gets its lookup on
    // the next one.
    if (audioAsset) audioAsset->InitDic();
}

rt::AudioSource* AudioManager::GetSource() { return audioSourcePool->GetSource(); }

const rt::AudioClip* AudioManager::GetClip(AudioType audioType) const {
    if (!audioAsset) {
        rt::Log::Error("Missing audio type :{}", AudioTypeName(audioType));
        return nullptr;
    }
    return audioAsset->GetClip(audioType);
}

void AudioManager::PlayMusic(AudioType audioType, float volume, bool isLoop) {
    const rt::AudioClip* clip = GetClip(audioType);
    rt::AudioSource& music = MusicSource();
    // A type without a clip stops the music that was playing instead of leaving the old track on.
    if (!clip) {
        music.Stop();
        rt::Log::Error("Miss AudioType :{}", AudioTypeName(audioType));
        return;
    }
    music.SetVolume(volume);
    music.SetLoop(isLoop);
    music.SetClip(clip);
    // With music switched off the track still starts, only muted, so a later SetMusic(true) has
    // something to make audible.
    music.SetMute(!isMusicOn);
    music.Play();
}

void AudioManager::PauseMusic() { MusicSource().SetMute(true); }

void AudioManager::UnPauseMusic() { MusicSource().SetMute(false); }

void AudioManager::PlaySound(AudioType type) {
    if (!isSoundOn) return;
    rt::Log::Info("Play sound fx:{}", AudioTypeName(type));
    // A missing clip arrives as null, which the overload below answers by playing nothing.
    PlaySound(GetClip(type));
}

void AudioManager::PlaySound(const rt::AudioClip* clip) {
    if (!isSoundOn || !clip) return;
    rt::Log::Info("Play sound fx:{}", clip->name());
    FrameworkUtility::Guarded([&] {
        rt::AudioSource* source = GetSource();
        if (!source) return;  // the pool has logged why it could not make one
        source->transform().SetParent(&transform());
        source->SetClip(clip);
        source->SetLoop(false);
        source->Play();
        // One source is remembered, the latest, and it is the one PauseSound and UnPauseSound act
        // on.
        soundSource = source;
    });
}

void AudioManager::PlayOnceShot(AudioType type) {
    if (!isSoundOn) return;
    rt::Log::Info("Play sound fx:{}", AudioTypeName(type));
    FrameworkUtility::Guarded([&] {
        // Shares the source of the last PlaySound when there is one; otherwise the manager's own
        // object gets one, kept for later shots.
        if (!soundSource) soundSource = gameObject().AddComponent<rt::AudioSource>();
        if (const rt::AudioClip* clip = GetClip(type)) soundSource->PlayOneShot(*clip);
    });
}

void AudioManager::PauseSound() {
    if (soundSource) soundSource->Pause();
}

void AudioManager::UnPauseSound() {
    if (soundSource) soundSource->UnPause();
}

void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    MusicSource().SetMute(!isOn);
}

void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    if (isOn)
        UnPauseSound();
    else
        PauseSound();
}

rt::AudioSource& AudioManager::MusicSource() {
    // The music source may be authored; without one the manager keeps its own.
    if (!musicSource) musicSource = gameObject().AddComponent<rt::AudioSource>();
    return *musicSource;
}
