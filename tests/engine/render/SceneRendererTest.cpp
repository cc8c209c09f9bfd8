/*
 * Checks how live scene objects are gathered into a RenderFrame: mesh draws, camera, light,
 * settings, ground shadows, world text and particles. Tests create objects with components, call
 * Fill and read the frame, and call it again after changing the scene. The same frame serves every
 * Fill of a test, so entries left over from the previous one would show up as wrong counts or
 * values.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldText.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using test::SharedAssets;

class SceneRendering : public ::testing::Test {
protected:
    // Makes a new SceneRenderer for each call, so what a test sees can't depend on state kept in
    // an earlier one. The size is the one the camera test passes to WorldToScreen.
    RenderFrame& Fill() {
        SceneRenderer(SharedAssets()).Fill(frame_, {540, 960});
        return frame_;
    }
    // Tests give each renderer its own x, by which they recognise its draw in the frame.
    MeshRenderer* Renderer(const char* name, glm::vec3 position, MaterialId material = kDefaultMaterial) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<MeshRenderer>(MeshKind::Capsule, material);
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own runtime and
    // an empty frame.
    Runtime runtime_;
    RenderFrame frame_;
};

TEST_F(SceneRendering, DrawsVisibleActiveRenderersWithTheirOverrides) {
    Material red;
    red.name = "SceneTestRed";
    red.color = {1, 0, 0, 1};
    // The material has a texture of its own, so the white override below can be told from a
    // texture simply taken over from the material.
    red.texture = SharedAssets().sprites.Atlas();
    const MaterialId redId = SharedAssets().materials.Add(red);

    MeshRenderer* plain = Renderer("plain", {1, 0, 0}, redId);
    MeshRenderer* tinted = Renderer("tinted", {2, 0, 0}, redId);
    tinted->SetColor({0, 1, 0, 1});
    tinted->SetTexture(kWhiteTexture);
    Renderer("hidden", {3, 0, 0})->SetVisible(false);
    Renderer("disabled", {4, 0, 0})->SetEnabled(false);
    Renderer("inactive", {5, 0, 0})->gameObject().SetActive(false);

    Fill();
    ASSERT_EQ(frame_.instances.size(), 2u);
    // The test doesn't rely on the order of the draws but tells them apart by their x translation.
    // The exact comparison works because 1 and 2 have exact float values.
    for (const MeshInstance& instance : frame_.instances) {
        const float x = instance.world[3].x;
        EXPECT_EQ(instance.mesh, ToMeshId(MeshKind::Capsule));
        if (x == 1.0f) {
            EXPECT_EQ(instance.color, red.color) << "the material's colour without an override";
            EXPECT_EQ(instance.texture, red.texture);
        } else {
            EXPECT_EQ(x, 2.0f);
            EXPECT_EQ(instance.color, glm::vec4(0, 1, 0, 1));
            EXPECT_EQ(instance.texture, kWhiteTexture);
        }
    }
    // The shared material is untouched by a renderer's override.
    EXPECT_EQ(SharedAssets().materials.Get(redId).color, red.color);

    tinted->ClearColor();
    plain->gameObject().SetActive(false);
    Fill();
    // Only the tinted renderer is left, and it shows the material's red again: ClearColor removes
    // the override and doesn't merely set another colour.
    ASSERT_EQ(frame_.instances.size(), 1u);
    EXPECT_EQ(frame_.instances[0].color, red.color);
}

// An active renderer's settings live in the frame's list of draws and go
// back into the renderer when it leaves, so they survive every way in and
// out, and a renderer leaving does not disturb the ones that stay.
TEST_F(SceneRendering, RenderersKeepTheirSettingsInAndOutOfTheFrameAndFollowTheirObjects) {
    GameObject* body = GameObject::Create("body");
    MeshRenderer* first = Renderer("first", {1, 0, 0});
    MeshRenderer* second = Renderer("second", {0, 0, 0});
    second->transform().SetParent(&body->transform(), false);
    second->transform().SetLocalPosition({2, 0, 0});
    MeshRenderer* third = Renderer("third", {3, 0, 0});
    // Looks a draw up by its world x, as a renderer leaving may reorder the list, and gives null
    // if there is none. The pointer goes into the frame's list, so use it before the next change
    // or Fill.
    const auto drawnAt = [&](float x) -> const MeshInstance* {
        for (const MeshInstance& instance : frame_.instances)
            if (instance.world[3].x == x) return &instance;
        return nullptr;
    };

    // Each renderer gets a setting the others lack, so settings that end up with the wrong one are
    // noticed.
    first->SetColor({1, 0, 0, 1});
    second->SetMesh(MeshKind::Sphere);
    third->SetColor({0, 0, 1, 1});
    Fill();
    ASSERT_EQ(frame_.instances.size(), 3u);

    first->SetEnabled(false);  // the last draw takes its place
    // Set while the renderer is out of the frame. The cylinder has to turn up in the draw once the
    // renderer is enabled again.
    first->SetMesh(MeshKind::Cylinder);
    EXPECT_EQ(first->color(), glm::vec4(1, 0, 0, 1));
    // The second renderer sits at local x 2 under the body, so it must now be drawn at 10 + 2 =
    // 12.
    body->transform().SetPosition({10, 0, 0});
    Fill();
    ASSERT_EQ(frame_.instances.size(), 2u);
    ASSERT_NE(drawnAt(12.0f), nullptr) << "a child follows its parent's move after it was drawn";
    EXPECT_EQ(drawnAt(12.0f)->mesh, ToMeshId(MeshKind::Sphere));
    ASSERT_NE(drawnAt(3.0f), nullptr);
    EXPECT_EQ(drawnAt(3.0f)->color, glm::vec4(0, 0, 1, 1));

    first->SetEnabled(true);
    GameObject::Destroy(&third->gameObject());
    // Carries out the destruction asked for above, so the third renderer has left before the next
    // Fill. The first one has just come back, which leaves two draws.
    runtime_.lifecycle().FlushDestroyed();
    Fill();
    ASSERT_EQ(frame_.instances.size(), 2u);
    ASSERT_NE(drawnAt(1.0f), nullptr);
    EXPECT_EQ(drawnAt(1.0f)->mesh, ToMeshId(MeshKind::Cylinder));
    EXPECT_EQ(drawnAt(1.0f)->color, glm::vec4(1, 0, 0, 1));
    EXPECT_NE(drawnAt(12.0f), nullptr);
}

TEST_F(SceneRendering, TakesTheMainCameraLightAndSettings) {
    GameObject* other = GameObject::Create("other camera");
    // Made first and left untagged, so the main camera has to be picked by its tag and not by its
    // age.
    other->AddComponent<Camera>();
    GameObject* main = GameObject::Create("main camera");
    main->SetTag("MainCamera");
    main->transform().SetPosition({0, 5, -10});
    Camera* camera = main->AddComponent<Camera>();
    camera->SetFieldOfView(40.0f);
    EXPECT_EQ(Camera::main(), camera);

    GameObject* sun = GameObject::Create("sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    sun->AddComponent<Light>()->SetIntensity(0.4f);

    RenderSettings* settings = GameObject::Create("settings")->AddComponent<RenderSettings>();
    settings->SetSkybox({{0, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}});
    settings->SetFogColor({0.5f, 0.5f, 0.5f, 1});
    settings->SetFogDistances(5.0f, 50.0f);

    Fill();
    EXPECT_FLOAT_EQ(frame_.camera.fieldOfView, 40.0f);
    EXPECT_EQ(frame_.camera.position, glm::vec3(0, 5, -10));
    // Straight ahead of the camera lands in the middle of the screen.
    const glm::vec3 ahead = frame_.camera.WorldToScreen({0, 5, 10}, 540, 960);
    // The centre is half of 540 x 960. The z result is the distance in front of the camera: from
    // -10 to 10 is 20.
    EXPECT_NEAR(ahead.x, 270.0f, 0.5f);
    EXPECT_NEAR(ahead.y, 480.0f, 0.5f);
    EXPECT_NEAR(ahead.z, 20.0f, 1e-3f);
    // Right of the camera is right on screen, up is up.
    EXPECT_GT(frame_.camera.WorldToScreen({3, 5, 10}, 540, 960).x, 300.0f);
    // Screen y grows downwards, so a point above the camera's axis lands at less than the middle's
    // 480.
    EXPECT_LT(frame_.camera.WorldToScreen({0, 8, 10}, 540, 960).y, 400.0f);

    EXPECT_NEAR(frame_.light.direction.y, -1.0f, 1e-4f) << "pitched 90 degrees: shining down";
    EXPECT_FLOAT_EQ(frame_.light.intensity, 0.4f);
    EXPECT_EQ(frame_.sky.top, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(frame_.fog.color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(frame_.fog.end, 50.0f);

    // The frame still holds the blue sky of the last Fill, so the defaults have to be written back
    // and not just left alone.
    settings->gameObject().SetActive(false);
    Fill();
    EXPECT_EQ(frame_.sky.top, SkyGradient{}.top) << "defaults return without settings";
}

TEST_F(SceneRendering, BlobShadowsStayOnTheGroundAndFadeWithHeight) {
    GameObject* runner = GameObject::Create("runner");
    BlobShadow* shadow = runner->AddComponent<BlobShadow>(0.6f, 0.4f);
    shadow->SetFadeHeight(2.0f);
    runner->transform().SetPosition({1, 0, 3});
    Fill();
    ASSERT_EQ(frame_.shadows.size(), 1u);
    EXPECT_EQ(frame_.shadows[0].position, glm::vec3(1, 0, 3));
    EXPECT_FLOAT_EQ(frame_.shadows[0].opacity, 0.4f);

    // Height 1 is half the fade height of 2, so the opacity drops from 0.4 to 0.2. The shadow
    // itself stays at y 0 while the runner rises.
    runner->transform().SetPosition({1, 1, 3});
    Fill();
    EXPECT_EQ(frame_.shadows[0].position, glm::vec3(1, 0, 3));
    EXPECT_FLOAT_EQ(frame_.shadows[0].opacity, 0.2f);

    // Above the fade height the shadow is left out altogether, not added with an opacity of 0.
    runner->transform().SetPosition({1, 3, 3});
    Fill();
    EXPECT_TRUE(frame_.shadows.empty());
}

TEST_F(SceneRendering, WorldTextSitsAtItsObject) {
    GameObject* cube = GameObject::Create("bonus");
    cube->transform().SetPosition({0, 2, 40});
    cube->AddComponent<WorldText>("x1.5", 0.8f);
    // A component without text must add no entry.
    GameObject::Create("empty")->AddComponent<WorldText>();
    Fill();
    ASSERT_EQ(frame_.worldTexts.size(), 1u);
    // The entry holds a span and not the characters, so it has to be read through the frame that
    // stores the text.
    EXPECT_EQ(frame_.Text(frame_.worldTexts[0].text), "x1.5");
    EXPECT_EQ(frame_.worldTexts[0].position, glm::vec3(0, 2, 40));
}

// A single burst at time zero. Both ends of the lifetime range are equal, so each particle lives
// exactly 1 s and tests can work out when it is gone. The cap of 50 limits larger counts.
ParticleSettings Burst(int count) {
    ParticleSettings settings;
    settings.bursts = {{0.0f, count}};
    settings.startLifetime = {1.0f, 1.0f};
    settings.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    settings.maxParticles = 50;
    return settings;
}

class Particles : public SceneRendering {};

TEST_F(Particles, ABurstFiresOnTheFirstFrameInTheStartColourAndDiesOut) {
    ParticleSystem* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>(Burst(20));
    EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
    // The burst is due at time zero, so even this short first step fires it.
    ps->Simulate(0.016f);
    EXPECT_EQ(ps->particleCount(), 20);
    Fill();
    ASSERT_EQ(frame_.particles.size(), 20u);
    EXPECT_EQ(frame_.particles[0].color, ps->startColor());
    // 70 steps of 1/60 s come to about 1.17 s, past the lifetime of 1 s.
    for (int i = 0; i < 70; ++i) ps->Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, EachEffectDrawsItsOwnLooksInsideItsShapeAndLeavesTheGameDrawsAlone) {
    ParticleSettings settings = Burst(50);
    settings.coneAngle = 0.0f;  // straight up
    settings.shapeRadius = 0.5f;
    settings.startSpeed = {2.0f, 3.0f};
    settings.gravity = 0.0f;
    Random::Seed(11);
    // Notes the first number the game's stream gives after this seed, then seeds again to rewind
    // it. If an effect drew from that stream, the later call would return a different number.
    const std::uint64_t unseen = Random::Bits();
    Random::Seed(11);
    ParticleSystem* first = GameObject::Create("fx")->AddComponent<ParticleSystem>(settings);
    ParticleSystem* second = GameObject::Create("fx")->AddComponent<ParticleSystem>(settings);
    first->Simulate(0.1f);
    second->Simulate(0.1f);
    EXPECT_EQ(Random::Bits(), unseen) << "the effects took draws from the game's stream";

    Fill();
    ASSERT_EQ(frame_.particles.size(), 100u);
    int same = 0;
    for (std::size_t i = 0; i < 50; ++i) {
        // Each effect adds 50 particles, so i and i + 50 are the same particle of the first and
        // the second effect.
        for (std::size_t k : {i, i + 50}) {
            const glm::vec3 at = frame_.particles[k].position;
            // 0.1 s at 2 to 3 m/s straight up, from inside the sphere.
            EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), 0.5f + 1e-5f);
            // The lowest case starts 0.5 below the centre and rises 0.2, the highest starts 0.5
            // above and rises 0.3, so y lies between -0.3 and 0.8. The 1e-5 allows for rounding.
            EXPECT_GE(at.y, 0.2f - 0.5f - 1e-5f);
            EXPECT_LE(at.y, 0.3f + 0.5f + 1e-5f);
        }
        if (frame_.particles[i].position == frame_.particles[i + 50].position) ++same;
    }
    EXPECT_EQ(same, 0) << "two effects made one after the other look alike";
}

TEST_F(Particles, StopEndsEmissionRestartStartsOverAndTheCapHolds) {
    ParticleSettings settings = Burst(80);
    settings.emissionRate = 100.0f;
    settings.looping = true;
    ParticleSystem* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>(settings);
    // The burst asks for 80 and the rate for about 10 more, but only 50 fit under the cap.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 50) << "never more than maxParticles";

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "particles already out live on";
    // The particles are now at most 0.6 s old, within their lifetime of 1 s, so all 50 must still
    // be there.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 50);

    ps->Restart();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Clear();
    // With the burst gone and the cap raised, only the rate counts: 100 * 0.5 = 50. The tolerance
    // of 1 allows for a fraction of a particle at the end of the step. The settings are changed on
    // the running system and apply from the next step.
    ps->main().bursts.clear();
    ps->main().maxParticles = 1000;
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particleCount(), 50, 1) << "a hundred a second for half a second";
}

TEST_F(Particles, FallUnderGravityAndStopWithTheirObject) {
    ParticleSettings settings = Burst(5);
    settings.startSpeed = {0.0f, 0.0f};
    settings.shapeRadius = 0.0f;
    ParticleSystem* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>(settings);
    // A step of no length fires the burst but moves nothing, so the next step is the particles'
    // whole fall.
    ps->Simulate(0.0f);
    ps->Simulate(0.5f);
    Fill();
    ASSERT_EQ(frame_.particles.size(), 5u);
    // The step updates the speed first and then moves by the new speed: -9.81 * 0.5 * 0.5 is about
    // -2.45. The exact parabola would give half of that, so a different integration order or step
    // size changes this number.
    EXPECT_NEAR(frame_.particles[0].position.y, -9.81f * 0.25f, 0.01f);
    EXPECT_LT(frame_.particles[0].size, settings.startSize.y) << "shrinks with age";

    ps->gameObject().SetActive(false);
    Fill();
    EXPECT_TRUE(frame_.particles.empty());
    EXPECT_FALSE(ps->IsAlive());

    // Back from the pool: plays its burst again from the start.
    ps->gameObject().SetActive(true);
    // Activation alone starts the system again, without Restart, and the step of no length below
    // is enough to bring out all five particles.
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.0f);
    EXPECT_EQ(ps->particleCount(), 5);
}

}  // namespace
}  // namespace rt
