// Writes the program's icon for the desktops it is installed on: PNG files for a Linux icon
// theme (the tiny abacus of the window icon at 32 x 32, scaled by whole factors for the larger
// sizes), or one Windows .ico holding the sizes Windows asks for, each stored as a PNG.
// Usage: tarvelio_make_icons <folder> <size>...  (each size a multiple of 32)
//        tarvelio_make_icons --ico <file.ico>

#include "Icons.h"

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

// The icon at `size` pixels: drawn by a whole factor when `size` is a multiple of 32,
// otherwise drawn at the next larger multiple and smoothly reduced (16 and 48 px).
QImage iconAt(int size)
{
    const int factor = (size + 31) / 32;
    QImage image =
        tarvelio::forms::abacusIcon(factor).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.width() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// An .ico file: a directory of entries, then each picture as a PNG (read by Windows Vista
// and later at every size).
bool writeIco(const QString& file)
{
    constexpr std::array<int, 6> sizes{16, 32, 48, 64, 128, 256};
    QList<QByteArray> pictures;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!iconAt(size).save(&buffer, "PNG"))
            return false;
        pictures << png;
    }
    QByteArray ico;
    // Little-endian fields of the directory.
    auto field = [&ico](auto value) {
        value = qToLittleEndian(value);
        ico.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    field(quint16{0}); // reserved
    field(quint16{1}); // an icon, not a cursor
    field(static_cast<quint16>(sizes.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto side = static_cast<quint8>(sizes[i] == 256 ? 0 : sizes[i]); // 0 is 256
        const auto bytes = static_cast<quint32>(pictures[static_cast<qsizetype>(i)].size());
        field(side);
        field(side);
        field(quint8{0});   // no palette
        field(quint8{0});   // reserved
        field(quint16{1});  // colour planes
        field(quint16{32}); // bits per pixel
        field(bytes);
        field(offset);
        offset += bytes;
    }
    for (const QByteArray& png : pictures)
        ico.append(png);
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(ico) == ico.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--ico")) {
        if (!writeIco(arguments.at(2))) {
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
