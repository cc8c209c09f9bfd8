#include "engine/app/App.h"

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace rt {

App::App(const AppOptions& options) : options_(options) {
    if (options_.seed) Random::Seed(*options_.seed);
    Input::Reset();
    Screen::SetSize(options_.width, options_.height);
}

App::~App() {
    Quit();
    runtime_.scenes().UnloadAll();
}

void App::Quit() {
    if (quit_) return;
    quit_ = true;
    runtime_.lifecycle().SendQuitting();
}

void App::Step(float realSeconds) {
    Lifecycle& lifecycle = runtime_.lifecycle();

    for (InputEvent::Type change : Input::BeginFrame()) {
        switch (change) {
            case InputEvent::Type::FocusLost: lifecycle.SendFocus(false); break;
            case InputEvent::Type::FocusGained: lifecycle.SendFocus(true); break;
            case InputEvent::Type::Paused: lifecycle.SendAppPaused(true); break;
            case InputEvent::Type::Resumed: lifecycle.SendAppPaused(false); break;
            default: break;
        }
    }
    runtime_.scenes().Update();

    const int steps = Time::BeginFrame(realSeconds);
    for (int i = 0; i < steps; ++i) {
        lifecycle.RunPhysicsStep();
        routines_.ResumePhysicsStep();
    }

    lifecycle.RunFrame();
    routines_.ResumeFrame();
    tweens_.Update(Time::deltaTime(), Time::unscaledDeltaTime());
    lifecycle.RunAfterFrame();
    routines_.ResumeEndOfFrame();
    lifecycle.FlushDestroyed();
    Time::EndFrame();
}

}  // namespace rt
