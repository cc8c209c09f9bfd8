#pragma once

#include "engine/physics/PhysicsLayers.h"

#include <string>

// A physics layer known by its name. The index comes from the project's
// layer table on every read, so the table stays the one place that numbers
// the layers.
class Layer {
public:
    explicit Layer(std::string layerName) : name(std::move(layerName)) {}

    const std::string& Name() const { return name; }
    // -1 when the table has no layer of that name.
    int Get() const;
    rt::PhysicsLayers::Mask Mask() const { return rt::PhysicsLayers::MaskOf(Get()); }

private:
    std::string name;
};
