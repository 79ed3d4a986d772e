// The reference for start-up time and memory: a bare Qt window of the main window's size,
// shown, and left as soon as it has been painted once (with TARVELIO_BENCH_QUIT_AFTER_PAINT).
// In a browser it stays, and tells the page about its paints instead (bench/web.py).
// With --text the window also shows one label and one push button, so that the reference pays
// for the font system (fontconfig, FreeType, HarfBuzz) as every window with text does.

#ifdef __EMSCRIPTEN__
#include "PaintsToThePage.h"
#else
#include "QuitAfterFirstPaint.h"
#endif

#include "DesignedLayout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(tarvelio::forms::designed::client.width,
                  tarvelio::forms::designed::client.height);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text"))) {
        new QLabel(QStringLiteral("base dix"), &window);
        (new QPushButton(QStringLiteral("&Ajouter une unit\u00e9"), &window))->move(0, 40);
    }
#ifdef __EMSCRIPTEN__
    reportPaintsToThePage();
#else
    quitAfterFirstPaint();
#endif
    window.show();
    return QApplication::exec();
}
