#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Portability.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Poses a rig of part transforms from procedural clips. States are added by
// name with a clip, a length in seconds, a loop flag and a speed, and are
// addressed by the hash of their name. The first state added is the default
// one, entered when the animator first runs.
//
// Each frame (after the frame hooks, so whatever the game requested this
// frame is already in) the animator advances the current state by the
// frame's game time (or real time, for UI figures), delivers the clip events
// it passed, then writes the blended pose into the parts.
//
// "Current state" is the state last played or faded into: during a fade it
// is the fade's target, and asking for it again does not restart it.
class Animator final : public Component {
public:
    enum class UpdateMode {
        GameTime,      // follows the time scale: slow motion slows the figure
        UnscaledTime,  // real time: UI figures keep moving while the game is paused
    };
    using EventListener = std::function<void(std::string_view eventName)>;
    using ListenerId = int;

    // A stable 32-bit hash of a name (FNV-1a), usable in constant expressions.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return std::bit_cast<std::int32_t>(hash);
    }

    // --- Rig. The part's local pose at this moment is its rest pose; pose
    // offsets are applied on top of it. Returns the part's index in poses.
    // A part belongs to the animator's own object or lies below it, so it
    // lives as long as the animator does.
    int AddPart(Transform& part);
    int partCount() const { return static_cast<int>(parts_.size()); }
    Transform* part(int index) const { return parts_[static_cast<std::size_t>(index)].transform; }

    // --- States and triggers (set-up time).
    // `length` is the duration of one pass at speed 1, in seconds.
    void AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip, float length, bool loop,
                  float speed = 1.0f);
    bool HasState(int stateHash) const { return FindState(stateHash) >= 0; }
    float GetStateLength(int stateHash) const;  // 0 for an unknown state
    // SetTrigger(name's hash) then fades to `stateHash` at the next update.
    void AddTrigger(std::string_view name, int stateHash, float normalizedTransitionDuration = 0.0f);

    // --- Playback. Both return false (and change nothing) for an unknown
    // state. Asking for the current state changes nothing unless `force`,
    // which restarts it.
    bool Play(int stateHash, bool force = false);
    // Fades from the pose now shown into `stateHash`, started at its
    // beginning; the fade lasts `normalizedTransitionDuration` of the target
    // state's length (so it follows the playback speed too).
    bool CrossFade(int stateHash, float normalizedTransitionDuration, bool force = false);

    // A set trigger is consumed by the next update: it fades to its bound
    // state (not forced). Unknown triggers are ignored.
    void SetTrigger(int triggerHash);
    void ResetTrigger(int triggerHash);

    int GetCurrentStateHash() const;  // 0 before any state has been entered
    // Passes played of the current state: 0.5 is halfway through the first,
    // 2.25 a quarter into the third (a non-looping state keeps counting past 1
    // while it holds its last pose).
    float GetCurrentNormalizedTime() const { return static_cast<float>(current_.time); }
    bool IsInTransition() const { return fading_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed);

    // A crowd's figures can share their poses: a figure playing a baked clip
    // (and not fading) shows the clip's sample nearest to its moment, the
    // same table row every figure near that moment shows, instead of a blend
    // of its own. Off by default: a figure whose parts the game reads (where
    // a fist or a hip is) keeps its exact pose.
    bool sharedPoses() const { return sharedPoses_; }
    void SetSharedPoses(bool shared);

    // A figure nobody can see keeps its clock and sends its events (the game
    // hangs its moves on them) but writes no pose; back in view, the whole
    // pose of that moment is written before it is drawn.
    bool poseCulled() const { return poseCulled_; }
    void SetPoseCulled(bool culled);
    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Clip events of the current state, each delivered exactly once per pass
    // of the clip, in time order, however long the frame. A listener may play
    // another state; the rest of the old state's events are then dropped.
    ListenerId AddEventListener(EventListener listener);
    void RemoveEventListener(ListenerId id);

    // Advances by `deltaSeconds` of the chosen clock, delivers events, poses
    // the rig. The frame hook calls it; exposed for previews that drive
    // their own clock.
    void Update(float deltaSeconds);

protected:
    void Enabled() override;
    void AfterFrame() override;

private:
    // A part as a frame reads it; its rest rotation lies apart, in
    // `restRotations_`, read only when some part rests turned.
    struct Part {
        Transform* transform;
        glm::vec3 restPosition;
    };
    struct State {
        int hash;
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float length;
        bool loop;
        float speed;
    };
    struct Trigger {
        int hash;
        int stateHash;
        float fade;
        bool set;
    };
    // What a frame needs of the state it plays is copied in when the state is
    // entered (and the rate again when the speed changes), so an update
    // reads the animator and its parts and no other block of its own.
    struct Playhead {
        int state = -1;      // index into states_; -1 = none (or a frozen pose)
        double time = 0.0;   // passes played
        bool fresh = false;  // entered and not yet advanced: events at 0 still due
        bool loop = false;
        double rate = 0.0;   // passes per second at the animator's speed
        const AnimationClip* clip = nullptr;
    };
    struct Listener {
        ListenerId id;
        EventListener call;
        bool removed;
    };

    int FindState(int stateHash) const;
    Playhead Start(int state) const;
    void Enter(int state);
    void ConsumeTriggers();
    double Rate(int state) const;
    // Returns false when a listener changed the state or switched the animator off.
    bool DeliverEvents(const Playhead& head, double from, double to, bool includeFrom);
    void Dispatch(std::string_view eventName);
    static float ClipTime(const Playhead& head);
    void Sample(const Playhead& head, Pose& pose) const;
    // The pose at the playheads as they stand, blended while fading.
    void Evaluate(Pose& pose);
    void PrefetchParts() const;
    void ApplyPose();
    void WriteSharedSample(const AnimationClip& clip, int sample);
    void WritePose(const Pose& pose);
    // A part's local rotation for a pose's rotation of it.
    glm::quat Turned(std::size_t part, const glm::quat& rotation) const;
    void DropRemovedListeners();

    // --- Read every frame.
    Playhead current_;
    Playhead source_;  // the state faded out of; state -1 means `frozen_` is shown
    bool fading_ = false;
    bool poseCulled_ = false;
    bool sharedPoses_ = false;
    // Some trigger may be set; most updates have none and skip the list.
    bool triggerSet_ = false;
    float fadeLength_ = 0.0f;  // in passes of the current state
    unsigned serial_ = 0;      // bumps on every state change
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::GameTime;
    // The shared sample the parts show (of `shownClip_`), or none when they
    // show a pose of this figure's own or were moved by someone else: a
    // figure still on the same sample writes nothing, and one moving on
    // through the same clip writes only the parts that clip moves.
    const PartPose* shownSample_ = nullptr;
    const AnimationClip* shownClip_ = nullptr;
    std::vector<Part> parts_;
    // Every part rests unturned (as a rig built in code does): its pose's
    // rotation is its local rotation, with no product to take.
    bool restUnrotated_ = true;
    std::vector<glm::quat> restRotations_;
    std::vector<std::unique_ptr<Listener>> listeners_;  // stable addresses while calling

    // --- Read at set-up, on a state change and during fades.
    std::vector<State> states_;
    std::vector<Trigger> triggers_;
    ListenerId nextListenerId_ = 1;
    int dispatchDepth_ = 0;
    Pose target_;
    Pose sourcePose_;
    Pose frozen_;
    Pose output_;
};

}  // namespace rt
