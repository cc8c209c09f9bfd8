/*
 * Raises a flag that stays set until Clear lowers it.
 */
#include "engine/platform/QuitRequest.h"

namespace rt {

void QuitRequest::Request() { requested_ = true; }

}  // namespace rt
