// Writes the program's icon for the desktops it is installed on: PNG files for a Linux icon
// theme (the tiny abacus of the window icon at 32 x 32, scaled by whole factors for the larger
// sizes), or one Windows .ico holding the sizes Windows asks for, each stored as a PNG.
// Usage: tarvelio_make_icons <folder> <size>...  (each size a multiple of 32)
//        tarvelio_make_icons --ico <file.ico>

#include "forms/Icones.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The icon at `taille` pixels: drawn by a whole factor when `taille` is a multiple of 32,
// otherwise drawn at the nearest larger multiple and smoothly reduced (16 and 48 px).
QImage iconeA(int taille)
{
    const int facteur = (taille + 31) / 32;
    QImage image = iconeAbaque(facteur).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.width() != taille)
        image = image.scaled(taille, taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// An .ico file: a directory of entries, then each picture as a PNG (read by Windows Vista
// and later at every size).
bool ecrireIco(const QString& fichier)
{
    constexpr std::array<int, 6> tailles{16, 32, 48, 64, 128, 256};
    QList<QByteArray> images;
    for (int taille : tailles) {
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        if (!iconeA(taille).save(&tampon, "PNG"))
            return false;
        images << png;
    }
    QByteArray ico;
    // Little-endian fields of the directory.
    auto champ = [&ico](auto valeur) {
        valeur = qToLittleEndian(valeur);
        ico.append(reinterpret_cast<const char*>(&valeur), sizeof valeur);
    };
    champ(quint16{0}); // reserved
    champ(quint16{1}); // an icon, not a cursor
    champ(static_cast<quint16>(tailles.size()));
    quint32 position = 6 + 16 * static_cast<quint32>(tailles.size());
    for (std::size_t i = 0; i < tailles.size(); ++i) {
        const auto cote = static_cast<quint8>(tailles[i] == 256 ? 0 : tailles[i]); // 0 is 256
        const auto octets = static_cast<quint32>(images[static_cast<qsizetype>(i)].size());
        champ(cote);
        champ(cote);
        champ(quint8{0});   // no palette
        champ(quint8{0});   // reserved
        champ(quint16{1});  // colour planes
        champ(quint16{32}); // bits per pixel
        champ(octets);
        champ(position);
        position += octets;
    }
    for (const QByteArray& png : images)
        ico.append(png);
    QFile sortie(fichier);
    return sortie.open(QIODevice::WriteOnly) && sortie.write(ico) == ico.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--ico")) {
        if (!ecrireIco(arguments.at(2))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(2)));
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tarvelio_make_icons <folder> <size>...\n"
                             "       tarvelio_make_icons --ico <file.ico>\n");
        return EXIT_FAILURE;
    }
    const QDir dossier(arguments.at(1));
    if (!dossier.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(arguments.at(1)));
        return EXIT_FAILURE;
    }
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool ok = false;
        const int taille = arguments.at(i).toInt(&ok);
        if (!ok || taille < 32 || taille % 32 != 0) {
            std::fprintf(stderr, "size %s is not a multiple of 32\n", qPrintable(arguments.at(i)));
            return EXIT_FAILURE;
        }
        const QString fichier = dossier.filePath(QStringLiteral("tarvelio-%1.png").arg(taille));
        if (!iconeAbaque(taille / 32).save(fichier, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(fichier));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
