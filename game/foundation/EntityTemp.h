#pragma once

#include "engine/core/Component.h"

// Marks where an entity stands in a level layout; the level builder reads
// the positions of these markers.
class EntityTemp final : public rt::Component {};
