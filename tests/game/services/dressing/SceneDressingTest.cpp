/*
 * Checks four scene dressing components: the sky box switcher, the shader preloader, the tinted
 * particle effect and the scrolling texture. Each test builds the few objects its component needs
 * in a headless app, triggers the component by a call, by activation or by stepping frames, and
 * reads the result from the render settings, backend, particle systems or materials.
 */
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "game/services/ColoredParticleSystem.h"
#include "game/services/ScrollingTextureOffset.h"
#include "game/services/ShaderVariantPreloader.h"
#include "game/services/SkyBoxController.h"

#include <gtest/gtest.h>

namespace {

struct SceneDressingTest : ::testing::Test {
    rt::App app;
};

// Only the colours the test compares are set; the rest of the preset keeps its defaults.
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

    // With two presets the valid indexes are 0 and 1, so 5 becomes 1 and -1 becomes 0. The order
    // makes each call change the sky, so a call that did nothing would be caught.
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
        // A new backend for each pass starts with no compiled programs, so the count reflects this
        // preloader alone.
        rt::NullBackend backend(assets);
        rt::GameObject* object = rt::GameObject::Create("Preloader");
        // Warming up happens on activation, so the target and the switch must be set while the
        // object is inactive.
        object->SetActive(false);
        auto* preloader = object->AddComponent<ShaderVariantPreloader>();
        preloader->target = &backend;
        preloader->warmupOnStart = warmup;
        object->SetActive(true);
        EXPECT_EQ(backend.CompiledProgramCount() > 0, warmup);
        // The preloader holds the backend's address, so it is removed before the backend goes out
        // of scope at the end of this pass.
        rt::GameObject::Destroy(object);
        app.Step();
    }
}

TEST_F(SceneDressingTest, ColoredEffectTintsEveryListedParticleSystem) {
    auto* effect = rt::GameObject::Create("FX")->AddComponent<ColoredParticleSystem>();
    effect->SetColor({1, 0, 0, 1});  // an empty list: nothing to do
    auto* a = effect->gameObject().AddComponent<rt::ParticleSystem>();
    auto* b = rt::GameObject::Create("Child", &effect->transform())->AddComponent<rt::ParticleSystem>();
    // The list decides what is tinted, so the system on the effect itself is listed along with the
    // child's.
    effect->splash_PSList = {a, b};
    effect->SetColor({0.1f, 0.8f, 0.3f, 1.0f});
    EXPECT_EQ(a->main().startColor, glm::vec4(0.1f, 0.8f, 0.3f, 1.0f));
    EXPECT_EQ(b->main().startColor, glm::vec4(0.1f, 0.8f, 0.3f, 1.0f));
}

TEST_F(SceneDressingTest, AScrollingTextureMovesItsOwnRendererOnly) {
    rt::RenderAssets assets;
    rt::Material belt;
    belt.name = "Belt";
    belt.color = {0.2f, 0.3f, 0.4f, 1.0f};
    // Both renderers start with this one material; writing the offset into it would move the
    // crate's texture too.
    const rt::MaterialId shared = assets.materials.Add(belt);
    auto* scrolled = rt::GameObject::Create("Conveyor")->AddComponent<rt::MeshRenderer>(rt::MeshKind::Box, shared);
    auto* still = rt::GameObject::Create("Crate")->AddComponent<rt::MeshRenderer>(rt::MeshKind::Box, shared);
    auto* scrolling = scrolled->gameObject().AddComponent<ScrollingTextureOffset>();
    scrolling->speed = 0.5f;
    scrolling->rend = scrolled;

    // The first half second gives the component time to make its copy, so the count taken next
    // already includes it.
    app.Steps(30);
    const std::size_t materials = assets.materials.Count();
    app.Steps(30);
    EXPECT_EQ(assets.materials.Count(), materials) << "one copy, made once";
    // Checked with an assert, since the lines below would otherwise read the shared material as if
    // it were the copy.
    ASSERT_NE(scrolled->material(), shared);
    const rt::Material& own = assets.materials.Get(scrolled->material());
    EXPECT_EQ(own.color, belt.color) << "a copy of the shared material";
    // The offset is minus speed times game time: after 60 steps, about one second, it is close to
    // -0.5.
    EXPECT_NEAR(own.textureOffset.y, -0.5f * static_cast<float>(rt::Time::time()), 1e-4f);
    // This guards against a clock that stood still, where an offset of zero would satisfy the line
    // above.
    EXPECT_LT(own.textureOffset.y, -0.4f);
    EXPECT_EQ(still->material(), shared);
    EXPECT_EQ(assets.materials.Get(shared).textureOffset, glm::vec2(0.0f)) << "the shared material stays still";
}
