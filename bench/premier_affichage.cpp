// Tarvelio's own start-up, left after the first paint of the main window when
// TARVELIO_BENCH_QUIT_AFTER_PAINT=1.

#include "PremierAffichage.h"
#include "app/Demarrage.h"

int main(int argc, char* argv[])
{
    return executer(argc, argv, quitterApresPremierAffichage);
}
