// Tarvelio: the window, or a worksheet written from the command line (SheetCommand.h).

#include "SheetCommand.h"
#include "Startup.h"

int main(int argc, char* argv[])
{
    if (const auto exitCode = tarvelio::app::runCommandLine(argc, argv))
        return *exitCode;
    return tarvelio::app::run(argc, argv);
}
