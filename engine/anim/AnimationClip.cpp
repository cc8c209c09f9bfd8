/*
 * Inserts events in time order, which lets a reader stop at the first one too late.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace rt {

AnimationClip& AnimationClip::AddEvent(std::string_view name, float time) {
    ClipEvent event{std::string(name), std::clamp(time, 0.0f, 1.0f)};
    // Finds the first later event, so a tie lands last.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

}  // namespace rt
