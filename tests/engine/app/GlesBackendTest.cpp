/*
 * Draws small scenes through the real GLES backend and checks the pixels that come back. A test
 * fills frame_, by hand or from live game objects through SceneRenderer or Canvas, then calls
 * Draw() or PixelAt(), which submit the frame and read it back. Project() turns a world point into
 * the pixel to look at with the camera in frame_, so that camera must not change between drawing
 * and projecting. Materials and textures go into the libraries of SharedAssets(), which outlive a
 * single test, so Unlit() and HalvesTexture() look theirs up by name before adding them.
 */
#include "engine/render/GlesBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include "GlesFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace rt {
namespace {

using test::GlesFixture;
using test::SharedAssets;

MaterialId Unlit() {
    MaterialLibrary& materials = SharedAssets().materials;
    // Find() answers a missing name with an id that is not below Count(), so the comparison tells
    // a hit from a miss. Without the lookup every call would add another TestUnlit to the shared
    // library.
    const MaterialId found = materials.Find("TestUnlit");
    if (found < materials.Count()) return found;
    Material m;
    m.name = "TestUnlit";
    m.unlit = true;
    return materials.Add(m);
}

MeshInstance Box(glm::vec3 position, glm::vec4 color, MaterialId material, float size = 1.0f) {
    MeshInstance instance;
    instance.mesh = ToMeshId(MeshKind::Box);
    instance.material = material;
    // Scaling is innermost, so the box grows about its own centre and position stays that centre.
    // The tests count on an edge of 1 before scaling: size 2 reaches 1 unit from the centre along
    // each axis.
    instance.world = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(size));
    instance.color = color;
    return instance;
}

class GlesFrames : public GlesFixture {
protected:
    // Gives the pixel that shows a world point, counted from the top left like the images
    // PixelOf() reads. Fractions are cut off and the range is not checked, so the point must lie
    // in view or the later read falls outside the image. A nearer surface may still cover the
    // point.
    glm::ivec2 Project(glm::vec3 world) const {
        const glm::vec3 s = frame_.camera.WorldToScreen(world, static_cast<float>(frame_.surfaceSize.x),
                                                        static_cast<float>(frame_.surfaceSize.y));
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
};

TEST_F(GlesFrames, WarmUpCompilesEveryProgram) {
    backend_->WarmUp();
    // The backend is shared by the whole suite, so programs compiled by an earlier test may
    // already be in the count; the total has to be 5 either way. A program added to the backend's
    // warm-up means a new number here.
    EXPECT_EQ(backend_->CompiledProgramCount(), 5);
}

// A direction to look in from the origin and the sky colour expected there. up must not be
// parallel to look, or the camera has no defined sideways axis, which is why the two vertical
// cases use +z as up.
struct SkyCase {
    const char* name;
    glm::vec3 look;
    glm::vec3 up;
    int which;  // 0 top, 1 horizon, 2 bottom
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name;
// otherwise it would dump the struct's bytes.
void PrintTo(const SkyCase& c, std::ostream* out) { *out << c.name; }

class SkyGradients : public GlesFrames, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(SkyGradients, ShowTheColourOfTheViewDirection) {
    frame_.sky = {{0.1f, 0.3f, 0.9f, 1}, {0.9f, 0.95f, 1.0f, 1}, {0.3f, 0.2f, 0.1f, 1}};
    frame_.camera.LookAt({0, 0, 0}, GetParam().look, GetParam().up);
    const glm::vec4 expected[3] = {frame_.sky.top, frame_.sky.horizon, frame_.sky.bottom};
    // The centre pixel looks straight along the view axis, so it shows the sky for the look vector
    // itself, with no angle from the field of view mixed in.
    EXPECT_COLOR_NEAR(PixelAt(frame_.surfaceSize.x / 2, frame_.surfaceSize.y / 2), expected[GetParam().which], 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Directions, SkyGradients,
                         ::testing::Values(SkyCase{"zenith", {0, 1, 0}, {0, 0, 1}, 0}, SkyCase{"ahead", {0, 0, 1}, {0, 1, 0}, 1},
                                           SkyCase{"below", {0, -1, 0}, {0, 0, 1}, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlesFrames, SkyBlendsFromHorizonUpwards) {
    // Bottom repeats the horizon colour, so the middle row reads the same whether it falls just
    // above or just below the level line. With a 60 degree field of view the top rows look almost
    // 30 degrees up, where red must already be more than 0.2 lower on its way from 0.9 to 0.1.
    frame_.sky = {{0.1f, 0.3f, 0.9f, 1}, {0.9f, 0.95f, 1.0f, 1}, {0.9f, 0.95f, 1.0f, 1}};
    const auto image = Draw();
    const glm::vec4 top = PixelOf(image, 10, 2);
    const glm::vec4 middle = PixelOf(image, 10, frame_.surfaceSize.y / 2);
    EXPECT_LT(top.r, middle.r - 0.2f) << "bluer towards the top of the screen";
    EXPECT_COLOR_NEAR(middle, frame_.sky.horizon, 0.03f);
}

TEST_F(GlesFrames, InstancesAppearInTheirColourWhereTheyProjectInOneDraw) {
    PlainSky({0, 0, 0, 1});
    const MaterialId unlit = Unlit();
    const glm::vec4 colors[3] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.2f, 0.2f, 1, 1}};
    const glm::vec3 places[3] = {{-2, 1, 12}, {0, -2, 10}, {2.5f, 3, 15}};
    // The boxes share mesh and material and differ only in transform and colour, which travel per
    // instance, so one draw can carry all three. Their x divided by depth is about -0.17, 0 and
    // 0.17, which keeps them apart on screen and leaves the corner pixel (3, 3) to the sky.
    for (int i = 0; i < 3; ++i) frame_.instances.push_back(Box(places[i], colors[i], unlit));
    const auto image = Draw();
    EXPECT_EQ(backend_->DrawCallCount(), 2) << "sky and one instanced draw";
    for (int i = 0; i < 3; ++i) {
        const glm::ivec2 p = Project(places[i]);
        EXPECT_COLOR_NEAR(PixelOf(image, p.x, p.y), colors[i], 0.02f);
    }
    EXPECT_COLOR_NEAR(PixelOf(image, 3, 3), glm::vec4(0, 0, 0, 1), 0.01f);
}

TEST_F(GlesFrames, LightingShadesFacesByTheirAngleToTheLight) {
    PlainSky({0, 0, 0, 1});
    frame_.camera.LookAt({3, 3, 0}, {0, 0, 8});
    // Light falls straight down: it meets the top face head on and runs parallel to the side face.
    // The camera stands above and to the right of the box so that both faces are in view.
    frame_.light.direction = {0, -1, 0};
    frame_.light.intensity = 1.0f;
    frame_.ambient = {0.3f, 0.3f, 0.3f, 1};
    frame_.instances.push_back(Box({0, 0, 8}, {1, 1, 1, 1}, kDefaultMaterial, 2.0f));
    const auto image = Draw();
    const glm::ivec2 top = Project({0, 1, 8});
    // The box has edge 2, so x = 1 lies on its right face and y = 1 on its top. The samples below
    // step 3 pixels away from the projected points but stay on the same faces.
    const glm::ivec2 side = Project({1, -0.5f, 8});
    EXPECT_GT(PixelOf(image, top.x, top.y + 3).r, PixelOf(image, side.x - 3, side.y).r + 0.2f);
}

// Left half red, right half green, tiled.
TextureId HalvesTexture() {
    // Looked up first for the same reason as in Unlit(). Columns 0 to 3 are red and 4 to 7 green,
    // so each colour takes exactly 0.5 of the width in texture coordinates, which is the offset
    // the scrolling test applies.
    TextureLibrary& textures = SharedAssets().textures;
    const TextureId found = textures.Find("TestHalves");
    if (found < textures.Count()) return found;
    Image image(8, 8, 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = x < 4 ? 255 : 0;
            p[1] = x < 4 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    return textures.Add("TestHalves", std::move(image), true);
}

TEST_F(GlesFrames, TextureOverridesAndScrolledOffsetsShowOnTheSurface) {
    PlainSky({0, 0, 0, 1});
    MaterialLibrary& materials = SharedAssets().materials;
    // A material of its own, because the test edits its offset later; doing that to the shared
    // TestUnlit would carry over into other tests.
    Material tiled;
    tiled.name = "TestScrolled";
    tiled.unlit = true;
    const MaterialId id = materials.Add(tiled);
    // A quad facing the camera: the ground quad stood up.
    MeshInstance wall;
    wall.mesh = ToMeshId(MeshKind::Quad);
    wall.material = id;
    wall.texture = HalvesTexture();
    // Read from the inside out: the quad is scaled to 4, turned, then moved to depth 6. The turn
    // of -90 degrees about x takes its upward normal (0, 1, 0) to (0, 0, -1), which faces the
    // camera at the origin.
    wall.world = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 6}), glm::radians(-90.0f), {1, 0, 0}),
                            glm::vec3(4.0f));
    frame_.instances.push_back(wall);
    auto image = Draw();
    const glm::ivec2 left = Project({-1, 0, 6});
    const glm::ivec2 right = Project({1, 0, 6});
    const glm::vec4 leftColor = PixelOf(image, left.x, left.y);
    const glm::vec4 rightColor = PixelOf(image, right.x, right.y);
    // Red is near 1 in one half and near 0 in the other. Taking the absolute difference leaves
    // open which half is on the left; the check after the scroll needs only that they trade
    // places.
    EXPECT_GT(glm::abs(leftColor.r - rightColor.r), 0.9f) << "the two halves of the texture";

    // Half a tile of offset swaps the halves, for every renderer of the material.
    materials.Edit(id).textureOffset = {0.5f, 0.0f};
    image = Draw();
    // The pixel positions from the first draw still hold, since neither the camera nor the wall
    // has moved. A point that sampled u = 0.25 now samples 0.75, and one at 0.75 goes to 1.25,
    // which tiling wraps back to 0.25.
    EXPECT_COLOR_NEAR(PixelOf(image, left.x, left.y), rightColor, 0.02f);
    EXPECT_COLOR_NEAR(PixelOf(image, right.x, right.y), leftColor, 0.02f);
}

TEST_F(GlesFrames, TransparentMaterialsBlendOverWhatIsBehind) {
    PlainSky({0, 0, 0, 1});
    MaterialLibrary& materials = SharedAssets().materials;
    MaterialId glass = materials.Find("TestGlass");
    // For a missing name Find() returns Count(), and only then is the material created.
    if (glass == materials.Count()) {
        Material m;
        m.name = "TestGlass";
        m.unlit = true;
        m.transparent = true;
        glass = materials.Add(m);
    }
    frame_.instances.push_back(Box({0, 0, 12}, {0, 0, 1, 1}, Unlit(), 4.0f));
    // The blue box spans depths 10 to 14 and this one 7.5 to 8.5, so blue lies fully behind it. At
    // alpha 0.5 the result is 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1) = (0.5, 0, 0.5).
    frame_.instances.push_back(Box({0, 0, 8}, {1, 0, 0, 0.5f}, glass));
    const auto image = Draw();
    // The sky, the opaque box and the transparent box: two materials cannot share an instanced
    // draw.
    EXPECT_EQ(backend_->DrawCallCount(), 3);
    const glm::ivec2 p = Project({0, 0, 8});
    EXPECT_COLOR_NEAR(PixelOf(image, p.x, p.y), glm::vec4(0.5f, 0, 0.5f, 1), 0.02f);
}

TEST_F(GlesFrames, FogThickensWithDistance) {
    PlainSky({0, 0, 0, 1});
    // Enabled, colour, start distance and end distance: no fog up to 10 units, full fog from 60.
    frame_.fog = {true, {0.2f, 0.4f, 1.0f, 1}, 10.0f, 60.0f};
    const MaterialId unlit = Unlit();
    // Spread across the screen so none hides another; each box is as big on
    // screen as the next.
    const float depths[4] = {6, 20, 40, 80};
    // x grows with depth, so x / depth is fixed for each box: -0.225, -0.075, 0.075 and 0.225.
    // Sizing the boxes at a tenth of their depth keeps them equally large on screen and clear of
    // each other.
    auto place = [&](int i) { return glm::vec3((static_cast<float>(i) - 1.5f) * 0.15f * depths[i], 0, depths[i]); };
    for (int i = 0; i < 4; ++i) frame_.instances.push_back(Box(place(i), {1, 1, 1, 1}, unlit, depths[i] * 0.1f));
    const auto image = Draw();
    float previous = -1.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 center = place(i);
        const glm::ivec2 p = Project(center);
        const glm::vec4 c = PixelOf(image, p.x, p.y);
        // Unlit white mixed towards the fog colour: red falls with fog.
        const float fogAmount = (1.0f - c.r) / (1.0f - frame_.fog.color.r);
        // The visible surface is the front face, half an edge nearer than the centre. Distance is
        // measured from the camera at the origin, not along the view axis. For depth 40 the centre
        // is (3, 0, 40), the face point (3, 0, 38) and its length about 38.1, so fog is 28.1 / 50
        // = 0.56 and red comes out near 1 - 0.8 * 0.56 = 0.55.
        const glm::vec3 face = center - glm::vec3(0, 0, depths[i] * 0.05f);
        const float expected = glm::clamp((glm::length(face) - 10.0f) / 50.0f, 0.0f, 1.0f);
        EXPECT_NEAR(fogAmount, expected, 0.04f) << "at depth " << depths[i];
        // Starting previous at -1 lets the first box pass with no fog at all: at depth 6 it is
        // nearer than the start distance.
        EXPECT_GE(fogAmount, previous);
        previous = fogAmount;
    }
}

TEST_F(GlesFrames, ParticlesShowTheirColourAndShadowsDarkenTheGround) {
    PlainSky({0, 0, 0, 1});
    frame_.particles.push_back({{0, 0, 10}, 1.0f, {1.0f, 0.8f, 0.1f, 1.0f}});
    frame_.particles.push_back({{-1.5f, 1, 10}, 0.6f, {0.1f, 0.9f, 1.0f, 1.0f}});
    const auto image = Draw();
    // The sky and one draw for both particles.
    EXPECT_EQ(backend_->DrawCallCount(), 2);
    glm::ivec2 p = Project({0, 0, 10});
    EXPECT_COLOR_NEAR(PixelOf(image, p.x, p.y), glm::vec4(1.0f, 0.8f, 0.1f, 1), 0.02f);
    p = Project({-1.5f, 1, 10});
    EXPECT_COLOR_NEAR(PixelOf(image, p.x, p.y), glm::vec4(0.1f, 0.9f, 1.0f, 1), 0.02f);
    p = Project({0, 1.2f, 10});
    // Round, not square: the corner of the second quad stays dark.
    EXPECT_COLOR_NEAR(PixelOf(image, p.x, p.y), glm::vec4(0, 0, 0, 1), 0.02f);

    // frame_ keeps its contents between draws, so the particles have to go before the second scene
    // is set up.
    frame_.particles.clear();
    frame_.camera.LookAt({0, 6, 0}, {0, 0, 8});
    frame_.instances.push_back(Box({0, -0.5f, 8}, {1, 1, 1, 1}, Unlit(), 8.0f));  // the ground's top at y = 0
    // The ground box is centred at y = -0.5 with edge 8, so its top is at -0.5 + 4 = 3.5, the
    // height given to the disc. Radius is 1.5 and strength 0.5.
    frame_.shadows.push_back({{0, 3.5f, 8}, 1.5f, 0.5f});
    frame_.shadows.back().position.y = 3.5f;
    const auto shaded = Draw();
    p = Project({0, 3.5f, 8});
    EXPECT_LT(PixelOf(shaded, p.x, p.y).r, 0.7f) << "the disc darkens what is under it";
    // 3 units from the disc's centre is twice its radius, yet still on the ground, which reaches 4
    // units to each side. The ground is unlit white, so without shadow it reads close to 1.
    p = Project({3, 3.5f, 8});
    EXPECT_GT(PixelOf(shaded, p.x, p.y).r, 0.95f) << "and nothing outside its radius";
}

// A black, fogless scene seen from (0, 0, -10) down +z.
void DarkSceneFromTheFront() {
    GameObject* eye = GameObject::Create("camera");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    RenderSettings* settings = GameObject::Create("settings")->AddComponent<RenderSettings>();
    settings->SetSkybox({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}});
    settings->SetFogEnabled(false);
}

// Thirty green particles at once, without gravity.
ParticleSettings GreenBurst(glm::vec2 speed, float size) {
    ParticleSettings burst;
    burst.bursts = {{0.0f, 30}};
    burst.startColor = {0.2f, 1.0f, 0.4f, 1.0f};
    burst.startSpeed = speed;
    // Speed and size are ranges; equal ends give all particles one size.
    burst.startSize = {size, size};
    burst.gravity = 0.0f;
    return burst;
}

TEST_F(GlesFrames, AParticleBurstShowsItsStartColour) {
    Runtime runtime;
    DarkSceneFromTheFront();
    const ParticleSettings burst = GreenBurst({0.5f, 1.0f}, 0.6f);
    // One step of 1/60 s sets off the burst at time 0. At no more than 1 unit per second a
    // particle has then moved under 0.02 units, so the burst is still in front of the camera, 10
    // units away.
    GameObject::Create("burst")->AddComponent<ParticleSystem>(burst)->Simulate(1.0f / 60.0f);

    // Fill() carries the scene's objects over into frame_; from there Draw() works as for a frame
    // built by hand.
    SceneRenderer(SharedAssets()).Fill(frame_, frame_.surfaceSize);
    const auto image = Draw();
    int matching = 0;
    for (int y = 0; y < frame_.surfaceSize.y; ++y) {
        for (int x = 0; x < frame_.surfaceSize.x; ++x) {
            const glm::vec4 c = PixelOf(image, x, y);
            if (glm::length(glm::vec3(c) - glm::vec3(burst.startColor)) < 0.05f) ++matching;
        }
    }
    EXPECT_GT(matching, 200) << "solid centres of the billboards in the start colour";
}

TEST_F(GlesFrames, ParticlesAtTheLensFadeAway) {
    Runtime runtime;
    DarkSceneFromTheFront();
    GameObject* atLens = GameObject::Create("burst");
    atLens->transform().SetPosition({0, 0, -9});  // a unit in front of the camera
    // With zero speed the particles stay exactly 1 unit from the camera instead of drifting out of
    // the range where they fade.
    atLens->AddComponent<ParticleSystem>(GreenBurst({0.0f, 0.0f}, 0.3f))->Simulate(1.0f / 60.0f);

    SceneRenderer(SharedAssets()).Fill(frame_, frame_.surfaceSize);
    const auto image = Draw();
    // The sky is black and fog is off, so any green in the image can come only from the particles,
    // whose own green is 1.
    float brightest = 0.0f;
    for (int y = 0; y < frame_.surfaceSize.y; ++y)
        for (int x = 0; x < frame_.surfaceSize.x; ++x) brightest = std::max(brightest, PixelOf(image, x, y).g);
    EXPECT_LT(brightest, 0.05f) << "a burst a unit from the lens draws nothing";
}

TEST_F(GlesFrames, UiTextDrawsInsideItsRectInTagColours) {
    PlainSky({0, 0, 0, 1});
    const ScreenRect rect{20, 100, 230, 60};
    // AddText() returns the queued draw, so the style set here counts as long as it is set before
    // Draw(). The tag colour #FF2020 is about (1, 0.13, 0.13), which passes the red test below;
    // white letters fail it because their green is high.
    frame_.AddText(rect, "Level <color=#FF2020>7</color>", 44.0f, {1, 1, 1, 1}).style = FontStyle::Bold;
    const auto image = Draw();
    int inside = 0, red = 0, outside = 0;
    for (int y = 0; y < frame_.surfaceSize.y; ++y) {
        for (int x = 0; x < frame_.surfaceSize.x; ++x) {
            const glm::vec4 c = PixelOf(image, x, y);
            // Skips the black background and the faintest smoothed edges of the letters.
            if (c.r + c.g + c.b < 0.3f) continue;
            const bool in = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            (in ? inside : outside)++;
            if (c.r > 0.8f && c.g < 0.3f) ++red;
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 30);
}

TEST_F(GlesFrames, HalfOpaqueUiRectBlendsHalfWay) {
    PlainSky({0.0f, 0.0f, 1.0f, 1});
    // The colour itself is opaque; the last argument alone brings the opacity to one half. Pixel
    // (100, 100) is the middle of the rect, away from its edges.
    frame_.AddImage({50, 50, 100, 100}, kWhiteSprite, {1, 0, 0, 1}, 0.5f);
    EXPECT_COLOR_NEAR(PixelAt(100, 100), glm::vec4(0.5f, 0.0f, 0.5f, 1), 0.02f);
}

TEST_F(GlesFrames, ACanvasGroupAtHalfOpacityBlendsItsImageHalfWay) {
    Runtime runtime;
    // The canvas lays itself out by the screen size, so this has to match the surface that is read
    // back.
    Screen::SetSize(frame_.surfaceSize.x, frame_.surfaceSize.y);
    PlainSky({0.0f, 0.0f, 1.0f, 1});
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    RectTransform* panel = RectTransform::Create("panel", &canvas->transform());
    // Anchors at opposite corners with a zero size delta stretch the panel over its whole parent,
    // so the centre pixel is sure to lie inside it.
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({0, 0});
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->gameObject().AddComponent<UiImage>()->SetColor({1, 0, 0, 1});

    // Appends the canvas images to frame_, which PixelAt() then submits; the group's alpha must
    // have reached the image draw by this point.
    Canvas::DrawAll(frame_, UiDrawContext{&frame_, &SharedAssets().sprites, &SharedAssets().font});
    EXPECT_COLOR_NEAR(PixelAt(frame_.surfaceSize.x / 2, frame_.surfaceSize.y / 2), glm::vec4(0.5f, 0.0f, 0.5f, 1),
                      0.02f);
}

// Both points are offsets from the rect's top left corner with y downwards, so {80, 140} is near
// the bottom. What origin stands for depends on the method: 0 is the left for Horizontal but the
// bottom for Vertical and Radial360.
struct FillPixelsCase {
    const char* name;
    FillMethod method;
    int origin;
    glm::ivec2 covered;    // a point that the half fill covers
    glm::ivec2 uncovered;  // and one it leaves
};

void PrintTo(const FillPixelsCase& c, std::ostream* out) { *out << c.name; }

class UiFillPixels : public GlesFrames, public ::testing::WithParamInterface<FillPixelsCase> {};

TEST_P(UiFillPixels, HalfFillCoversHalfTheRect) {
    PlainSky({0, 0, 0, 1});
    UiDraw& bar = frame_.AddImage({40, 100, 160, 160}, kWhiteSprite, {1, 1, 1, 1});
    bar.fill = GetParam().method;
    bar.fillOrigin = GetParam().origin;
    bar.fillAmount = 0.5f;
    const auto image = Draw();
    int lit = 0;
    for (int y = 100; y < 260; ++y) {
        for (int x = 40; x < 200; ++x) lit += PixelOf(image, x, y).r > 0.5f ? 1 : 0;
    }
    // The area alone would also pass with the wrong half filled, so the two points below check the
    // side. The tolerance of 0.02 allows 512 of the 25600 pixels, room for the edge of a radial
    // fill.
    EXPECT_NEAR(static_cast<float>(lit) / (160.0f * 160.0f), 0.5f, 0.02f);
    const glm::ivec2 in = glm::ivec2(40, 100) + GetParam().covered;
    const glm::ivec2 out = glm::ivec2(40, 100) + GetParam().uncovered;
    EXPECT_GT(PixelOf(image, in.x, in.y).r, 0.9f);
    EXPECT_LT(PixelOf(image, out.x, out.y).r, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Methods, UiFillPixels,
                         ::testing::Values(FillPixelsCase{"HorizontalFromTheLeft", FillMethod::Horizontal, 0, {20, 80},
                                                          {140, 80}},
                                           FillPixelsCase{"VerticalFromTheBottom", FillMethod::Vertical, 0, {80, 140},
                                                          {80, 20}},
                                           // From the bottom, clockwise on screen: bottom, left, top.
                                           FillPixelsCase{"RadialFromTheBottom", FillMethod::Radial360, 0, {20, 80},
                                                          {140, 80}},
                                           FillPixelsCase{"RadialFromTheTop", FillMethod::Radial360, 2, {140, 80},
                                                          {20, 80}}),
                         [](const ::testing::TestParamInfo<FillPixelsCase>& p) { return std::string(p.param.name); });

TEST_F(GlesFrames, ScreenshotWritesAPng) {
    PlainSky({0.3f, 0.6f, 0.9f, 1});
    // A frame has to be submitted first, since the screenshot takes what was last drawn.
    backend_->Submit(frame_);
    const std::string path = ::testing::TempDir() + "render_screenshot_test.png";
    ASSERT_TRUE(backend_->WriteScreenshot(path));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[8] = {};
    EXPECT_EQ(std::fread(header, 1, 8, file), 8u);
    std::fclose(file);
    // A PNG file starts with one non-text byte, followed by these three letters.
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
}

}  // namespace
}  // namespace rt
