/*
 * Plays clips on a rig: playheads count the passes of a state, and an update turns them into local
 * transforms of the parts. Update enters the first state if none is current, fires set triggers,
 * advances the playheads, delivers the events passed and only then writes a pose, either a shared
 * table row or one of the figure's own. Play and CrossFade move the playheads without touching the
 * parts. serial_ tells event delivery that a listener changed the state, and shownSample_
 * remembers which row the parts hold.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

namespace rt {

namespace {
// A state of zero length would play infinitely fast.
constexpr float kMinLength = 1e-3f;
}  // namespace

int Animator::AddPart(Transform& part) {
    assert(part.IsChildOf(&transform()) && "a part lives in the animator's own hierarchy");
    parts_.push_back(Part{&part, part.localPosition()});
    restRotations_.push_back(part.localRotation());
    // One part that rests turned clears this for good, and from then on Turned multiplies for all
    // parts.
    restUnrotated_ = restUnrotated_ && part.localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (Pose* pose : {&target_, &sourcePose_, &frozen_, &output_}) pose->Resize(parts_.size());
    // The new part has not been given the shown row, so the next shared write must be a whole one.
    shownSample_ = nullptr;
    return static_cast<int>(parts_.size()) - 1;
}

void Animator::AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip, float length, bool loop,
                        float speed) {
    // Rate divides by the length, so it is kept above zero. Speed is kept from going negative
    // because event delivery expects time to run forwards.
    states_.push_back(State{StringToHash(name), std::string(name), std::move(clip), std::max(length, kMinLength),
                            loop, std::max(speed, 0.0f)});
}

float Animator::GetStateLength(int stateHash) const {
    const int index = FindState(stateHash);
    return index < 0 ? 0.0f : states_[static_cast<std::size_t>(index)].length;
}

void Animator::AddTrigger(std::string_view name, int stateHash, float normalizedTransitionDuration) {
    triggers_.push_back(Trigger{StringToHash(name), stateHash, normalizedTransitionDuration, false});
}

// Of two states with the same hash, the one added first is found.
int Animator::FindState(int stateHash) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == stateHash) return static_cast<int>(i);
    return -1;
}

int Animator::GetCurrentStateHash() const {
    return current_.state < 0 ? 0 : states_[static_cast<std::size_t>(current_.state)].hash;
}

// The clip pointer does not own; the state's shared_ptr keeps the clip alive, and the pointer
// stays good when states_ grows.
Animator::Playhead Animator::Start(int state) const {
    const State& s = states_[static_cast<std::size_t>(state)];
    return Playhead{state, 0.0, true, s.loop, Rate(state), s.clip.get()};
}

void Animator::Enter(int state) {
    current_ = Start(state);
    ++serial_;
}

void Animator::SetSpeed(float speed) {
    speed_ = speed < 0.0f ? 0.0f : speed;
    // The playheads carry copies of their rate, so both need the new one; a frozen or empty source
    // has no state to take it from.
    for (Playhead* head : {&current_, &source_})
        if (head->state >= 0) head->rate = Rate(head->state);
}

void Animator::SetSharedPoses(bool shared) {
    sharedPoses_ = shared;
    shownSample_ = nullptr;
}

bool Animator::Play(int stateHash, bool force) {
    const int index = FindState(stateHash);
    if (index < 0) return false;
    if (index == current_.state && !force) return true;
    // Cuts off a running fade; the new state's pose reaches the parts at the next update.
    fading_ = false;
    Enter(index);
    return true;
}

bool Animator::CrossFade(int stateHash, float normalizedTransitionDuration, bool force) {
    const int index = FindState(stateHash);
    if (index < 0) return false;
    if (index == current_.state && !force) return true;
    // With no fade length or nothing to fade from this is a plain switch. It is forced because the
    // check for the current state has already been made.
    if (normalizedTransitionDuration <= 0.0f || current_.state < 0) return Play(stateHash, true);
    if (fading_) {
        // Interrupting a fade: fade on from what is on screen, held still.
        Evaluate(frozen_);
        source_ = Playhead{};
    } else {
        source_ = current_;
    }
    fading_ = true;
    // Measured in passes of the target: 0.25 of a state 2 seconds long fades for half a second at
    // speed 1.
    fadeLength_ = normalizedTransitionDuration;
    Enter(index);
    return true;
}

void Animator::SetTrigger(int triggerHash) {
    for (Trigger& trigger : triggers_) {
        if (trigger.hash != triggerHash) continue;
        trigger.set = true;
        triggerSet_ = true;
    }
}

void Animator::ResetTrigger(int triggerHash) {
    for (Trigger& trigger : triggers_)
        if (trigger.hash == triggerHash) trigger.set = false;
}

// Set triggers fire in the order they were added, so when several are set the last one with a
// known state decides where the figure ends up. triggerSet_ may be true with none set, after
// ResetTrigger; that costs one walk of the list.
void Animator::ConsumeTriggers() {
    if (!triggerSet_) return;
    triggerSet_ = false;
    for (Trigger& trigger : triggers_) {
        if (!trigger.set) continue;
        trigger.set = false;
        CrossFade(trigger.stateHash, trigger.fade);
    }
}

Animator::ListenerId Animator::AddEventListener(EventListener listener) {
    listeners_.push_back(std::make_unique<Listener>(Listener{nextListenerId_, std::move(listener), false}));
    return nextListenerId_++;
}

// Only marked at first: a listener may remove itself while it runs, and erasing it then would
// destroy the function being called and shift the indices Dispatch walks.
void Animator::RemoveEventListener(ListenerId id) {
    for (auto& listener : listeners_)
        if (listener->id == id) listener->removed = true;
    DropRemovedListeners();
}

void Animator::DropRemovedListeners() {
    if (dispatchDepth_ > 0) return;  // the dispatch in progress tidies up when it ends
    std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return l->removed; });
}

void Animator::Dispatch(std::string_view eventName) {
    // A count and not a flag, since a listener can cause another dispatch; only the outermost one
    // may erase.
    ++dispatchDepth_;
    // By index: a listener may add another, which joins from the next event.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Listener& listener = *listeners_[i];
        if (!listener.removed) listener.call(eventName);
    }
    --dispatchDepth_;
    DropRemovedListeners();
}

// Passes per second: speed 2 on a state half a second long gives 4.
double Animator::Rate(int state) const {
    const State& s = states_[static_cast<std::size_t>(state)];
    return static_cast<double>(speed_) * s.speed / s.length;
}

// Delivers events in (from, to], or [from, to] for a state just entered. From 0.9 to 2.1 on a
// looping clip, an event at 0.5 is skipped in pass 0, sent at 1.5 in pass 1, and not yet due at
// 2.5.
bool Animator::DeliverEvents(const Playhead& head, double from, double to, bool includeFrom) {
    const auto& events = head.clip->events();
    if (events.empty() || listeners_.empty()) return true;
    // The number also changes when the same state is restarted, which comparing state indices
    // would miss.
    const unsigned serial = serial_;
    // Asked only once an event is due: most frames pass none.
    std::optional<bool> wasActive;
    // A looping clip passes its events once per loop; a one-shot clip once.
    const double lastPass = head.loop ? std::floor(to) : 0.0;
    for (double pass = std::floor(from); pass <= lastPass; pass += 1.0) {
        for (const ClipEvent& event : events) {
            const double at = pass + event.time;
            // Events are sorted by time, so the rest of this pass is later still.
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            if (!wasActive) wasActive = isActiveAndEnabled();
            Dispatch(event.name);
            // Going inactive counts only if the animator was active before, so an update driven on
            // an inactive one still delivers its events.
            if (serial_ != serial || (*wasActive && !isActiveAndEnabled())) return false;
        }
    }
    return true;
}

void Animator::Update(float deltaSeconds) {
    if (states_.empty()) return;
    if (current_.state < 0) Enter(0);
    ConsumeTriggers();

    const double dt = std::max(deltaSeconds, 0.0f);
    if (fading_) {
        // The state faded out of keeps moving during the fade, but its events are not delivered.
        if (source_.state >= 0) source_.time += dt * source_.rate;
    }
    // Copied after the triggers, which may have entered a new state, so the event range starts in
    // the state being advanced. Its fresh flag lets events at time 0 through once, even when dt is
    // 0.
    const Playhead before = current_;
    current_.time += dt * current_.rate;
    current_.fresh = false;
    if (fading_ && current_.time >= fadeLength_) fading_ = false;

    if (!poseCulled_) PrefetchParts();
    if (!DeliverEvents(current_, before.time, current_.time, before.fresh)) {
        // A listener moved on to another state (shown from the next update) or
        // switched the figure off; keep what is on screen.
        return;
    }
    ApplyPose();
}

// At 2.25 passes a looping state shows 0.25 and a one-shot state holds its end, 1.
float Animator::ClipTime(const Playhead& head) {
    return static_cast<float>(head.loop ? head.time - std::floor(head.time) : std::min(head.time, 1.0));
}

void Animator::Sample(const Playhead& head, Pose& pose) const {
    // Scratch poses are reused, and a clip may write only some of the parts; the others must be at
    // rest.
    pose.Reset();
    head.clip->Sample(ClipTime(head), pose);
}

void Animator::Evaluate(Pose& pose) {
    if (!fading_) {
        Sample(current_, pose);
        return;
    }
    Sample(current_, target_);
    const Pose* from = &frozen_;
    if (source_.state >= 0) {
        Sample(source_, sourcePose_);
        from = &sourcePose_;
    }
    // Uses passes, not wrapped clip time: 0.1 into a fade of 0.25 gives weight 0.4. CrossFade
    // starts fades only with a length above zero.
    const float weight = static_cast<float>(std::clamp(current_.time / fadeLength_, 0.0, 1.0));
    pose.Blend(*from, target_, weight);
}

void Animator::SetPoseCulled(bool culled) {
    if (culled == poseCulled_) return;
    poseCulled_ = culled;
    shownSample_ = nullptr;
}

void Animator::PrefetchParts() const {
    // A crowd's part transforms lie all over memory and do not stay cached
    // from one frame to the next: asked for before the clip is sampled, they
    // are in the cache by the time the pose is written.
    for (const Part& part : parts_) {
        __builtin_prefetch(&part.transform->localRotation(), 1);
        __builtin_prefetch(&part.transform->localScale(), 1);
    }
}

void Animator::ApplyPose() {
    if (poseCulled_) return;
    const AnimationClip& clip = *current_.clip;
    // The part counts must match because a table row is indexed by the rig's own part indices. A
    // fading figure needs a blend, which no row holds.
    if (sharedPoses_ && !fading_ && clip.baked() && clip.partCount() == parts_.size()) {
        WriteSharedSample(clip, clip.NearestSample(ClipTime(current_)));
        return;
    }
    Evaluate(output_);
    WritePose(output_);
}

void Animator::WriteSharedSample(const AnimationClip& clip, int sample) {
    const PartPose* pose = clip.BakedSample(sample);
    if (pose == shownSample_) return;
    // Within one clip the parts it does not move already hold their offsets. Coming from another
    // clip or an unknown pose they may not, so every part is written.
    const bool whole = !shownSample_ || shownClip_ != &clip;
    const std::size_t count = parts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Part& part = parts_[i];
        if (whole || clip.Turns(i)) part.transform->SetLocalRotation(Turned(i, pose[i].rotation));
        if (whole || clip.Shifts(i)) part.transform->SetLocalPosition(part.restPosition + pose[i].position);
    }
    shownSample_ = pose;
    shownClip_ = &clip;
}

void Animator::WritePose(const Pose& pose) {
    // A transform given the pose it already has does nothing.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i].transform->SetLocalRotation(Turned(i, pose[i].rotation));
        parts_[i].transform->SetLocalPosition(parts_[i].restPosition + pose[i].position);
    }
    // The parts no longer hold a table row, so the next shared write must not skip any.
    shownSample_ = nullptr;
}

// The rest rotation stands on the left, so the pose's rotation turns the part about its own rested
// axes.
glm::quat Animator::Turned(std::size_t part, const glm::quat& rotation) const {
    return restUnrotated_ ? rotation : restRotations_[part] * rotation;
}

void Animator::Enabled() {
    // Whatever moved the parts while it was off, the next pose is written whole.
    shownSample_ = nullptr;
    // Shown in its default pose from the first drawn frame, before any update.
    if (current_.state < 0 && !states_.empty()) {
        // Sends no events; the playhead stays fresh, so those at time 0 go out with the first
        // update.
        Enter(0);
        ApplyPose();
    }
}

void Animator::AfterFrame() {
    Update(updateMode_ == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace rt
