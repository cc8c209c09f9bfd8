/*
 * Tests the backend that plays no sound but keeps time for its voices, so they advance, loop,
 * pause and end as Update is called. Most tests play half a second of silence and compare the
 * state or position of the voice with the time fed in. Voices are reached through ids that go
 * stale once their slot is reused.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The samples are zero-filled and their number sets the length: 0.5 s takes half of kSampleRate
// samples.
rt::AudioClip Silence(float seconds) {
    return rt::AudioClip("test", std::vector<std::int16_t>(static_cast<size_t>(seconds * rt::AudioClip::kSampleRate)));
}

// Feeds the time in frame-sized steps; the 1e-6 keeps rounding from adding one more.
void Advance(rt::NullAudioBackend& backend, float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0.0f; t < seconds - 1e-6f; t += step) backend.Update(step);
}

TEST(NullAudioBackend, OneShotVoiceEndsAfterItsClipLength) {
    rt::NullAudioBackend backend;
    rt::AudioClip clip = Silence(0.5f);
    rt::VoiceId voice = backend.Play(clip, 1.0f, false);
    ASSERT_TRUE(voice);
    Advance(backend, 0.45f);
    EXPECT_EQ(backend.State(voice), rt::VoiceState::Playing);
    // 0.45 + 0.1 = 0.55 s, now past the clip's 0.5 s.
    Advance(backend, 0.1f);
    EXPECT_EQ(backend.State(voice), rt::VoiceState::Stopped);
}

TEST(NullAudioBackend, LoopingVoiceWrapsItsPosition) {
    rt::NullAudioBackend backend;
    rt::AudioClip clip = Silence(0.5f);
    rt::VoiceId voice = backend.Play(clip, 1.0f, true);
    backend.Update(0.4f);
    backend.Update(0.4f);
    EXPECT_EQ(backend.State(voice), rt::VoiceState::Playing);
    // 0.8 s played in a 0.5 s loop leaves the position at 0.3 s.
    EXPECT_NEAR(backend.Position(voice), 0.3f, 1e-4f);
}

TEST(NullAudioBackend, PausedVoiceHoldsItsPlace) {
    rt::NullAudioBackend backend;
    rt::AudioClip clip = Silence(0.5f);
    rt::VoiceId voice = backend.Play(clip, 1.0f, false);
    backend.Update(0.2f);
    backend.Pause(voice);
    backend.Update(10.0f);
    EXPECT_EQ(backend.State(voice), rt::VoiceState::Paused);
    EXPECT_NEAR(backend.Position(voice), 0.2f, 1e-5f);
    backend.Resume(voice);
    // The 10 s spent paused do not count: 0.2 + 0.25 = 0.45 s is still inside the clip, and the
    // next 0.1 s ends it.
    backend.Update(0.25f);
    EXPECT_EQ(backend.State(voice), rt::VoiceState::Playing);
    backend.Update(0.1f);
    EXPECT_EQ(backend.State(voice), rt::VoiceState::Stopped);
}

TEST(NullAudioBackend, StaleIdDoesNotReachTheVoiceThatTookItsSlot) {
    rt::NullAudioBackend backend;
    rt::AudioClip clip = Silence(0.5f);
    rt::VoiceId first = backend.Play(clip, 1.0f, false);
    backend.Stop(first);
    rt::VoiceId second = backend.Play(clip, 0.5f, false);
    // Both ids must share a slot for the checks below to mean anything; the old id must then read
    // as stopped and change nothing.
    ASSERT_EQ(first.index, second.index);
    backend.Stop(first);
    backend.SetVolume(first, 0.0f);
    EXPECT_EQ(backend.State(first), rt::VoiceState::Stopped);
    EXPECT_EQ(backend.State(second), rt::VoiceState::Playing);
    EXPECT_FLOAT_EQ(backend.Volume(second), 0.5f);
}

TEST(NullAudioBackend, RefusesEmptyClipsAndVoicesBeyondTheTable) {
    rt::NullAudioBackend backend;
    EXPECT_FALSE(backend.Play(rt::AudioClip("empty", {}), 1.0f, false));
    rt::AudioClip clip = Silence(0.5f);
    for (int i = 0; i < rt::AudioBackend::kMaxVoices; ++i) ASSERT_TRUE(backend.Play(clip, 1.0f, false));
    EXPECT_FALSE(backend.Play(clip, 1.0f, false));
    // 0.6 s outlasts every 0.5 s clip, which frees the voices without a call to Stop.
    backend.Update(0.6f);
    EXPECT_TRUE(backend.Play(clip, 1.0f, false)) << "finished voices are free again";
}

}  // namespace
