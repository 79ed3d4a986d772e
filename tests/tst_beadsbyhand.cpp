// Beads placed and taken by hand, the levels of the exercises, the draw at a level and the
// verdict of the exercise that asks for a number to be built, all without a window. Results are
// checked against worked cases and against an addition done digit by digit on the numeral.

#include "Niveaux.h"
#include "Numeration.h"
#include "PerlesAMain.h"

#include <QTest>

#include <cstdint>
#include <random>
#include <set>

using namespace tarvelio::model;

namespace {

// The digits of 0 <= n, units first, eight of them, by repeated division.
std::array<int, nbPositions> chiffresDe(std::int64_t n, int base)
{
    std::array<int, nbPositions> c{};
    for (auto& d : c) {
        d = static_cast<int>(n % base);
        n /= base;
    }
    return c;
}

std::int64_t valeurDe(const std::array<int, nbPositions>& c, int base)
{
    std::int64_t n = 0;
    for (int k = nbPositions - 1; k >= 0; --k)
        n = n * base + c[static_cast<std::size_t>(k)];
    return n;
}

// A bead added the way a pupil does it on paper: one more in the column, and while a column
// holds the base, it is emptied and one more goes to the column above. Gives the digits and
// the highest column the carry reached (0 without a carry), or nothing past the eighth column.
struct AjoutSurPapier
{
    bool possible;
    std::int64_t nombre;
    int retenue;
};

AjoutSurPapier ajoutSurPapier(std::int64_t n, int base, int position)
{
    auto c = chiffresDe(n, base);
    int k = position;
    ++c[static_cast<std::size_t>(k)];
    while (c[static_cast<std::size_t>(k)] == base) {
        c[static_cast<std::size_t>(k)] = 0;
        if (++k == nbPositions)
            return {false, n, 0};
        ++c[static_cast<std::size_t>(k)];
    }
    return {true, valeurDe(c, base), k == position ? 0 : k};
}

std::int32_t p32(int base, int k)
{
    return static_cast<std::int32_t>(puissance(base, k));
}

} // namespace

class TestBeadsByHand : public QObject
{
    Q_OBJECT
private slots:
    void addingABeadAtEachPosition_data();
    void addingABeadAtEachPosition();
    void takingABeadAtEachPosition_data();
    void takingABeadAtEachPosition();
    void refusalsLeaveTheNumberAlone_data();
    void refusalsLeaveTheNumberAlone();
    void addingMatchesTheAdditionOnPaper_data();
    void addingMatchesTheAdditionOnPaper();
    void carryOfAUnitBeadIsTheCarryOfAnAddedUnit_data();
    void carryOfAUnitBeadIsTheCarryOfAnAddedUnit();
    void takingUndoesAdding_data();
    void takingUndoesAdding();

    void levelsAndTheirDrawBounds_data();
    void levelsAndTheirDrawBounds();
    void onlyOneToEightAreLevels_data();
    void onlyOneToEightAreLevels();
    void drawMapsTheRandomSourceOntoTheBounds_data();
    void drawMapsTheRandomSourceOntoTheBounds();
    void drawnNumbersHaveAtMostTheLevelsDigitsAndAreNeverZero_data();
    void drawnNumbersHaveAtMostTheLevelsDigitsAndAreNeverZero();
    void levelEightDrawsAsTheReadingExerciseAlwaysDid();

    void buildExerciseVerdict_data();
    void buildExerciseVerdict();
    void buildExerciseQuestion();
};

// Each position in bases 2, 3 and 10: onto an empty column (no carry), onto a full column
// (a carry into the column above), and worked cases whose carry runs through several columns.
void TestBeadsByHand::addingABeadAtEachPosition_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("carry");
    for (int base : {2, 3, 10}) {
        for (int p = 0; p < nbPositions; ++p) {
            QTest::addRow("base %d, position %d, empty column", base, p)
                << base << 0 << p << p32(base, p) << 0;
            if (p < nbPositions - 1)
                QTest::addRow("base %d, position %d, full column", base, p)
                    << base << (base - 1) * p32(base, p) << p << p32(base, p + 1) << p + 1;
        }
    }
    // Worked cases.
    QTest::newRow("base 10, 5 + a unit") << 10 << 5 << 0 << 6 << 0;
    QTest::newRow("base 10, 99 + a unit: carry to the hundreds") << 10 << 99 << 0 << 100 << 2;
    QTest::newRow("base 10, 990 + a ten: carry to the thousands") << 10 << 990 << 1 << 1000 << 3;
    QTest::newRow("base 10, 909 + a ten: no carry") << 10 << 909 << 1 << 919 << 0;
    QTest::newRow("base 10, 1999 + a hundred: carry to 2000") << 10 << 1999 << 2 << 2099 << 3;
    QTest::newRow("base 10, 9 + a ten: units stay full") << 10 << 9 << 1 << 19 << 0;
    QTest::newRow("base 2, 7 + a unit: carry to the fourth column") << 2 << 7 << 0 << 8 << 3;
    QTest::newRow("base 2, 6 + a two: carry to the fourth column") << 2 << 6 << 1 << 8 << 3;
    QTest::newRow("base 2, 5 + a two: no carry") << 2 << 5 << 1 << 7 << 0;
    QTest::newRow("base 2, 127 + a unit: carry to the eighth column") << 2 << 127 << 0 << 128 << 7;
    QTest::newRow("base 3, 72 + a nine: carry to the fifth column") << 3 << 72 << 2 << 81 << 4;
    QTest::newRow("base 3, 26 + a three: carry to the fourth column") << 3 << 26 << 1 << 29 << 3;
    QTest::newRow("base 3, 4 + a unit: no carry") << 3 << 4 << 0 << 5 << 0;
}

void TestBeadsByHand::addingABeadAtEachPosition()
{
    QFETCH(int, base);
    QFETCH(int, before);
    QFETCH(int, position);
    QFETCH(int, after);
    QFETCH(int, carry);
    const CoupPerle coup = ajouterPerle(before, base, position);
    QVERIFY(coup.accepte());
    QCOMPARE(coup.nombre, after);
    QCOMPARE(coup.retenue, carry);
    QCOMPARE(positionRetenueAjout(before, base, position), carry);
    QCOMPARE(perlesDeColonne(after, base, position),
             carry ? 0 : perlesDeColonne(before, base, position) + 1);
}

// Taking the top bead of each position in bases 2, 3 and 10: from a column of one bead, from a
// full column, and with other columns around it, which are left as they are.
void TestBeadsByHand::takingABeadAtEachPosition_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("after");
    for (int base : {2, 3, 10}) {
        for (int p = 0; p < nbPositions; ++p) {
            QTest::addRow("base %d, position %d, one bead", base, p)
                << base << p32(base, p) << p << 0;
            QTest::addRow("base %d, position %d, full column", base, p)
                << base << (base - 1) * p32(base, p) << p << (base - 2) * p32(base, p);
        }
    }
    QTest::newRow("base 10, 1234 - a hundred") << 10 << 1234 << 2 << 1134;
    QTest::newRow("base 10, 1234 - a thousand") << 10 << 1234 << 3 << 234;
    QTest::newRow("base 10, 99999999 - a unit") << 10 << 99999999 << 0 << 99999998;
    QTest::newRow("base 2, 255 - a sixteen") << 2 << 255 << 4 << 239;
    QTest::newRow("base 3, 6560 - a 27") << 3 << 6560 << 3 << 6533;
}

void TestBeadsByHand::takingABeadAtEachPosition()
{
    QFETCH(int, base);
    QFETCH(int, before);
    QFETCH(int, position);
    QFETCH(int, after);
    const CoupPerle coup = enleverPerle(before, base, position);
    QVERIFY(coup.accepte());
    QCOMPARE(coup.nombre, after);
    QCOMPARE(coup.retenue, 0);
    for (int k = 0; k < nbPositions; ++k)
        QCOMPARE(perlesDeColonne(after, base, k),
                 perlesDeColonne(before, base, k) - (k == position ? 1 : 0));
}

void TestBeadsByHand::refusalsLeaveTheNumberAlone_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("message");
    const QString full = QString::fromUtf8("Impossible d'ajouter une perle !");
    const QString empty = QString::fromUtf8("Cette colonne est vide !");
    for (int base : {2, 3, 10}) {
        const int maximum = ligneBase(base)->maximum;
        for (int p = 0; p < nbPositions; ++p) {
            QTest::addRow("base %d, largest number, adding at position %d", base, p)
                << base << maximum << p << true << full;
            QTest::addRow("base %d, empty abacus, taking at position %d", base, p)
                << base << 0 << p << false << empty;
        }
        QTest::addRow("base %d, full eighth column, adding there", base)
            << base << (base - 1) * p32(base, 7) << 7 << true << full;
        QTest::addRow("base %d, adding past the eighth column", base)
            << base << 0 << 8 << true << full;
        QTest::addRow("base %d, adding below the units", base) << base << 0 << -1 << true << full;
        QTest::addRow("base %d, taking past the eighth column", base)
            << base << maximum << 8 << false << empty;
    }
    QTest::newRow("base 2, 250 + an eight would carry past the eighth column")
        << 2 << 250 << 3 << true << full;
    QTest::newRow("base 10, 1000 - a unit: no borrow") << 10 << 1000 << 0 << false << empty;
    QTest::newRow("base 10, 1000 - a ten: no borrow") << 10 << 1000 << 1 << false << empty;
    QTest::newRow("base 10, 1000 - a hundred: no borrow") << 10 << 1000 << 2 << false << empty;
    QTest::newRow("base 10, 1000 - a ten thousand") << 10 << 1000 << 4 << false << empty;
    QTest::newRow("base 2, 5 - a two") << 2 << 5 << 1 << false << empty;
    QTest::newRow("base 3, 9 - a three") << 3 << 9 << 1 << false << empty;
}

void TestBeadsByHand::refusalsLeaveTheNumberAlone()
{
    QFETCH(int, base);
    QFETCH(int, before);
    QFETCH(int, position);
    QFETCH(bool, adding);
    QFETCH(QString, message);
    const CoupPerle coup =
        adding ? ajouterPerle(before, base, position) : enleverPerle(before, base, position);
    QVERIFY(!coup.accepte());
    QCOMPARE(QString::fromUtf8(coup.refus), message);
    QCOMPARE(coup.nombre, before);
    QCOMPARE(coup.retenue, 0);
}

void TestBeadsByHand::addingMatchesTheAdditionOnPaper_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("step"); // every number in steps of this size, from 0 to the maximum
    QTest::newRow("base 2, every number") << 2 << 1;
    QTest::newRow("base 3, every number") << 3 << 1;
    QTest::newRow("base 7, every 97th number") << 7 << 97;
    QTest::newRow("base 10, every 9973rd number") << 10 << 9973;
}

// Every position of many numbers: accepted exactly when the addition on paper stays within
// eight columns, with the same result and the same highest carry.
void TestBeadsByHand::addingMatchesTheAdditionOnPaper()
{
    QFETCH(int, base);
    QFETCH(int, step);
    const int maximum = ligneBase(base)->maximum;
    int checked = 0;
    for (std::int64_t n = 0; n <= maximum; n += step) {
        for (int p = 0; p < nbPositions; ++p) {
            const AjoutSurPapier papier = ajoutSurPapier(n, base, p);
            const CoupPerle coup = ajouterPerle(static_cast<std::int32_t>(n), base, p);
            if (coup.accepte() != papier.possible || coup.nombre != papier.nombre ||
                coup.retenue != papier.retenue)
                QFAIL(qPrintable(QStringLiteral("%1 + a bead at position %2 in base %3: "
                                                "%4 (carry %5), on paper %6 (carry %7)")
                                     .arg(n)
                                     .arg(p)
                                     .arg(base)
                                     .arg(coup.nombre)
                                     .arg(coup.retenue)
                                     .arg(papier.nombre)
                                     .arg(papier.retenue)));
            ++checked;
        }
    }
    QVERIFY(checked >= 8 * 256);
}

void TestBeadsByHand::carryOfAUnitBeadIsTheCarryOfAnAddedUnit_data()
{
    QTest::addColumn<int>("base");
    QTest::newRow("base 2") << 2;
    QTest::newRow("base 3") << 3;
    QTest::newRow("base 10") << 10;
}

// A bead added to the units is an added unit: its carry is the highest position whose digit
// the unit changed, for every number below the maximum (up to 20000 in base 10).
void TestBeadsByHand::carryOfAUnitBeadIsTheCarryOfAnAddedUnit()
{
    QFETCH(int, base);
    const int last = std::min(ligneBase(base)->maximum - 1, 20000);
    for (int n = 0; n <= last; ++n) {
        const CoupPerle coup = ajouterPerle(n, base, 0);
        QVERIFY(coup.accepte());
        const Chiffres avant = chiffresEnBase(n, base).chiffres;
        const Chiffres apres = chiffresEnBase(coup.nombre, base).chiffres;
        int attendu = 0;
        if (n % base == base - 1)
            for (int k = 0; k < nbPositions; ++k)
                if (avant[static_cast<std::size_t>(k)] != apres[static_cast<std::size_t>(k)])
                    attendu = k;
        if (coup.retenue != attendu)
            QFAIL(qPrintable(QStringLiteral("%1 + a unit in base %2: carry %3, digits say %4")
                                 .arg(n)
                                 .arg(base)
                                 .arg(coup.retenue)
                                 .arg(attendu)));
    }
}

void TestBeadsByHand::takingUndoesAdding_data()
{
    QTest::addColumn<int>("base");
    QTest::newRow("base 2") << 2;
    QTest::newRow("base 3") << 3;
    QTest::newRow("base 10") << 10;
}

// Without a carry, a bead added then taken from the same column gives the number back.
void TestBeadsByHand::takingUndoesAdding()
{
    QFETCH(int, base);
    std::mt19937 alea(19);
    std::uniform_int_distribution<int> nombres(0, ligneBase(base)->maximum);
    std::uniform_int_distribution<int> positions(0, nbPositions - 1);
    int withoutCarry = 0;
    for (int i = 0; i < 5000; ++i) {
        const int n = nombres(alea);
        const int p = positions(alea);
        const CoupPerle ajout = ajouterPerle(n, base, p);
        if (!ajout.accepte() || ajout.retenue != 0)
            continue;
        ++withoutCarry;
        const CoupPerle retrait = enleverPerle(ajout.nombre, base, p);
        QVERIFY(retrait.accepte());
        QCOMPARE(retrait.nombre, n);
    }
    QVERIFY(withoutCarry > 100);
}

void TestBeadsByHand::levelsAndTheirDrawBounds_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("base 2, level 1") << 1 << 2 << 1 << 1;
    QTest::newRow("base 2, level 2") << 2 << 2 << 1 << 3;
    QTest::newRow("base 2, level 8") << 8 << 2 << 1 << 255;
    QTest::newRow("base 10, level 1") << 1 << 10 << 1 << 9;
    QTest::newRow("base 10, level 2") << 2 << 10 << 1 << 99;
    QTest::newRow("base 10, level 8") << 8 << 10 << 1 << 99999999;
    QTest::newRow("base 3, level 5") << 5 << 3 << 1 << 242;
    QTest::newRow("base 9, level 8") << 8 << 9 << 1 << 43046720;
    QTest::newRow("base 10, level 0 counts as 8") << 0 << 10 << 1 << 99999999;
    QTest::newRow("base 2, level 9 counts as 8") << 9 << 2 << 1 << 255;
    QTest::newRow("base 10, level -3 counts as 8") << -3 << 10 << 1 << 99999999;
}

void TestBeadsByHand::levelsAndTheirDrawBounds()
{
    QFETCH(int, level);
    QFETCH(int, base);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    const BornesTirage bornes = bornesTirage(level, base);
    QCOMPARE(bornes.minimum, minimum);
    QCOMPARE(bornes.maximum, maximum);
    QVERIFY(bornes.maximum <= ligneBase(base)->maximum);
}

void TestBeadsByHand::onlyOneToEightAreLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("valid");
    for (int n = -1; n <= 10; ++n)
        QTest::addRow("%d", n) << n << (n >= 1 && n <= 8);
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << false;
    QTest::newRow("INT_MAX") << std::numeric_limits<int>::max() << false;
}

void TestBeadsByHand::onlyOneToEightAreLevels()
{
    QFETCH(int, level);
    QFETCH(bool, valid);
    QCOMPARE(niveauValide(level), valid);
    QCOMPARE(niveauParDefaut, 8);
}

void TestBeadsByHand::drawMapsTheRandomSourceOntoTheBounds_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("drawn"); // what the random source gives
    QTest::addColumn<int>("number");
    QTest::newRow("1 to 9, source 0") << 1 << 9 << 0 << 1;
    QTest::newRow("1 to 9, source 8") << 1 << 9 << 8 << 9;
    QTest::newRow("1 to 99, source 41") << 1 << 99 << 41 << 42;
    QTest::newRow("1 to 1, source 0") << 1 << 1 << 0 << 1;
    QTest::newRow("1 to 99999999, source 99999998") << 1 << 99999999 << 99999998 << 99999999;
}

// The source is asked once, for a number below the size of the range, and its answer is
// counted from the range's minimum.
void TestBeadsByHand::drawMapsTheRandomSourceOntoTheBounds()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, drawn);
    QFETCH(int, number);
    QList<int> asked;
    const Hasard source = [&](std::int32_t n) {
        asked << n;
        return drawn;
    };
    QCOMPARE(tirerNombre({minimum, maximum}, source), number);
    QCOMPARE(asked, QList<int>{maximum - minimum + 1});
}

void TestBeadsByHand::drawnNumbersHaveAtMostTheLevelsDigitsAndAreNeverZero_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("base");
    for (int base : {2, 10})
        for (int level : {1, 2, 8})
            QTest::addRow("base %d, level %d", base, level) << level << base;
    QTest::newRow("base 5, level 3") << 3 << 5;
}

// With a real generator: every number drawn is from 1 up and has at most as many digits as
// the level, and the largest such number is drawn too when the range is small.
void TestBeadsByHand::drawnNumbersHaveAtMostTheLevelsDigitsAndAreNeverZero()
{
    QFETCH(int, level);
    QFETCH(int, base);
    std::mt19937 alea(2026);
    const Hasard source = [&](std::int32_t n) {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(alea);
    };
    const BornesTirage bornes = bornesTirage(level, base);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int n = tirerNombre(bornes, source);
        QVERIFY(n >= 1);
        const Ecriture e = chiffresEnBase(n, base);
        QVERIFY(e.complete());
        QVERIFY2(e.nbChiffres <= level, qPrintable(QString::number(n)));
        seen.insert(n);
    }
    if (bornes.maximum <= 100) {
        QCOMPARE(int(seen.size()), bornes.maximum);
        QCOMPARE(chiffresEnBase(bornes.maximum, base).nbChiffres, level);
    }
}

// The reading exercise drew 1 + random(maximum): at the default level the draw asks the same
// of the source and gives the same number, so nothing changes for a class that never sets one.
void TestBeadsByHand::levelEightDrawsAsTheReadingExerciseAlwaysDid()
{
    for (int base = baseMin; base <= baseMax; ++base) {
        const int maximum = ligneBase(base)->maximum;
        int asked = 0;
        const int n = tirerNombre(bornesTirage(niveauParDefaut, base), [&](std::int32_t m) {
            asked = m;
            return m / 3;
        });
        QCOMPARE(asked, maximum);
        QCOMPARE(n, 1 + maximum / 3);
    }
}

void TestBeadsByHand::buildExerciseVerdict_data()
{
    QTest::addColumn<int>("built");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("built as asked") << 1234 << 1234 << QStringLiteral("Bravo !");
    QTest::newRow("one unit short") << 1233 << 1234 << QStringLiteral("Perdu !");
    QTest::newRow("one bead too many") << 1334 << 1234 << QStringLiteral("Perdu !");
    QTest::newRow("nothing built") << 0 << 5 << QStringLiteral("Perdu !");
    QTest::newRow("the smallest number") << 1 << 1 << QStringLiteral("Bravo !");
    QTest::newRow("the largest number") << 99999999 << 99999999 << QStringLiteral("Bravo !");
}

void TestBeadsByHand::buildExerciseVerdict()
{
    QFETCH(int, built);
    QFETCH(int, asked);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromUtf8(verdictConstruction(built, asked)), verdict);
    QCOMPARE(nombreConstruit(built, asked), verdict == QStringLiteral("Bravo !"));
}

void TestBeadsByHand::buildExerciseQuestion()
{
    QCOMPARE(QString::fromStdString(consigneConstruction(29614407)),
             QString::fromUtf8("Construire ce nombre : 29\u00A0614\u00A0407"));
    QCOMPARE(QString::fromStdString(consigneConstruction(7)),
             QString::fromUtf8("Construire ce nombre : 7"));
}

QTEST_APPLESS_MAIN(TestBeadsByHand)
#include "tst_beadsbyhand.moc"
