// Counts heap allocations while a warm frame is filled and submitted: the
// frame loop must allocate nothing once every list has grown to size.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WorldText.h"

#include "RenderTestSupport.h"
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(WarmFrame, FillingAndSubmittingAllocatesNothing) {
    Runtime runtime;
    RenderAssets& assets = test::SharedAssets();
    GameObject* camera = GameObject::Create("camera");
    camera->AddComponent<Camera>();
    // Each runner brings a mesh and a shadow, so the frame's lists hold many entries and have to
    // grow during the warm-up.
    for (int i = 0; i < 50; ++i) {
        GameObject* runner = GameObject::Create("runner");
        runner->transform().SetPosition({static_cast<float>(i), 0, 10});
        runner->AddComponent<MeshRenderer>(MeshKind::Capsule)->SetColor({0.2f, 0.5f, 1, 1});
        runner->AddComponent<BlobShadow>();
    }
    GameObject::Create("label")->AddComponent<WorldText>("x1.2");
    ParticleSettings fx;
    // Looping keeps the emitter running through the warm-up, so the measured frame still has
    // particles to fill in.
    fx.looping = true;
    fx.emissionRate = 120.0f;
    ParticleSystem* particles = GameObject::Create("fx")->AddComponent<ParticleSystem>(fx);

    SceneRenderer scene(assets);
    NullBackend backend(assets);
    RenderFrame frame;
    // Everything is captured by reference: the same frame, scene and backend must be reused,
    // because fresh ones would start with empty lists and allocate again.
    auto oneFrame = [&] {
        particles->Simulate(1.0f / 60.0f);
        scene.Fill(frame, {540, 960});
        UiDraw& bar = frame.AddImage({10, 10, 200, 40}, assets.sprites.Find("Button"), {1, 1, 1, 1});
        bar.sliced = true;
        frame.AddText({10, 10, 200, 40}, "Level <color=yellow>3</color>", 32.0f, {1, 1, 1, 1});
        backend.Submit(frame);
    };
    // At a sixtieth of a second per call this is two simulated seconds, in which a rate of 120
    // asks for about 240 particles.
    for (int i = 0; i < 120; ++i) oneFrame();  // every list at its full size

    // The set-up and warm-up allocate freely, so only the difference across one further frame
    // counts.
    const long before = allocations.load();
    oneFrame();
    EXPECT_EQ(allocations.load() - before, 0);
    // Without live particles, a count of zero would say nothing about the particle path.
    EXPECT_GT(frame.particles.size(), 0u);
}

}  // namespace
}  // namespace rt
