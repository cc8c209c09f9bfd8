#include "engine/routine/Routines.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cassert>

namespace rt {

namespace detail {

namespace {
std::suspend_always Suspend(RoutineWait& wait, WaitKind kind) {
    wait.kind = kind;
    wait.frame = Time::frameCount();
    return {};
}
// The routine being started or resumed: a nested routine is handed to the
// scheduler under the same owner as its caller.
Component* resumingOwner = nullptr;
}  // namespace

Routine RoutinePromise::get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }

std::suspend_always RoutinePromise::await_transform(WaitSeconds w) {
    // At time 10.0 a wait of 0.5 gives 10.5, and the first later frame at or past that resumes the
    // routine. A wait of zero still lasts until the next frame.
    wait.until = Time::time() + w.seconds;
    return Suspend(wait, WaitKind::GameSeconds);
}
std::suspend_always RoutinePromise::await_transform(WaitRealSeconds w) {
    wait.until = Time::unscaledTime() + w.seconds;
    return Suspend(wait, WaitKind::RealSeconds);
}
std::suspend_always RoutinePromise::await_transform(WaitUntil w) {
    wait.condition = std::move(w.condition);
    return Suspend(wait, WaitKind::Condition);
}
std::suspend_always RoutinePromise::await_transform(NextFrame) { return Suspend(wait, WaitKind::NextFrame); }
std::suspend_always RoutinePromise::await_transform(EndOfFrame) { return Suspend(wait, WaitKind::EndOfFrame); }
std::suspend_always RoutinePromise::await_transform(NextPhysicsStep) { return Suspend(wait, WaitKind::PhysicsStep); }
std::suspend_always RoutinePromise::await_transform(Routine child) {
    Component* owner = resumingOwner;
    // Start runs the child up to its first wait before returning. Even a child that finishes right
    // there leaves the caller suspended until a later frame.
    wait.child = Routines::Get().Start(owner, std::move(child)).id;
    resumingOwner = owner;
    return Suspend(wait, WaitKind::Child);
}

}  // namespace detail

Routines::Routines() {
    assert(current_ == nullptr && "one routine scheduler at a time");
    current_ = this;
}

Routines::~Routines() {
    for (Entry& entry : entries_)
        if (entry.coroutine) entry.coroutine.destroy();
    current_ = nullptr;
}

Routines& Routines::Get() {
    assert(current_ && "no routine scheduler");
    return *current_;
}

// Runs the routine at once, up to its first wait, inside this call. The returned id may therefore
// belong to a routine that has already ended, for which IsRunning says false.
RoutineHandle Routines::Start(Component* owner, Routine routine) {
    // From here the frame belongs to the scheduler, so a refused start has to destroy it by hand.
    detail::RoutineCoroutine coroutine = routine.Release();
    if (!coroutine) return {};
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Error("Routine not started: '{}' is inactive", owner->gameObject().name());
        coroutine.destroy();
        return {};
    }
    Entry entry;
    entry.id = nextId_++;
    // Skips 0 when the counter wraps, as that value means stopped.
    if (nextId_ == 0) nextId_ = 1;
    entry.coroutine = coroutine;
    entry.owner = owner;
    // Remembered apart from the pointer, because an owner that has since died reads as null and
    // would look like a routine that never had one.
    entry.owned = owner != nullptr;
    if (owner) {
        entry.object = &owner->gameObject();
        entry.epoch = owner->gameObject().activationEpoch();
    }
    entries_.push_back(std::move(entry));
    // Copied before Step, which clears the entry's id if the routine ends and may move the entries
    // by starting others.
    const unsigned id = entries_.back().id;
    Step(entries_.size() - 1);
    return {id};
}

Routines::Entry* Routines::Find(unsigned id) {
    for (Entry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

const Routines::Entry* Routines::Find(unsigned id) const {
    for (const Entry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

void Routines::Stop(RoutineHandle handle) {
    Entry* entry = Find(handle.id);
    if (!entry || !entry->coroutine) return;
    entry->id = 0;
    needsSweep_ = true;
    // A running coroutine cannot be destroyed from inside itself. Clearing the id is enough: Step
    // sees the 0 once the coroutine suspends and destroys it then.
    if (!entry->running) {
        entry->coroutine.destroy();
        entry->coroutine = {};
    }
}

bool Routines::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && entry->coroutine && !OwnerGone(*entry);
}

std::size_t Routines::count() const {
    std::size_t n = 0;
    for (const Entry& entry : entries_)
        if (entry.id && entry.coroutine) ++n;
    return n;
}

bool Routines::OwnerGone(const Entry& entry) const {
    if (!entry.owned) return false;
    // A changed epoch counts as gone even if the object is active again, so a routine does not
    // carry on after its object was switched off and back on.
    return !entry.owner || !entry.object || entry.object->activationEpoch() != entry.epoch ||
           !entry.object->activeInHierarchy();
}

bool Routines::Due(const Entry& entry, Pass pass) const {
    using detail::WaitKind;
    // These two kinds ignore the frame number and end at the next pass of their own kind, even
    // within the same frame.
    if (entry.kind == WaitKind::EndOfFrame) return pass == Pass::EndOfFrame;
    if (entry.kind == WaitKind::PhysicsStep) return pass == Pass::PhysicsStep;
    if (pass != Pass::Frame || Time::frameCount() <= entry.frame) return false;
    switch (entry.kind) {
        case WaitKind::GameSeconds: return Time::time() >= entry.until;
        case WaitKind::RealSeconds: return Time::unscaledTime() >= entry.until;
        case WaitKind::Child: {
            const Entry* child = Find(entry.coroutine.promise().wait.child);
            // An ended child either has been swept or has lost its coroutine, and both let the
            // caller go on.
            return !child || !child->coroutine;
        }
        default: return true;  // next frame; a condition is asked once the owner is known to be there
    }
}

// Runs one routine up to its next wait; false once it has ended.
bool Routines::Step(std::size_t index) {
    // Entries may grow while the routine runs (it can start others), so the
    // entry is looked up again by index afterwards, never held by reference.
    detail::RoutineCoroutine coroutine = entries_[index].coroutine;
    Component* owner = entries_[index].owner.get();
    entries_[index].running = true;
    Component* previousOwner = detail::resumingOwner;
    detail::resumingOwner = owner;
    coroutine.promise().wait.kind = detail::WaitKind::None;
    coroutine.resume();
    // Steps nest when a routine starts another, so the outer routine's owner is put back for its
    // later awaits.
    detail::resumingOwner = previousOwner;
    Entry& entry = entries_[index];
    entry.running = false;
    // The coroutine suspends at its end instead of freeing itself, so its frame is destroyed here.
    if (coroutine.done() || entry.id == 0) {
        coroutine.destroy();
        entry.coroutine = {};
        entry.id = 0;
        needsSweep_ = true;
        return false;
    }
    const detail::RoutineWait& wait = coroutine.promise().wait;
    entry.kind = wait.kind;
    entry.frame = wait.frame;
    entry.until = wait.until;
    return true;
}

void Routines::Resume(Pass pass) {
    // Fixed up front, so routines started during this pass, which already ran to their first wait,
    // are left for a later one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (!entry.coroutine || entry.running || !Due(entry, pass)) continue;
        if (OwnerGone(entry)) {
            Stop({entry.id});
            continue;
        }
        if (entry.kind == detail::WaitKind::Condition && !entry.coroutine.promise().wait.condition()) continue;
        Step(i);
    }
    if (pass == Pass::Frame) SweepGoneOwners();
    // Waits until the loop is over because compacting shifts the indices that the loop and Step
    // rely on.
    if (needsSweep_) Sweep();
}

// A routine whose owner went away is stopped when its wait ends; a few
// are looked at every frame as well, so a long wait does not keep its
// frame alive after its owner has gone.
void Routines::SweepGoneOwners() {
    constexpr std::size_t kPerFrame = 32;
    const std::size_t count = entries_.size();
    for (std::size_t n = 0; n < kPerFrame && n < count; ++n) {
        // The cursor carries over between frames: with 100 entries a full round takes four frames.
        if (sweepCursor_ >= count) sweepCursor_ = 0;
        Entry& entry = entries_[sweepCursor_++];
        if (entry.coroutine && !entry.running && OwnerGone(entry)) Stop({entry.id});
    }
}

// Closes the gaps while keeping the order, so routines go on resuming in the order they were
// started.
void Routines::Sweep() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].coroutine) entries_[out++] = std::move(entries_[i]);
    entries_.resize(out);
    needsSweep_ = false;
}

void Routines::ResumePhysicsStep() { Resume(Pass::PhysicsStep); }
void Routines::ResumeFrame() { Resume(Pass::Frame); }
void Routines::ResumeEndOfFrame() { Resume(Pass::EndOfFrame); }

}  // namespace rt
