/*
 * Parses the command line, starts the engine application and hands it to the game. The exit code
 * is 2 for refused arguments, 0 after help, 1 for a failed start, and otherwise what RunGame
 * returns.
 */
#include "Engine/App/Application.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/Boots/GameApp.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    auto options = Engine::ParseAppOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Engine::AppUsage("towermerge").c_str());
        return 2;
    }
    if (options->Help) {
        std::printf("%s", Engine::AppUsage("towermerge").c_str());
        return 0;
    }
    try {
        Engine::Application app(*options, "towermerge", Infrastructure::GameTitle);
        if (!app.Init()) return 1;
        return Infrastructure::RunGame(app);
    } catch (const std::exception& e) {
        // Exceptions that escape RunGame also end here.
        Engine::Log::Error("Start-up failed: {0}", e.what());
        return 1;
    }
}
