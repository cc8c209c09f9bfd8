/*
 * Plays the same script of fades, an interrupted fade, triggers and clip events twice on a
 * four-part animator, and checks that the second pass leaves the allocation counter where it was.
 * The first pass lets buffers grow to their working size, so only the steady state is measured.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using rt::Animator;

TEST(AnimatorAllocation, AWarmAnimatorAllocatesNothingPerFrame) {
    rt::Runtime runtime;
    rt::GameObject* figure = rt::GameObject::Create("figure");
    Animator* animator = figure->AddComponent<Animator>();
    for (int i = 0; i < 4; ++i) animator->AddPart(rt::GameObject::Create("part", &figure->transform())->transform());
    auto clip = std::make_shared<rt::AnimationClip>("Swing", [](float t, rt::Pose& pose) {
        for (std::size_t i = 0; i < pose.size(); ++i) pose[i].rotation = glm::angleAxis(t, glm::vec3(1, 0, 0));
    });
    clip->AddEvent("Step", 0.3f).AddEvent("Hit", 0.7f);
    animator->AddState("Run", clip, 0.5f, true);
    animator->AddState("Hit", clip, 0.4f, false);
    animator->AddTrigger("Run", Animator::StringToHash("Run"), 0.2f);
    int heard = 0;
    animator->AddEventListener([&heard](std::string_view) { ++heard; });

    auto play = [&] {
        for (int frame = 0; frame < 120; ++frame) {
            if (frame % 30 == 0) animator->CrossFade(Animator::StringToHash("Hit"), 0.1f, true);
            // The fade into Hit lasts 0.1 of its 0.4 s, which is 0.04 s or 2.4 frames, so after
            // two updates it is still running.
            if (frame % 30 == 2) animator->CrossFade(Animator::StringToHash("Run"), 0.3f);  // interrupts the fade
            if (frame % 30 == 20) animator->SetTrigger(Animator::StringToHash("Run"));
            animator->Update(1.0f / 60.0f);
        }
    };
    play();  // warm
    const long before = allocations.load();
    play();
    EXPECT_EQ(allocations.load() - before, 0);
    // Without events heard, the zero above would not cover their delivery.
    EXPECT_GT(heard, 0);
}

}  // namespace
