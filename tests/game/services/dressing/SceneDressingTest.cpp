#include "engine/app/App.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "game/services/ColoredParticleSystem.h"
#include "game/services/ShaderVariantPreloader.h"
#include "game/services/SkyBoxController.h"

#include <gtest/gtest.h>

namespace {

struct SceneDressingTest : ::testing::Test {
    rt::App app;
};

SkyBoxPresetData Preset(glm::vec4 top, glm::vec4 fog) {
    SkyBoxPresetData preset;
    preset.material.top = top;
    preset.fogColor = fog;
    return preset;
}

}  // namespace

TEST_F(SceneDressingTest, SkyBoxIndexIsClampedToThePresets) {
    auto* settings = rt::GameObject::Create("Settings")->AddComponent<rt::RenderSettings>();
    auto* sky = rt::GameObject::Create("Sky")->AddComponent<SkyBoxController>();
    const glm::vec4 blue{0.2f, 0.5f, 1.0f, 1.0f}, dusk{0.6f, 0.2f, 0.5f, 1.0f};
    sky->skyBoxDatasList = {Preset(blue, {0.9f, 0.95f, 1.0f, 1.0f}), Preset(dusk, {0.8f, 0.5f, 0.6f, 1.0f})};

    const struct {
        int index;
        glm::vec4 top;
    } cases[] = {{5, dusk}, {-1, blue}, {1, dusk}, {0, blue}};
    for (const auto& c : cases) {
        sky->SetSkyBox(c.index);
        EXPECT_EQ(settings->skybox().top, c.top) << c.index;
        EXPECT_EQ(settings->fogColor(), c.index >= 1 ? glm::vec4(0.8f, 0.5f, 0.6f, 1.0f) : glm::vec4(0.9f, 0.95f, 1.0f, 1.0f));
    }
}

TEST_F(SceneDressingTest, ShadersWarmUpOnStartUnlessSwitchedOff) {
    rt::RenderAssets assets;
    for (bool warmup : {true, false}) {
        rt::NullBackend backend(assets);
        rt::GameObject* object = rt::GameObject::Create("Preloader");
        object->SetActive(false);
        auto* preloader = object->AddComponent<ShaderVariantPreloader>();
        preloader->target = &backend;
        preloader->warmupOnStart = warmup;
        object->SetActive(true);
        EXPECT_EQ(backend.CompiledProgramCount() > 0, warmup);
        rt::GameObject::Destroy(object);
        app.Step();
    }
}

TEST_F(SceneDressingTest, ColoredEffectTintsEveryListedParticleSystem) {
    auto* effect = rt::GameObject::Create("FX")->AddComponent<ColoredParticleSystem>();
    effect->SetColor({1, 0, 0, 1});  // an empty list: nothing to do
    auto* a = effect->gameObject().AddComponent<rt::ParticleSystem>();
    auto* b = rt::GameObject::Create("Child", &effect->transform())->AddComponent<rt::ParticleSystem>();
    effect->splash_PSList = {a, b};
    effect->SetColor({0.1f, 0.8f, 0.3f, 1.0f});
    EXPECT_EQ(a->main().startColor, glm::vec4(0.1f, 0.8f, 0.3f, 1.0f));
    EXPECT_EQ(b->main().startColor, glm::vec4(0.1f, 0.8f, 0.3f, 1.0f));
}
