#pragma once

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace rt {

// The scene runtime of one run of the game (or one test): scenes and the
// lifecycle that drives their components. Exactly one exists at a time;
// creating it resets the clocks.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static bool Exists() { return current_ != nullptr; }

    SceneManager& scenes() { return scenes_; }
    Lifecycle& lifecycle() { return lifecycle_; }

private:
    static inline Runtime* current_ = nullptr;
    Lifecycle lifecycle_;
    SceneManager scenes_;
};

}  // namespace rt
