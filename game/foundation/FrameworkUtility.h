#pragma once

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/TextureLibrary.h"
#include "engine/routine/Routines.h"
#include "engine/save/DateTime.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rt {
class CanvasGroup;
class MeshRenderer;
class ParticleSystem;
}  // namespace rt

// Helpers the whole game shares: showing and hiding UI groups, random
// picks, calendar days, number rounding, layers, and small timed moves.
class FrameworkUtility {
public:
    // Stops the group's tweens, fades its opacity to 1 (shown) or 0 (hidden)
    // over `fadeTime` seconds of real time (at once for 0), and switches
    // whether it takes touches right away, before the fade ends.
    static void SetActive(rt::CanvasGroup* canvasGroup, bool isActive, float fadeTime);

    // Fisher-Yates in place.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    // A copy in random order (each element gets a random key to sort by).
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& sequence);
    // One element at random; throws std::invalid_argument for an empty sequence.
    template <class T>
    static T PickRandom(const std::vector<T>& sequence);
    // `count` elements in random order (all of them when there are fewer).
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& sequence, std::size_t count);

    // Whole days between the calendar dates of `to` and `from` (times of day dropped).
    static std::chrono::days GetTimeSpan(const rt::DateTime& to, const rt::DateTime& from);

    // n > 0: the smallest multiple of five that is >= n; 0 gives 5; a
    // negative n is logged and gives -1.
    static int RoundToMultipleOfFive(int n);
    // Modulo 360 keeping the sign, then above 180 comes down by 360.
    static float WrapAngle(float angle);

    static void Log(const std::exception& exception);

    // Runs `step` where a failure inside it must not stop the game: an
    // exception it throws skips the rest of the step and is handed to
    // `report` (by default Log) instead of the caller. True when the step
    // ran to its end, so that the caller can skip what depends on it.
    template <class Step, class Report>
    static bool Guarded(Step&& step, Report&& report);
    template <class Step>
    static bool Guarded(Step&& step);

    // The object under `parent` and every object below it.
    static void SetLayerRecursively(rt::Transform* parent, int layer);

    // Stop, then play from the start; optionally moved to a world pose first.
    static void RestartParticleSystem(rt::ParticleSystem* ps);
    static void RestartParticleSystem(rt::ParticleSystem* ps, const glm::vec3& position, const glm::quat& rotation);

    // "_Color" / "_MainTex" of this renderer alone; the shared material stays as it is.
    static void SetColor(rt::MeshRenderer* renderer, const glm::vec4& color);
    static void ChangeTextureProp(rt::MeshRenderer* renderer, rt::TextureId texture);

    // Timed routines on `owner`, in game time; each ends one frame after
    // its blend has reached the end, then calls `OnCompleted` when given.
    static rt::RoutineHandle LerpColor(rt::Component* owner, rt::MeshRenderer* renderer, const glm::vec4& color1,
                                       const glm::vec4& color2, float duration,
                                       std::function<void()> OnCompleted = {});
    static rt::RoutineHandle MoveToTarget(rt::Component* owner, rt::Transform* origin, rt::Transform* target,
                                          float duration, float delay, std::function<void()> OnCompleted = {});
    // `damping` is accepted for callers that pass it; the turn is paced by `duration` alone.
    static rt::RoutineHandle SmoothLookAtInSeconds(rt::Component* owner, rt::Transform* tf, rt::Transform* target,
                                                   float damping, float duration,
                                                   std::function<void()> OnCompleted = {});

    // Tweens `tf` to the pose `target` has now (world or local), both parts
    // after `delay`; `OnCompleted` runs when the rotation has arrived.
    static void DoTransform(rt::Transform* tf, rt::Transform* target, float duration, float delay,
                            std::function<void()> OnCompleted = {});
    static void DoLocalTransform(rt::Transform* tf, rt::Transform* target, float duration, float delay,
                                 std::function<void()> OnCompleted = {});
};

template <class Step, class Report>
bool FrameworkUtility::Guarded(Step&& step, Report&& report) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception& exception) {
        std::forward<Report>(report)(exception);
        return false;
    }
}

template <class Step>
bool FrameworkUtility::Guarded(Step&& step) {
    return Guarded(std::forward<Step>(step), [](const std::exception& exception) { Log(exception); });
}

template <class T>
void FrameworkUtility::Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        const int k = rt::Random::Range(0, n);
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
    }
}

template <class T>
std::vector<T> FrameworkUtility::Shuffle(const std::vector<T>& sequence) {
    std::vector<std::pair<std::uint64_t, std::size_t>> keys;
    keys.reserve(sequence.size());
    for (std::size_t i = 0; i < sequence.size(); ++i) keys.emplace_back(rt::Random::Bits(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(sequence.size());
    for (const auto& key : keys) out.push_back(sequence[key.second]);
    return out;
}

template <class T>
T FrameworkUtility::PickRandom(const std::vector<T>& sequence) {
    if (sequence.empty()) throw std::invalid_argument("Sequence contains no elements");
    return sequence[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(sequence.size())))];
}

template <class T>
std::vector<T> FrameworkUtility::PickRandom(const std::vector<T>& sequence, std::size_t count) {
    std::vector<T> out = Shuffle(sequence);
    if (out.size() > count) out.resize(count);
    return out;
}
