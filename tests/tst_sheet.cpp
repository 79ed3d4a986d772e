// The printed worksheet. Without a window: the sheet a code gives (the same each time, its
// numbers distinct and within the level, the refusals, the answer key's numerals). Then as the
// teacher meets it: `tarvelio --fiche …` run as a program, its PDF read back with poppler's
// pdftotext (the texts and the answer key) and pdftoppm (the beads' colours and outlines at
// their places on the rendered page, nothing drawn in the margins), its refusals; and the dialog
// opened from the window's context menu, answered through the real dialogs down to the file.

#include "Fixture.h"
#include "Reference.h"

#include "Colors.h"
#include "Fiche.h"
#include "Numeration.h"
#include "Sheet.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QtWidgets/qtwidgetsglobal.h>
#if QT_CONFIG(filedialog)
#include <QFileDialog>
#endif
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

// The command line and poppler's tools run where the program is built for this machine; the
// Windows build under Wine checks the model and the window's sheet.
#ifdef TARVELIO_PROGRAM
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

Run runProgram(const QStringList& arguments)
{
    return run(QStringLiteral(TARVELIO_PROGRAM), arguments);
}

// Every run of white space, no-break spaces and line ends included, as one space.
QString flat(const QString& text)
{
    return text.simplified();
}

// Page `page` (from 1) of a PDF as pdftotext reads it.
QString pdfText(const QString& pdf, int page)
{
    const QString p = QString::number(page);
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-enc"),
                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .out;
}

// Page `page` of a PDF rendered by pdftoppm at `dpi`.
QImage pdfPage(const QString& pdf, int page, int dpi)
{
    const QString p = QString::number(page);
    const QString stem = pdf + QStringLiteral("-page") + p;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-r"),
         QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A place on the page at sheetDpi, at `dpi`.
QRectF at(const QRect& r, int dpi)
{
    const double k = double(dpi) / forms::sheetDpi;
    return {r.x() * k, r.y() * k, r.width() * k, r.height() * k};
}

// A4 portrait, 210 x 297 mm (in whole points, as the PDF gives it), to a pixel and a half.
bool isA4(const QImage& page, int dpi)
{
    return std::abs(page.width() - 210.0 / 25.4 * dpi) <= 1.5 &&
           std::abs(page.height() - 297.0 / 25.4 * dpi) <= 1.5;
}

bool near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The darkest pixel of a small square around `p`: a thin line's antialiased pixels included.
int darkest(const QImage& image, QPointF p, int half = 1)
{
    int dark = 255;
    for (int dx = -half; dx <= half; ++dx)
        for (int dy = -half; dy <= half; ++dy) {
            const QColor c = image.pixelColor(int(p.x()) + dx, int(p.y()) + dy);
            dark = std::min({dark, c.red(), c.green(), c.blue()});
        }
    return dark;
}

#endif

model::ChoixFiche choices(model::GenreFiche genre, int nombre, int base, int niveau,
                          std::uint32_t code)
{
    model::ChoixFiche c;
    c.genre = genre;
    c.nombre = nombre;
    c.base = base;
    c.niveau = niveau;
    c.code = code;
    return c;
}

#ifdef TARVELIO_PROGRAM
QStringList commandLine(const model::ChoixFiche& c, const QString& file)
{
    return {QStringLiteral("--fiche"),
            QString::fromUtf8(model::motsGenresFiche[std::size_t(c.genre)].data()),
            QStringLiteral("--nombre"),
            QString::number(c.nombre),
            QStringLiteral("--base"),
            QString::number(c.base),
            QStringLiteral("--niveau"),
            QString::number(c.niveau),
            QStringLiteral("--code"),
            QString::number(c.code),
            QStringLiteral("-o"),
            file};
}

#endif

const QString baseNames[] = {{},
                             {},
                             QStringLiteral("deux"),
                             QStringLiteral("trois"),
                             QStringLiteral("quatre"),
                             QStringLiteral("cinq"),
                             QStringLiteral("six"),
                             QStringLiteral("sept"),
                             QStringLiteral("huit"),
                             QStringLiteral("neuf"),
                             QStringLiteral("dix")};

} // namespace

Q_DECLARE_METATYPE(model::ChoixFiche)

class TestSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void generatorIsSplitMix64();
    void sheetsOfChoices_data();
    void sameCodeGivesTheSameSheetAndNumbersAreDistinctWithinTheLevel_data();
    void sameCodeGivesTheSameSheetAndNumbersAreDistinctWithinTheLevel();
    void tooFewNumbersOrABadChoiceIsRefused_data();
    void tooFewNumbersOrABadChoiceIsRefused();
    void answerKeyGivesEachNumberAndItsNumeral();

#ifdef TARVELIO_PROGRAM
    void commandLineWritesTheSheetsTextsAndAnswerKey_data();
    void commandLineWritesTheSheetsTextsAndAnswerKey();
    void readingAbacusesShowTheBeadsInTheirColoursWithOutlines();
    void buildingAbacusesShowOutlinedEmptyPlaces();
    void sameCodeWritesTheSameSheet();
    void fullSheetsFitTheirPage_data();
    void fullSheetsFitTheirPage();
    void badOptionsAreRefusedAndWriteNothing_data();
    void badOptionsAreRefusedAndWriteNothing();
    void helpListsTheOptions();
#endif

    void dialogOpensFromTheMenuWithTheBaseAndLevelInUseAndSavesTheSheet();

private:
    QTemporaryDir dir_;
};

void TestSheet::initTestCase()
{
    QVERIFY(dir_.isValid());
#ifdef TARVELIO_PROGRAM
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "poppler-utils is needed");
#endif
#if QT_CONFIG(filedialog)
    // A documents folder of the test's own, for the save dialog.
    const QString config = dir_.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config) && QDir().mkpath(dir_.filePath(QStringLiteral("Documents"))));
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + dir_.filePath(QStringLiteral("Documents")).toUtf8() +
               "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
             dir_.filePath(QStringLiteral("Documents")));
#endif
}

void TestSheet::generatorIsSplitMix64()
{
    // SplitMix64's published first outputs from the seed 0.
    model::Hasard64 hasard(0);
    QCOMPARE(hasard.suivant(), 0xE220A8397B1DCDAFULL);
    QCOMPARE(hasard.suivant(), 0x6E789E6AA1B965F4ULL);
    QCOMPARE(hasard.suivant(), 0x06C45D188009454FULL);
}

void TestSheet::sheetsOfChoices_data()
{
    using G = model::GenreFiche;
    QTest::addColumn<model::ChoixFiche>("choix");
    QTest::newRow("les deux, base 10, level 8") << choices(G::lesDeux, 12, 10, 8, 4821);
    QTest::newRow("base 2, level 8, 12") << choices(G::lire, 12, 2, 8, 1);
    QTest::newRow("base 2, level 3: 7 numbers for 6") << choices(G::construire, 6, 2, 3, 999999);
    QTest::newRow("base 10, level 1: 9 numbers for 9") << choices(G::lesDeux, 9, 10, 1, 77);
    QTest::newRow("base 3, level 2: 8 numbers for 6") << choices(G::lire, 6, 3, 2, 12345);
    QTest::newRow("base 7, level 5") << choices(G::lesDeux, 9, 7, 5, 500000);
}

void TestSheet::sameCodeGivesTheSameSheetAndNumbersAreDistinctWithinTheLevel_data()
{
    sheetsOfChoices_data();
}

void TestSheet::sameCodeGivesTheSameSheetAndNumbersAreDistinctWithinTheLevel()
{
    QFETCH(model::ChoixFiche, choix);
    QVERIFY(!model::refusFiche(choix));
    const model::Fiche fiche = model::composerFiche(choix);
    QCOMPARE(int(fiche.exercices.size()), choix.nombre);
    const model::Fiche again = model::composerFiche(choix);
    std::set<std::int32_t> seen;
    const model::BornesTirage bornes = model::bornesTirage(choix.niveau, choix.base);
    for (std::size_t i = 0; i < fiche.exercices.size(); ++i) {
        const model::ExerciceFiche& e = fiche.exercices[i];
        QCOMPARE(e.nombre, again.exercices[i].nombre);
        QVERIFY(e.genre == again.exercices[i].genre);
        QVERIFY2(e.nombre >= bornes.minimum && e.nombre <= bornes.maximum,
                 qPrintable(QString::number(e.nombre)));
        QVERIFY2(seen.insert(e.nombre).second, "a number twice");
        const bool reading = choix.genre == model::GenreFiche::lire ||
                             (choix.genre == model::GenreFiche::lesDeux && i % 2 == 0);
        QCOMPARE(e.genre == model::GenreExercice::lire, reading);
    }
    // Another code gives another sheet where the level holds many more numbers than the count.
    if (bornes.maximum > 1000) {
        model::ChoixFiche other = choix;
        other.code = choix.code == model::codeMax ? 1 : choix.code + 1;
        const model::Fiche different = model::composerFiche(other);
        int same = 0;
        for (std::size_t i = 0; i < fiche.exercices.size(); ++i)
            same += different.exercices[i].nombre == fiche.exercices[i].nombre;
        QCOMPARE(same, 0);
    }
}

void TestSheet::tooFewNumbersOrABadChoiceIsRefused_data()
{
    using G = model::GenreFiche;
    QTest::addColumn<model::ChoixFiche>("choix");
    QTest::addColumn<QString>("refus");
    QTest::newRow("base 2, level 1")
        << choices(G::lire, 6, 2, 1, 1)
        << QStringLiteral("Trop peu de nombres à ce niveau : en base 2, le niveau 1 n'en compte "
                          "que 1, il en faut 6 !");
    QTest::newRow("base 10, level 1, 12")
        << choices(G::lesDeux, 12, 10, 1, 1)
        << QStringLiteral("Trop peu de nombres à ce niveau : en base 10, le niveau 1 n'en compte "
                          "que 9, il en faut 12 !");
    QTest::newRow("base 2, level 3, 9")
        << choices(G::construire, 9, 2, 3, 1)
        << QStringLiteral("Trop peu de nombres à ce niveau : en base 2, le niveau 3 n'en compte "
                          "que 7, il en faut 9 !");
    QTest::newRow("base 11") << choices(G::lire, 6, 11, 8, 1)
                             << QStringLiteral("La base doit être comprise entre 2 et 10 !");
    QTest::newRow("level 0") << choices(G::lire, 6, 10, 0, 1)
                             << QStringLiteral("Le niveau doit être compris entre 1 et 8 !");
    QTest::newRow("7 exercises") << choices(G::lire, 7, 10, 8, 1)
                                 << QStringLiteral("Une fiche compte 6, 9 ou 12 exercices !");
    QTest::newRow("code 0") << choices(G::lire, 6, 10, 8, 0)
                            << QStringLiteral(
                                   "Le code de la série doit être compris entre 1 et 999 999 !");
    QTest::newRow("code 1000000")
        << choices(G::lire, 6, 10, 8, 1000000)
        << QStringLiteral("Le code de la série doit être compris entre 1 et 999 999 !");
}

void TestSheet::tooFewNumbersOrABadChoiceIsRefused()
{
    QFETCH(model::ChoixFiche, choix);
    QFETCH(QString, refus);
    const auto refused = model::refusFiche(choix);
    QVERIFY(refused);
    QCOMPARE(QString::fromStdString(*refused), refus);
    QVERIFY(model::composerFiche(choix).exercices.empty());
}

void TestSheet::answerKeyGivesEachNumberAndItsNumeral()
{
    for (int base = model::baseMin; base <= model::baseMax; ++base) {
        const model::Fiche fiche =
            model::composerFiche(choices(model::GenreFiche::lesDeux, 12, base, 8, 31 * base));
        for (std::size_t i = 0; i < fiche.exercices.size(); ++i) {
            const auto& e = fiche.exercices[i];
            const QString expected =
                QStringLiteral("%1. %2 : %3 en base dix, %4 en base %5")
                    .arg(i + 1)
                    .arg(i % 2 == 0 ? QStringLiteral("Lire") : QStringLiteral("Construire"))
                    .arg(reference::grouped(e.nombre), reference::numeral(e.nombre, base),
                         baseNames[base]);
            QCOMPARE(QString::fromStdString(model::ligneCorrige(fiche, i)), expected);
        }
    }
}

#ifdef TARVELIO_PROGRAM
void TestSheet::commandLineWritesTheSheetsTextsAndAnswerKey_data()
{
    using G = model::GenreFiche;
    QTest::addColumn<model::ChoixFiche>("choix");
    QTest::newRow("lire") << choices(G::lire, 6, 2, 8, 17);
    QTest::newRow("construire") << choices(G::construire, 9, 10, 8, 4242);
    QTest::newRow("les-deux") << choices(G::lesDeux, 12, 8, 5, 903);
}

void TestSheet::commandLineWritesTheSheetsTextsAndAnswerKey()
{
    QFETCH(model::ChoixFiche, choix);
    const QString pdf = dir_.filePath(QStringLiteral("texts-%1.pdf").arg(choix.code));
    const Run r = runProgram(commandLine(choix, pdf));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.trimmed(), QStringLiteral("série n° %1").arg(choix.code));
    const model::Fiche fiche = model::composerFiche(choix);

    const QString page1 = flat(pdfText(pdf, 1));
    QVERIFY2(page1.startsWith(QStringLiteral("Tarvelio — lire et construire des nombres en base ") +
                              baseNames[choix.base]),
             qPrintable(page1));
    QVERIFY(page1.contains(QStringLiteral("Nom : ....")));
    QVERIFY(page1.contains(QStringLiteral("Date : ....")));
    QVERIFY(page1.contains(QStringLiteral("série n° %1").arg(choix.code)));
    int reading = 0;
    for (const auto& e : fiche.exercices) {
        if (e.genre == model::GenreExercice::lire) {
            ++reading;
        } else {
            QVERIFY2(page1.contains(QStringLiteral("Dessine le nombre %1 (base dix)")
                                        .arg(flat(reference::grouped(e.nombre)))),
                     qPrintable(page1));
        }
    }
    QCOMPARE(int(page1.count(QStringLiteral("En base dix : ........"))), reading);
    QCOMPARE(int(page1.count(QStringLiteral("Dessine le nombre "))), choix.nombre - reading);

    const QString page2 = flat(pdfText(pdf, 2));
    QVERIFY(page2.startsWith(QStringLiteral("Corrigé — série n° %1").arg(choix.code)));
    for (std::size_t i = 0; i < fiche.exercices.size(); ++i) {
        const auto& e = fiche.exercices[i];
        const QString line =
            QStringLiteral("%1. %2 : %3 en base dix, %4 en base %5")
                .arg(i + 1)
                .arg(e.genre == model::GenreExercice::lire ? QStringLiteral("Lire")
                                                           : QStringLiteral("Construire"))
                .arg(flat(reference::grouped(e.nombre)), reference::numeral(e.nombre, choix.base),
                     baseNames[choix.base]);
        QVERIFY2(page2.contains(line), qPrintable(line + QStringLiteral(" in ") + page2));
    }
}

void TestSheet::readingAbacusesShowTheBeadsInTheirColoursWithOutlines()
{
    // Base 10 at level 8: columns of up to nine beads, every colour.
    const auto choix = choices(model::GenreFiche::lesDeux, 12, 10, 8, 2027);
    const QString pdf = dir_.filePath(QStringLiteral("beads.pdf"));
    QCOMPARE(runProgram(commandLine(choix, pdf)).exitCode, 0);
    constexpr int dpi = 150;
    const QImage page = pdfPage(pdf, 1, dpi);
    QVERIFY(isA4(page, dpi));
    const model::Fiche fiche = model::composerFiche(choix);
    int beads = 0;
    for (int i = 0; i < choix.nombre; i += 2) {
        const QStringList digits = reference::digits(fiche.exercices[std::size_t(i)].nombre, 10);
        for (int p = 0; p < model::nbPositions; ++p) {
            const int count = digits[p].isEmpty() ? 0 : digits[p].toInt();
            for (int r = 0; r < model::nbRangees; ++r) {
                const QRectF place = at(forms::sheetBeadPlace(i, p, r), dpi);
                const QColor centre = page.pixelColor(place.center().toPoint());
                const QString where =
                    QStringLiteral("exercise %1, position %2, row %3").arg(i + 1).arg(p).arg(r);
                if (r < count) {
                    ++beads;
                    QVERIFY2(near(centre, forms::beadColors[std::size_t(p)]),
                             qPrintable(where + QStringLiteral(": ") + centre.name()));
                    // The black outline on each side.
                    const QPointF mid = place.center();
                    for (QPointF edge : {QPointF(place.left() + 1.5, mid.y()),
                                         QPointF(place.right() - 1.5, mid.y()),
                                         QPointF(mid.x(), place.top() + 1.5),
                                         QPointF(mid.x(), place.bottom() - 1.5)})
                        QVERIFY2(darkest(page, edge, 0) < 60, qPrintable(where));
                } else {
                    QVERIFY2(near(centre, Qt::white, 10), qPrintable(where));
                }
            }
        }
    }
    QVERIFY(beads > 0);
}

void TestSheet::buildingAbacusesShowOutlinedEmptyPlaces()
{
    const auto choix = choices(model::GenreFiche::construire, 6, 4, 8, 58);
    const QString pdf = dir_.filePath(QStringLiteral("places.pdf"));
    QCOMPARE(runProgram(commandLine(choix, pdf)).exitCode, 0);
    constexpr int dpi = 150;
    const QImage page = pdfPage(pdf, 1, dpi);
    for (int i = 0; i < choix.nombre; ++i) {
        for (int p = 0; p < model::nbPositions; ++p) {
            // Base 4: three places a column, each an empty square with its outline.
            for (int r = 0; r < model::nbRangees; ++r) {
                const QRectF place = at(forms::sheetBeadPlace(i, p, r), dpi);
                QVERIFY(near(page.pixelColor(place.center().toPoint()), Qt::white, 10));
                const QPointF left(place.left() + 0.5, place.center().y());
                if (r < 3)
                    QVERIFY2(darkest(page, left) < 128, qPrintable(QString::number(r)));
                else
                    QVERIFY(darkest(page, left) > 200);
            }
        }
    }
}

void TestSheet::sameCodeWritesTheSameSheet()
{
    const auto choix = choices(model::GenreFiche::lesDeux, 9, 5, 6, 606);
    const QString first = dir_.filePath(QStringLiteral("first.pdf"));
    const QString second = dir_.filePath(QStringLiteral("second.pdf"));
    QCOMPARE(runProgram(commandLine(choix, first)).exitCode, 0);
    QCOMPARE(runProgram(commandLine(choix, second)).exitCode, 0);
    for (int page = 1; page <= 2; ++page) {
        QCOMPARE(pdfText(second, page), pdfText(first, page));
        QCOMPARE(pdfPage(second, page, 50), pdfPage(first, page, 50));
    }
    // Without a code, the code printed makes the same sheet again.
    QStringList arguments = commandLine(choix, first);
    arguments.remove(arguments.indexOf(QStringLiteral("--code")), 2);
    const Run drawn = runProgram(arguments);
    QCOMPARE(drawn.exitCode, 0);
    const QRegularExpressionMatch code =
        QRegularExpression(QStringLiteral("^série n° (\\d+)$")).match(drawn.out.trimmed());
    QVERIFY2(code.hasMatch(), qPrintable(drawn.out));
    auto again = choix;
    again.code = code.captured(1).toUInt();
    QCOMPARE(runProgram(commandLine(again, second)).exitCode, 0);
    QCOMPARE(pdfText(second, 2), pdfText(first, 2));
}

void TestSheet::fullSheetsFitTheirPage_data()
{
    using G = model::GenreFiche;
    QTest::addColumn<model::ChoixFiche>("choix");
    QTest::newRow("base 2, level 8, 12") << choices(G::lesDeux, 12, 2, 8, 88);
    QTest::newRow("base 10, level 8, 12") << choices(G::lesDeux, 12, 10, 8, 99);
    QTest::newRow("base 10, level 8, 12 to build") << choices(G::construire, 12, 10, 8, 5);
}

void TestSheet::fullSheetsFitTheirPage()
{
    QFETCH(model::ChoixFiche, choix);
    const QString pdf = dir_.filePath(QStringLiteral("full-%1.pdf").arg(choix.code));
    QCOMPARE(runProgram(commandLine(choix, pdf)).exitCode, 0);
    // A4 at 100 dpi: nothing is drawn within a centimetre of the edges, and every exercise
    // stays in its cell, above the series code.
    constexpr int dpi = 100;
    for (int n = 1; n <= 2; ++n) {
        const QImage page = pdfPage(pdf, n, dpi);
        QVERIFY(isA4(page, dpi));
        const int edge = dpi * 10 / 254;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (x >= edge && x < page.width() - edge && y >= edge && y < page.height() - edge)
                    continue;
                QVERIFY2(page.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("page %1 at %2, %3").arg(n).arg(x).arg(y)));
            }
    }
    const QRect last = forms::sheetCell(choix.nombre - 1);
    QVERIFY(last.bottom() < forms::sheetPageSize.height() - 150 - 60);
    // Each cell's text is whole: pdftotext finds every line of them on the page.
    const QString page1 = flat(pdfText(pdf, 1));
    QCOMPARE(int(page1.count(QStringLiteral("(base dix)")) +
                 page1.count(QStringLiteral("En base dix : ........"))),
             choix.nombre);
}

void TestSheet::badOptionsAreRefusedAndWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    const QStringList good = {QStringLiteral("--fiche"),  QStringLiteral("lire"),
                              QStringLiteral("--nombre"), QStringLiteral("6"),
                              QStringLiteral("--base"),   QStringLiteral("2"),
                              QStringLiteral("--niveau"), QStringLiteral("8")};
    const auto with = [&good](int at, const QString& value) {
        QStringList a = good;
        a[at] = value;
        return a;
    };
    QTest::newRow("kind") << with(1, QStringLiteral("écrire")) << QStringLiteral("--fiche");
    QTest::newRow("count 7") << with(3, QStringLiteral("7")) << QStringLiteral("--nombre");
    QTest::newRow("count six") << with(3, QStringLiteral("six")) << QStringLiteral("--nombre");
    QTest::newRow("base 11") << with(5, QStringLiteral("11")) << QStringLiteral("--base");
    QTest::newRow("base 1") << with(5, QStringLiteral("1")) << QStringLiteral("--base");
    QTest::newRow("level 9") << with(7, QStringLiteral("9")) << QStringLiteral("--niveau");
    QTest::newRow("code 0") << good + QStringList{QStringLiteral("--code"), QStringLiteral("0")}
                            << QStringLiteral("--code");
    QTest::newRow("unknown option")
        << good + QStringList{QStringLiteral("--couleur"), QStringLiteral("rouge")}
        << QStringLiteral("--couleur");
    QTest::newRow("no value") << good.mid(0, 7) << QStringLiteral("--niveau");
    QTest::newRow("no level") << good.mid(0, 6) << QStringLiteral("--niveau");
    QTest::newRow("twice") << good + QStringList{QStringLiteral("--base"), QStringLiteral("3")}
                           << QStringLiteral("--base");
    QTest::newRow("too few numbers")
        << with(7, QStringLiteral("1")) << QStringLiteral("le niveau 1 n'en compte que 1");
    QTest::newRow("no file") << good << QStringLiteral("-o");
}

void TestSheet::badOptionsAreRefusedAndWriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const QString pdf = dir_.filePath(QStringLiteral("refused.pdf"));
    if (QTest::currentDataTag() != QLatin1String("no file"))
        arguments << QStringLiteral("-o") << pdf;
    const Run r = runProgram(arguments);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith(QStringLiteral("tarvelio : ")) && r.err.contains(named),
             qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(pdf));
}

void TestSheet::helpListsTheOptions()
{
    const Run r = runProgram({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    for (const char* option : {"--fiche", "--nombre", "--base", "--niveau", "--code", "-o ",
                               "lire, construire ou les-deux", "6, 9 ou 12"})
        QVERIFY2(r.out.contains(QString::fromUtf8(option)), option);
}

#endif

void TestSheet::dialogOpensFromTheMenuWithTheBaseAndLevelInUseAndSavesTheSheet()
{
    MainWindowFixture fixture;
    const MainWindowControls& w = fixture.controls();
    fixture.chooseBase(3);
    fixture.window().setLevel(4);
    // A right click opens the menu; its new item is last, in the group under the last separator.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(200, 330),
                                 w.client->mapToGlobal(QPoint(200, 330)));
    QApplication::sendEvent(w.client, &rightClick);
    QVERIFY(QTest::qWaitForWindowExposed(w.contextMenu));
    const QList<QAction*> items = w.contextMenu->actions();
    QAction* print = items.last();
    QCOMPARE(print->text(), QStringLiteral("&Imprimer une fiche…"));
    const auto separator = std::find_if(items.rbegin(), items.rend(),
                                        [](const QAction* item) { return item->isSeparator(); });
    QVERIFY(separator != items.rend() && separator != items.rbegin());
    QTest::keyClick(w.contextMenu, Qt::Key_I);
    QTRY_VERIFY(!w.contextMenu->isVisible());

    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = qobject_cast<QDialog*>([] {
                     for (QWidget* top : QApplication::topLevelWidgets())
                         if (top->objectName() == QLatin1String("SheetDialog") && top->isVisible())
                             return top;
                     return static_cast<QWidget*>(nullptr);
                 }())));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Imprimer une fiche"));
    QVERIFY(dialog->isModal());
    const auto button = [dialog](const char* name) {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    };
    // The base and level in use, and the kind and count proposed at first.
    for (const char* pressed : {"sheetBase3", "sheetLevel4", "sheetKind2", "sheetCount6"}) {
        QVERIFY2(button(pressed) && button(pressed)->isChecked(), pressed);
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(button(pressed));
        QCOMPARE(seen->text(QAccessible::Name), button(pressed)->text());
        QVERIFY(seen->state().checked);
    }
    QCOMPARE(button("sheetKind0")->text(), QStringLiteral("Lire"));
    QVERIFY(!button("sheetBase10")->isChecked());
    // Base 2 at level 2 holds three numbers: the dialog says so and OK waits.
    QTest::mouseClick(button("sheetBase2"), Qt::LeftButton);
    QTest::mouseClick(button("sheetLevel2"), Qt::LeftButton);
    auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("sheetRefusal"));
    QVERIFY(refusal->isVisible());
    QVERIFY(refusal->text().startsWith(QStringLiteral("Trop peu de nombres")));
    QVERIFY(!button("sheetOk")->isEnabled());
    QTest::mouseClick(button("sheetLevel8"), Qt::LeftButton);
    QTest::mouseClick(button("sheetKind0"), Qt::LeftButton);
    QTest::mouseClick(button("sheetCount9"), Qt::LeftButton);
    QVERIFY(!refusal->isVisible());
    auto* code = dialog->findChild<QLineEdit*>(QStringLiteral("sheetCode"));
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("314"));
    QVERIFY(button("sheetOk")->isEnabled());

#if QT_CONFIG(filedialog)
    QTest::mouseClick(button("sheetOk"), Qt::LeftButton);
    // The save dialog proposes its name in the documents folder.
    QFileDialog* save = nullptr;
    QTRY_VERIFY((save = qobject_cast<QFileDialog*>([] {
                     for (QWidget* top : QApplication::topLevelWidgets())
                         if (top->objectName() == QLatin1String("SaveDialog") && top->isVisible())
                             return top;
                     return static_cast<QWidget*>(nullptr);
                 }())));
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(
        QDir(save->directory()).absolutePath(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath());
    auto* nameField = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameField);
    QCOMPARE(nameField->text(), QStringLiteral("fiche-tarvelio-base-2.pdf"));
    const QString pdf = dir_.filePath(QStringLiteral("from-the-dialog.pdf"));
    nameField->setText(pdf);
    QTest::keyClick(nameField, Qt::Key_Return);
    QTRY_VERIFY(QFile::exists(pdf));
    QTRY_VERIFY(!save->isVisible());
    // The sheet of those choices, as the command line writes it.
    const QString written = dir_.filePath(QStringLiteral("from-the-command.pdf"));
    QCOMPARE(
        runProgram(commandLine(choices(model::GenreFiche::lire, 9, 2, 8, 314), written)).exitCode,
        0);
    QCOMPARE(pdfText(pdf, 1), pdfText(written, 1));
    QCOMPARE(pdfText(pdf, 2), pdfText(written, 2));
    QVERIFY(fixture.dialogs().messages.isEmpty());
#else
    // Without file dialogs the sheet goes into the documents folder, next to a sheet of the
    // same name already there, and a box says where.
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString earlier = documents.filePath(QStringLiteral("fiche-tarvelio-base-2.pdf"));
    const QString placed = documents.filePath(QStringLiteral("fiche-tarvelio-base-2 (2).pdf"));
    QFile::remove(placed);
    QVERIFY(QDir().mkpath(documents.absolutePath()));
    {
        QFile first(earlier);
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.write("an earlier sheet");
    }
    QTest::mouseClick(button("sheetOk"), Qt::LeftButton);
    QTRY_COMPARE(fixture.dialogs().messages,
                 QStringList{QStringLiteral("La fiche est enregistrée dans « %1 ».")
                                 .arg(QDir::toNativeSeparators(placed))});
    QFile sheet(placed);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(sheet.readAll().startsWith("%PDF-"));
    QFile first(earlier);
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("an earlier sheet"));
    first.close();
    sheet.close();
    QFile::remove(earlier);
    QFile::remove(placed);
#endif
}

QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
