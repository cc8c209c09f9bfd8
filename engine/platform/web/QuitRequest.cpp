#include "engine/platform/QuitRequest.h"

#include <emscripten/emscripten.h>

namespace rt {
namespace {

// The page's script (engine/app/web/Browser.js) goes back past its own history entries.
EM_JS(void, LeavePage, (), { Module.crowdrunLeave(); });

}  // namespace

void QuitRequest::Request() { LeavePage(); }

}  // namespace rt
