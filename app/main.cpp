// wingrun: the game's one executable. Parses the command line, shows the game's debug lines when
// --verbose asks for them, and hands over to the game run or the validate and balance commands.
#include <cstdio>
#include <iostream>

#include "app/balance_command.h"
#include "app/command_line.h"
#include "app/game_run.h"
#include "app/validate_command.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
    const wingrun::Command command = wingrun::ParseCommandLine(argc, argv);
    if (command.run.verbose)
        platform::Log::SetVerbose(true);
    switch (command.kind) {
        case wingrun::CommandKind::Exit:
            if (!command.output.empty())
                std::fputs(command.output.c_str(), stdout);
            if (!command.error.empty())
                std::fprintf(stderr, "%s\n", command.error.c_str());
            return command.exitCode;
        case wingrun::CommandKind::Validate:
            return wingrun::RunValidateCommand(command.validate);
        case wingrun::CommandKind::Balance:
            return wingrun::RunBalanceCommand(command.balance, std::cout, std::cerr);
        case wingrun::CommandKind::Run:
            return wingrun::RunGame(command.run);
    }
    return 2;
}
