#include "game/recipes/GameContent.h"

#include "engine/audio/AudioSystem.h"
#include "game/recipes/GameSounds.h"

void GameContent::Register() { GameSounds::Register(rt::AudioSystem::Sounds()); }
