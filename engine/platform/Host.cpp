/*
 * Reports that the game runs in a window of its own.
 */
#include "engine/platform/Host.h"

namespace rt {

bool Host::IsBrowserPage() { return false; }

}  // namespace rt
