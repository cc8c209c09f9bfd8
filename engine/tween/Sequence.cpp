/*
 * Builds a timeline by handing parts to Tweens::Adopt together with a start time in seconds. Each
 * call resolves the handle first and does nothing if the sequence is gone, yet still returns it
 * for chaining. Handles count slots from one, hence index_ - 1.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/Tweens.h"

namespace rt {

Sequence Sequence::Create() {
    Sequence sequence;
    detail::TweenRecord& r = Tween::Create(sequence);
    r.motion = detail::TweenMotion::Sequence;
    r.ease = Ease::Linear;  // the parts ease themselves
    return sequence;
}

Sequence& Sequence::Append(Tween tween) {
    if (auto* r = Resolve()) Tweens::Get().Adopt(index_ - 1, tween, r->duration);
    return *this;
}

// An interval lengthens only duration and leaves lastStart alone, so a Join after it does not wait
// for the pause.
Sequence& Sequence::Join(Tween tween) {
    if (auto* r = Resolve()) Tweens::Get().Adopt(index_ - 1, tween, r->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (Resolve()) Tweens::Get().Adopt(index_ - 1, tween, seconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A negative interval counts as zero, so the timeline cannot shrink.
    if (auto* r = Resolve()) r->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* r = Resolve()) InsertCallback(r->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (!Resolve()) return *this;
    // A callback is a part of no length that fires as the timeline passes it.
    Tween part;
    detail::TweenRecord& r = Tween::Create(part);
    r.motion = detail::TweenMotion::Callback;
    r.onComplete = std::move(callback);
    Tweens::Get().Adopt(index_ - 1, part, seconds);
    return *this;
}

}  // namespace rt
