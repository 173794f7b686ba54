// ivcontent: writes every image and sound of the game into a game folder.
// Usage: ivcontent GAME_FOLDER, or ivcontent --icons FOLDER for the
// application icon. Fixed seeds: two runs write identical bytes.
#include "content.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n       %s --icons FOLDER\n", argv[0], argv[0]);
        return 2;
    }
    const std::string dir = argv[icons ? 2 : 1];
    try {
        if (icons) {
            std::filesystem::create_directories(dir);
            gen::WriteIcons(dir);
            return 0;
        }
        std::filesystem::create_directories(dir + "/img");
        std::filesystem::create_directories(dir + "/sound");
        gen::WriteFixedImages(dir);
        gen::WriteDesignImages(dir);
        gen::WriteSounds(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ivcontent: %s\n", e.what());
        return 1;
    }
    return 0;
}
