// Checks every level file and map asset of a folder (content/levels by
// default) and its castle levels against the castle enemy table, prints each
// fault and exits 1 if there is any.

#include "game/levels/LevelValidator.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Validates the level files and map assets"};
    std::filesystem::path folder = std::filesystem::path(CROWDRUN_CONTENT_DIR) / "levels";
    std::filesystem::path castles = std::filesystem::path(CROWDRUN_CONTENT_DIR) / "config" / "LevelAsset.json";
    app.add_option("--dir", folder, "folder of level files")->capture_default_str();
    app.add_option("--castles", castles, "the castle enemy table")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> faults = LevelValidator::ValidateFolder(folder);
    std::vector<std::string> castleFaults = LevelValidator::ValidateCastles(folder, castles);
    faults.insert(faults.end(), castleFaults.begin(), castleFaults.end());
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    if (!faults.empty()) {
        std::printf("%zu faults in %s\n", faults.size(), folder.string().c_str());
        return 1;
    }
    std::printf("%s: no faults\n", folder.string().c_str());
    return 0;
}
