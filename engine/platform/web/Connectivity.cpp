/*
 * Reports whether the browser believes it has a connection, asking navigator.onLine anew each
 * call.
 */
#include "engine/platform/Connectivity.h"

#include <emscripten/emscripten.h>

namespace rt {

namespace {

EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

bool Connectivity::PossiblyOnline() { return BrowserOnline() != 0; }

}  // namespace rt
