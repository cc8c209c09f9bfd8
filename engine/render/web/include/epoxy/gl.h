#pragma once

// The web build's stand-in for libepoxy's header: WebGL 2 is OpenGL ES 3.0,
// whose functions emscripten links directly, so there is nothing to load;
// only the two questions the window asks of the context are answered here.

#include <GLES3/gl3.h>

#include <cstdio>

inline bool epoxy_is_desktop_gl() { return false; }

// The context's version as 10 * major + minor ("OpenGL ES 3.0 (WebGL 2.0)": 30).
inline int epoxy_gl_version() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}
