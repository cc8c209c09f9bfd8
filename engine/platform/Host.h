#pragma once

namespace rt {

// Where the game runs: in a window of its own on a desktop, or in a browser
// page. A page sizes the canvas itself, to whatever shape the phone or the
// browser window has, and a page is never quit, only left.
class Host {
public:
    static bool IsBrowserPage();
};

}  // namespace rt
