/*
 * Decides which clip each sound type plays and answers lookups by type. FromSynth turns the
 * constant table of clip names into a list of types and clips, InitDic indexes that list, and
 * GetClip reads only the index. FromSynth leaves the index unfilled, so InitDic has to run before
 * the first GetClip.
 */
#include "game/services/AudioAsset.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <string_view>

namespace {

// One row of the table below. The name is a view of a string literal, which lives as long as the
// program, so the table can be constexpr and copies no text.
struct ClipChoice {
    AudioType type;
    std::string_view clip;
};

// Which synthesised clip each sound type plays. Weapons swing, hits punch,
// the three music types share the one loop.
constexpr ClipChoice kClipChoices[] = {
    {AudioType::FOOT_STEP, "footstep"},
    {AudioType::BUTTON_CLICK, "click"},
    {AudioType::KILL, "punch"},
    {AudioType::BOSS_WIN, "win"},
    {AudioType::BOSS_LOSE, "lose"},
    {AudioType::FOOD_GET, "collect"},
    {AudioType::FOOD_POWER, "upgrade"},
    {AudioType::ITEM_COIN, "coin"},
    {AudioType::ITEM_CHEST, "open_box"},
    {AudioType::ITEM_RUBBER, "bounce"},
    {AudioType::ITEM_SHIELD, "clang"},
    {AudioType::ITEM_SPEAR, "whoosh"},
    {AudioType::ITEM_SWORD, "whoosh"},
    {AudioType::WEAPON_PAINT_BALL, "pop"},
    {AudioType::WEAPON_BOXING, "whoosh"},
    {AudioType::WEAPON_GUN, "pop"},
    {AudioType::WEAPON_HAMMER, "whoosh"},
    {AudioType::WEAPON_STICK, "whoosh"},
    {AudioType::WEAPON_TONGUE, "bubble"},
    {AudioType::WEAPON_BOXING_START, "select"},
    {AudioType::WEAPON_GUN_START, "select"},
    {AudioType::WEAPON_HAMMER_START, "select"},
    {AudioType::WEAPON_STICK_START, "select"},
    {AudioType::WEAPON_TONGUE_START, "select"},
    {AudioType::HIT_PAINT_BALL, "bubble"},
    {AudioType::HIT_BOXING, "punch"},
    {AudioType::HIT_GUN, "punch"},
    {AudioType::HIT_HAMMER, "stomp"},
    {AudioType::HIT_STICK, "punch"},
    {AudioType::HIT_TONGUE, "pop"},
    {AudioType::HIT_STRONG, "clang"},
    {AudioType::PLAYER_JUMP, "jump"},
    {AudioType::PLAYER_DEAD, "pop"},
    {AudioType::PLAYER_UPGRADE, "upgrade"},
    {AudioType::BEEP, "beep"},
    {AudioType::BEEP_HIGH, "beep_high"},
    {AudioType::WHOOSH, "whoosh"},
    {AudioType::WHOOSH_LONG, "whoosh_long"},
    {AudioType::FALL_DOWN, "fall_down"},
    {AudioType::MUSIC, "music_loop"},
    {AudioType::MUSIC_RUN_PHASE, "music_loop"},
    {AudioType::MUSIC_BOSS_PHASE, "music_loop"},
    {AudioType::SFX, "collect"},
    {AudioType::SFX_BELL_RING, "bell"},
    {AudioType::SFX_CROWD_CHEER, "cheer"},
    {AudioType::SFX_WIN, "win"},
    {AudioType::SFX_LOSE, "lose"},
    {AudioType::SFX_FLY_AWAY, "fly_away"},
    {AudioType::SFX_BOUNCE, "bounce"},
    {AudioType::SFX_STOMP, "stomp"},
    {AudioType::SFX_YEEHA, "yeehaw"},
    {AudioType::SFX_SPEED_BOOST, "speed_boost"},
    {AudioType::SFX_BREAK, "break"},
    {AudioType::SFX_POP, "pop"},
    {AudioType::SFX_COLLECT, "collect"},
    {AudioType::SFX_THUNDER, "thunder"},
    {AudioType::SFX_PUNCH, "punch"},
    {AudioType::SFX_GLASS, "glass"},
    {AudioType::SFX_CONFETTI, "confetti"},
    {AudioType::SFX_MERGE, "merge"},
    {AudioType::SFX_KEY, "key"},
    {AudioType::SFX_BOOM, "boom"},
    {AudioType::SFX_OPEN_BOX, "open_box"},
    {AudioType::SFX_YAY, "cheer"},
    {AudioType::SFX_BUBBLE, "bubble"},
    {AudioType::SFX_WEE, "wee"},
    {AudioType::SFX_CHAR_LOSE, "char_lose"},
    {AudioType::SFX_WG_COIN, "coin_shower"},
    {AudioType::SFX_UNLOCK_SKIN, "unlock"},
    {AudioType::SFX_SELECT_SKIN, "select"},
    {AudioType::SFX_RANDOM_SHOP, "reward"},
    {AudioType::SFX_END_RANDOM_SHOP, "reward"},
    {AudioType::OBSTACLE_24, "clang"},
};

}  // namespace

AudioAsset AudioAsset::FromSynth(const rt::Synth& sounds) {
    AudioAsset asset;
    // Looks up each row by name, so a row's text must match the synth's name for the clip. Types
    // may share a clip: WHOOSH and WEAPON_BOXING both ask for "whoosh". A type without a row gets
    // no entry, and GetClip then reports it as missing.
    for (const ClipChoice& choice : kClipChoices) asset.audioDataSet.push_back({choice.type, sounds.Find(choice.clip)});
    return asset;
}

// try_emplace keeps the first clip of a type: if KILL were listed with "punch" and then "pop", it
// would play "punch". Running this again over the same list changes nothing, but a clip replaced
// in the list after the first run is not picked up.
void AudioAsset::InitDic() {
    for (const AudioData& data : audioDataSet) dicClips.try_emplace(data.audioType, data.audioClip);
}

// Returns null for a type that is not indexed and logs an error on each such call, so callers have
// to be ready for null.
const rt::AudioClip* AudioAsset::GetClip(AudioType audioType) const {
    auto found = dicClips.find(audioType);
    if (found != dicClips.end()) return found->second;
    rt::Log::Error("Missing audio type :{}", AudioTypeName(audioType));
    return nullptr;
}
