/*
 * Checks the layer table by itself, with no bodies or physics world involved. A name maps to an
 * index and back, names combine into a bit mask, and a pairwise matrix says which layers collide.
 */
#include "engine/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

using rt::PhysicsLayers;

TEST(PhysicsLayers, ProjectNamesTakeTheFirstIndicesInOrder) {
    PhysicsLayers layers;
    const char* names[] = {"Default",  "TransparentFX", "Ignore Raycast", "Water",          "UI",
                           "Ignore Physics", "Bot",     "Boss",           "Obstacle",       "Sensor",
                           "Balcony",  "Ragdoll",       "PlayerToPlayer", "PlayerToOther",  "Item",
                           "Fragment", "Boundary",      "Obstacle24"};
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(layers.NameToLayer(names[i]), i) << names[i];
        EXPECT_EQ(layers.LayerToName(i), names[i]);
    }
    // 18 is the first index without a name, and 40 does not fit a 32-bit mask. Both give an empty
    // name.
    EXPECT_EQ(layers.LayerToName(18), "");
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    // An empty name must not match the unnamed slots.
    EXPECT_EQ(layers.NameToLayer(""), -1);
    // Unknown names add no bit: 256 + 128 = 384.
    EXPECT_EQ(layers.GetMask({"Obstacle", "Boss", "Nothing"}), (1u << 8) | (1u << 7));
}

TEST(PhysicsLayers, CollisionMatrixIsSymmetricAndVersioned) {
    PhysicsLayers layers;
    EXPECT_TRUE(layers.GetCollision(5, 8));
    const unsigned before = layers.version();
    layers.SetCollision(5, 8, false);
    EXPECT_FALSE(layers.GetCollision(5, 8));
    EXPECT_FALSE(layers.GetCollision(8, 5));
    EXPECT_TRUE(layers.GetCollision(5, 5));
    EXPECT_EQ(layers.CollisionMask(5) & (1u << 8), 0u);
    EXPECT_NE(layers.version(), before);
    layers.SetCollision(8, 5, true);
    EXPECT_TRUE(layers.GetCollision(5, 8));
    layers.SetName(20, "Custom");
    EXPECT_EQ(layers.NameToLayer("Custom"), 20);
}
