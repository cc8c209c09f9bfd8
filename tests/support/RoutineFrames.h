#pragma once

#include "engine/routine/Routines.h"
#include "tests/support/Frames.h"

namespace rt::test {

// Frames with routines resumed where the app resumes them.
class RoutineFrames : public Frames {
public:
    Routines routines;

protected:
    void AfterPhysicsStep() override { routines.ResumePhysicsStep(); }
    void AfterFrameHooks() override { routines.ResumeFrame(); }
    void AtEndOfFrame() override { routines.ResumeEndOfFrame(); }
};

}  // namespace rt::test
