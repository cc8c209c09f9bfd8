// Writes every level file and both map assets:
//   level_generator --seed N --out content/levels
// The same seed writes the same bytes; the committed content uses
// LevelGenerator::kContentSeed.

#include "game/levels/LevelGenerator.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

// Exits with 0 only when each file was written; a folder or file that fails ends the run with 1,
// leaving the files written so far.
int main(int argc, char** argv) {
    CLI::App app{"Writes the NORMAL and HARD levels and their map assets"};
    std::uint64_t seed = LevelGenerator::kContentSeed;
    std::filesystem::path out;
    app.add_option("--seed", seed, "seed of every random draw")->capture_default_str();
    app.add_option("--out", out, "folder that receives the files")->required();
    // Returns from main by itself on bad arguments or a request for help.
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), error.message().c_str());
        return 1;
    }
    std::vector<LevelGenerator::File> files = LevelGenerator::Generate(seed);
    for (const LevelGenerator::File& file : files) {
        // Binary mode keeps line ends untranslated, so the bytes match on every platform.
        std::ofstream stream(out / file.name, std::ios::binary | std::ios::trunc);
        stream << file.text;
        // A failed open also leaves the stream in a failed state, so this covers both steps.
        if (!stream) {
            std::fprintf(stderr, "cannot write %s\n", (out / file.name).string().c_str());
            return 1;
        }
    }
    std::printf("wrote %zu files to %s (seed %llu)\n", files.size(), out.string().c_str(),
                static_cast<unsigned long long>(seed));
    return 0;
}
