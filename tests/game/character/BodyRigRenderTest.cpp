// Draws the body in each of its states in a real window (under xvfb-run in
// CI), each held at 40% of its clip, and writes the picture to
// body_states.png for the eye: into the folder named by CROWDRUN_SHOTS when
// it is set, else into a folder removed afterwards. Skipped without a display.
// Reading order, left to right and top to bottom: Idle, Idle_Fight, Run,
// Jump; Jump_Boss, Slide, Spin, Attack_1; Attack_2, Attack_Special, Celebrate.
#include "../DrawingTest.h"
#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/character/BodyRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using rt::Animator;

const char* const kStates[] = {"Idle",  "Idle_Fight", "Run",      "Jump",           "Jump_Boss", "Slide",
                               "Spin",  "Attack_1",   "Attack_2", "Attack_Special", "Celebrate"};
constexpr int kColumns = 4;
constexpr float kColumnStep = 1.6f;
constexpr float kRowStep = 2.6f;

TEST(BodyRigRender, EveryStateDrawsToOnePng) {
    rt::Result<std::unique_ptr<rt::App>> opened = DrawingApp(540, 960);
    if (!opened) GTEST_SKIP() << "no display: " << opened.error();
    const std::unique_ptr<rt::App> app = std::move(opened).value();

    TempFolder folder;
    const std::filesystem::path shots = ShotsFolder(folder.path());

    rt::GameObject* eye = rt::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<rt::Camera>();
    eye->transform().SetPosition({0.0f, 3.6f, 10.0f});
    eye->transform().LookAt({0.0f, 3.6f, 0.0f});
    rt::GameObject* sun = rt::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({40.0f, 160.0f, 0.0f});
    sun->AddComponent<rt::Light>();

    int index = 0;
    for (const char* state : kStates) {
        const int column = index % kColumns;
        const int row = index / kColumns;
        ++index;
        BodyRig* rig = BodyRig::Template().Instantiate()->GetComponent<BodyRig>();
        rig->transform().SetPosition(
            {(1.5f - static_cast<float>(column)) * kColumnStep, 2.0f * kRowStep - static_cast<float>(row) * kRowStep,
             0.0f});
        rig->SetSkinColor({0.18f, 0.5f, 0.93f, 1.0f});
        rig->ShowGloves(std::string(state).starts_with("Attack") || std::string(state) == "Idle_Fight");
        Animator* animator = rig->animator();
        const int hash = Animator::StringToHash(state);
        ASSERT_TRUE(animator->Play(hash, true)) << state;
        animator->Update(0.4f * animator->GetStateLength(hash));
        animator->SetSpeed(0.0f);
    }
    app->Steps(3);

    const std::filesystem::path path = shots / "body_states.png";
    std::filesystem::remove(path);
    app->RequestScreenshot(path.string());
    app->Step();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
