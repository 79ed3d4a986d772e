// Tarvelio: the program takes no command line and reads no file at start.

#include "Startup.h"

int main(int argc, char* argv[])
{
    return tarvelio::app::run(argc, argv);
}
