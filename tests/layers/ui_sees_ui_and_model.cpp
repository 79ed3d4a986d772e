// Compiles: the ui layer sees its own headers and the model's.
#include "Controls.h"
#include "Numeration.h"

int probe()
{
    return tarvelio::model::nbPositions;
}
