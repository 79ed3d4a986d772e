// Tarvelio: the program takes no command line and reads no file at start.

#include "app/Demarrage.h"

int main(int argc, char* argv[])
{
    return executer(argc, argv);
}
