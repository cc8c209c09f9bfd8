#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRecipes.h"
#include "game/foundation/Layers.h"
#include "game/recipes/GameContent.h"
#include "game/recipes/GameIcons.h"
#include "game/recipes/GameSounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every name the game hands the engine: its sounds, its pictures and their
// second names, and its physics layers.
std::set<std::string> GameNames() {
    std::set<std::string> names;
    rt::Synth sounds;
    GameSounds::Register(sounds);
    for (const rt::AudioClip& clip : sounds.clips()) names.insert(clip.name());
    rt::SpriteRecipes icons;
    GameIcons::Register(icons);
    for (const rt::SpriteRecipe& recipe : icons.recipes()) names.insert(recipe.name);
    for (const auto& alias : icons.aliases()) names.insert(alias.first);
    for (const Layer& layer : Layers::List) names.insert(layer.Name());
    return names;
}

// The engine's sources; CROWDRUN_ENGINE_DIR points the check at another
// copy of them (an older tree, say).
std::filesystem::path EngineDir() {
    if (const char* dir = std::getenv("CROWDRUN_ENGINE_DIR")) return dir;
    return std::filesystem::path(CROWDRUN_SOURCE_DIR) / "engine";
}

TEST(GameContent, IsRegisteredAtStartAndASecondRegistrationChangesNothing) {
    const rt::AudioClip* coin = rt::AudioSystem::Sounds().Find("coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(rt::AudioSystem::Sounds().Find(GameSounds::kMusicLoop), nullptr);
    const std::size_t clips = rt::AudioSystem::Sounds().clips().size();
    const std::size_t pictures = rt::SpriteAtlas::Recipes().recipes().size();
    GameContent::Register();
    EXPECT_EQ(rt::AudioSystem::Sounds().Find("coin"), coin);
    EXPECT_EQ(rt::AudioSystem::Sounds().clips().size(), clips);
    EXPECT_EQ(rt::SpriteAtlas::Recipes().recipes().size(), pictures);

    const rt::PhysicsLayers table;
    for (std::size_t i = 0; i < Layers::List.size(); ++i) {
        EXPECT_EQ(table.NameToLayer(Layers::List[i].Name()), static_cast<int>(i)) << Layers::List[i].Name();
        EXPECT_EQ(Layers::List[i].Get(), static_cast<int>(i)) << Layers::List[i].Name();
    }
}

// Words the engine uses for things of its own that happen to share a name
// with something of the game's, each in the one file that uses it.
bool EnginesOwnWord(const std::string& file, const std::string& name) {
    static const std::set<std::pair<std::string, std::string>> kOwnWords{
        {"render/MaterialLibrary.cpp", "Default"},         // the standard material
        {"render/MeshLibrary.cpp", "Gear"},                // the gear mesh
        {"save/SaveStore.cpp", "key"},                     // a column of the store's table
        {"platform/RewardedVideoService.cpp", "reward"},   // the label of an ad's reward
        {"app/web/Browser.js", "click"},                   // a browser event
    };
    return kOwnWords.contains({file, name});
}

// The engine knows nothing of the game: no engine source spells out a
// sound, a picture or a layer the game registers.
TEST(GameContent, NoEngineSourceNamesAnyOfIt) {
    const std::set<std::string> names = GameNames();
    ASSERT_GT(names.size(), 100u);
    const std::filesystem::path engine = EngineDir();
    ASSERT_TRUE(std::filesystem::is_directory(engine)) << engine;
    int files = 0;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string file = std::filesystem::relative(entry.path(), engine).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Every text between two quotes, as a literal "name" would be.
            for (std::size_t open = line.find('"'); open != std::string::npos;) {
                const std::size_t close = line.find('"', open + 1);
                if (close == std::string::npos) break;
                const std::string quoted = line.substr(open + 1, close - open - 1);
                if (names.contains(quoted) && !EnginesOwnWord(file, quoted))
                    found.push_back(file + ":" + std::to_string(number) + " names \"" + quoted + "\"");
                open = close;
            }
        }
    }
    EXPECT_GT(files, 100) << "the engine's sources are all there";
    std::ostringstream list;
    for (const std::string& line : found) list << "\n  " << line;
    EXPECT_TRUE(found.empty()) << found.size() << " places in " << engine.string() << list.str();
}

}  // namespace
