// Tarvelio's start-up, step for step as app/main.cpp does it (title, style and fonts, both
// windows, centring), left after the first paint of the main window when
// TARVELIO_BENCH_QUIT_AFTER_PAINT=1.

#include "PremierAffichage.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "ui/Style.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
    ui::installStyle();

    TForm1 Form1;
    TForm2 Form2;
    Form1.setFormAuteur(&Form2);

    const QRect ecran = QApplication::primaryScreen()->geometry();
    Form1.move(std::max(0, ecran.left() + (ecran.width() - 593) / 2),
               std::max(0, ecran.top() + (ecran.height() - 473) / 2));
    quitterApresPremierAffichage();
    Form1.show();
    return QApplication::exec();
}
