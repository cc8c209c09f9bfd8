/*
 * Drives component hooks, scene loads and game time by hand and checks what runs and in what
 * order. Probes write their hook calls into one journal shared by the tests, which is compared
 * with the exact list expected. A frame in the fixture is two steps, running the hooks and then
 * freeing what was marked for destruction, and some tests look between the two. The time tests
 * work on global state instead, so they reset it before they count.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace rt;

namespace {

// Outlives the single test, so SetUp has to empty it.
std::vector<std::string> journal;

// Records each hook it receives as its name and the hook's name, such as "a.Begin".
class Probe : public Component {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    // Called after the frame entry is written, so whatever it causes stands behind that entry in
    // the journal.
    std::function<void()> onFrame;

protected:
    void Created() override { journal.push_back(name_ + ".Created"); }
    void Enabled() override { journal.push_back(name_ + ".Enabled"); }
    void Begin() override { journal.push_back(name_ + ".Begin"); }
    void Frame() override {
        journal.push_back(name_ + ".Frame");
        if (onFrame) onFrame();
    }
    void Disabled() override { journal.push_back(name_ + ".Disabled"); }
    void Destroyed() override { journal.push_back(name_ + ".Destroyed"); }

private:
    std::string name_;
};

using Journal = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
    Runtime runtime;
    void SetUp() override { journal.clear(); }
    // The flush comes last because a destroyed object must stay whole until the hooks of its frame
    // are done.
    void Frame() {
        runtime.lifecycle().RunFrame();
        runtime.lifecycle().FlushDestroyed();
    }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndCreatedOnlyOnce) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    Frame();
    go->SetActive(false);
    // Coming back brings Enabled again, but neither Created nor Begin.
    go->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Created", "a.Enabled", "a.Begin", "a.Frame", "a.Disabled", "a.Enabled", "a.Frame"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildDormantUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>("c");
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // No frame has run since the activation, so both hooks were called from within SetActive;
    // Begin still has to wait for a frame.
    EXPECT_EQ(journal, (Journal{"c.Created", "c.Enabled"}));
}

TEST_F(LifecycleTest, ParentDeactivatedMidFrameStopsChildThatFrame) {
    GameObject* parent = GameObject::Create("p");
    auto* first = parent->AddComponent<Probe>("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>("c");
    Frame();
    journal.clear();
    // The parent's hook runs before the child's, so the child is switched off while its own turn
    // in the same pass is still to come.
    first->onFrame = [parent] { parent->SetActive(false); };
    Frame();
    EXPECT_EQ(journal, (Journal{"p.Frame", "p.Disabled", "c.Disabled"}));
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyDuringOwnUpdateIsDeferredAndHandlesReadGone) {
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>("a");
    GameObject* other = GameObject::Create("b");
    other->AddComponent<Probe>("b");
    // Carries no probe and leaves no entry; its handle alone shows that destruction reaches the
    // children.
    GameObject* child = GameObject::Create("c", &go->transform());
    Ref<GameObject> handle = go;
    Ref<Probe> probeHandle = probe;
    Ref<GameObject> childHandle = child;
    Frame();
    journal.clear();
    probe->onFrame = [go] { GameObject::Destroy(go); };
    runtime.lifecycle().RunFrame();
    EXPECT_TRUE(handle);  // still there until the frame ends
    runtime.lifecycle().FlushDestroyed();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probeHandle);
    EXPECT_FALSE(childHandle);
    // The other object still gets its frame before the first one goes dark, which shows that
    // Destroy only marks.
    EXPECT_EQ(journal, (Journal{"a.Frame", "b.Frame", "a.Disabled", "a.Destroyed"}));
    // A new object reusing the slot does not revive the old handle.
    GameObject::Create("d");
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrameAfterBegin) {
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>("a");
    Frame();
    journal.clear();
    probe->onFrame = [go, probe] {
        go->AddComponent<Probe>("late");
        probe->onFrame = nullptr;
    };
    Frame();
    Frame();
    // The first frame merely creates and enables the newcomer. The second opens with its Begin,
    // ahead of the Frame hooks of older components too.
    EXPECT_EQ(journal, (Journal{"a.Frame", "late.Created", "late.Enabled", "late.Begin", "a.Frame", "late.Frame"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoHooksButIsCreated) {
    GameObject* go = GameObject::Create("a");
    // With the object inactive, the component can be disabled before any hook has run; on an
    // active one it would be enabled as soon as it was added.
    go->SetActive(false);
    auto* probe = go->AddComponent<Probe>("a");
    probe->SetEnabled(false);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Created"}));
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveOutliveSceneLoad) {
    runtime.scenes().Register("Next", [](Scene&) { GameObject::Create("fresh"); });
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Probe>("keep");
    GameObject::DontDestroyOnLoad(keep);
    Ref<GameObject> lose = GameObject::Create("lose");
    runtime.scenes().LoadScene("Next");
    // No flush is needed here: LoadScene has already freed the old scene's objects when it
    // returns.
    EXPECT_FALSE(lose);
    EXPECT_TRUE(keep->activeInHierarchy());
    // The surviving object is active but not listed in the new scene, so the fresh one is alone
    // there.
    ASSERT_EQ(runtime.scenes().active().objects().size(), 1u);
    EXPECT_EQ(runtime.scenes().active().objects()[0]->name(), "fresh");
}

TEST_F(LifecycleTest, BackgroundLoadHoldsActivationUntilAllowed) {
    bool built = false;
    runtime.scenes().Register("Game", [&](Scene&) {
        built = true;
        GameObject::Create("g")->AddComponent<Probe>("g");
    });
    auto load = runtime.scenes().LoadSceneAsync("Game");
    // Has to be set before the first Update, which would otherwise be free to activate the scene.
    load->allowSceneActivation = false;
    runtime.scenes().Update();
    EXPECT_TRUE(built);
    // The scene is built by now, and progress rests at 0.9 until activation is allowed.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(journal.empty());  // nothing of the new scene runs yet
    load->allowSceneActivation = true;
    runtime.scenes().Update();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(journal, (Journal{"g.Created", "g.Enabled"}));
    EXPECT_EQ(runtime.scenes().active().name(), "Game");
}

// A step is 0.02 s, and time left over must carry into the next frame. At 30 fps a frame holds one
// step and leaves about 0.0133 s, so some frames give two; at 144 fps many give none. Rounding
// must not lose the last step of the second.
TEST(TimeTest, FiftyPhysicsStepsPerSecondAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        Time::Reset();
        int steps = 0;
        for (int frame = 0; frame < fps; ++frame) steps += Time::BeginFrame(1.0f / static_cast<float>(fps));
        EXPECT_EQ(steps, 50) << fps << " fps";
    }
}

TEST(TimeTest, TimeScaleZeroStopsGameTimeAndPhysics) {
    Time::Reset();
    Time::SetTimeScale(0.0f);
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) steps += Time::BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(steps, 0);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    // Unscaled time runs on while game time stands still. The tolerance is for sixty float steps
    // of 1/60, which do not add up to exactly 1.
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
}

TEST(TimeTest, LongFrameCatchesUpAtMostAQuarterSecond) {
    Time::Reset();
    // A quarter second holds 12.5 steps of 0.02 s, so 12 whole ones are due instead of 150.
    EXPECT_EQ(Time::BeginFrame(3.0f), 12);
}

namespace {
// Overrides only the frame hook, like most of the game's behaviours.
class FrameOnly : public Component {
public:
    int frames = 0;

protected:
    void Frame() override { ++frames; }
};
// Overrides nothing per frame, like a renderer or a collider.
class Inert : public Component {};
}  // namespace

TEST_F(LifecycleTest, APassStopsVisitingAComponentWhoseHookForItIsNotOverridden) {
    Lifecycle& lifecycle = runtime.lifecycle();
    GameObject* go = GameObject::Create("a");
    auto* worker = go->AddComponent<FrameOnly>();
    go->AddComponent<Inert>();
    // How many components each pass would visit now, in the order step, frame, after frame.
    auto passes = [&] {
        return std::vector<std::size_t>{lifecycle.passCount(Lifecycle::kStepPass),
                                        lifecycle.passCount(Lifecycle::kFramePass),
                                        lifecycle.passCount(Lifecycle::kAfterFramePass)};
    };
    // Transforms never take part; both others are tried once in every pass.
    EXPECT_EQ(passes(), (std::vector<std::size_t>{2, 2, 2}));
    // The first round tries both components in each pass; the later ones should find just the
    // worker left, in the frame pass.
    for (int i = 0; i < 3; ++i) {
        lifecycle.RunPhysicsStep();
        Frame();
        lifecycle.RunAfterFrame();
    }
    EXPECT_EQ(passes(), (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(worker->frames, 3);

    // A pooled clone parked and brought back keeps what was learnt about it.
    go->SetActive(false);
    EXPECT_EQ(passes(), (std::vector<std::size_t>{0, 0, 0}));
    go->SetActive(true);
    // Not 2, 2, 2 as for new components: hooks found missing are not tried again after
    // reactivation.
    EXPECT_EQ(passes(), (std::vector<std::size_t>{0, 1, 0}));
    Frame();
    EXPECT_EQ(worker->frames, 4);
}

namespace {
// A figure that reaches into its parts when it goes dark, as a hit flash
// putting their colours back does.
class Figure : public Component {
public:
    // Held as handles, so a part freed too early reads as gone and shows up in the journal.
    std::vector<Ref<GameObject>> parts;

protected:
    void Disabled() override {
        for (const Ref<GameObject>& part : parts) journal.push_back(part ? "sees " + part->name() : "part gone");
    }
};
}  // namespace

// Deferred (end of frame) and at once (a scene unloading): the whole figure
// goes dark top-down before any of it is freed, and is freed bottom-up.
TEST_F(LifecycleTest, ADestroyedFigureGoesDarkWholeBeforeAnyPartIsFreed) {
    // Both ways of destroying must leave the same journal.
    const std::vector<std::pair<const char*, std::function<void(GameObject*)>>> ways = {
        {"deferred",
         [this](GameObject* root) {
             GameObject::Destroy(root);
             runtime.lifecycle().FlushDestroyed();
         }},
        {"at once", [this](GameObject* root) { runtime.lifecycle().DestroyNow(root); }},
    };
    for (const auto& [way, destroy] : ways) {
        SCOPED_TRACE(way);
        GameObject* root = GameObject::Create("p");
        auto* figure = root->AddComponent<Figure>();
        GameObject* arm = GameObject::Create("arm", &root->transform());
        arm->AddComponent<Probe>("arm");
        GameObject* hand = GameObject::Create("hand", &arm->transform());
        hand->AddComponent<Probe>("hand");
        figure->parts = {arm, hand};
        const Ref<GameObject> handHandle = hand;
        // The objects were active while being built, so their Created and Enabled entries are
        // dropped first.
        journal.clear();
        destroy(root);
        EXPECT_FALSE(handHandle);
        // The figure sees both parts although it goes dark first, and the hand is freed before the
        // arm that holds it. Freeing each object right after darkening it would break this order.
        EXPECT_EQ(journal, (Journal{"sees arm", "sees hand", "arm.Disabled", "hand.Disabled", "hand.Destroyed",
                                    "arm.Destroyed"}));
    }
}
