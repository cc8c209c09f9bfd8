#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rt {

// The time a delayed call waits in.
enum class Clock {
    Game,  // slowed by the time scale, stopped while it is 0
    Real,  // unscaled: goes on through a pause or a slow motion
};

// The tweens of one run: one instance exists at a time (the app owns it,
// a test may make its own). The frame loop calls Update once per frame,
// after the routines: game-time tweens advance by the scaled delta,
// real-time ones by the unscaled delta.
//
// Tween records are pooled: once the pool has grown to the most tweens
// alive at one time, starting and ending tweens allocates nothing (beyond
// what a callback's own captures need). Callbacks may start, kill and
// complete tweens freely, their own included; a tween started during an
// update first moves in the next one.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& Get();
    static bool Exists() { return current_ != nullptr; }

    void Update(float scaledDelta, float unscaledDelta);

    // Kills (or completes, then kills) every tween of `target`, sequences
    // with a part of it included; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

    // Calls `callback` after `seconds` on `clock`, unless `owner` has been
    // destroyed by then: the call dies with its owner, as the owner's routines
    // do, so the callback may use the owner without checking that it is still
    // there (a deactivated owner, unlike with routines, still gets its call).
    // A null owner is one already gone: its call is never made. A tween like
    // any other: kill it, or every tween of its owner, to cancel.
    static Tween DelayedCall(Object* owner, float seconds, Clock clock, std::function<void()> callback);
    // The same, bound to nothing: made whatever has gone meanwhile.
    static Tween DelayedCall(float seconds, Clock clock, std::function<void()> callback);

    std::size_t activeCount() const;
    std::size_t pooledCount() const { return records_.size(); }

    // Binds a tween to `target` (or, with `bound` and no target, to one
    // already gone): the builders and Tween::SetTarget go through here, so
    // that the tweens of each object are known without a look at the others.
    static void Bind(detail::TweenRecord& record, Object* target, bool bound);

private:
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;

    Tween Acquire(Record*& record);
    Record* Find(const Tween& handle);
    const Record* Find(const Tween& handle) const;
    Record& At(std::uint32_t slot) { return *records_[slot]; }
    const Record& At(std::uint32_t slot) const { return *records_[slot]; }
    std::uint32_t SlotOf(const Tween& handle) const { return handle.index_ - 1; }
    bool Alive(std::uint32_t slot, std::uint32_t generation) const;

    void Step(std::uint32_t slot, float delta);
    void Begin(std::uint32_t slot);
    void Render(std::uint32_t slot, double position);
    void RenderSequence(std::uint32_t slot, double position);
    void MoveTimeline(std::uint32_t slot, float from, float to, bool jump);
    void RenderPart(std::uint32_t partSlot, float partTime, bool first, bool jump);
    void Finish(std::uint32_t slot);
    void CompleteNow(std::uint32_t slot);
    void GotoNow(std::uint32_t slot, double position, bool andPlay);
    void Release(std::uint32_t slot);
    void Sweep();
    bool TargetGone(const Record& record) const;
    bool Targets(const Record& record, const Object* target) const;
    void Unbind(Record& record);
    void ForgetEmptyLists();
    // The tweens Kill and IsTweening look at for `target`, in the order
    // they were started: the sequences holding a part of it stand in for the part.
    void Bound(const Object* target, std::vector<std::uint32_t>& slots) const;
    double FullDuration(const Record& record) const;
    void Adopt(std::uint32_t sequence, const Tween& part, float start);

    static inline Tweens* current_ = nullptr;
    static inline std::uint32_t nextGeneration_ = 0;  // across instances, so old handles never alias
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::uint32_t> active_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_;
    // The live records bound to each object (parts of sequences included).
    // A gone object's entries stay until its tweens end, which they do at
    // their next step; a Kill with a new object at its address tells them
    // apart by the target's handle. An object's list is kept once empty, so
    // that tweening it again allocates nothing (pooled objects come back at
    // the same address), until the empty lists outnumber the others.
    std::unordered_map<const Object*, std::vector<std::uint32_t>> bound_;
    std::size_t emptyLists_ = 0;
    bool adopted_ = false;  // a tween joined a sequence since the last sweep
};

}  // namespace rt
