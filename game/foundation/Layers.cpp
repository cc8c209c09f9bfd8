/*
 * Defines the named layers and a list holding copies of them. A layer stores just its name, so
 * building these at static initialisation needs no layer table; the index is looked up when Get is
 * called.
 */
#include "game/foundation/Layers.h"

// One translation unit, so the list is built after the layers it copies.
const Layer Layers::Default{"Default"};
const Layer Layers::TransparentFX{"TransparentFX"};
// Looked up by this string, which has a space the member's name lacks.
const Layer Layers::IgnoreRaycast{"Ignore Raycast"};
const Layer Layers::Water{"Water"};
const Layer Layers::UI{"UI"};
const Layer Layers::IgnorePhysics{"Ignore Physics"};
const Layer Layers::Bot{"Bot"};
const Layer Layers::Boss{"Boss"};
const Layer Layers::Obstacle{"Obstacle"};
const Layer Layers::Sensor{"Sensor"};
const Layer Layers::Balcony{"Balcony"};
const Layer Layers::Ragdoll{"Ragdoll"};
const Layer Layers::PlayerToPlayer{"PlayerToPlayer"};
const Layer Layers::PlayerToOther{"PlayerToOther"};
const Layer Layers::Item{"Item"};
const Layer Layers::Fragment{"Fragment"};
const Layer Layers::Boundary{"Boundary"};
const Layer Layers::Obstacle24{"Obstacle24"};

// The entries are copies, so compare by name or index, not by address.
const std::vector<Layer> Layers::List{
    Default,  TransparentFX, IgnoreRaycast,  Water,         UI,   IgnorePhysics, Bot,      Boss,     Obstacle,
    Sensor,   Balcony,       Ragdoll,        PlayerToPlayer, PlayerToOther, Item, Fragment, Boundary, Obstacle24,
};
