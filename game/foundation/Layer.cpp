#include "game/foundation/Layer.h"

#include "engine/physics/Physics.h"

namespace {

// Before the physics world exists (tools, early start-up) the project's
// table answers.
const rt::PhysicsLayers& Table() {
    return rt::Physics::Exists() ? rt::Physics::Get().layers() : rt::PhysicsLayers::Project();
}

}  // namespace

int Layer::Get() const { return Table().NameToLayer(name); }
