#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include "TestClips.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Picks SDL's audio driver for one test and puts the null backend back after.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() {
        rt::AudioSystem::OpenSilent();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST(AudioSystem, WithoutADeviceRunsSilentWithOneWarning) {
    AudioDriver driver("no_such_driver");
    LogCapture log;
    rt::AudioSystem::OpenDevice();
    EXPECT_FALSE(rt::AudioSystem::HasDevice());
    std::string text = log.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("warning No audio device", 0), 0u) << text;

    // Silent, but sounds still start and end on time.
    const rt::AudioClip& pop = test::Clip("pop");
    rt::VoiceId voice = rt::AudioSystem::Backend().Play(pop, 1.0f, false);
    EXPECT_EQ(rt::AudioSystem::Backend().State(voice), rt::VoiceState::Playing);
    rt::AudioSystem::Update(pop.length() + 0.01f);
    EXPECT_EQ(rt::AudioSystem::Backend().State(voice), rt::VoiceState::Stopped);
}

// SDL's dummy driver consumes sound in real time without hardware, which
// lets the mixer backend run here as it does on a phone.
TEST(AudioSystem, MixerVoicesPlayPauseAndStop) {
    AudioDriver driver("dummy");
    rt::AudioSystem::OpenDevice();
    ASSERT_TRUE(rt::AudioSystem::HasDevice());
    rt::AudioBackend& mixer = rt::AudioSystem::Backend();
    const rt::AudioClip& music = test::Clip("music_loop");

    rt::VoiceId voice = mixer.Play(music, 0.5f, true);
    ASSERT_TRUE(voice);
    EXPECT_EQ(mixer.State(voice), rt::VoiceState::Playing);
    EXPECT_NEAR(mixer.Volume(voice), 0.5f, 1.0f / 128);
    mixer.Pause(voice);
    EXPECT_EQ(mixer.State(voice), rt::VoiceState::Paused);
    mixer.Resume(voice);
    EXPECT_EQ(mixer.State(voice), rt::VoiceState::Playing);
    mixer.Stop(voice);
    EXPECT_EQ(mixer.State(voice), rt::VoiceState::Stopped);

    rt::VoiceId next = mixer.Play(music, 1.0f, false);
    EXPECT_EQ(next.index, voice.index) << "the freed channel is reused";
    mixer.Stop(voice);
    EXPECT_EQ(mixer.State(next), rt::VoiceState::Playing) << "a stale id leaves the new voice alone";
    mixer.Stop(next);
}

TEST(AudioSystem, MixerVoiceEndsWhenItsClipHasPlayed) {
    AudioDriver driver("dummy");
    rt::AudioSystem::OpenDevice();
    ASSERT_TRUE(rt::AudioSystem::HasDevice());
    const rt::AudioClip& click = test::Clip("click");
    rt::VoiceId voice = rt::AudioSystem::Backend().Play(click, 1.0f, false);
    // The device drains in real time; wait generously for a 50 ms clip.
    for (int i = 0; i < 200 && rt::AudioSystem::Backend().State(voice) != rt::VoiceState::Stopped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(rt::AudioSystem::Backend().State(voice), rt::VoiceState::Stopped);
}

}  // namespace
