/*
 * Schedules its own return to the pool each time it is enabled, with timeLife as the delay.
 */
#include "game/foundation/AutoDespawn.h"

void AutoDespawn::Enabled() { DespawnSelf(timeLife); }
