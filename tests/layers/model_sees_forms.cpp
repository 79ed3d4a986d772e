// Must not compile: the model cannot reach the windows.
#include "MainWindow.h"

int probe()
{
    return 0;
}
