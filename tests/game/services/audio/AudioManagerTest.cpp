/*
 * Checks AudioManager and AudioAsset on a silent audio system, by the state of the sources and the
 * exact log text. The fixture gives the manager an asset with three clips and then activates it;
 * tests call the manager and use Advance where playing time has to pass. Types absent from that
 * asset serve the tests for missing clips. Effects and music behave differently when switched off:
 * the effect source pauses, while the music plays on muted.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/recipes/GameSounds.h"
#include "game/services/AudioManager.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The tests compare clips by pointer, which relies on the same name finding the same clip each
// time.
const rt::AudioClip* Sound(const char* name) { return rt::AudioSystem::Sounds().Find(name); }

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        rt::AudioSystem::OpenSilent();
        asset->audioDataSet = {{AudioType::ITEM_COIN, Sound("coin")},
                               {AudioType::SFX_CROWD_CHEER, Sound("cheer")},
                               {AudioType::MUSIC, Sound("music_loop")}};
        // Wired before it wakes, as the scene builder does.
        rt::GameObject* object = rt::GameObject::Create("AudioManager");
        // On an active object the component would wake inside AddComponent, before audioAsset is
        // set; being inactive puts that off until SetActive(true).
        object->SetActive(false);
        manager = object->AddComponent<AudioManager>();
        manager->audioAsset = asset;
        object->SetActive(true);
    }

    static void Advance(float seconds) {
        constexpr float kStep = 1.0f / 60.0f;
        // Moves the audio and the game clock on together, frame by frame. The small margin keeps
        // rounding in the sum from adding a step: 0.1 s makes 6 steps, not 7.
        for (float t = 0.0f; t < seconds - 1e-6f; t += kStep) {
            rt::AudioSystem::Update(kStep);
            rt::Time::EndFrame();
        }
    }

    // Declared first, so it exists before the constructor body creates the manager's object and is
    // destroyed after the other members.
    rt::Runtime runtime;
    std::shared_ptr<AudioAsset> asset = std::make_shared<AudioAsset>();
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, FirstOneShotMakesTheSourceOnTheManagersObject) {
    LogCapture log;
    EXPECT_FALSE(manager->soundSource);
    manager->PlayOnceShot(AudioType::ITEM_COIN);
    ASSERT_TRUE(manager->soundSource);
    EXPECT_EQ(&manager->soundSource->gameObject(), &manager->gameObject());
    EXPECT_TRUE(manager->soundSource->IsPlaying());
    EXPECT_EQ(log.Text(), "info Play sound fx:ITEM_COIN\n");
}

TEST_F(AudioManagerTest, SoundOffPlaysAndLogsNothingAndOnResumesThePausedSource) {
    manager->PlayOnceShot(AudioType::SFX_CROWD_CHEER);
    // Switching sound off pauses the cheer and keeps its place, which is why SetSound(true) below
    // can carry on with it.
    manager->SetSound(false);
    EXPECT_FALSE(manager->soundSource->IsPlaying());
    {
        // Captures only what is logged while sound is off, for all three ways in: one shot, by
        // type and by clip.
        LogCapture log;
        manager->PlayOnceShot(AudioType::ITEM_COIN);
        manager->PlaySound(AudioType::ITEM_COIN);
        manager->PlaySound(Sound("coin"));
        EXPECT_EQ(log.Text(), "");
    }
    EXPECT_FALSE(manager->soundSource->IsPlaying());
    manager->SetSound(true);
    EXPECT_TRUE(manager->soundSource->IsPlaying()) << "the cheer carries on";
}

TEST_F(AudioManagerTest, MusicOffStillStartsTheMusicMutedAndOnMakesItAudible) {
    manager->SetMusic(false);
    manager->PlayMusic(AudioType::MUSIC, 0.5f, true);
    rt::AudioSource& music = *manager->musicSource;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.mute());
    EXPECT_TRUE(music.loop());
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    EXPECT_EQ(music.clip(), Sound("music_loop"));
    // The music runs on for a second unheard, so switching it on joins it midway and nothing has
    // to start it again.
    Advance(1.0f);
    manager->SetMusic(true);
    EXPECT_FALSE(music.mute());
    EXPECT_TRUE(music.IsPlaying());
    // Pausing the music only mutes it: it keeps its place.
    manager->PauseMusic();
    EXPECT_TRUE(music.mute());
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioManagerTest, MissingMusicStopsTheMusicWithBothLines) {
    manager->PlayMusic(AudioType::MUSIC, 0.5f, true);
    LogCapture log;
    // The asset has no clip for this type. Music is already playing, so the test can see that a
    // failed change leaves silence and not the old tune.
    manager->PlayMusic(AudioType::MUSIC_BOSS_PHASE, 0.5f, true);
    EXPECT_FALSE(manager->musicSource->IsPlaying());
    EXPECT_EQ(log.Text(), "error Missing audio type :MUSIC_BOSS_PHASE\nerror Miss AudioType :MUSIC_BOSS_PHASE\n");
}

TEST_F(AudioManagerTest, MissingEffectIsSkippedAfterItsLine) {
    LogCapture log;
    manager->PlayOnceShot(AudioType::SFX_BOOM);
    // The source is there although the clip was missing; it just has nothing to play.
    EXPECT_FALSE(manager->soundSource->IsPlaying());
    EXPECT_EQ(log.Text(), "info Play sound fx:SFX_BOOM\nerror Missing audio type :SFX_BOOM\n");
}

TEST_F(AudioManagerTest, PlaySoundTakesAFreePooledSourceUnderTheManager) {
    LogCapture log;
    manager->PlaySound(AudioType::SFX_CROWD_CHEER);
    rt::AudioSource* first = manager->soundSource.get();
    ASSERT_NE(first, nullptr);
    // Playing by type leaves two lines, the first with the name of the type and the second with
    // the name of the clip.
    EXPECT_EQ(log.Text(), "info Play sound fx:SFX_CROWD_CHEER\ninfo Play sound fx:cheer\n");
    EXPECT_EQ(first->transform().parent(), &manager->transform());
    // Pooled sources sit on child objects of their own, unlike the one-shot source, which is on
    // the manager's object.
    EXPECT_NE(&first->gameObject(), &manager->gameObject());
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FALSE(first->loop());

    Advance(0.1f);
    // The cheer is only 0.1 s in, so its source is not free. soundSource holds the source used
    // last, hence the copies in first and second.
    manager->PlaySound(AudioType::ITEM_COIN);
    rt::AudioSource* second = manager->soundSource.get();
    EXPECT_NE(second, first) << "the first is still busy";

    // Together with the 0.1 s already played this is longer than the cheer, so at least the first
    // source is free again. Which free one is taken is left open.
    Advance(Sound("cheer")->length());
    manager->PlaySound(AudioType::ITEM_COIN);
    rt::AudioSource* third = manager->soundSource.get();
    EXPECT_TRUE(third == first || third == second) << "finished sources are reused";
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_EQ(third->clip(), Sound("coin"));
}

TEST(AudioAsset, FirstPairOfATypeWins) {
    AudioAsset asset;
    asset.audioDataSet = {{AudioType::ITEM_COIN, Sound("coin")}, {AudioType::ITEM_COIN, Sound("pop")}};
    // Builds the lookup that GetClip reads, so it has to follow the filling of audioDataSet; of
    // two pairs with one type it keeps the earlier.
    asset.InitDic();
    EXPECT_EQ(asset.GetClip(AudioType::ITEM_COIN), Sound("coin"));
}

TEST(AudioAsset, MissingTypeYieldsNullWithItsName) {
    AudioAsset asset;
    asset.InitDic();
    LogCapture log;
    // A miss gives null and an error line, so callers have to be ready for a null clip.
    EXPECT_EQ(asset.GetClip(AudioType::SFX_GLASS), nullptr);
    EXPECT_EQ(log.Text(), "error Missing audio type :SFX_GLASS\n");
}

TEST(AudioAsset, EverySoundTypeHasASynthesisedClip) {
    AudioAsset asset = AudioAsset::FromSynth(rt::AudioSystem::Sounds());
    asset.InitDic();
    for (AudioType type : kAudioTypes) {
        // NONE needs no clip. Any other type in kAudioTypes without a synthesised sound fails here
        // under its own name.
        if (type == AudioType::NONE) continue;
        EXPECT_NE(asset.GetClip(type), nullptr) << AudioTypeName(type);
    }
    EXPECT_EQ(asset.GetClip(AudioType::MUSIC)->name(), GameSounds::kMusicLoop);
}

}  // namespace
