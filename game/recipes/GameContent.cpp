/*
 * Fills three engine registries in one call: the sound synth and the icon recipes go by reference
 * to their own registrars, and the layer names are copied here in the order of Layers::List.
 */
#include "game/recipes/GameContent.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "game/foundation/Layers.h"
#include "game/recipes/GameIcons.h"
#include "game/recipes/GameSounds.h"

#include <string>
#include <vector>

namespace {

void NameLayers() {
    std::vector<std::string> names;
    for (const Layer& layer : Layers::List) names.push_back(layer.Name());
    rt::PhysicsLayers::SetProjectNames(names);
}

}  // namespace

void GameContent::Register() {
    GameSounds::Register(rt::AudioSystem::Sounds());
    GameIcons::Register(rt::SpriteAtlas::Recipes());
    NameLayers();
}
