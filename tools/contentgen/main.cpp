// ivcontent: writes every image and sound of the game into a game folder.
// Usage: ivcontent GAME_FOLDER. Fixed seeds: two runs write identical bytes.
#include "content.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    try {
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
