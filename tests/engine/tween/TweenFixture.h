#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

// A runtime and its tweens, with frames driven by hand.
class TweenTest : public ::testing::Test {
protected:
    // One frame of `seconds` real time; tweens move after the clocks.
    void Frame(float seconds) {
        rt::Time::BeginFrame(seconds);
        tweens.Update(rt::Time::deltaTime(), rt::Time::unscaledDeltaTime());
        rt::Time::EndFrame();
    }
    void Run(float seconds, float step = 0.01f) {
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5f); i < n; ++i) Frame(step);
    }
    rt::Transform* NewTransform(const char* name = "object") { return &rt::GameObject::Create(name)->transform(); }

    rt::Runtime runtime;
    rt::Tweens tweens;
};
