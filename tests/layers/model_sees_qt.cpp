// Must not compile: the model is plain C++ and cannot reach Qt.
#include <QString>

int probe()
{
    return QString().size();
}
