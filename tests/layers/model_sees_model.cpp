// Compiles: the model sees its own headers.
#include "Numeration.h"

int probe()
{
    return tarvelio::model::nbPositions;
}
