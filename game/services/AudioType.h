/*
 * Gives each sound a fixed number, a compile-time way to its name, and a list to loop over. The
 * enum, the switch in AudioTypeName and kAudioTypes hold the same 74 values in the same order, and
 * nothing but care keeps them in step. A new sound therefore needs an enumerator, a case and an
 * array entry, with the array size raised to match. If the size grows without an entry, the last
 * element is zero-filled and reads as a second NONE; an entry too many does not compile.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Every sound the game can ask for, by the number its content uses. The
// gaps between numbers are not sounds.
enum class AudioType : std::int32_t {
    // Zero is also the default in AudioData, so a pair whose type was never filled in reads as
    // NONE and not as a real sound.
    NONE = 0,
    // The explicit numbers are what content refers to. An enumerator can move within the list
    // without harm, but changing its number makes existing content ask for a different sound or
    // for none.
    FOOT_STEP = 1,
    BUTTON_CLICK = 2,
    KILL = 3,
    BOSS_WIN = 4,
    BOSS_LOSE = 5,
    FOOD_GET = 6,
    FOOD_POWER = 7,
    ITEM_COIN = 8,
    // The numbering jumps from 8 to 11, so 9 and 10 have no enumerator and AudioTypeName gives
    // them an empty name.
    ITEM_CHEST = 11,
    ITEM_RUBBER = 12,
    ITEM_SHIELD = 13,
    ITEM_SPEAR = 14,
    ITEM_SWORD = 15,
    // Weapon numbers run in parallel blocks: the start sound is the weapon's number plus 10 and
    // the hit sound is plus 20. WEAPON_GUN is 23, WEAPON_GUN_START is 33 and HIT_GUN is 43. The
    // shown code does no arithmetic on this; it is a pattern to keep when adding a weapon.
    WEAPON_PAINT_BALL = 21,
    WEAPON_BOXING = 22,
    WEAPON_GUN = 23,
    WEAPON_HAMMER = 24,
    WEAPON_STICK = 25,
    WEAPON_TONGUE = 26,
    // The block begins at 32 because WEAPON_PAINT_BALL, 21, has no start sound that would take 31.
    WEAPON_BOXING_START = 32,
    WEAPON_GUN_START = 33,
    WEAPON_HAMMER_START = 34,
    WEAPON_STICK_START = 35,
    WEAPON_TONGUE_START = 36,
    // Unlike the start block, this one has an entry for each of the six weapons, 41 to 46.
    HIT_PAINT_BALL = 41,
    HIT_BOXING = 42,
    HIT_GUN = 43,
    HIT_HAMMER = 44,
    HIT_STICK = 45,
    HIT_TONGUE = 46,
    // Stands apart from the weapon pattern: there is no weapon numbered 30 that it would belong
    // to.
    HIT_STRONG = 50,
    PLAYER_JUMP = 101,
    PLAYER_DEAD = 102,
    PLAYER_UPGRADE = 103,
    BEEP = 201,
    BEEP_HIGH = 202,
    WHOOSH = 203,
    WHOOSH_LONG = 204,
    FALL_DOWN = 205,
    // The range is a convention only: AudioManager::PlayMusic accepts any AudioType and does not
    // check that it is one of the 300s.
    MUSIC = 300,
    MUSIC_RUN_PHASE = 301,
    MUSIC_BOSS_PHASE = 302,
    // A value in its own right and not just a marker for the start of the range: it has a name and
    // an array entry like the rest.
    SFX = 400,
    SFX_BELL_RING = 401,
    SFX_CROWD_CHEER = 402,
    SFX_WIN = 403,
    SFX_LOSE = 404,
    SFX_FLY_AWAY = 405,
    SFX_BOUNCE = 406,
    SFX_STOMP = 407,
    SFX_YEEHA = 408,
    SFX_SPEED_BOOST = 409,
    SFX_BREAK = 410,
    SFX_POP = 411,
    SFX_COLLECT = 412,
    SFX_THUNDER = 413,
    SFX_PUNCH = 414,
    SFX_GLASS = 415,
    SFX_CONFETTI = 416,
    SFX_MERGE = 417,
    SFX_KEY = 418,
    // 419 is skipped, so a loop counting from 400 to 430 would meet a number that is no sound; go
    // through kAudioTypes instead.
    SFX_BOOM = 420,
    SFX_OPEN_BOX = 421,
    SFX_YAY = 422,
    SFX_BUBBLE = 423,
    SFX_WEE = 424,
    SFX_CHAR_LOSE = 425,
    SFX_WG_COIN = 426,
    SFX_UNLOCK_SKIN = 427,
    SFX_SELECT_SKIN = 428,
    SFX_RANDOM_SHOP = 429,
    SFX_END_RANDOM_SHOP = 430,
    // The only value above 430, so the highest number says nothing about how many sounds there
    // are.
    OBSTACLE_24 = 501,
};

// The value's own name ("ITEM_COIN"), as the log lines write it; empty for a
// number that is not a sound.
constexpr std::string_view AudioTypeName(AudioType type) {
    // There is no default case, which lets a compiler with switch warnings enabled point out an
    // enumerator that was added without a name here.
    switch (type) {
        // NONE has a real name, so a log line can tell "no sound chosen" from an unknown number,
        // which prints as nothing.
        case AudioType::NONE: return "NONE";
        // The views refer to string literals, which last for the whole program, so callers may
        // keep them without copying.
        case AudioType::FOOT_STEP: return "FOOT_STEP";
        case AudioType::BUTTON_CLICK: return "BUTTON_CLICK";
        case AudioType::KILL: return "KILL";
        case AudioType::BOSS_WIN: return "BOSS_WIN";
        case AudioType::BOSS_LOSE: return "BOSS_LOSE";
        case AudioType::FOOD_GET: return "FOOD_GET";
        case AudioType::FOOD_POWER: return "FOOD_POWER";
        case AudioType::ITEM_COIN: return "ITEM_COIN";
        case AudioType::ITEM_CHEST: return "ITEM_CHEST";
        case AudioType::ITEM_RUBBER: return "ITEM_RUBBER";
        case AudioType::ITEM_SHIELD: return "ITEM_SHIELD";
        case AudioType::ITEM_SPEAR: return "ITEM_SPEAR";
        case AudioType::ITEM_SWORD: return "ITEM_SWORD";
        case AudioType::WEAPON_PAINT_BALL: return "WEAPON_PAINT_BALL";
        case AudioType::WEAPON_BOXING: return "WEAPON_BOXING";
        case AudioType::WEAPON_GUN: return "WEAPON_GUN";
        case AudioType::WEAPON_HAMMER: return "WEAPON_HAMMER";
        case AudioType::WEAPON_STICK: return "WEAPON_STICK";
        case AudioType::WEAPON_TONGUE: return "WEAPON_TONGUE";
        // Each text must repeat its enumerator letter for letter, because the log lines are the
        // place where a sound is identified by it; the compiler does not notice a mismatch.
        case AudioType::WEAPON_BOXING_START: return "WEAPON_BOXING_START";
        case AudioType::WEAPON_GUN_START: return "WEAPON_GUN_START";
        case AudioType::WEAPON_HAMMER_START: return "WEAPON_HAMMER_START";
        case AudioType::WEAPON_STICK_START: return "WEAPON_STICK_START";
        case AudioType::WEAPON_TONGUE_START: return "WEAPON_TONGUE_START";
        case AudioType::HIT_PAINT_BALL: return "HIT_PAINT_BALL";
        case AudioType::HIT_BOXING: return "HIT_BOXING";
        case AudioType::HIT_GUN: return "HIT_GUN";
        case AudioType::HIT_HAMMER: return "HIT_HAMMER";
        case AudioType::HIT_STICK: return "HIT_STICK";
        case AudioType::HIT_TONGUE: return "HIT_TONGUE";
        case AudioType::HIT_STRONG: return "HIT_STRONG";
        case AudioType::PLAYER_JUMP: return "PLAYER_JUMP";
        case AudioType::PLAYER_DEAD: return "PLAYER_DEAD";
        case AudioType::PLAYER_UPGRADE: return "PLAYER_UPGRADE";
        case AudioType::BEEP: return "BEEP";
        case AudioType::BEEP_HIGH: return "BEEP_HIGH";
        case AudioType::WHOOSH: return "WHOOSH";
        case AudioType::WHOOSH_LONG: return "WHOOSH_LONG";
        case AudioType::FALL_DOWN: return "FALL_DOWN";
        case AudioType::MUSIC: return "MUSIC";
        case AudioType::MUSIC_RUN_PHASE: return "MUSIC_RUN_PHASE";
        case AudioType::MUSIC_BOSS_PHASE: return "MUSIC_BOSS_PHASE";
        case AudioType::SFX: return "SFX";
        case AudioType::SFX_BELL_RING: return "SFX_BELL_RING";
        case AudioType::SFX_CROWD_CHEER: return "SFX_CROWD_CHEER";
        case AudioType::SFX_WIN: return "SFX_WIN";
        case AudioType::SFX_LOSE: return "SFX_LOSE";
        case AudioType::SFX_FLY_AWAY: return "SFX_FLY_AWAY";
        case AudioType::SFX_BOUNCE: return "SFX_BOUNCE";
        case AudioType::SFX_STOMP: return "SFX_STOMP";
        case AudioType::SFX_YEEHA: return "SFX_YEEHA";
        case AudioType::SFX_SPEED_BOOST: return "SFX_SPEED_BOOST";
        case AudioType::SFX_BREAK: return "SFX_BREAK";
        case AudioType::SFX_POP: return "SFX_POP";
        case AudioType::SFX_COLLECT: return "SFX_COLLECT";
        case AudioType::SFX_THUNDER: return "SFX_THUNDER";
        case AudioType::SFX_PUNCH: return "SFX_PUNCH";
        case AudioType::SFX_GLASS: return "SFX_GLASS";
        case AudioType::SFX_CONFETTI: return "SFX_CONFETTI";
        case AudioType::SFX_MERGE: return "SFX_MERGE";
        case AudioType::SFX_KEY: return "SFX_KEY";
        case AudioType::SFX_BOOM: return "SFX_BOOM";
        case AudioType::SFX_OPEN_BOX: return "SFX_OPEN_BOX";
        case AudioType::SFX_YAY: return "SFX_YAY";
        case AudioType::SFX_BUBBLE: return "SFX_BUBBLE";
        case AudioType::SFX_WEE: return "SFX_WEE";
        case AudioType::SFX_CHAR_LOSE: return "SFX_CHAR_LOSE";
        case AudioType::SFX_WG_COIN: return "SFX_WG_COIN";
        case AudioType::SFX_UNLOCK_SKIN: return "SFX_UNLOCK_SKIN";
        case AudioType::SFX_SELECT_SKIN: return "SFX_SELECT_SKIN";
        case AudioType::SFX_RANDOM_SHOP: return "SFX_RANDOM_SHOP";
        case AudioType::SFX_END_RANDOM_SHOP: return "SFX_END_RANDOM_SHOP";
        case AudioType::OBSTACLE_24: return "OBSTACLE_24";
    }
    // Reached for a number cast to the enum without being listed, such as 9 or 419. The enum's
    // fixed underlying type makes such a cast valid. The empty view has length 0 and a null data
    // pointer, so use it as a view and not as a C string.
    return {};
}

// All values in order, for tables and tests that go through every sound.
inline constexpr std::array<AudioType, 74> kAudioTypes{
    AudioType::NONE,
    AudioType::FOOT_STEP,
    AudioType::BUTTON_CLICK,
    AudioType::KILL,
    AudioType::BOSS_WIN,
    AudioType::BOSS_LOSE,
    AudioType::FOOD_GET,
    AudioType::FOOD_POWER,
    AudioType::ITEM_COIN,
    AudioType::ITEM_CHEST,
    AudioType::ITEM_RUBBER,
    AudioType::ITEM_SHIELD,
    AudioType::ITEM_SPEAR,
    AudioType::ITEM_SWORD,
    AudioType::WEAPON_PAINT_BALL,
    AudioType::WEAPON_BOXING,
    AudioType::WEAPON_GUN,
    AudioType::WEAPON_HAMMER,
    AudioType::WEAPON_STICK,
    AudioType::WEAPON_TONGUE,
    AudioType::WEAPON_BOXING_START,
    AudioType::WEAPON_GUN_START,
    AudioType::WEAPON_HAMMER_START,
    AudioType::WEAPON_STICK_START,
    AudioType::WEAPON_TONGUE_START,
    AudioType::HIT_PAINT_BALL,
    AudioType::HIT_BOXING,
    AudioType::HIT_GUN,
    AudioType::HIT_HAMMER,
    AudioType::HIT_STICK,
    AudioType::HIT_TONGUE,
    AudioType::HIT_STRONG,
    AudioType::PLAYER_JUMP,
    AudioType::PLAYER_DEAD,
    AudioType::PLAYER_UPGRADE,
    AudioType::BEEP,
    AudioType::BEEP_HIGH,
    AudioType::WHOOSH,
    AudioType::WHOOSH_LONG,
    AudioType::FALL_DOWN,
    AudioType::MUSIC,
    AudioType::MUSIC_RUN_PHASE,
    AudioType::MUSIC_BOSS_PHASE,
    AudioType::SFX,
    AudioType::SFX_BELL_RING,
    AudioType::SFX_CROWD_CHEER,
    AudioType::SFX_WIN,
    AudioType::SFX_LOSE,
    AudioType::SFX_FLY_AWAY,
    AudioType::SFX_BOUNCE,
    AudioType::SFX_STOMP,
    AudioType::SFX_YEEHA,
    AudioType::SFX_SPEED_BOOST,
    AudioType::SFX_BREAK,
    AudioType::SFX_POP,
    AudioType::SFX_COLLECT,
    AudioType::SFX_THUNDER,
    AudioType::SFX_PUNCH,
    AudioType::SFX_GLASS,
    AudioType::SFX_CONFETTI,
    AudioType::SFX_MERGE,
    AudioType::SFX_KEY,
    AudioType::SFX_BOOM,
    AudioType::SFX_OPEN_BOX,
    AudioType::SFX_YAY,
    AudioType::SFX_BUBBLE,
    AudioType::SFX_WEE,
    AudioType::SFX_CHAR_LOSE,
    AudioType::SFX_WG_COIN,
    AudioType::SFX_UNLOCK_SKIN,
    AudioType::SFX_SELECT_SKIN,
    AudioType::SFX_RANDOM_SHOP,
    AudioType::SFX_END_RANDOM_SHOP,
    AudioType::OBSTACLE_24};
