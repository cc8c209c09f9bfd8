/*
 * Asks rt::Connectivity afresh on each call and keeps no result.
 */
#include "game/foundation/InternetConnection.h"

#include "engine/platform/Connectivity.h"

bool InternetConnection::InternetPossiblyAvailable() { return rt::Connectivity::PossiblyOnline(); }
