// Must not compile: the model cannot reach the ui layer above it.
#include "Controls.h"

int probe()
{
    return 0;
}
