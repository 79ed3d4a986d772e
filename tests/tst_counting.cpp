// Counting in the real window: each counting button gives its command through real input (a
// click, its Alt+key, Space or Enter on it), the window then draws the session's state (the
// beads, counters, readouts, enabled buttons and the equivalence row at the base's height), the
// focus goes where the command put it, and a refusal opens its message box through the dialog
// seam. The rules themselves (the limits, every carry and its row, which button is usable after
// which command) are tested on the session alone, in tst_session.

#include "Screen.h"

using namespace screen;

namespace {

QPushButton* countingButton(const MainWindowControls& w, const QString& name)
{
    if (name == QLatin1String("add"))
        return w.addButton;
    if (name == QLatin1String("remove"))
        return w.removeButton;
    return w.resetButton;
}

} // namespace

class TestCounting : public QObject
{
    Q_OBJECT
private slots:
    void eachCountingButtonGivesItsCommand_data();
    void eachCountingButtonGivesItsCommand();
    void refusedCountingIsToldAndMovesTheFocusToHideShow_data();
    void refusedCountingIsToldAndMovesTheFocusToHideShow();
    void carryRowReadsOneEqualsTheBaseAtTheBasesHeight_data();
    void carryRowReadsOneEqualsTheBaseAtTheBasesHeight();
    void onlyTheLastCarryIsExplained();
};

void TestCounting::eachCountingButtonGivesItsCommand_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("number");
    QTest::newRow("add, a click, a carry") << 10 << 9 << "add"
                                           << "click" << 10;
    QTest::newRow("add, Alt+A") << 10 << 41 << "add"
                                << "alt" << 42;
    QTest::newRow("add, Space, a carry in base 3") << 3 << 8 << "add"
                                                   << "space" << 9;
    QTest::newRow("remove, a click") << 2 << 4 << "remove"
                                     << "click" << 3;
    QTest::newRow("remove, Alt+E") << 10 << 100 << "remove"
                                   << "alt" << 99;
    QTest::newRow("remove, Enter") << 7 << 49 << "remove"
                                   << "enter" << 48;
    QTest::newRow("reset, a click") << 7 << 100 << "raz"
                                    << "click" << 0;
    QTest::newRow("reset, Alt+Z") << 9 << 43046720 << "raz"
                                  << "alt" << 0;
}

void TestCounting::eachCountingButtonGivesItsCommand()
{
    QFETCH(int, base);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(int, number);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(start);
    QPushButton* b = countingButton(w, button);
    // A click, Space or Enter puts the focus on the button; an accelerator leaves it.
    QWidget* const focusBefore = input == QLatin1String("alt") ? QApplication::focusWidget() : b;
    QVERIFY(press(w, b, input));
    QCOMPARE(w.session().nombre(), number);
    QCOMPARE(w.session().base(), base);
    COMPARE_DRAWING(w);
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    // The command leaves the focus where the pupil put it, or moves it where it says.
    QWidget* focus = focusControl(w, w.session().focus());
    QCOMPARE(QApplication::focusWidget(), focus ? focus : focusBefore);
}

void TestCounting::refusedCountingIsToldAndMovesTheFocusToHideShow_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("adding at 255 in base 2")
        << 2 << 255 << "add"
        << "click" << QStringLiteral("Impossible d'ajouter une unit\u00e9 !");
    QTest::newRow("removing at 0 in base 10")
        << 10 << 0 << "remove"
        << "alt" << QStringLiteral("Impossible d'enlever une unit\u00e9 !");
}

void TestCounting::refusedCountingIsToldAndMovesTheFocusToHideShow()
{
    QFETCH(int, base);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, message);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(start);
    QPushButton* b = countingButton(w, button);
    QVERIFY(press(w, b, input));
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().messages, QStringList{message});
    QCOMPARE(w.session().nombre(), start);
    QVERIFY(!b->isEnabled());
    COMPARE_DRAWING(w);
    QCOMPARE(w.session().focus(), model::Focus::CacherVoir);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hideShowButton));
}

void TestCounting::carryRowReadsOneEqualsTheBaseAtTheBasesHeight_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
    QTest::newRow("9+1 in base 10") << 10 << 9;
    QTest::newRow("9999999+1 in base 10") << 10 << 9999999;
    QTest::newRow("127+1 in base 2") << 2 << 127;
    QTest::newRow("8+1 in base 3") << 3 << 8;
    QTest::newRow("48+1 in base 7") << 7 << 48;
    QTest::newRow("8+1 in base 9") << 9 << 8;
}

// The row the session explains is drawn as five controls read left to right: "1" over the
// column of the carry, its square, "=", the base over the column below, its square.
void TestCounting::carryRowReadsOneEqualsTheBaseAtTheBasesHeight()
{
    QFETCH(int, base);
    QFETCH(int, start);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(start);
    QVERIFY(visibleEquivalenceRow(w).isEmpty());
    click(w.addButton);
    const int k = w.session().rangeeEquivalence();
    QVERIFY(k > 0);
    COMPARE_DRAWING(w);
    QCOMPARE(visibleEquivalenceRow(w).size(), 5);
    const int columnK = layout::beadPlace(k, 0).left();
    QVERIFY(w.equivalenceCounts[k]->x() <= columnK && w.equivalenceCounts[k]->x() >= columnK - 2);
    QCOMPARE(w.equivalenceSquares[k]->x(), columnK + 16);
    QCOMPARE(w.equivalenceSigns[k - 1]->x(), layout::signLefts[k - 1]);
    QVERIFY(w.equivalenceCounts[k]->x() < w.equivalenceSquares[k]->x());
    QVERIFY(w.equivalenceSquares[k]->x() < w.equivalenceSigns[k - 1]->x());
    QVERIFY(w.equivalenceSigns[k - 1]->x() < w.equivalenceCounts[k - 1]->x());
    QVERIFY(w.equivalenceCounts[k - 1]->x() < w.equivalenceSquares[k - 1]->x());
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
    COMPARE_DRAWING(w);
    const QString description = w.client->accessibleDescription();
    QCOMPARE(description.count(QStringLiteral("\u00c9quivalence")), 1);
    QVERIFY2(description.endsWith(QStringLiteral(
                 "\u00c9quivalence : 1 perle en deuxi\u00e8me position vaut 10 perles aux "
                 "unit\u00e9s.")),
             qPrintable(description));
}

QTEST_MAIN(TestCounting)
#include "tst_counting.moc"
