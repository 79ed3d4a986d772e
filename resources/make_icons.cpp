// Writes the program's icon as PNG files for the desktop's icon theme: the tiny abacus of
// the window icon at 32 x 32 and scaled by whole factors for the larger sizes.
// Usage: tarvelio_make_icons <folder> <size>...  (each size a multiple of 32)

#include "Icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tarvelio_make_icons <folder> <size>...\n");
        return EXIT_FAILURE;
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(arguments.at(1)));
        return EXIT_FAILURE;
    }
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool ok = false;
        const int size = arguments.at(i).toInt(&ok);
        if (!ok || size < 32 || size % 32 != 0) {
            std::fprintf(stderr, "size %s is not a multiple of 32\n", qPrintable(arguments.at(i)));
            return EXIT_FAILURE;
        }
        const QString file = folder.filePath(QStringLiteral("tarvelio-%1.png").arg(size));
        if (!tarvelio::forms::abacusIcon(size / 32).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
