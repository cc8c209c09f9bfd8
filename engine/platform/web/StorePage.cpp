#include "engine/platform/StorePage.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

namespace rt {

namespace {

// In a browser the page opens in a new tab. noopener: the store's page gets
// no handle on the game's.
EM_JS(int, OpenInBrowser, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});

std::string& OpenerSetting() {
    static std::string program = "window.open";
    return program;
}

bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

void StorePage::SetOpener(std::string program) { OpenerSetting() = std::move(program); }

const std::string& StorePage::Opener() { return OpenerSetting(); }

void StorePage::Open(std::string_view url) {
    const std::string address(url);
    // Any other scheme (javascript:, data:) would run in, or replace, a page.
    if (OpenerSetting().empty() || !IsWebAddress(address)) {
        Log::Info("Store page: {}", address);
        return;
    }
    // A blocked pop-up opens nothing and says nothing; the log still shows where it led.
    if (!OpenInBrowser(address.c_str())) Log::Error("Store page: the browser opened no window; the page is {}", address);
}

}  // namespace rt
