#include "game/foundation/Layer.h"

#include "engine/physics/Physics.h"

namespace {

// Before the physics world exists (tools, early start-up) the project's
// default table answers.
const rt::PhysicsLayers& Table() {
    static const rt::PhysicsLayers defaults;
    return rt::Physics::Exists() ? rt::Physics::Get().layers() : defaults;
}

}  // namespace

int Layer::Get() const { return Table().NameToLayer(name); }
