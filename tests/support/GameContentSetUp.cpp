#include "game/recipes/GameContent.h"

#include <gtest/gtest.h>

namespace {

// A test program of the game starts as the game does: its content is
// registered before the first test asks for a sound, an icon or a layer.
class GameContentSetUp : public ::testing::Environment {
public:
    void SetUp() override { GameContent::Register(); }
};

const ::testing::Environment* const kGameContent = ::testing::AddGlobalTestEnvironment(new GameContentSetUp);

}  // namespace
