/*
 * Checks the layer table's names and its collision matrix. Project names are static and are taken
 * over when a table is constructed, so the order of SetProjectNames and construction decides what
 * a table knows.
 */
#include "engine/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rt::PhysicsLayers;

TEST(PhysicsLayers, ProjectNamesTakeTheFirstIndicesInOrderInEveryNewTable) {
    const PhysicsLayers before;
    EXPECT_EQ(before.NameToLayer("Ground"), -1) << "unnamed until the project names its layers";
    const std::vector<std::string> names{"Ground", "Ignore Me", "Walls"};
    PhysicsLayers::SetProjectNames(names);
    const PhysicsLayers layers;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layers.NameToLayer(names[static_cast<std::size_t>(i)]), i) << names[static_cast<std::size_t>(i)];
        EXPECT_EQ(layers.LayerToName(i), names[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(PhysicsLayers::Project().NameToLayer("Walls"), 2);
    EXPECT_EQ(before.NameToLayer("Ground"), -1) << "a table made earlier keeps its own names";
    EXPECT_EQ(layers.LayerToName(3), "");
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_EQ(layers.NameToLayer("Nothing"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1);
    // Walls is layer 2 and Ground layer 0, giving 4 | 1 = 5; the unknown name adds no bit.
    EXPECT_EQ(layers.GetMask({"Walls", "Ground", "Nothing"}), (1u << 2) | (1u << 0));
    PhysicsLayers::SetProjectNames({"Only"});
    EXPECT_EQ(PhysicsLayers().LayerToName(1), "") << "naming again replaces the whole list";
    // The names outlive this test, so they are emptied for whatever runs after it in the same
    // process.
    PhysicsLayers::SetProjectNames({});
}

TEST(PhysicsLayers, CollisionMatrixIsSymmetricAndVersioned) {
    PhysicsLayers layers;
    EXPECT_TRUE(layers.GetCollision(5, 8));
    const unsigned before = layers.version();
    layers.SetCollision(5, 8, false);
    EXPECT_FALSE(layers.GetCollision(5, 8));
    // Set as (5, 8) and read as (8, 5): one call must change both directions.
    EXPECT_FALSE(layers.GetCollision(8, 5));
    EXPECT_TRUE(layers.GetCollision(5, 5));
    EXPECT_EQ(layers.CollisionMask(5) & (1u << 8), 0u);
    // The version has to move with a change, so that a holder of an older number can tell.
    EXPECT_NE(layers.version(), before);
    layers.SetCollision(8, 5, true);
    EXPECT_TRUE(layers.GetCollision(5, 8));
    layers.SetName(20, "Custom");
    EXPECT_EQ(layers.NameToLayer("Custom"), 20);
}
