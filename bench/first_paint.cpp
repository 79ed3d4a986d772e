// Tarvelio's own start-up, left after the first paint of the main window when
// TARVELIO_BENCH_QUIT_AFTER_PAINT=1. In a browser it stays, and tells the page about its
// paints instead (bench/web.py): the page times its first frame and its commands.

#ifdef __EMSCRIPTEN__
#include "PaintsToThePage.h"
#else
#include "QuitAfterFirstPaint.h"
#endif
#include "Startup.h"

int main(int argc, char* argv[])
{
#ifdef __EMSCRIPTEN__
    return tarvelio::app::run(argc, argv, reportPaintsToThePage);
#else
    return tarvelio::app::run(argc, argv, quitAfterFirstPaint);
#endif
}
