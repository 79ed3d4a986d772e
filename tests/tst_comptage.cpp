// Counting one unit at a time, the two limits, the carries and the reset, driven through the
// real buttons of the main window.

#include "Ecran.h"

#include <QRandomGenerator>

using namespace ecran;

namespace {

// Text of the refusal at the top limit. It is compared character for character with what the
// dialog recorder collected, so a change of wording in the window must be repeated here.
const QString refusAjout = QStringLiteral("Impossible d'ajouter une unit\u00e9 !");
// The counterpart at zero. Keeping the two texts distinct lets a test tell which of the two limits
// was refused, not merely that some message appeared.
const QString refusRetrait = QStringLiteral("Impossible d'enlever une unit\u00e9 !");

// Top of the equivalence squares in base b: centred in bead row b, above the top row in base 10.
int hautRangee(int b)
{
    // Rows are 28 pixels high and climb as the base grows: base 2 gives 248 - 28 + 8 = 228 and
    // base 9 gives 248 - 224 + 8 = 32. Base 10 is set apart because the formula would give 4
    // there, not 8.
    return b == 10 ? 8 : 248 - 28 * (b - 1) + 8;
}

// Plays a short script of pupil gestures: "base=N", "convert=N", "add", "remove", "raz",
// "exo" (E&xercice), "answer" (&Voir la réponse).
void jouer(FormFixture& f, const QString& script)
{
    // An empty script yields no gestures once the empty parts are skipped, which is how the table
    // rows with "" leave the window as it was. An unknown word fails the test, but QFAIL returns
    // from this helper, not from its caller.
    TForm1& w = f.form();
    for (const QString& geste : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The numbers 5 and 8 passed to mid() below are the lengths of "base=" and "convert=", so
        // a renamed prefix needs its offset changed too. The rest goes through toInt(), which
        // gives 0 for text that is not a number.
        if (geste.startsWith(QLatin1String("base=")))
            f.chooseBase(geste.mid(5).toInt());
        else if (geste.startsWith(QLatin1String("convert=")))
            f.convert(geste.mid(8).toInt());
        else if (geste == QLatin1String("add"))
            clic(w.boutonAjouter);
        else if (geste == QLatin1String("remove"))
            clic(w.boutonEnlever);
        else if (geste == QLatin1String("raz"))
            clic(w.boutonRAZ);
        else if (geste == QLatin1String("exo"))
            clic(w.Button6);
        else if (geste == QLatin1String("answer"))
            clic(w.Button5);
        else
            QFAIL(qPrintable(QStringLiteral("unknown gesture ") + geste));
    }
}

// Empty when the window agrees with `attendu` written in base b; otherwise what differs.
QString ecart(const FormFixture& f, const TForm1& w, long long attendu, int b)
{
    // Checks run in a fixed order and the first disagreement is returned, so one message names one
    // cause. The beads are compared with the counters first; later steps compare the counters with
    // the expected digits, which ties the beads to the expected number as well.
    QString pourquoi;
    if (!beadsMatchCounters(w, &pourquoi))
        return pourquoi;
    const long long n = w.EtatAbaque.nombre;
    if (n != attendu)
        return QStringLiteral("nombre %1, expected %2").arg(n).arg(attendu);
    // The expected value could itself be out of range, so the bounds are tested separately. The
    // window's stored maximum must also equal the largest number that the base allows.
    if (n < 0 || n > plusGrand(b) || w.EtatAbaque.maximum != plusGrand(b))
        return QStringLiteral("nombre %1 outside 0..%2").arg(n).arg(w.EtatAbaque.maximum);
    // The same digit list serves for the counters and for the digit texts, units first, with
    // unused positions left blank and not filled with zeros.
    const QStringList ecrit = ecriture(n, b);
    if (f.counters() != ecrit)
        return QStringLiteral("counters %1, expected %2")
            .arg(f.counters().join('|'), ecrit.join('|'));
    if (chiffres(w) != ecrit)
        return QStringLiteral("digit texts %1, expected %2")
            .arg(chiffres(w).join('|'), ecrit.join('|'));
    const QString decimal = QString::number(n);
    if (w.NbrDecimal->caption() != decimal || w.CptDecimal->caption() != decimal)
        return QStringLiteral("decimal readouts '%1' and '%2', expected '%3'")
            .arg(w.NbrDecimal->caption(), w.CptDecimal->caption(), decimal);
    if (w.NbrBaseN->caption() != numeral(n, b))
        return QStringLiteral("numeral '%1', expected '%2'")
            .arg(w.NbrBaseN->caption(), numeral(n, b));
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name. Every test builds its own FormFixture, so no count, dialog message or
// button state passes from one test or table row to the next.
class TestComptage : public QObject
{
    Q_OBJECT
private slots:
    void baseTwoCountsUpToTwoHundredFiftyFiveThenRefuses();
    void removingReachesZeroThenIsRefused();
    void carryShowsTheRowOfTheHighestPosition_data();
    void carryShowsTheRowOfTheHighestPosition();
    void nextAdditionHidesTheRow();
    void additionsWithoutCarryShowNothing();
    void equivalencesOffShowNoRow();
    void removalHidesTheRowAtOnce();
    void removalThatBorrowsShowsNoRow();
    void resetReturnsToZeroInTheSameBase_data();
    void resetReturnsToZeroInTheSameBase();
    void countingButtonsFollowTheStateTable_data();
    void countingButtonsFollowTheStateTable();
    void randomWalkKeepsEveryDisplayInAgreement_data();
    void randomWalkKeepsEveryDisplayInAgreement();
};

void TestComptage::baseTwoCountsUpToTwoHundredFiftyFiveThenRefuses()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    // With eight positions, base 2 ends at 2^8 - 1 = 255. Checking the decimal readout after every
    // click catches a wrong carry at the step where it happens, not just in the final total.
    for (int i = 1; i <= 255; ++i) {
        clic(w.boutonAjouter);
        QCOMPARE(w.NbrDecimal->caption(), QString::number(i));
    }
    QCOMPARE(f.counters(), QStringList(8, QStringLiteral("1")));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("11111111"));
    QVERIFY(beadsMatchCounters(w));
    // Reaching the maximum does not disable the button. It takes one more click, the refused one,
    // to show the message and turn the button off.
    QVERIFY(w.boutonAjouter->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());

    clic(w.boutonAjouter);
    QCOMPARE(f.dialogs().messages, QStringList{refusAjout});
    QVERIFY(!w.boutonAjouter->isEnabled());
    // A disabled button cannot keep the keyboard focus, so the test pins down where it goes. The
    // cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Button4));
    QCOMPARE(w.EtatAbaque.nombre, 255);
    QCOMPARE(f.counters(), QStringList(8, QStringLiteral("1")));

    // A removal makes room again: 255 becomes 254, written 11111110, and adding is allowed once
    // more. The message count stays at 1, so this step adds no dialog.
    clic(w.boutonEnlever);
    QCOMPARE(w.EtatAbaque.nombre, 254);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("11111110"));
    QVERIFY(w.boutonAjouter->isEnabled());
    QCOMPARE(f.dialogs().messages.size(), 1);
}

void TestComptage::removingReachesZeroThenIsRefused()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    clic(w.boutonAjouter);
    QCOMPARE(w.EtatAbaque.nombre, 1);

    clic(w.boutonEnlever);
    QCOMPARE(w.EtatAbaque.nombre, 0);
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    QCOMPARE(f.beadStack(0), 0);
    // Zero mirrors the top limit: the button stays enabled on arrival at 0 and is disabled only by
    // the next, refused click. Adding stays possible throughout.
    QVERIFY(w.boutonEnlever->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());

    clic(w.boutonEnlever);
    QCOMPARE(f.dialogs().messages, QStringList{refusRetrait});
    QVERIFY(!w.boutonEnlever->isEnabled());
    QVERIFY(w.boutonAjouter->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Button4));
    QCOMPARE(w.EtatAbaque.nombre, 0);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
}

void TestComptage::carryShowsTheRowOfTheHighestPosition_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("depart");
    // k is the highest position a carry reaches, which is the number of trailing digits equal to
    // base - 1 in the starting number; 0 means no carry. In base 3, 17 is 122, so adding one gives
    // 200 and k is 2 although the number gains no digit.
    QTest::addColumn<int>("k");
    QTest::newRow("9+1 in base 10") << 10 << 9 << 1;
    QTest::newRow("99+1 in base 10") << 10 << 99 << 2;
    QTest::newRow("999+1 in base 10") << 10 << 999 << 3;
    QTest::newRow("9999999+1 in base 10") << 10 << 9999999 << 7;
    QTest::newRow("8+1 in base 3") << 3 << 8 << 2;
    QTest::newRow("3+1 in base 2") << 2 << 3 << 2;
    QTest::newRow("127+1 in base 2") << 2 << 127 << 7;
    QTest::newRow("6+1 in base 7") << 7 << 6 << 1;
    QTest::newRow("48+1 in base 7") << 7 << 48 << 2;
    QTest::newRow("17+1 in base 3") << 3 << 17 << 2;
    QTest::newRow("8+1 in base 9") << 9 << 8 << 1;
    QTest::newRow("10+1 in base 10, no carry") << 10 << 10 << 0;
    QTest::newRow("254+1 in base 2, no carry") << 2 << 254 << 0;
}

void TestComptage::carryShowsTheRowOfTheHighestPosition()
{
    QFETCH(int, base);
    QFETCH(int, depart);
    QFETCH(int, k);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(depart);
    // A conversion alone must show no row, so whatever is visible after the click comes from the
    // addition.
    QVERIFY(rangeeVisible(w).isEmpty());

    clic(w.boutonAjouter);
    QCOMPARE(w.EtatAbaque.nombre, depart + 1);
    QCOMPARE(f.counters(), ecriture(depart + 1, base));
    QVERIFY(beadsMatchCounters(w));
    // Exactly five controls: "1" above position k, its square, "=", the base above k - 1, its
    // square.
    QCOMPARE(rangeeVisible(w), rangeeDe(w, k));
    // Without a carry there is no row to measure, and the checks below would read index k - 1 =
    // -1.
    if (k == 0)
        return;
    // The row reads as an equality: one bead at position k is worth as many beads at position k -
    // 1 as the base. After 99 + 1 in base 10, k is 2, so "1" stands over position 2 and "10" over
    // position 1.
    QCOMPARE(w.etiquettesA[k]->caption(), QStringLiteral("1"));
    QCOMPARE(w.etiquettesA[k - 1]->caption(), QString::number(base));
    QCOMPARE(w.egal[k - 1]->caption(), QStringLiteral("="));
    for (int p : {k - 1, k})
        QCOMPARE(w.carresEquiv[p]->y(), hautRangee(base));
    // The two labels and the equals sign sit 3 pixels higher than the squares. The casts are there
    // because a braced list in a range-for needs a single element type.
    for (QWidget* l :
         {static_cast<QWidget*>(w.etiquettesA[k - 1]), static_cast<QWidget*>(w.etiquettesA[k]),
          static_cast<QWidget*>(w.egal[k - 1])})
        QCOMPARE(l->y(), hautRangee(base) - 3);
    // Read left to right: "1", square of k, "=", the base, square of k - 1.
    const int colonneK = 296 - 40 * k;
    // Columns are 40 pixels apart and position 0 is the rightmost. For k = 1 the column starts at
    // 256, the "1" may begin at 254 to 256, its square is at 272 and the equals sign at 284. The
    // two pixels of slack apply to the label alone.
    QVERIFY(w.etiquettesA[k]->x() <= colonneK && w.etiquettesA[k]->x() >= colonneK - 2);
    QCOMPARE(w.carresEquiv[k]->x(), colonneK + 16);
    QCOMPARE(w.egal[k - 1]->x(), 284 - 40 * (k - 1));
    QVERIFY(w.etiquettesA[k]->x() < w.carresEquiv[k]->x());
    QVERIFY(w.carresEquiv[k]->x() < w.egal[k - 1]->x());
    QVERIFY(w.egal[k - 1]->x() < w.etiquettesA[k - 1]->x());
    QVERIFY(w.etiquettesA[k - 1]->x() < w.carresEquiv[k - 1]->x());
}

void TestComptage::nextAdditionHidesTheRow()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(9);
    clic(w.boutonAjouter);
    QCOMPARE(rangeeVisible(w), rangeeDe(w, 1));
    // Going from 10 to 11 carries nothing, so the row left by 9 + 1 has to disappear and no new
    // one may replace it.
    clic(w.boutonAjouter);
    QCOMPARE(w.EtatAbaque.nombre, 11);
    QCOMPARE(w.pzero->caption(), QStringLiteral("1"));
    QVERIFY(rangeeVisible(w).isEmpty());
    // Captions stay as they were, hidden.
    QCOMPARE(w.etiquettesA[0]->caption(), QStringLiteral("10"));
    QCOMPARE(w.etiquettesA[1]->caption(), QStringLiteral("1"));
}

void TestComptage::additionsWithoutCarryShowNothing()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // Counting starts at 0 after the base is chosen. Nine clicks reach 9 without a carry, and the
    // tenth produces the first row, at position 1.
    for (int i = 0; i < 9; ++i) {
        clic(w.boutonAjouter);
        QVERIFY(rangeeVisible(w).isEmpty());
    }
    clic(w.boutonAjouter);
    QCOMPARE(rangeeVisible(w), rangeeDe(w, 1));
}

void TestComptage::equivalencesOffShowNoRow()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    clic(w.CheckBox3);
    // Confirms that the click really switched the option off; otherwise the empty rows below would
    // prove nothing. The three starting numbers would carry to positions 1, 2 and 7.
    QCOMPARE(w.EtatAbaque.voirEquiv, 0);
    for (int depart : {9, 99, 9999999}) {
        f.convert(depart);
        clic(w.boutonAjouter);
        QCOMPARE(w.NbrDecimal->caption(), QString::number(depart + 1));
        QVERIFY(rangeeVisible(w).isEmpty());
    }
}

void TestComptage::removalHidesTheRowAtOnce()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(9);
    clic(w.boutonAjouter);
    QCOMPARE(rangeeVisible(w), rangeeDe(w, 1));
    clic(w.boutonEnlever);
    QCOMPARE(w.EtatAbaque.nombre, 9);
    QVERIFY(rangeeVisible(w).isEmpty());
}

void TestComptage::removalThatBorrowsShowsNoRow()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(100);
    // 100 - 1 borrows through two positions, and position 2 must become blank, not "0". The later
    // 8 - 1 covers a removal that borrows nothing.
    clic(w.boutonEnlever);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("99"));
    QCOMPARE(w.pdeux->caption(), QString());
    QVERIFY(rangeeVisible(w).isEmpty());
    f.convert(8);
    clic(w.boutonEnlever);
    QVERIFY(rangeeVisible(w).isEmpty());
}

void TestComptage::resetReturnsToZeroInTheSameBase_data()
{
    QTest::addColumn<int>("base");
    // The test converts nombre - 1 and then adds one, so nombre must be at least 1. That last
    // addition makes the row visible for 10 in base 10 (9 + 1) and for 4 in base 2 (11 + 1 = 100).
    // The values 99999999, 255, 6560 and 43046720 are the maxima of their bases, base^8 - 1.
    QTest::addColumn<int>("nombre");
    QTest::newRow("10 in base 10, row shown") << 10 << 10;
    QTest::newRow("12345 in base 10") << 10 << 12345;
    QTest::newRow("99999999 in base 10") << 10 << 99999999;
    QTest::newRow("255 in base 2") << 2 << 255;
    QTest::newRow("4 in base 2, row shown") << 2 << 4;
    QTest::newRow("6560 in base 3") << 3 << 6560;
    QTest::newRow("100 in base 7") << 7 << 100;
    QTest::newRow("43046720 in base 9") << 9 << 43046720;
}

void TestComptage::resetReturnsToZeroInTheSameBase()
{
    QFETCH(int, base);
    QFETCH(int, nombre);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(nombre - 1);
    clic(w.boutonAjouter);
    QCOMPARE(w.EtatAbaque.nombre, nombre);
    const QString indic = w.IndicBase->caption();

    clic(w.boutonRAZ);
    QCOMPARE(w.EtatAbaque.nombre, 0);
    QCOMPARE(w.EtatAbaque.base, base);
    QCOMPARE(w.IndicBase->caption(), indic);
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
    QVERIFY(rangeeVisible(w).isEmpty());
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
    QVERIFY(w.boutonAjouter->isEnabled());
    // After a reset, removal is disabled straight away, with no refusal and no message, unlike
    // arriving at 0 by removing.
    QVERIFY(!w.boutonEnlever->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());
    // Counting goes on in the same base.
    for (int i = 0; i < base; ++i)
        clic(w.boutonAjouter);
    // As many additions as the base always write "10", for instance seven clicks in base 7. A
    // reset that changed the working base would fail here.
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("10"));
}

void TestComptage::countingButtonsFollowTheStateTable_data()
{
    // Values: 1 enabled, 0 disabled, -1 unchanged by the last gesture.
    QTest::addColumn<QString>("avant");
    // Gestures in avant prepare the window, then geste is the one judged. Two columns give the
    // expected state of the add and remove buttons afterwards.
    QTest::addColumn<QString>("geste");
    QTest::addColumn<int>("ajouter");
    QTest::addColumn<int>("enlever");
    QTest::newRow("start") << ""
                           << "" << 0 << 0;
    QTest::newRow("base chosen") << ""
                                 << "base=7" << 1 << 0;
    QTest::newRow("base chosen while counting") << "base=10 convert=5"
                                                << "base=10" << 1 << 0;
    QTest::newRow("addition done from 0") << "base=10"
                                          << "add" << -1 << 1;
    QTest::newRow("addition done after a refused removal") << "base=10 convert=0 remove"
                                                           << "add" << -1 << 1;
    QTest::newRow("addition refused") << "base=2 convert=255"
                                      << "add" << 0 << -1;
    QTest::newRow("removal done") << "base=10 convert=4"
                                  << "remove" << 1 << -1;
    QTest::newRow("removal done after a refused addition") << "base=2 convert=255 add"
                                                           << "remove" << 1 << -1;
    QTest::newRow("removal refused") << "base=10 convert=0"
                                     << "remove" << -1 << 0;
    // Traced: 255 refuses an addition, the reset returns to 0, one addition gives 1 and one
    // removal gives 0. The judged removal is then refused, which shows that an earlier refusal at
    // the other limit leaves no trace.
    QTest::newRow("removal refused after a refused addition")
        << "base=2 convert=255 add raz add remove"
        << "remove" << -1 << 0;
    QTest::newRow("reset") << "base=10 convert=42"
                           << "raz" << 1 << 0;
    QTest::newRow("reset after a refused addition") << "base=2 convert=255 add"
                                                    << "raz" << 1 << 0;
    // A conversion enables both buttons whatever the number, even 0 or the maximum, whereas a
    // reset to 0 leaves removal disabled. The refusal then comes from the next click.
    QTest::newRow("converted from 0") << "base=10"
                                      << "convert=0" << 1 << 1;
    QTest::newRow("converted at the maximum after a refusal") << "base=2 convert=255 add"
                                                              << "convert=255" << 1 << 1;
    QTest::newRow("exercise started") << "base=10 convert=3"
                                      << "exo" << 0 << 0;
    QTest::newRow("exercise answered") << "base=10 exo"
                                       << "answer" << 1 << 1;
    QTest::newRow("exercise answered after a refused removal") << "base=3 convert=0 remove exo"
                                                               << "answer" << 1 << 1;
}

void TestComptage::countingButtonsFollowTheStateTable()
{
    QFETCH(QString, avant);
    QFETCH(QString, geste);
    QFETCH(int, ajouter);
    QFETCH(int, enlever);
    FormFixture f;
    TForm1& w = f.form();
    jouer(f, avant);
    // The states are read between the two scripts because -1 in the table means "same as before
    // the judged gesture".
    const bool ajouterAvant = w.boutonAjouter->isEnabled();
    const bool enleverAvant = w.boutonEnlever->isEnabled();
    const bool razAvant = w.boutonRAZ->isEnabled();
    jouer(f, geste);
    QCOMPARE(w.boutonAjouter->isEnabled(), ajouter < 0 ? ajouterAvant : ajouter == 1);
    QCOMPARE(w.boutonEnlever->isEnabled(), enlever < 0 ? enleverAvant : enlever == 1);
    // The reset button follows the base choice and the exercise only.
    if (geste == QLatin1String("exo"))
        QVERIFY(!w.boutonRAZ->isEnabled());
    else if (geste.startsWith(QLatin1String("base=")) || geste == QLatin1String("answer"))
        QVERIFY(w.boutonRAZ->isEnabled());
    else
        QCOMPARE(w.boutonRAZ->isEnabled(), razAvant);
}

void TestComptage::randomWalkKeepsEveryDisplayInAgreement_data()
{
    QTest::addColumn<int>("base");
    // Each base has a fixed seed, so a failing walk repeats exactly and the step number in the
    // message can be reached again.
    QTest::addColumn<quint32>("graine");
    QTest::newRow("base 2") << 2 << 20260101u;
    QTest::newRow("base 3") << 3 << 31415926u;
    QTest::newRow("base 7") << 7 << 27182818u;
    QTest::newRow("base 10") << 10 << 16180339u;
}

void TestComptage::randomWalkKeepsEveryDisplayInAgreement()
{
    QFETCH(int, base);
    QFETCH(quint32, graine);
    constexpr int pasParDepart = 1500;
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    QRandomGenerator hasard(graine);
    const long long maximum = plusGrand(base);
    // attendu and refus form a small model of the window, updated by the test's own arithmetic.
    // Comparing the window with it after each gesture finds errors that the displays would share
    // among themselves.
    long long attendu = 0;
    int refus = 0;

    // Three walks: from near 0 drifting up, from near the maximum drifting down, and from
    // anywhere; a conversion now and then jumps back near the walk's starting end.
    enum class Depart { PresDeZero, PresDuMaximum, NImporteOu };
    for (const Depart quel : {Depart::PresDeZero, Depart::PresDuMaximum, Depart::NImporteOu}) {
        const auto depart = [&]() -> long long {
            // This draw happens for every kind of walk, even where d goes unused. Moving it into
            // the cases would shift the random sequence and so change the walks that the seeds
            // produce.
            const int d = int(hasard.bounded(4));
            switch (quel) {
            case Depart::PresDeZero:
                return d;
            case Depart::PresDuMaximum:
                return maximum - d;
            case Depart::NImporteOu:
                break;
            }
            // bounded() excludes its argument, so the + 1 makes the maximum itself reachable. In
            // base 10 that is 100000000, which still fits in an int.
            return hasard.bounded(int(maximum) + 1);
        };
        // Out of 100 draws, those below this threshold add, those from there to 95 remove, 96 and
        // 97 reset, 98 and 99 convert. So 53 means 53 additions against 43 removals, 43 the
        // reverse, and 48 an even balance.
        const int seuilAjout = quel == Depart::PresDeZero      ? 53
                               : quel == Depart::PresDuMaximum ? 43
                                                               : 48;
        attendu = depart();
        f.convert(int(attendu));
        for (int pas = 0; pas < pasParDepart; ++pas) {
            const int tirage = int(hasard.bounded(100));
            QString geste;
            if (tirage < seuilAjout) {
                geste = QStringLiteral("add");
                // The state must be read before the click, since a refused click disables the
                // button. An enabled button at the limit counts one refusal and leaves the number
                // alone; a disabled one changes neither attendu nor refus.
                const bool actif = w.boutonAjouter->isEnabled();
                clic(w.boutonAjouter);
                if (actif && attendu == maximum)
                    ++refus;
                else if (actif)
                    ++attendu;
            } else if (tirage < 96) {
                geste = QStringLiteral("remove");
                const bool actif = w.boutonEnlever->isEnabled();
                clic(w.boutonEnlever);
                if (actif && attendu == 0)
                    ++refus;
                else if (actif)
                    --attendu;
            } else if (tirage < 98) {
                geste = QStringLiteral("reset");
                clic(w.boutonRAZ);
                attendu = 0;
            } else {
                // A conversion also enables both buttons again, so a limit already refused can be
                // refused once more later in the walk.
                attendu = depart();
                geste = QStringLiteral("convert %1").arg(attendu);
                f.convert(int(attendu));
            }
            const QString pourquoi = ecart(f, w, attendu, base);
            QVERIFY2(pourquoi.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(pas).arg(geste, pourquoi)));
            // Exactly one message per refusal is allowed: a missing dialog or an extra one fails
            // at the very step where it occurs.
            QCOMPARE(f.dialogs().messages.size(), refus);
            QVERIFY(f.dialogs().errors.isEmpty());
        }
    }
    // The walk met both limits.
    QVERIFY(f.dialogs().messages.contains(refusAjout));
    QVERIFY(f.dialogs().messages.contains(refusRetrait));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestComptage)
#include "tst_comptage.moc"
