/*
 * Exercises one audio source against a silent backend whose clock the tests move by hand. The
 * fixture opens that backend and hangs the source on a fresh object; a test then gives the source
 * clips, lets time pass and asks whether it still plays, or asks the backend how loud a voice is.
 * Waits for a clip to end are taken from the clip's own length plus a small margin.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include "TestClips.h"

#include <gtest/gtest.h>

namespace {

// A scene with one source on the null backend; time moves only through Advance.
class AudioSourceTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the object is created inside a live runtime.
    AudioSourceTest() {
        rt::AudioSystem::OpenSilent();
        object = rt::GameObject::Create("speaker");
        source = object->AddComponent<rt::AudioSource>();
    }

    // Time moves in whole 60ths, rounded up: 0.43 s takes 26 steps. The 1e-6 keeps float rounding
    // from adding a step when the span is already a whole number of them, as with 0.05 s and its 3
    // steps.
    static void Advance(float seconds) {
        constexpr float kStep = 1.0f / 60.0f;
        for (float t = 0.0f; t < seconds - 1e-6f; t += kStep) rt::AudioSystem::Update(kStep);
    }

    static const rt::AudioClip& Clip(const char* name) { return test::Clip(name); }

    rt::Runtime runtime;
    rt::GameObject* object = nullptr;
    rt::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsTheClipOnceUnlessLooping) {
    const rt::AudioClip& coin = Clip("coin");
    source->SetClip(&coin);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Advance(coin.length() + 0.05f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // Ends halfway through a repetition, far beyond where a single run would have stopped.
    Advance(coin.length() * 3.5f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourceBusyUntilTheLastEnds) {
    const rt::AudioClip& pop = Clip("pop");
    const rt::AudioClip& glass = Clip("glass");
    ASSERT_LT(pop.length(), glass.length());
    source->PlayOneShot(glass);
    Advance(0.05f);
    source->PlayOneShot(pop);
    source->PlayOneShot(pop);
    // The glass is about 0.18 s into its 0.75 s here, while both pops are over.
    Advance(pop.length() + 0.05f);
    EXPECT_TRUE(source->IsPlaying()) << "the glass is still ringing";
    Advance(glass.length());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndUnPauseCarriesOn) {
    const rt::AudioClip& cheer = Clip("cheer");
    source->SetClip(&cheer);
    source->Play();
    source->PlayOneShot(cheer);
    Advance(cheer.length() - 0.2f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Both voices have 0.2 s left. If this wait counted for them, nothing would remain to play
    // after UnPause.
    Advance(5.0f);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Advance(0.25f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsPlaying) {
    const rt::AudioClip& music = Clip("music_loop");
    source->SetClip(&music);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // A fresh null backend gives the first sound voice 0, generation 1.
    const rt::VoiceId musicVoice{0, 1};
    auto& backend = rt::AudioSystem::Backend();
    EXPECT_FLOAT_EQ(backend.Volume(musicVoice), 0.0f);
    // The volume set before muting comes back by itself.
    source->SetMute(false);
    EXPECT_FLOAT_EQ(backend.Volume(musicVoice), 0.5f);
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(backend.Volume(musicVoice), 0.25f);
}

TEST_F(AudioSourceTest, InactiveSourceIsSilentAndDeactivationStopsIt) {
    const rt::AudioClip& music = Clip("music_loop");
    source->SetClip(&music);
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(Clip("pop"));
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    // The object is active again, so the disabled component alone must refuse Play.
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotBeyondTheLimitCutsTheOldest) {
    const rt::AudioClip& glass = Clip("glass");
    const rt::AudioClip& pop = Clip("pop");
    source->PlayOneShot(glass);
    // Together with the glass these pops fill the limit exactly.
    for (int i = 1; i < rt::AudioSource::kMaxOneShots; ++i) source->PlayOneShot(pop);
    Advance(pop.length() + 0.02f);
    ASSERT_TRUE(source->IsPlaying()) << "the glass still rings";
    source->PlayOneShot(pop);
    // Only about 0.2 s of the glass's 0.75 s have passed, so silence now means it was cut.
    Advance(pop.length() + 0.02f);
    EXPECT_FALSE(source->IsPlaying()) << "the last pop took the glass's voice";
}

}  // namespace
