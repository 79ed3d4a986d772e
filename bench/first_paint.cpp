// Tarvelio's own start-up, left after the first paint of the main window when
// TARVELIO_BENCH_QUIT_AFTER_PAINT=1.

#include "QuitAfterFirstPaint.h"
#include "Startup.h"

int main(int argc, char* argv[])
{
    return tarvelio::app::run(argc, argv, quitAfterFirstPaint);
}
