/*
 * Parses the command line, minus the program name, and runs the game; a parse failure prints the
 * usage and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ph::LaunchOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "pinhaven: %s\n%s", error.c_str(), ph::LaunchOptions::Usage().c_str());
        return 2;
    }
    return ph::RunGame(*options);
}
