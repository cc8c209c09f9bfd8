// Bakes the font's distance-field atlas into the file the game reads at
// start (the build runs it): font_atlas --out FILE
#include "engine/render/Font.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::cerr << "usage: font_atlas --out FILE\n";
        return 2;
    }
    const std::filesystem::path out = argv[2];
    rt::Font font;
    if (const rt::Result<void> baked = font.Bake(); !baked) {
        std::cerr << "font_atlas: " << baked.error() << "\n";
        return 1;
    }
    std::error_code ignored;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ignored);
    if (!font.Save(out.string())) {
        std::cerr << "font_atlas: cannot write " << out.string() << "\n";
        return 1;
    }
    return 0;
}
