#pragma once

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenHome.h"

#include <functional>

// Frame stepping shared by the tests that run the whole game headless, at
// the fixed 60 frames a second of a headless app.
namespace app_frames {

// Steps until `done` holds or `seconds` have passed; whether it held.
inline bool RunUntil(rt::App& app, const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        if (done()) return true;
        app.Step();
    }
    return done();
}

// A tap on the home screen's play control, once it has settled on screen.
inline void TapPlay(rt::App& app, const ScreenHome& home) {
    app.Steps(90);
    rt::Canvas::UpdateAll();
    const rt::ScreenRect play = rt::RectTransform::Of(home.cvg_Play->gameObject())->screenRect();
    const glm::vec2 centre{play.x + 0.5f * play.width, play.y + 0.5f * play.height};
    rt::Input::PointerDown(centre);
    app.Step();
    rt::Input::PointerUp(centre);
}

}  // namespace app_frames
