// Counting one unit at a time, the two limits, the carries and the reset, driven through the
// real buttons of the main window.

#include "Designed.h"
#include "Screen.h"

#include <QRandomGenerator>

using namespace screen;

namespace {

const QString addRefused = QStringLiteral("Impossible d'ajouter une unit\u00e9 !");
const QString removeRefused = QStringLiteral("Impossible d'enlever une unit\u00e9 !");

// Plays a short script of pupil gestures: "base=N", "convert=N", "add", "remove", "raz",
// "exo" (E&xercice), "answer" (&Voir la réponse), "equiv" (Afficher les équivalences).
void play(MainWindowFixture& f, const QString& script)
{
    const MainWindowControls& w = f.controls();
    for (const QString& gesture : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (gesture.startsWith(QLatin1String("base=")))
            f.chooseBase(gesture.mid(5).toInt());
        else if (gesture.startsWith(QLatin1String("convert=")))
            f.convert(gesture.mid(8).toInt());
        else if (gesture == QLatin1String("add"))
            click(w.addButton);
        else if (gesture == QLatin1String("remove"))
            click(w.removeButton);
        else if (gesture == QLatin1String("raz"))
            click(w.resetButton);
        else if (gesture == QLatin1String("exo"))
            click(w.exerciseButton);
        else if (gesture == QLatin1String("answer"))
            click(w.seeAnswerButton);
        else if (gesture == QLatin1String("equiv"))
            click(w.equivalencesCheckBox);
        else
            QFAIL(qPrintable(QStringLiteral("unknown gesture ") + gesture));
    }
}

// Empty when the window agrees with `attendu` written in base b; otherwise what differs.
QString difference(const MainWindowFixture& f, const MainWindowControls& w, long long expected,
                   int b)
{
    QString why;
    if (!beadsMatchCounters(w, &why))
        return why;
    const long long n = w.session().nombre();
    if (n != expected)
        return QStringLiteral("number %1, expected %2").arg(n).arg(expected);
    if (n < 0 || n > reference::largest(b) || w.session().maximum() != reference::largest(b))
        return QStringLiteral("number %1 outside 0..%2").arg(n).arg(w.session().maximum());
    const QStringList written = reference::digits(n, b);
    if (f.counters() != written)
        return QStringLiteral("counters %1, expected %2")
            .arg(f.counters().join('|'), written.join('|'));
    if (digitTexts(w) != written)
        return QStringLiteral("digit texts %1, expected %2")
            .arg(digitTexts(w).join('|'), written.join('|'));
    const QString decimal = QString::number(n);
    if (w.decimalReadout->text() != decimal || w.decimalCounter->text() != decimal)
        return QStringLiteral("decimal readouts '%1' and '%2', expected '%3'")
            .arg(w.decimalReadout->text(), w.decimalCounter->text(), decimal);
    if (w.numeralReadout->text() != reference::numeral(n, b))
        return QStringLiteral("numeral '%1', expected '%2'")
            .arg(w.numeralReadout->text(), reference::numeral(n, b));
    return {};
}

} // namespace

class TestCounting : public QObject
{
    Q_OBJECT
private slots:
    void baseTwoCountsUpToTwoHundredFiftyFiveThenRefuses();
    void removingReachesZeroThenIsRefused();
    void carryShowsTheRowOfTheHighestPosition_data();
    void carryShowsTheRowOfTheHighestPosition();
    void additionsWithoutCarryShowNothing();
    void rowFollowsTheCommands_data();
    void rowFollowsTheCommands();
    void onlyTheLastCarryIsExplained();
    void resetReturnsToZeroInTheSameBase_data();
    void resetReturnsToZeroInTheSameBase();
    void countingButtonsFollowTheStateTable_data();
    void countingButtonsFollowTheStateTable();
    void randomWalkKeepsEveryDisplayInAgreement_data();
    void randomWalkKeepsEveryDisplayInAgreement();
};

void TestCounting::baseTwoCountsUpToTwoHundredFiftyFiveThenRefuses()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    for (int i = 1; i <= 255; ++i) {
        click(w.addButton);
        QCOMPARE(w.decimalReadout->text(), QString::number(i));
    }
    QCOMPARE(f.counters(), QStringList(8, QStringLiteral("1")));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("11111111"));
    QVERIFY(beadsMatchCounters(w));
    QVERIFY(w.addButton->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());

    click(w.addButton);
    QCOMPARE(f.dialogs().messages, QStringList{addRefused});
    QVERIFY(!w.addButton->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hideShowButton));
    QCOMPARE(w.session().nombre(), 255);
    QCOMPARE(f.counters(), QStringList(8, QStringLiteral("1")));

    click(w.removeButton);
    QCOMPARE(w.session().nombre(), 254);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("11111110"));
    QVERIFY(w.addButton->isEnabled());
    QCOMPARE(f.dialogs().messages.size(), 1);
}

void TestCounting::removingReachesZeroThenIsRefused()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    click(w.addButton);
    QCOMPARE(w.session().nombre(), 1);

    click(w.removeButton);
    QCOMPARE(w.session().nombre(), 0);
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    QCOMPARE(f.beadStack(0), 0);
    QVERIFY(w.removeButton->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());

    click(w.removeButton);
    QCOMPARE(f.dialogs().messages, QStringList{removeRefused});
    QVERIFY(!w.removeButton->isEnabled());
    QVERIFY(w.addButton->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hideShowButton));
    QCOMPARE(w.session().nombre(), 0);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
}

void TestCounting::carryShowsTheRowOfTheHighestPosition_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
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

void TestCounting::carryShowsTheRowOfTheHighestPosition()
{
    QFETCH(int, base);
    QFETCH(int, start);
    QFETCH(int, k);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(start);
    QVERIFY(visibleEquivalenceRow(w).isEmpty());

    click(w.addButton);
    QCOMPARE(w.session().nombre(), start + 1);
    QCOMPARE(f.counters(), reference::digits(start + 1, base));
    QVERIFY(beadsMatchCounters(w));
    // Exactly five controls: "1" above position k, its square, "=", the base above k - 1, its
    // square.
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, k));
    if (k == 0)
        return;
    QCOMPARE(w.equivalenceCounts[k]->text(), QStringLiteral("1"));
    QCOMPARE(w.equivalenceCounts[k - 1]->text(), QString::number(base));
    QCOMPARE(w.equivalenceSigns[k - 1]->text(), QStringLiteral("="));
    for (int p : {k - 1, k})
        QCOMPARE(w.equivalenceSquares[p]->y(), layout::equivalenceTop(base));
    for (QWidget* l : {w.equivalenceCounts[k - 1]->widget(), w.equivalenceCounts[k]->widget(),
                       w.equivalenceSigns[k - 1]->widget()})
        QCOMPARE(l->y(), layout::equivalenceTop(base) - layout::labelRaise);
    // Read left to right: "1", square of k, "=", the base, square of k - 1.
    const int columnK = layout::beadPlace(k, 0).left();
    QVERIFY(w.equivalenceCounts[k]->x() <= columnK && w.equivalenceCounts[k]->x() >= columnK - 2);
    QCOMPARE(w.equivalenceSquares[k]->x(), columnK + 16);
    QCOMPARE(w.equivalenceSigns[k - 1]->x(), layout::signLefts[k - 1]);
    QVERIFY(w.equivalenceCounts[k]->x() < w.equivalenceSquares[k]->x());
    QVERIFY(w.equivalenceSquares[k]->x() < w.equivalenceSigns[k - 1]->x());
    QVERIFY(w.equivalenceSigns[k - 1]->x() < w.equivalenceCounts[k - 1]->x());
    QVERIFY(w.equivalenceCounts[k - 1]->x() < w.equivalenceSquares[k - 1]->x());
}

void TestCounting::additionsWithoutCarryShowNothing()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    for (int i = 0; i < 9; ++i) {
        click(w.addButton);
        QVERIFY(visibleEquivalenceRow(w).isEmpty());
    }
    click(w.addButton);
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, 1));
}

void TestCounting::rowFollowsTheCommands_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("before"); // the row shown before the last gesture
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");          // the row shown after it
    QTest::addColumn<QStringList>("a1a2"); // A1 and A2 as they read then, shown or not
    const QStringList carried{QStringLiteral("10"), QStringLiteral("1")};
    QTest::newRow("the next addition hides the row")
        << "base=10 convert=9 add" << 1 << "add" << 11 << 0 << carried;
    QTest::newRow("a removal hides the row at once")
        << "base=10 convert=9 add" << 1 << "remove" << 9 << 0 << carried;
    QTest::newRow("a removal that borrows shows no row")
        << "base=10 convert=100" << 0 << "remove" << 99 << 0 << QStringList();
    QTest::newRow("a removal that borrows nothing shows no row")
        << "base=10 convert=8" << 0 << "remove" << 7 << 0 << QStringList();
    QTest::newRow("switching equivalences off hides the row")
        << "base=10 convert=9 add" << 1 << "equiv" << 10 << 0 << carried;
    for (int start : {9, 99, 9999999})
        QTest::addRow("equivalences off, %d plus one", start)
            << QStringLiteral("base=10 equiv convert=%1").arg(start) << 0 << "add" << start + 1 << 0
            << QStringList();
    QTest::newRow("equivalences on again, 19 plus one")
        << "base=10 equiv equiv convert=19" << 0 << "add" << 20 << 1 << carried;
}

// The row in view before and after a gesture, the number and its writing after it, and the
// equivalences on exactly while their box is checked.
void TestCounting::rowFollowsTheCommands()
{
    QFETCH(QString, script);
    QFETCH(int, before);
    QFETCH(QString, last);
    QFETCH(int, number);
    QFETCH(int, row);
    QFETCH(QStringList, a1a2);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    play(f, script);
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, before));
    play(f, last);
    QCOMPARE(difference(f, w, number, 10), QString());
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, row));
    QCOMPARE(w.session().affichage().equivalences, w.equivalencesCheckBox->isChecked());
    // Hiding the row leaves its captions as they were.
    if (!a1a2.isEmpty())
        QCOMPARE((QStringList{w.equivalenceCounts[0]->text(), w.equivalenceCounts[1]->text()}),
                 a1a2);
}

// The row goes with the number it explains: an exercise starts with none drawn, and the next
// carry shows its own alone, so the screen and the screen reader never read a chain such as
// "1 = 1 = 10".
void TestCounting::onlyTheLastCarryIsExplained()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(99);
    click(w.addButton);
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, 2));
    f.fixDraw(1238);
    click(w.exerciseButton);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("1239"));
    QVERIFY(visibleEquivalenceRow(w).isEmpty());
    QVERIFY(!w.client->accessibleDescription().contains(QStringLiteral("\u00c9quivalence")));
    QTest::keyClicks(w.answerField, QStringLiteral("1239"));
    click(w.seeAnswerButton);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Bravo !"));
    QVERIFY(visibleEquivalenceRow(w).isEmpty());
    click(w.addButton);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("1240"));
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, 1));
    QCOMPARE(w.equivalenceCounts[1]->text(), QStringLiteral("1"));
    QCOMPARE(w.equivalenceCounts[0]->text(), QStringLiteral("10"));
    const QString description = w.client->accessibleDescription();
    QCOMPARE(description.count(QStringLiteral("\u00c9quivalence")), 1);
    QVERIFY2(description.endsWith(QStringLiteral(
                 "\u00c9quivalence : 1 perle en deuxi\u00e8me position vaut 10 perles aux "
                 "unit\u00e9s.")),
             qPrintable(description));
}

void TestCounting::resetReturnsToZeroInTheSameBase_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("number");
    QTest::newRow("10 in base 10, row shown") << 10 << 10;
    QTest::newRow("12345 in base 10") << 10 << 12345;
    QTest::newRow("99999999 in base 10") << 10 << 99999999;
    QTest::newRow("255 in base 2") << 2 << 255;
    QTest::newRow("4 in base 2, row shown") << 2 << 4;
    QTest::newRow("6560 in base 3") << 3 << 6560;
    QTest::newRow("100 in base 7") << 7 << 100;
    QTest::newRow("43046720 in base 9") << 9 << 43046720;
}

void TestCounting::resetReturnsToZeroInTheSameBase()
{
    QFETCH(int, base);
    QFETCH(int, number);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(number - 1);
    click(w.addButton);
    QCOMPARE(w.session().nombre(), number);
    const QString indicator = w.baseIndicator->text();

    click(w.resetButton);
    QCOMPARE(w.session().nombre(), 0);
    QCOMPARE(w.session().base(), base);
    QCOMPARE(w.baseIndicator->text(), indicator);
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
    QVERIFY(visibleEquivalenceRow(w).isEmpty());
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("0"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
    QVERIFY(w.addButton->isEnabled());
    QVERIFY(!w.removeButton->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());
    // Counting goes on in the same base.
    for (int i = 0; i < base; ++i)
        click(w.addButton);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("10"));
}

void TestCounting::countingButtonsFollowTheStateTable_data()
{
    // Values: 1 enabled, 0 disabled, -1 unchanged by the last gesture.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("add");
    QTest::addColumn<int>("remove");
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
    QTest::newRow("removal refused after a refused addition")
        << "base=2 convert=255 add raz add remove"
        << "remove" << -1 << 0;
    QTest::newRow("reset") << "base=10 convert=42"
                           << "raz" << 1 << 0;
    QTest::newRow("reset after a refused addition") << "base=2 convert=255 add"
                                                    << "raz" << 1 << 0;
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

void TestCounting::countingButtonsFollowTheStateTable()
{
    QFETCH(QString, before);
    QFETCH(QString, gesture);
    QFETCH(int, add);
    QFETCH(int, remove);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    play(f, before);
    const bool addBefore = w.addButton->isEnabled();
    const bool removeBefore = w.removeButton->isEnabled();
    const bool resetBefore = w.resetButton->isEnabled();
    play(f, gesture);
    QCOMPARE(w.addButton->isEnabled(), add < 0 ? addBefore : add == 1);
    QCOMPARE(w.removeButton->isEnabled(), remove < 0 ? removeBefore : remove == 1);
    // The reset button follows the base choice and the exercise only.
    if (gesture == QLatin1String("exo"))
        QVERIFY(!w.resetButton->isEnabled());
    else if (gesture.startsWith(QLatin1String("base=")) || gesture == QLatin1String("answer"))
        QVERIFY(w.resetButton->isEnabled());
    else
        QCOMPARE(w.resetButton->isEnabled(), resetBefore);
}

void TestCounting::randomWalkKeepsEveryDisplayInAgreement_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("base 2") << 2 << 20260101u;
    QTest::newRow("base 3") << 3 << 31415926u;
    QTest::newRow("base 7") << 7 << 27182818u;
    QTest::newRow("base 10") << 10 << 16180339u;
}

void TestCounting::randomWalkKeepsEveryDisplayInAgreement()
{
    QFETCH(int, base);
    QFETCH(quint32, seed);
    constexpr int stepsPerStart = 1500;
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    QRandomGenerator rng(seed);
    const long long maximum = reference::largest(base);
    long long expected = 0;
    int refusals = 0;

    // Three walks: from near 0 drifting up, from near the maximum drifting down, and from
    // anywhere; a conversion now and then jumps back near the walk's starting end.
    enum class Start { NearZero, NearMaximum, Anywhere };
    for (const Start which : {Start::NearZero, Start::NearMaximum, Start::Anywhere}) {
        const auto start = [&]() -> long long {
            const int d = int(rng.bounded(4));
            switch (which) {
            case Start::NearZero:
                return d;
            case Start::NearMaximum:
                return maximum - d;
            case Start::Anywhere:
                break;
            }
            return rng.bounded(int(maximum) + 1);
        };
        const int addThreshold = which == Start::NearZero      ? 53
                                 : which == Start::NearMaximum ? 43
                                                               : 48;
        expected = start();
        f.convert(int(expected));
        for (int step = 0; step < stepsPerStart; ++step) {
            const int draw = int(rng.bounded(100));
            QString gesture;
            if (draw < addThreshold) {
                gesture = QStringLiteral("add");
                const bool usable = w.addButton->isEnabled();
                click(w.addButton);
                if (usable && expected == maximum)
                    ++refusals;
                else if (usable)
                    ++expected;
            } else if (draw < 96) {
                gesture = QStringLiteral("remove");
                const bool usable = w.removeButton->isEnabled();
                click(w.removeButton);
                if (usable && expected == 0)
                    ++refusals;
                else if (usable)
                    --expected;
            } else if (draw < 98) {
                gesture = QStringLiteral("reset");
                click(w.resetButton);
                expected = 0;
            } else {
                expected = start();
                gesture = QStringLiteral("convert %1").arg(expected);
                f.convert(int(expected));
            }
            const QString why = difference(f, w, expected, base);
            QVERIFY2(why.isEmpty(),
                     qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(gesture, why)));
            QCOMPARE(f.dialogs().messages.size(), refusals);
            QVERIFY(f.dialogs().errors.isEmpty());
        }
    }
    // The walk met both limits.
    QVERIFY(f.dialogs().messages.contains(addRefused));
    QVERIFY(f.dialogs().messages.contains(removeRefused));
}

QTEST_MAIN(TestCounting)
#include "tst_counting.moc"
