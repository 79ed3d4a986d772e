// Must not compile: the ui layer cannot reach the windows above it.
#include "MainWindow.h"

int probe()
{
    return 0;
}
