// The renderer's CPU side on a crowded frame: 1,000 characters of 14 parts,
// their blob shadows, 200 particles and a full UI screen of a few dozen
// widgets with text. Measures filling the frame from the scene and building
// the batches and UI quads; the GPU's own time is not part of it.
// Targets: at most 60 draw calls and 1 ms per frame.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBatches.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace rt;

constexpr int kCharacters = 1000;

struct PartLayout {
    MeshKind mesh;
    glm::vec3 offset;
    glm::vec3 scale;
};

// Body, head, two eyes, two arms, two hands, two legs, two feet, a hat and its brim.
constexpr std::array<PartLayout, 14> kParts{{
    {MeshKind::Capsule, {0, 0.55f, 0}, {0.5f, 0.4f, 0.5f}},
    {MeshKind::Sphere, {0, 1.15f, 0}, {0.4f, 0.4f, 0.4f}},
    {MeshKind::Sphere, {-0.08f, 1.2f, 0.17f}, {0.06f, 0.06f, 0.06f}},
    {MeshKind::Sphere, {0.08f, 1.2f, 0.17f}, {0.06f, 0.06f, 0.06f}},
    {MeshKind::Capsule, {-0.3f, 0.6f, 0}, {0.12f, 0.2f, 0.12f}},
    {MeshKind::Capsule, {0.3f, 0.6f, 0}, {0.12f, 0.2f, 0.12f}},
    {MeshKind::Sphere, {-0.32f, 0.4f, 0}, {0.12f, 0.12f, 0.12f}},
    {MeshKind::Sphere, {0.32f, 0.4f, 0}, {0.12f, 0.12f, 0.12f}},
    {MeshKind::Capsule, {-0.12f, 0.15f, 0}, {0.14f, 0.15f, 0.14f}},
    {MeshKind::Capsule, {0.12f, 0.15f, 0}, {0.14f, 0.15f, 0.14f}},
    {MeshKind::Box, {-0.12f, 0.03f, 0.05f}, {0.14f, 0.06f, 0.22f}},
    {MeshKind::Box, {0.12f, 0.03f, 0.05f}, {0.14f, 0.06f, 0.22f}},
    {MeshKind::Cone, {0, 1.45f, 0}, {0.3f, 0.3f, 0.3f}},
    {MeshKind::Cylinder, {0, 1.32f, 0}, {0.45f, 0.02f, 0.45f}},
}};

class CrowdScene {
public:
    CrowdScene() : renderer_(assets_), backend_(assets_) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 12, -12});
        camera->transform().LookAt({0, 0, 10});
        camera->AddComponent<Camera>();
        GameObject::Create("Sun")->AddComponent<Light>();
        GameObject::Create("Settings")->AddComponent<RenderSettings>();

        Material skin;
        skin.name = "Skin";
        skinMaterial_ = assets_.materials.Add(skin);
        for (int i = 0; i < kCharacters; ++i) {
            GameObject* root = GameObject::Create("Character");
            root->transform().SetPosition({static_cast<float>(i % 25) * 0.6f - 7.5f, 0, static_cast<float>(i / 25) * 0.6f});
            root->AddComponent<BlobShadow>();
            for (const PartLayout& layout : kParts) {
                GameObject* part = GameObject::Create("Part", &root->transform());
                part->transform().SetLocalPosition(layout.offset);
                part->transform().SetLocalScale(layout.scale);
                const MaterialId material = layout.mesh == MeshKind::Sphere ? skinMaterial_ : kDefaultMaterial;
                part->AddComponent<MeshRenderer>(layout.mesh, material)->SetColor({0.2f, 0.55f, 1.0f, 1.0f});
            }
            roots_.push_back(&root->transform());
        }

        ParticleSettings fx;
        fx.looping = true;
        fx.duration = 1.0f;
        fx.emissionRate = 200.0f;
        fx.startLifetime = {1.0f, 1.0f};
        fx.maxParticles = 200;
        particles_ = GameObject::Create("Confetti")->AddComponent<ParticleSystem>(fx);
        for (int i = 0; i < 90; ++i) particles_->Simulate(1.0f / 60.0f);
    }

    // A home-screen-like UI: panels, buttons, icons, labels with rich text.
    void AddUi(RenderFrame& frame) const {
        const SpriteAtlas& sprites = assets_.sprites;
        const SpriteId button = sprites.Find("Button");
        const SpriteId coin = sprites.Find("Coin");
        const SpriteId bar = sprites.Find("BarFill");
        for (int i = 0; i < 12; ++i) {
            const float y = 60.0f + static_cast<float>(i) * 150.0f;
            UiDraw& panel = frame.AddImage({40, y, 1000, 130}, button, {0.3f, 0.7f, 1.0f, 1.0f}, 0.9f);
            panel.sliced = true;
            frame.AddImage({60, y + 20, 90, 90}, coin, {1, 1, 1, 1});
            frame.AddText({170, y, 500, 70}, "Upgrade <color=#FFD23F>power</color>", 48.0f, {1, 1, 1, 1});
            frame.AddText({700, y, 300, 130}, "1,250", 56.0f, {1, 1, 1, 1}).style = FontStyle::Bold;
            UiDraw& fill = frame.AddImage({170, y + 80, 480, 30}, bar, {0.5f, 0.9f, 0.3f, 1.0f});
            fill.fill = FillMethod::Horizontal;
            fill.fillAmount = 0.3f + 0.05f * static_cast<float>(i);
        }
    }

    void Fill(RenderFrame& frame) const {
        renderer_.Fill(frame, {1080, 1920});
        AddUi(frame);
    }
    void MoveCrowd(float dz) {
        for (Transform* root : roots_) root->SetPosition(root->position() + glm::vec3(0, 0, dz));
    }

    RenderAssets& assets() { return assets_; }
    NullBackend& backend() { return backend_; }

private:
    Runtime runtime_;
    RenderAssets assets_;
    SceneRenderer renderer_;
    NullBackend backend_;
    MaterialId skinMaterial_ = kDefaultMaterial;
    std::vector<Transform*> roots_;
    ParticleSystem* particles_ = nullptr;
};

CrowdScene& Scene() {
    static CrowdScene scene;
    return scene;
}

void Report(benchmark::State& state, const RenderFrame& frame, int drawCalls) {
    state.counters["instances"] = static_cast<double>(frame.instances.size());
    state.counters["particles"] = static_cast<double>(frame.particles.size());
    state.counters["ui"] = static_cast<double>(frame.ui.size());
    state.counters["draw_calls"] = drawCalls;
}

// Filling the frame from the scene (nothing moved: cached matrices).
void BM_FillFrame(benchmark::State& state) {
    CrowdScene& scene = Scene();
    RenderFrame frame;
    for (auto _ : state) {
        scene.Fill(frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    scene.backend().Submit(frame);
    Report(state, frame, scene.backend().DrawCallCount());
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);

// Building the batches, instance data, UI and text quads of a filled frame.
void BM_BuildBatches(benchmark::State& state) {
    CrowdScene& scene = Scene();
    RenderFrame frame;
    scene.Fill(frame);
    FrameBatches batches;
    for (auto _ : state) {
        batches.Build(frame, scene.assets());
        benchmark::DoNotOptimize(batches.Instances().data());
    }
    Report(state, frame, batches.DrawCallCount(frame));
}
BENCHMARK(BM_BuildBatches)->Unit(benchmark::kMicrosecond);

// The whole CPU side of a frame: fill and submit (batches built, nothing drawn).
void BM_FillAndSubmit(benchmark::State& state) {
    CrowdScene& scene = Scene();
    RenderFrame frame;
    for (auto _ : state) {
        scene.Fill(frame);
        scene.backend().Submit(frame);
    }
    Report(state, frame, scene.backend().DrawCallCount());
}
BENCHMARK(BM_FillAndSubmit)->Unit(benchmark::kMicrosecond);

// The same while the whole crowd runs: every part's world matrix is
// recomputed each frame, as during a run.
void BM_FillAndSubmitMovingCrowd(benchmark::State& state) {
    CrowdScene& scene = Scene();
    RenderFrame frame;
    for (auto _ : state) {
        scene.MoveCrowd(0.01f);
        scene.Fill(frame);
        scene.backend().Submit(frame);
    }
    Report(state, frame, scene.backend().DrawCallCount());
}
BENCHMARK(BM_FillAndSubmitMovingCrowd)->Unit(benchmark::kMicrosecond);

// Start-up: baking the font's distance fields and painting the icons.
void BM_BuildAssets(benchmark::State& state) {
    for (auto _ : state) {
        RenderAssets assets;
        benchmark::DoNotOptimize(assets.font.Loaded());
    }
}
BENCHMARK(BM_BuildAssets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
