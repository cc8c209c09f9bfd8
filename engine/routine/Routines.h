#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace rt {

// Names one started routine; stale once it has ended or been stopped.
struct RoutineHandle {
    unsigned id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs the started routines. A routine belongs to a component and stops when
// that component's object leaves the active hierarchy or is destroyed (its
// frame is freed at the next resume pass). Starting runs it at once up to
// its first wait.
class Routines {
public:
    Routines();
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    static Routines& Get();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t count() const;

    // Frame loop side.
    void ResumePhysicsStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    // The wait is copied next to the entry after every step, so a pass can
    // skip routines that are not due without touching their frames.
    struct Entry {
        unsigned id = 0;
        detail::WaitKind kind = detail::WaitKind::None;
        long frame = 0;
        double until = 0.0;
        detail::RoutineCoroutine coroutine;
        Ref<Component> owner;
        Ref<GameObject> object;
        unsigned epoch = 0;
        bool owned = false;
        bool running = false;
    };

    enum class Pass { PhysicsStep, Frame, EndOfFrame };
    void Resume(Pass pass);
    bool Due(const Entry& entry, Pass pass) const;
    void SweepGoneOwners();
    bool OwnerGone(const Entry& entry) const;
    bool Step(std::size_t index);
    Entry* Find(unsigned id);
    const Entry* Find(unsigned id) const;
    void Sweep();

    static inline Routines* current_ = nullptr;
    std::vector<Entry> entries_;
    unsigned nextId_ = 1;
    bool needsSweep_ = false;
    std::size_t sweepCursor_ = 0;
};

inline RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return Routines::Get().Start(owner, std::move(routine));
}
inline void StopRoutine(RoutineHandle& handle) {
    Routines::Get().Stop(handle);
    handle = {};
}

}  // namespace rt
