/*
 * Checks how Instance() finds, creates, replaces and forgets the one component of a type. A
 * component stores itself when it is created; without a stored one the lookup searches the scene,
 * and failing that makes a temporary object with a warning. Probe counts its Initiate calls, which
 * tells a lookup that stored the component anew from one that returned what was stored. Each test
 * needs a live Runtime first, since objects are created in its active scene.
 */
#include "game/foundation/SceneSingleton.h"

#include "LogCapture.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Probe : public SceneSingleton<Probe> {
public:
    int initiated = 0;
    void Initiate() override {
        SceneSingleton<Probe>::Initiate();
        ++initiated;
    }
};

// A manager that cannot be made: its construction fails.
class Unmakeable : public SceneSingleton<Unmakeable> {
public:
    Unmakeable() { throw std::runtime_error("no room"); }
};

namespace nested {
struct Inner {};
}  // namespace nested

template <class T>
struct Holder {};

long ObjectsNamed(rt::Runtime& runtime, const std::string& name) {
    const auto& objects = runtime.scenes().active().objects();
    return std::count_if(objects.begin(), objects.end(), [&name](const auto& o) { return o->name() == name; });
}

Probe* AddProbe(const std::string& name) { return rt::GameObject::Create(name)->AddComponent<Probe>(); }

}  // namespace

TEST(SceneSingleton, TypeNamesAreWrittenWithoutNamespaces) {
    EXPECT_EQ(ClassName<Probe>(), "Probe");
    EXPECT_EQ(ClassName<nested::Inner>(), "Inner");
    // Only the outer name loses its namespaces; a template argument keeps its full spelling.
    EXPECT_EQ(ClassName<Holder<nested::Inner>>(), "Holder<(anonymous namespace)::nested::Inner>");
}

TEST(SceneSingleton, MissingInstanceIsCreatedOnceWithOneWarning) {
    rt::Runtime runtime;
    LogCapture log;
    Probe* first = Probe::Instance();
    Probe* second = Probe::Instance();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ObjectsNamed(runtime, "Temp Instance of Probe"), 1);
    EXPECT_EQ(log.Count("No instance of Probe, a temporary one is created."), 1);
    // Once on its own creation, once by the lookup that made it.
    EXPECT_EQ(first->initiated, 2);
}

TEST(SceneSingleton, ComponentInTheSceneIsFoundAndALaterOneReplacesIt) {
    rt::Runtime runtime;
    LogCapture log;
    Probe* authored = AddProbe("Authored");
    EXPECT_EQ(Probe::Instance(), authored);
    EXPECT_EQ(authored->initiated, 1);  // its creation stored it: no second call

    // The newer component takes over the stored place, but the older one is left alive in the
    // scene.
    Probe* later = AddProbe("Later");
    EXPECT_EQ(Probe::Instance(), later);
    EXPECT_FALSE(authored->gameObject().destroying());
    EXPECT_EQ(log.Count("No instance of"), 0);
}

TEST(SceneSingleton, AfterQuitTheLookupStartsOver) {
    rt::Runtime runtime;
    Probe* authored = AddProbe("Authored");
    // Quitting clears the stored instance while the object stays in the scene, so the next lookup
    // has to search and store it again, which raises the count from 1 to 2.
    runtime.lifecycle().SendQuitting();
    EXPECT_EQ(Probe::Instance(), authored);
    EXPECT_EQ(authored->initiated, 2);  // found again, initiated again

    rt::GameObject::Destroy(&authored->gameObject());
    // Destroy only marks the object; the flush removes it, so that the next lookup finds nothing
    // and makes a temporary one.
    runtime.lifecycle().FlushDestroyed();
    Probe* temporary = Probe::Instance();
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->gameObject().name(), "Temp Instance of Probe");
}

TEST(SceneSingleton, AStaleInstanceFromAnEarlierRunIsNotReturned) {
    Probe* old = nullptr;
    {
        rt::Runtime runtime;
        old = AddProbe("Old");
        EXPECT_EQ(Probe::Instance(), old);
    }
    // The inner Runtime is gone here and its objects with it, so old must not be dereferenced or
    // returned.
    rt::Runtime runtime;
    Probe* fresh = AddProbe("Fresh");
    EXPECT_EQ(Probe::Instance(), fresh);
}

// The constructor's exception must not leave Instance(): the caller gets null, with one warning
// and one error line. The failure is not remembered.
TEST(SceneSingleton, AManagerThatCannotBeMadeIsAnErrorLineAndAnEmptyAnswer) {
    rt::Runtime runtime;
    LogCapture log;
    EXPECT_EQ(Unmakeable::Instance(), nullptr);
    EXPECT_EQ(log.Count("No instance of Unmakeable, a temporary one is created."), 1);
    EXPECT_EQ(log.Count("Problem during the creation of Unmakeable"), 1);
    runtime.lifecycle().FlushDestroyed();
    EXPECT_EQ(ObjectsNamed(runtime, "Temp Instance of Unmakeable"), 0) << "no empty holder left behind";
    // Asked again, it tries again.
    EXPECT_EQ(Unmakeable::Instance(), nullptr);
    EXPECT_EQ(log.Count("Problem during the creation of Unmakeable"), 2);
}
