/*
 * Checks how a frame's contents turn into draw batches, UI quads and draw-call counts, in
 * FrameBatches and in NullBackend. Tests fill a RenderFrame by hand, call Build with the shared
 * assets, then read the batches, instances or vertices back. As the assets are shared, a material
 * added here stays for later tests in the same process. Further tests cover the frame's reuse of
 * its storage and which RenderAssets is the current one.
 */
#include "engine/render/FrameBatches.h"
#include "engine/render/NullBackend.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <set>
#include <string>

namespace rt {
namespace {

using test::SharedAssets;

// The x position doubles as the instance's identity, since batching reorders the instances.
MeshInstance At(MeshKind mesh, MaterialId material, float x, glm::vec4 color = {1, 1, 1, 1}) {
    MeshInstance instance;
    instance.mesh = ToMeshId(mesh);
    instance.material = material;
    instance.world = glm::translate(glm::mat4(1.0f), {x, 0, 0});
    instance.color = color;
    return instance;
}

TEST(FrameBatches, GroupsInstancesByMeshMaterialAndTextureOpaqueFirst) {
    RenderAssets& assets = SharedAssets();
    Material glass;
    glass.name = "BatchTestGlass";
    glass.transparent = true;
    const MaterialId glassId = assets.materials.Add(glass);

    RenderFrame frame;
    // Each x is the instance's index plus one, so a batched instance leads back to its source.
    // Four batches are due: capsules 1 and 4, spheres 2 and 5, the glass box 3, and capsule 6
    // alone because of its texture.
    frame.instances = {At(MeshKind::Capsule, kDefaultMaterial, 1), At(MeshKind::Sphere, kDefaultMaterial, 2),
                       At(MeshKind::Box, glassId, 3),           At(MeshKind::Capsule, kDefaultMaterial, 4),
                       At(MeshKind::Sphere, kDefaultMaterial, 5), At(MeshKind::Capsule, kDefaultMaterial, 6)};
    frame.instances[5].texture = assets.sprites.Atlas();  // a texture override splits its own batch

    FrameBatches batches;
    batches.Build(frame, assets);
    ASSERT_EQ(batches.Batches().size(), 4u);
    // Blending needs the opaque surfaces behind it drawn already, so the transparent batch has to
    // come last.
    EXPECT_TRUE(batches.Batches().back().transparent);
    std::set<float> seen;
    std::uint32_t total = 0;
    for (const DrawBatch& batch : batches.Batches()) {
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            const float x = batches.Instances()[i].rows[0].w;  // the translation's x
            seen.insert(x);
            const MeshInstance& source = frame.instances[static_cast<std::size_t>(x) - 1];
            EXPECT_EQ(source.mesh, batch.mesh);
            EXPECT_EQ(source.material, batch.material);
            EXPECT_EQ(source.texture, batch.texture);
        }
        total += batch.count;
    }
    // Six in total and six distinct x values together mean that no instance was dropped or drawn
    // twice.
    EXPECT_EQ(total, 6u);
    EXPECT_EQ(seen.size(), 6u);
    // sky + four batches
    EXPECT_EQ(batches.DrawCallCount(frame), 5);
}

TEST(FrameBatches, SkipsUnknownMeshesAndFallsBackForUnknownMaterials) {
    RenderFrame frame;
    // Material 9999 isn't registered, so this box is drawn with the default one. The second box
    // gets an unknown mesh id, which leaves nothing to draw, so it must not count.
    frame.instances = {At(MeshKind::Box, 9999, 0)};
    frame.instances.push_back(At(MeshKind::Box, kDefaultMaterial, 1));
    frame.instances.back().mesh = 12345;
    FrameBatches batches;
    batches.Build(frame, SharedAssets());
    ASSERT_EQ(batches.Batches().size(), 1u);
    EXPECT_EQ(batches.Batches()[0].material, kDefaultMaterial);
    EXPECT_EQ(batches.Batches()[0].count, 1u);
}

TEST(FrameBatches, CountsOneDrawPerPassThatHasSomething) {
    RenderFrame frame;
    FrameBatches batches;
    batches.Build(frame, SharedAssets());
    EXPECT_EQ(batches.DrawCallCount(frame), 1) << "the sky alone";

    frame.shadows.push_back({});
    frame.particles.push_back({});
    frame.AddWorldText({0, 0, 5}, "x1.5", 1.0f, {1, 1, 1, 1});
    frame.AddImage({0, 0, 10, 10}, kWhiteSprite, {1, 1, 1, 1});
    frame.AddText({0, 0, 100, 40}, "Hi", 30.0f, {1, 1, 1, 1});
    batches.Build(frame, SharedAssets());
    // Sky, shadows, particles, world text and UI make five: the image and the text share the UI's
    // single draw.
    EXPECT_EQ(batches.DrawCallCount(frame), 5);
}

// One way of cropping an element. Origin 0 keeps the left or bottom part, 1 the right or top. As y
// grows downwards, half from the bottom covers y 50 to 100.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 min, max;  // expected quad, in the 200 x 100 element at (0, 0)
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class UiFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFill, CropsTheQuadFromItsOrigin) {
    RenderFrame frame;
    UiDraw& draw = frame.AddImage({0, 0, 200, 100}, SharedAssets().sprites.Find("BarFill"), {1, 1, 1, 1});
    draw.fill = GetParam().method;
    draw.fillOrigin = GetParam().origin;
    draw.fillAmount = GetParam().amount;
    FrameBatches batches;
    batches.Build(frame, SharedAssets());
    const auto& v = batches.UiVertices();
    // An empty fill must give no quad at all, not one of zero size.
    if (GetParam().amount <= 0.0f) {
        EXPECT_TRUE(v.empty());
        return;
    }
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so these two checks fix the whole rectangle.
    EXPECT_EQ(glm::vec2(v[0].position), GetParam().min);
    EXPECT_EQ(glm::vec2(v[2].position), GetParam().max);
}

INSTANTIATE_TEST_SUITE_P(Methods, UiFill,
                         ::testing::Values(
                             FillCase{"HalfFromTheLeft", FillMethod::Horizontal, 0, 0.5f, {0, 0}, {100, 100}},
                             FillCase{"QuarterFromTheRight", FillMethod::Horizontal, 1, 0.25f, {150, 0}, {200, 100}},
                             FillCase{"HalfFromTheBottom", FillMethod::Vertical, 0, 0.5f, {0, 50}, {200, 100}},
                             FillCase{"HalfFromTheTop", FillMethod::Vertical, 1, 0.5f, {0, 0}, {200, 50}},
                             FillCase{"OverfullIsFull", FillMethod::Horizontal, 0, 1.7f, {0, 0}, {200, 100}},
                             FillCase{"EmptyDrawsNothing", FillMethod::Horizontal, 0, 0.0f, {}, {}}),
                         [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST(FrameBatches, SlicedImagesKeepTheirCornersAndOpacityPremultiplies) {
    RenderFrame frame;
    const SpriteId button = SharedAssets().sprites.Find("Button");
    UiDraw& draw = frame.AddImage({10, 10, 400, 120}, button, {0.2f, 0.8f, 0.4f, 1.0f}, 0.5f);
    draw.sliced = true;
    FrameBatches batches;
    batches.Build(frame, SharedAssets());
    const auto& v = batches.UiVertices();
    // Nine patches (four corners, four edges and the centre) with four vertices each.
    ASSERT_EQ(v.size(), 9u * 4u);
    const float border = SharedAssets().sprites.Get(button).border;
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, border) << "top-left corner unscaled";
    EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, border);
    // The opacity brings alpha to 1.0 * 0.5, and the colour is multiplied by it too: green becomes
    // 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(v[0].color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(v[0].color.g, 0.4f, 1e-6f);
}

TEST(RenderFrame, ClearKeepsCapacitySoWarmFramesDoNotAllocate) {
    RenderFrame frame;
    for (int i = 0; i < 100; ++i) {
        frame.instances.emplace_back();
        frame.AddText({0, 0, 10, 10}, "label", 20.0f, {1, 1, 1, 1});
    }
    const auto instances = frame.instances.capacity();
    const auto ui = frame.ui.capacity();
    frame.Clear();
    EXPECT_TRUE(frame.instances.empty());
    EXPECT_TRUE(frame.ui.empty());
    EXPECT_EQ(frame.instances.capacity(), instances);
    EXPECT_EQ(frame.ui.capacity(), ui);
    // An offset of 0 shows that Clear rewinds the text storage as well, so a span taken before
    // Clear must not be used after it.
    const TextSpan span = frame.StoreText("again");
    EXPECT_EQ(span.offset, 0u);
    EXPECT_EQ(frame.Text(span), "again");
}

TEST(NullBackend, CountsWhatTheFrameWouldDrawAndCompilesOnlyWhenWarmedUp) {
    NullBackend backend(SharedAssets());
    EXPECT_EQ(backend.CompiledProgramCount(), 0);
    RenderFrame frame;
    frame.instances = {At(MeshKind::Capsule, kDefaultMaterial, 0), At(MeshKind::Capsule, kDefaultMaterial, 1)};
    backend.Submit(frame);
    // The sky and one batch holding both capsules.
    EXPECT_EQ(backend.DrawCallCount(), 2);
    // 2 x 3 pixels with four values each.
    EXPECT_EQ(backend.ReadPixels(0, 0, 2, 3).size(), 24u);
    EXPECT_FALSE(backend.WriteScreenshot("/tmp/never.png"));
    backend.WarmUp();
    EXPECT_GT(backend.CompiledProgramCount(), 0);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST(RenderAssets, TheLatestMadeIsCurrentUntilItGoes) {
    // What is current here depends on whether an earlier test has made the shared assets, so the
    // test compares with this value and not with a fixed one.
    RenderAssets* before = RenderAssets::Current();
    {
        RenderAssets local;
        EXPECT_EQ(RenderAssets::Current(), &local);
        EXPECT_TRUE(local.font.Loaded());
        EXPECT_EQ(local.meshes.Count(), static_cast<std::size_t>(MeshKind::Count));
    }
    EXPECT_EQ(RenderAssets::Current(), before);
}

}  // namespace
}  // namespace rt
