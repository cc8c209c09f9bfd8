/*
 * Checks which casts between typed handles compile, and that a downcast gives an empty handle for
 * a wrong type, an empty source or a destroyed target.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace rt;

namespace {

class Shape : public Component {};
class Round final : public Shape {};
class Square final : public Shape {};

// A handle goes up the class tree by itself; down only through RefCast.
static_assert(std::is_convertible_v<Ref<Round>, Ref<Shape>>);
static_assert(!std::is_convertible_v<Ref<Shape>, Ref<Round>>);
// The line above rules out only implicit conversion; this one rules out an explicit construction
// as well.
static_assert(!std::is_constructible_v<Ref<Round>, Ref<Shape>>);
static_assert(!std::is_constructible_v<Ref<Round>, Ref<Square>>);

TEST(RefTest, DowncastAnswersOnlyForTheRightTypeAndWhileTheTargetLives) {
    Runtime runtime;
    GameObject* object = GameObject::Create("shapes");
    Ref<Shape> round = object->AddComponent<Round>();
    Ref<Shape> square = object->AddComponent<Square>();

    EXPECT_EQ(RefCast<Round>(round).get(), round.get());
    EXPECT_FALSE(RefCast<Round>(square));
    EXPECT_FALSE(RefCast<Round>(Ref<Shape>()));

    const Ref<Round> kept = RefCast<Round>(round);
    GameObject::Destroy(object);
    runtime.lifecycle().FlushDestroyed();
    // A handle gained by a cast follows the target's life itself, just like the one it came from.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(RefCast<Round>(round));
}

}  // namespace
