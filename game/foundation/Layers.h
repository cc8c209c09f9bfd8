#pragma once

#include "game/foundation/Layer.h"

#include <vector>

// The game's physics layers by name, in the project's order.
struct Layers {
    static const Layer Default;
    static const Layer TransparentFX;
    static const Layer IgnoreRaycast;
    static const Layer Water;
    static const Layer UI;
    static const Layer IgnorePhysics;
    static const Layer Bot;
    static const Layer Boss;
    static const Layer Obstacle;
    static const Layer Sensor;
    static const Layer Balcony;
    static const Layer Ragdoll;
    static const Layer PlayerToPlayer;
    static const Layer PlayerToOther;
    static const Layer Item;
    static const Layer Fragment;
    static const Layer Boundary;
    static const Layer Obstacle24;

    // All of the above, in the same order.
    static const std::vector<Layer> List;
};
