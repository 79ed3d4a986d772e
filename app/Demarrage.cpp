/*
 * Builds the application first, then the style, then both windows, and stays in the event loop
 * until the program ends.
 */
#include "app/Demarrage.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "ui/Style.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

int executer(int& argc, char* argv[], const std::function<void()>& avantAffichage)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
    ui::installStyle();

    TForm1 Form1;
    TForm2 Form2;
    Form1.setFormAuteur(&Form2);

    // Centred on the desktop by the designed outer size.
    const QRect ecran = QApplication::primaryScreen()->geometry();
    // A 1920 x 1080 screen at the origin gives (663, 303); a screen smaller than the window gives
    // 0.
    Form1.move(std::max(0, ecran.left() + (ecran.width() - 593) / 2),
               std::max(0, ecran.top() + (ecran.height() - 473) / 2));
    if (avantAffichage)
        avantAffichage();
    Form1.show();
    return QApplication::exec();
}
