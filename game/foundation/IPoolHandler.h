#pragma once

#include "engine/pool/IPoolable.h"

// The pooled notifications, OnSpawned then OnDespawned, as the spawn pool
// delivers them. One interface, so that a component implementing it is
// told, and PoolElement (which implements it too) never has it twice.
using IPoolHandler = rt::IPoolable;
