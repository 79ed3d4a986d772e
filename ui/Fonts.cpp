#include "Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tarvelio::ui {

namespace {

QString& chosenFamily()
{
    static QString family;
    return family;
}

// Whether the built-in faces share their family name with a face of normal width, which then
// only their width tells apart (a browser's Qt carries its own "DejaVu Sans", and a Windows PC
// may have one too).
bool& familyShared()
{
    static bool shared = false;
    return shared;
}

} // namespace

void loadFonts()
{
    if (!chosenFamily().isEmpty())
        return;
    // Font databases name the built-in faces either "DejaVu Sans Condensed" (fontconfig on
    // Linux) or "DejaVu Sans" in a "Condensed" style (FreeType's own names, which the program
    // uses on Windows and in the browser): the family they were registered under is the one to
    // ask for.
    const QString replacement = QStringLiteral("DejaVu Sans Condensed");
    QString registered;
    for (const char* face :
         {":/fonts/DejaVuSansCondensed.ttf", ":/fonts/DejaVuSansCondensed-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (registered.isEmpty() && !families.isEmpty())
            registered = families.contains(replacement) ? replacement : families.first();
    }
    if (!registered.isEmpty()) {
        chosenFamily() = registered;
        familyShared() = registered != replacement;
    } else if (QFontDatabase::families().contains(replacement))
        chosenFamily() = replacement;
    else
        chosenFamily() = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString fontFamily()
{
    loadFonts();
    return chosenFamily();
}

int pointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

QFont formFont(int points, bool bold, double zoom)
{
    QFont font(fontFamily());
    // Rounded down: a caption never grows faster than the control that holds it.
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(pointsToPixels(points) * zoom))));
    font.setBold(bold);
    // Their own width (the faces say "semi-condensed", 87 %): a narrower request would squeeze
    // their glyphs further.
    if (familyShared())
        font.setStretch(QFont::SemiCondensed);
    // Whole-pixel glyph advances, as the designed screen drew its text: captions then keep the
    // widths the fixed layout was measured for, at every scale.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont dialogFont(double zoom)
{
    return formFont(9, false, zoom);
}

int lineHeight(int points)
{
    switch (points) {
    case 8:
        return 13;
    case 10:
        return 16;
    case 12:
        return 20;
    case 14:
        return 24;
    case 20:
        return 32;
    default:
        return QFontMetrics(formFont(points)).height();
    }
}

} // namespace tarvelio::ui
