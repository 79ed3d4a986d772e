// Must not compile: the windows cannot reach the start-up above them.
#include "Startup.h"

int probe()
{
    return 0;
}
