// A whole frame of the kind the game draws, written to
// /tmp/render_test_scene.png for a person to look at: sky, road, a crowd of
// capsules with shadows, pickups, particles, world text and a UI panel.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WorldText.h"

#include "tests/engine/app/GlesFixture.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace rt {
namespace {

using test::SharedAssets;

// Splits 0xRRGGBB into bytes and divides each by 255, with alpha fixed at 1: 0xFF8A3D becomes red
// 1.0, green 138/255 = 0.54, blue 61/255 = 0.24. See-through draws set opacity afterwards or spell
// the colour out.
constexpr glm::vec4 Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// Light road with soft lane marks, tiled along its length.
TextureId RoadTexture() {
    TextureLibrary& textures = SharedAssets().textures;
    const TextureId found = textures.Find("ShowcaseRoad");
    // An id below Count() means the name is already in the shared library, so a repeated call
    // reuses that texture instead of adding a second one.
    if (found < textures.Count()) return found;
    Image image(64, 64, 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = image.At(x, y);
            const bool edge = x < 3 || x > 60;
            // Two marks, each two texels wide, on the first half of the rows only: when the tile
            // repeats, the unpainted half becomes the gap between dashes.
            const bool dash = (x == 21 || x == 22 || x == 42 || x == 43) && y < 32;
            const std::uint8_t v = edge ? 205 : (dash ? 255 : 238);
            p[0] = v;
            p[1] = v;
            // Slightly bluer than grey. The clamp matters for the dashes: 255 + 6 = 261 would wrap
            // to 5 in a byte and turn them yellow.
            p[2] = static_cast<std::uint8_t>(std::min(255, v + 6));
            p[3] = 255;
        }
    }
    return textures.Add("ShowcaseRoad", std::move(image), true);
}

GameObject* Part(const char* name, MeshKind mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                 MaterialId material = kDefaultMaterial) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    object->AddComponent<MeshRenderer>(mesh, material)->SetColor(color);
    return object;
}

// No parent is set on the body or the head, so both are placed from the feet directly. Moving the
// root afterwards would not be enough to move the figure.
void Character(glm::vec3 feet, glm::vec4 body, float scale = 1.0f) {
    GameObject* root = GameObject::Create("character");
    root->transform().SetPosition(feet);
    root->AddComponent<BlobShadow>(0.42f * scale, 0.3f);
    // The offsets are scaled along with the sizes to keep the head on the body: at scale 2 the
    // head's centre sits 2.24 above the feet.
    Part("body", MeshKind::Capsule, feet + glm::vec3(0, 0.5f, 0) * scale, glm::vec3(0.56f, 0.42f, 0.56f) * scale, body);
    Part("head", MeshKind::Sphere, feet + glm::vec3(0, 1.12f, 0) * scale, glm::vec3(0.36f) * scale, Hex(0xFFD2B0));
}

void BuildScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 8.5f, -9.0f});
    // Looks down the road towards +z, dropping 8.5 over 21 units, which is about 22 degrees below
    // the horizon.
    camera->transform().LookAt({0, 0, 12});
    camera->AddComponent<Camera>()->SetFieldOfView(55.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({55, -35, 0});
    sun->AddComponent<Light>();

    RenderSettings* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->SetSkybox({Hex(0x4FA8F5), Hex(0xCDEBFF), Hex(0xA9D8FA)});
    // The same value as the middle skybox colour, so distant road fades into the sky without a
    // visible edge. Change the two together.
    settings->SetFogColor(Hex(0xCDEBFF));
    settings->SetFogDistances(35.0f, 110.0f);

    Material road;
    road.name = "ShowcaseRoad";
    road.texture = RoadTexture();
    // Forty repeats over 180 units make a tile 4.5 units long, so a dash and its gap take 2.25
    // units each.
    road.textureScale = {1.0f, 40.0f};
    const MaterialId roadMaterial = SharedAssets().materials.Add(road);
    // Centred half its thickness below zero, which puts the surface at y = 0 where the characters'
    // feet are. Along z it runs from -20 to 160.
    Part("Road", MeshKind::Box, {0, -0.25f, 70}, {10, 0.5f, 180}, {1, 1, 1, 1}, roadMaterial);
    for (float side : {-5.3f, 5.3f}) {
        Part("Rail", MeshKind::Box, {side, 0.55f, 70}, {0.18f, 0.14f, 180}, Hex(0xFFFFFF));
        // Gives 68 posts a side, the last at z = 159.5, just inside the road's end. Multiples of
        // 2.5 are exact in float, so the count does not drift.
        for (float z = -8; z < 160; z += 2.5f) Part("Post", MeshKind::Cylinder, {side, 0.3f, z}, {0.16f, 0.3f, 0.16f}, Hex(0xFF8FB8));
    }

    // A fixed seed, set before the first draw of a number, puts the runners in the same places on
    // each run, so two pictures can be compared.
    Random::Seed(7);
    // The player's crowd, packed in a disc.
    for (int i = 0; i < 140; ++i) {
        // Turning by the golden angle (about 137.5 degrees) while the radius grows with the square
        // root of the index fills the disc evenly. The last figure, i = 139, stands 0.42 * 11.79 =
        // 4.95 from the centre, still on the road's half width of 5.
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 0.42f * std::sqrt(static_cast<float>(i));
        Character({radius * std::cos(angle), 0, 6 + radius * std::sin(angle)}, Hex(0x2F8CFF));
    }
    // Grey runners waiting to join, in clusters ahead.
    for (int i = 0; i < 60; ++i) {
        const float x = Random::Range(-4.0f, 4.0f);
        // Integer division groups the runners by twelve: i = 0 to 11 gather around z = 18, the
        // next twelve around 27, and the fifth group around 54.
        const float z = 18.0f + static_cast<float>(i / 12) * 9.0f + Random::Range(-1.5f, 1.5f);
        Character({x, 0, z}, Hex(0xB9BEC7));
    }
    // Red obstacles and spinning gold coins.
    Part("Saw", MeshKind::Gear, {-2.5f, 0.6f, 22}, {2.2f, 1.0f, 2.2f}, Hex(0xFF4B4B));
    Part("Block", MeshKind::Box, {2.5f, 0.6f, 30}, {3.0f, 1.2f, 1.0f}, Hex(0xFF4B4B));
    Part("Ramp", MeshKind::Wedge, {0, 0.4f, 40}, {3.0f, 0.8f, 2.5f}, Hex(0x7ED957));
    for (int i = 0; i < 8; ++i) {
        GameObject* coin = Part("Coin", MeshKind::Cylinder, {static_cast<float>(i % 2) * 1.2f - 0.6f, 0.9f, 13.0f + static_cast<float>(i) * 1.6f},
                                {0.7f, 0.06f, 0.7f}, Hex(0xFFC83D));
        // The pitch stands the flat disc on its edge; the growing yaw shows each coin at a
        // different moment of its spin.
        coin->transform().SetEulerAngles({90, 30.0f * static_cast<float>(i), 0});
    }
    // Bonus cubes with their numbers.
    const glm::vec4 cubeColors[5] = {Hex(0xFF6B6B), Hex(0xFFB84D), Hex(0xFFE14D), Hex(0x7ED957), Hex(0x4DC3FF)};
    const char* labels[5] = {"x1.0", "x1.2", "x1.4", "x1.6", "x1.8"};
    for (int i = 0; i < 5; ++i) {
        // Centres run from x = -4 to 4 in steps of 2, so cubes 1.9 wide leave a gap of 0.1.
        const glm::vec3 at{static_cast<float>(i - 2) * 2.0f, 0.9f, 64};
        Part("Bonus", MeshKind::Box, at, {1.9f, 1.8f, 1.9f}, cubeColors[i]);
        GameObject* label = GameObject::Create("Label");
        label->transform().SetPosition(at + glm::vec3(0, 1.5f, 0));
        label->AddComponent<WorldText>(labels[i], 0.7f);
    }

    for (glm::vec4 color : {Hex(0xFFD23F), Hex(0xFF5FA2)}) {
        ParticleSettings fx;
        fx.bursts = {{0.0f, 40}};
        fx.startColor = color;
        fx.startSpeed = {2.0f, 5.0f};
        fx.startSize = {0.25f, 0.45f};
        fx.startLifetime = {1.0f, 1.5f};
        fx.coneAngle = 50.0f;
        GameObject* effect = GameObject::Create("Confetti");
        // Green tells the two colours apart: 0xFFD23F has 0.82 and goes to x = -2, 0xFF5FA2 has
        // 0.37 and goes to x = 2.
        effect->transform().SetPosition({color.g > 0.7f ? -2.0f : 2.0f, 1.0f, 9});
        effect->AddComponent<ParticleSystem>(fx)->Simulate(0.0f);
    }
    // The test steps no frames, so the particles' time is advanced by hand. A quarter of a second
    // spreads the burst while staying below the shortest lifetime of 1.0, so nothing has died yet.
    for (ParticleSystem* fx : ParticleSystem::Active()) fx->Simulate(0.25f);
}

// Positions are written for a surface 540 wide and multiplied by s on both axes, which keeps
// shapes undistorted: at 1080 wide a 220 by 64 panel becomes 440 by 128. Call it after the scene
// has filled the frame, because the width is read from there.
void AddUi(RenderFrame& frame) {
    const SpriteAtlas& sprites = SharedAssets().sprites;
    const float w = static_cast<float>(frame.surfaceSize.x);
    const float s = w / 540.0f;
    // Hands back the draw inside the frame for further settings. Callers here finish with that
    // reference before adding the next draw; keep to this, as it points into the frame's own
    // storage.
    auto image = [&](ScreenRect r, const char* sprite, glm::vec4 color, bool sliced = false) -> UiDraw& {
        UiDraw& d = frame.AddImage({r.x * s, r.y * s, r.width * s, r.height * s}, sprites.Find(sprite), color);
        d.sliced = sliced;
        d.sliceScale = 0.5f * s;
        return d;
    };
    auto text = [&](ScreenRect r, const char* t, float size, glm::vec4 color, HorizontalAlign align = HorizontalAlign::Center) -> UiDraw& {
        UiDraw& d = frame.AddText({r.x * s, r.y * s, r.width * s, r.height * s}, t, size * s, color);
        d.style = FontStyle::Bold;
        d.horizontal = align;
        return d;
    };

    // Top: level and progress, gold counter.
    image({20, 24, 220, 64}, "RoundedRect", {0, 0, 0, 0.25f}, true);
    text({20, 24, 220, 64}, "LEVEL 12", 34, {1, 1, 1, 1});
    image({310, 24, 210, 64}, "RoundedRect", {0, 0, 0, 0.25f}, true);
    image({318, 30, 52, 52}, "Coin", {1, 1, 1, 1});
    text({372, 24, 140, 64}, "1,250", 34, {1, 1, 1, 1}, HorizontalAlign::Left);
    image({70, 104, 400, 30}, "BarFill", Hex(0x1F3B66), true).opacity = 0.45f;
    // Inset by 4 on each side of the dark bar behind it. The rectangle stays at full width and the
    // fill shows 0.6 of it, about 235 of 392 units.
    UiDraw& progress = image({74, 108, 392, 22}, "BarFill", Hex(0x7ED957));
    progress.fill = FillMethod::Horizontal;
    progress.fillAmount = 0.6f;
    image({250, 140, 40, 40}, "Key", {1, 1, 1, 1});
    image({292, 140, 40, 40}, "Key", {1, 1, 1, 0.35f});

    // Panel with the upgrade buttons.
    image({30, 640, 480, 170}, "RoundedRect", {1, 1, 1, 0.92f}, true);
    text({30, 648, 480, 40}, "Tap to <color=#FF5FA2>upgrade</color>", 28, Hex(0x3A4156));
    const char* icons[2] = {"Heart", "Fist"};
    const char* names[2] = {"HEALTH", "POWER"};
    for (int i = 0; i < 2; ++i) {
        // Buttons start at 50 and 280 and are 210 wide, leaving 20 units between them and 20 to
        // either edge of the panel.
        const float x = 50.0f + static_cast<float>(i) * 230.0f;
        image({x, 694, 210, 100}, "Button", i == 0 ? Hex(0xFF8A3D) : Hex(0x4DA6FF), true);
        image({x + 10, 708, 64, 64}, icons[i], {1, 1, 1, 1});
        text({x + 76, 702, 130, 44}, names[i], 26, {1, 1, 1, 1});
        image({x + 84, 748, 30, 30}, "Coin", {1, 1, 1, 1});
        text({x + 116, 744, 90, 38}, "500", 26, {1, 1, 1, 1}, HorizontalAlign::Left);
    }

    // The big play button and the round side buttons.
    image({90, 830, 360, 100}, "Button", Hex(0x52C75A), true);
    text({90, 830, 360, 92}, "TAP TO PLAY", 44, {1, 1, 1, 1});
    UiDraw& hand = image({370, 880, 80, 80}, "Hand", {1, 1, 1, 1});
    hand.rotation = 20.0f;
    const char* side[3] = {"Gear", "Bag", "Gift"};
    for (int i = 0; i < 3; ++i) {
        image({16, 250 + static_cast<float>(i) * 84, 72, 72}, "Circle", Hex(0xFFFFFF)).opacity = 0.9f;
        image({28, 262 + static_cast<float>(i) * 84, 48, 48}, side[i], i == 0 ? Hex(0x5B6378) : Hex(0xFFFFFF));
    }
    // The remaining icons, for the eye.
    const char* row[10] = {"Star", "Lock", "Calendar", "VideoCamera", "Play", "Check", "Cross", "ArrowLeft", "ArrowRight", "ArrowUp"};
    for (int i = 0; i < 10; ++i) {
        const float x = 452.0f;
        // The last circle ends at 200 + 9 * 44 + 40 = 636, just above the panel that starts at
        // 640.
        const float y = 200.0f + static_cast<float>(i) * 44.0f;
        image({x, y, 40, 40}, "Circle", Hex(0x3A4156)).opacity = 0.6f;
        image({x + 4, y + 4, 32, 32}, row[i], {1, 1, 1, 1});
    }
    UiDraw& timer = image({460, 650, 44, 44}, "Circle", Hex(0xFFD23F));
    timer.fill = FillMethod::Radial360;
    timer.fillOrigin = 2;
    timer.fillAmount = 0.7f;
}

TEST(ShowcaseScene, DrawsTheGameLookInFewDrawCalls) {
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    Result<std::unique_ptr<Window>> opened = Window::Open(options);
    // The skip returns from the test, so the value is taken below only when a window did open.
    if (!opened) GTEST_SKIP() << "no window for GL tests: " << opened.error();
    const std::unique_ptr<Window> window = std::move(opened).value();
    // Declared after the window because its GL calls need that context; locals are destroyed in
    // reverse order, so it also goes first.
    GlesBackend backend(SharedAssets());
    backend.WarmUp();

    Runtime runtime;
    BuildScene();
    RenderFrame frame;
    SceneRenderer(SharedAssets()).Fill(frame, window->DrawableSize());
    AddUi(frame);
    backend.Submit(frame);
    // The scene holds 555 mesh parts, 400 of them in the characters, so this limit can be met only
    // if many parts share a draw call.
    EXPECT_LE(backend.DrawCallCount(), 60);
    NullBackend counting(SharedAssets());
    counting.Submit(frame);
    EXPECT_EQ(backend.DrawCallCount(), counting.DrawCallCount()) << "headless runs count the same draws";
    EXPECT_TRUE(backend.WriteScreenshot("/tmp/render_test_scene.png"));

    // The crowd's blue around where the crowd stands.
    const glm::vec3 crowd = frame.camera.WorldToScreen({0, 0.6f, 6}, static_cast<float>(frame.surfaceSize.x),
                                                       static_cast<float>(frame.surfaceSize.y));
    // A block of 60 by 60 pixels centred on the projected point, which is the middle of the crowd
    // at body height.
    const auto pixels = backend.ReadPixels(static_cast<int>(crowd.x) - 30, static_cast<int>(crowd.y) - 30, 60, 60);
    int blue = 0;
    for (std::size_t i = 0; i < 60 * 60; ++i) {
        const glm::vec4 c = test::Rgba(pixels, i);
        // The margin separates the crowd's colour, whose blue exceeds red by 0.82, from the pale
        // fog at 0.20 and the grey runners at 0.05.
        blue += c.b > c.r + 0.25f ? 1 : 0;
    }
    // A quarter, 900 of 3600 pixels, leaves room for heads, shadows and gaps between the bodies.
    EXPECT_GT(blue, 60 * 60 / 4);
}

}  // namespace
}  // namespace rt
