/*
 * Parses the command line, registers the engine and game types, then runs a single mode whose
 * result becomes the exit status.
 */
#include <cstdio>

#include "game/CommandLine.h"
#include "game/ContentChecker.h"
#include "game/DifficultyReport.h"
#include "game/GameRun.h"
#include "game/GameTypes.h"
#include "game/LevelDump.h"
#include "game/LevelListing.h"
#include "platform/app/EngineTypes.h"

int main(int argc, char** argv) {
    const skystack::CommandLine command = skystack::ParseCommandLine(argc, argv);
    // A status set by the parser ends the program before any type is registered. Status 0 prints
    // to stdout; others go to stderr with a newline, which fputs does not add.
    if (command.exitStatus.has_value()) {
        std::fputs(command.message.c_str(), *command.exitStatus == 0 ? stdout : stderr);
        if (*command.exitStatus != 0) std::fputs("\n", stderr);
        return *command.exitStatus;
    }
    const skystack::GameOptions& options = command.options;
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    // The first option set wins: with both checkContent and list, only the content check runs.
    if (options.checkContent) return skystack::RunContentCheck(options);
    if (options.list) return skystack::PrintLevelList(options);
    if (options.dumpLevel) return skystack::PrintLevelDump(options);
    if (options.difficulty) return skystack::RunDifficultyReport(options);
    return skystack::RunGame(options);
}
