#pragma once

#include "engine/tween/Tween.h"

namespace rt {

// A tween made of tweens laid out on one timeline. A tween given to a
// sequence belongs to it from then on (control the sequence, not the part);
// each part reads its start value when the timeline first reaches it.
// Parts' delays shift them on the timeline; infinite loops inside a
// sequence play once. Callbacks on the timeline fire when it passes them
// playing forward. A sequence bound to no target is found by
// Tweens::Kill(target) through the targets of its parts.
//
//   auto seq = rt::Sequence::Create();
//   seq.Append(rt::Tween::LocalMoveX(t, 2.0f, 1.0f)).Join(rt::Tween::ScaleY(t, 2.0f, 1.0f))
//      .AppendInterval(0.5f).AppendCallback([] {...});
//   seq.SetLoops(-1);
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same time as the part appended or inserted last.
    Sequence& Join(Tween tween);
    // At `seconds` from the sequence's start.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace rt
