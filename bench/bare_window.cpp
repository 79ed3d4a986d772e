// The reference for start-up time and memory: a bare Qt window of the main window's size,
// shown, and left as soon as it has been painted once (with TARVELIO_BENCH_QUIT_AFTER_PAINT).
// With --texte the window also shows one label and one push button, so that the reference pays
// for the font system (fontconfig, FreeType, HarfBuzz) as every window with text does.

#include "PremierAffichage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(585, 446);
    if (QCoreApplication::arguments().contains(QStringLiteral("--texte"))) {
        new QLabel(QStringLiteral("base dix"), &fenetre);
        (new QPushButton(QStringLiteral("&Ajouter une unit\u00e9"), &fenetre))->move(0, 40);
    }
    quitterApresPremierAffichage();
    fenetre.show();
    return QApplication::exec();
}
