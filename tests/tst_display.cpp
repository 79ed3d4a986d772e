// The display toggles in the real window: "Cac&her"/"Voi&r" and the three boxes each give their
// command through real input (a click, Alt+key, Space), the window then draws what the session
// shows (the readouts, the counters, the decimal counter, the equivalence row) with the focus
// where the command put it, a box the session does not take is put back, and the readouts keep
// their anchored right edge. Which toggle shows what in each state, and where the focus goes,
// is tested on the session alone, in tst_session.

#include "Screen.h"

#include "Services.h"

#include <QRandomGenerator>

using namespace screen;

class TestDisplay : public QObject
{
    Q_OBJECT
private slots:
    void hideShowButtonGivesItsCommand_data();
    void hideShowButtonGivesItsCommand();
    void hiddenReadoutsKeepFollowingTheNumberAndTheirRightEdge();
    void eachBoxGivesItsCommand_data();
    void eachBoxGivesItsCommand();
    void decimalCounterBoxIsPutBackWhileAnAnswerIsAwaited();
    void equivalenceBoxHidesTheRowAndKeepsItsCaptions();
    void baseCommandDrawsItsFirstStepBeforeItsQuestion();
    void randomTogglesKeepTheDrawingOnTheSession();
};

void TestDisplay::hideShowButtonGivesItsCommand_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("additions");
    QTest::addColumn<QString>("input");
    // Number 0: removing is unusable, the focus stays where it was.
    QTest::newRow("zero, a click") << 0 << 0 << "click";
    QTest::newRow("after one addition, Alt+H then Alt+R") << 0 << 1 << "alt";
    QTest::newRow("converted number, Space") << 4321 << 0 << "space";
    QTest::newRow("refused at the maximum, a click") << 99999999 << 1 << "click";
}

// Pressed twice: hidden, then shown again ("Voi&r" has its own accelerator).
void TestDisplay::hideShowButtonGivesItsCommand()
{
    QFETCH(int, start);
    QFETCH(int, additions);
    QFETCH(QString, input);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(start);
    addUnits(w, additions);
    f.dialogs().messages.clear();
    for (const bool shown : {false, true}) {
        QWidget* const focusBefore =
            input == QLatin1String("alt") ? QApplication::focusWidget() : w.hideShowButton;
        QVERIFY(press(w, w.hideShowButton, input));
        QCOMPARE(w.session().affichage().lectures, shown);
        COMPARE_DRAWING(w);
        QWidget* focus = focusControl(w, w.session().focus());
        QCOMPARE(QApplication::focusWidget(), focus ? focus : focusBefore);
    }
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestDisplay::hiddenReadoutsKeepFollowingTheNumberAndTheirRightEdge()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(3);
    click(w.hideShowButton);
    addUnits(w, 7);
    click(w.removeButton);
    QCOMPARE(countVisible(readouts(w)), 0);
    COMPARE_DRAWING(w);
    click(w.hideShowButton);
    QCOMPARE(countVisible(readouts(w)), 4);
    COMPARE_DRAWING(w);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("20"));
    QCOMPARE(w.numeralReadout->geometry().right() + 1, layout::designed::numeralReadout.edge);
    QCOMPARE(w.decimalReadout->geometry().right() + 1, layout::designed::decimalReadout.edge);
}

void TestDisplay::eachBoxGivesItsCommand_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("input");
    QTest::newRow("counters, a click") << "CheckBox1"
                                       << "click";
    QTest::newRow("counters, Space") << "CheckBox1"
                                     << "space";
    QTest::newRow("decimal counter, a click") << "CheckBox2"
                                              << "click";
    QTest::newRow("decimal counter, Space") << "CheckBox2"
                                            << "space";
    QTest::newRow("equivalences, a click") << "CheckBox3"
                                           << "click";
    QTest::newRow("equivalences, Space") << "CheckBox3"
                                         << "space";
}

// Unchecked then checked again, with a count between: the session takes each state, the beads
// and the hidden texts go on following the number, and the focus stays on the box.
void TestDisplay::eachBoxGivesItsCommand()
{
    QFETCH(QString, box);
    QFETCH(QString, input);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(305);
    auto* checkBox = qobject_cast<QCheckBox*>(controlNamed(w.client, box));
    QVERIFY(checkBox);
    const auto sessionState = [&w, checkBox] {
        const model::Affichage& a = w.session().affichage();
        return checkBox == w.countersCheckBox         ? a.compteurs
               : checkBox == w.decimalCounterCheckBox ? a.compteurDecimal
                                                      : a.equivalences;
    };
    for (const bool checked : {false, true}) {
        QVERIFY(press(w, checkBox, input));
        QCOMPARE(sessionState(), checked);
        COMPARE_DRAWING(w);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(checkBox));
        addUnits(w);
        COMPARE_DRAWING(w);
    }
}

// While an answer is awaited the box is unusable: checked from code all the same, the session
// does not take it and the drawing puts the box back. After the verdict it shows the counter.
void TestDisplay::decimalCounterBoxIsPutBackWhileAnAnswerIsAwaited()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(41);
    click(w.exerciseButton);
    QVERIFY(!w.decimalCounterCheckBox->isEnabled());
    w.decimalCounterCheckBox->setChecked(true);
    QVERIFY(!w.decimalCounterCheckBox->isChecked());
    QVERIFY(!w.session().affichage().compteurDecimal);
    COMPARE_DRAWING(w);

    click(w.seeAnswerButton);
    click(w.decimalCounterCheckBox);
    QVERIFY(w.session().affichage().compteurDecimal);
    COMPARE_DRAWING(w);
    QCOMPARE(w.decimalCounter->geometry().right() + 1, layout::designed::decimalCounter.edge);
}

// Hiding the row leaves its captions as they were; switched on again, the next carry draws its
// own row.
void TestDisplay::equivalenceBoxHidesTheRowAndKeepsItsCaptions()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(9);
    addUnits(w);
    QCOMPARE(countVisible(equivalenceRow(w)), 5);
    click(w.equivalencesCheckBox);
    QVERIFY(!w.session().affichage().equivalences);
    QCOMPARE(countVisible(equivalenceRow(w)), 0);
    COMPARE_DRAWING(w);
    QCOMPARE((QStringList{w.equivalenceCounts[0]->text(), w.equivalenceCounts[1]->text()}),
             (QStringList{QStringLiteral("10"), QStringLiteral("1")}));
    click(w.equivalencesCheckBox);
    addUnits(w, 10);
    QCOMPARE(w.session().rangeeEquivalence(), 1);
    COMPARE_DRAWING(w);
}

// The base command's first step (the exercise row closed, converting and hiding usable) is drawn
// when its dialog opens, and again as the prompt comes back after a text that is not an
// integer; the focus stays where it was.
void TestDisplay::baseCommandDrawsItsFirstStepBeforeItsQuestion()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QVERIFY(!w.convertButton->isEnabled());
    QWidget* focus = w.window->focusWidget();
    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().cancel();
    QStringList drawings;
    QList<QWidget*> focuses;
    f.dialogs().whenAsked = [&] {
        drawings << drawingDiffers(w);
        focuses << w.window->focusWidget();
        QVERIFY(w.convertButton->isEnabled() && w.hideShowButton->isEnabled());
    };
    click(w.chooseBaseButton);
    QTRY_VERIFY(f.dialogs().settled());
    f.dialogs().whenAsked = nullptr;
    QCOMPARE(f.dialogs().errors.size(), 1);
    QCOMPARE(drawings, QStringList(2, QString()));
    QCOMPARE(focuses, QList<QWidget*>(2, focus));
}

// Seeded random sequences of toggles and commands; after every step the window draws the
// session's state, and the readouts keep their anchored right edge.
void TestDisplay::randomTogglesKeepTheDrawingOnTheSession()
{
    for (quint32 seed : {20260101u, 7u, 424242u}) {
        MainWindowFixture f;
        const MainWindowControls& w = f.controls();
        QRandomGenerator rng(seed);
        ui::setRandomOverride([&rng](int n) { return int(rng.bounded(n)); });
        // How often the sequence met each situation, so that it is known to reach them all.
        int seenRow = 0, seenHidden = 0, seenMarkers = 0, seenWithoutCounters = 0;

        for (int step = 0; step < 1500; ++step) {
            const int choice = int(rng.bounded(100));
            QString action;
            if (choice < 12) {
                action = QStringLiteral("Button4");
                QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
            } else if (choice < 22) {
                action = QStringLiteral("CheckBox1");
                QTest::mouseClick(w.countersCheckBox, Qt::LeftButton);
            } else if (choice < 32) {
                action = QStringLiteral("CheckBox2");
                QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
            } else if (choice < 42) {
                action = QStringLiteral("CheckBox3");
                QTest::mouseClick(w.equivalencesCheckBox, Qt::LeftButton);
            } else if (choice < 62) {
                action = QStringLiteral("add");
                QTest::mouseClick(w.addButton, Qt::LeftButton);
            } else if (choice < 72) {
                action = QStringLiteral("remove");
                QTest::mouseClick(w.removeButton, Qt::LeftButton);
            } else if (choice < 75) {
                action = QStringLiteral("reset");
                QTest::mouseClick(w.resetButton, Qt::LeftButton);
            } else if (choice < 80) {
                const int base = 2 + int(rng.bounded(9));
                action = QStringLiteral("base %1").arg(base);
                if (w.session().commandes().choisirBase)
                    f.chooseBase(base);
            } else if (choice < 85) {
                if (w.session().commandes().convertir && w.session().maximum() > 0) {
                    // Small numbers most of the time, so that counting meets carries.
                    const int upper = rng.bounded(2) ? 200 : w.session().maximum() + 1;
                    const int n = int(rng.bounded(std::min(upper, w.session().maximum() + 1)));
                    action = QStringLiteral("convert %1").arg(n);
                    f.convert(n);
                }
            } else if (choice < 90) {
                action = QStringLiteral("exercise");
                QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
            } else if (choice < 95) {
                action = QStringLiteral("answer");
                if (w.session().exercice() == model::Exercice::AttenteReponse) {
                    QTest::keyClicks(w.answerField, QString::number(rng.bounded(3)));
                    QTest::keyClick(w.answerField, Qt::Key_Return);
                }
            } else {
                action = QStringLiteral("Button5");
                QTest::mouseClick(w.seeAnswerButton, Qt::LeftButton);
            }
            const QString where =
                QStringLiteral("seed %1 step %2 (%3)").arg(seed).arg(step).arg(action);

            const QString why = drawingDiffers(w);
            QVERIFY2(why.isEmpty(), qPrintable(where + QStringLiteral(": ") + why));
            const model::Affichage& shown = w.session().affichage();
            seenRow += w.session().rangeeEquivalence() > 0 ? 1 : 0;
            seenHidden += shown.lectures ? 0 : 1;
            seenMarkers += shown.reperes ? 1 : 0;
            seenWithoutCounters += shown.compteurs ? 0 : 1;
            QVERIFY2(w.numeralReadout->geometry().right() + 1 ==
                         layout::designed::numeralReadout.edge,
                     qPrintable(where));
            QVERIFY2(w.decimalCounter->geometry().right() + 1 ==
                         layout::designed::decimalCounter.edge,
                     qPrintable(where));
        }
        QVERIFY(!f.dialogs().exhausted);
        QVERIFY(f.dialogs().answers.empty());
        QVERIFY(seenRow > 0 && seenHidden > 0 && seenMarkers > 0 && seenWithoutCounters > 0);
        qInfo("seed %u: row shown %d, readouts hidden %d, markers %d, counters hidden %d steps",
              seed, seenRow, seenHidden, seenMarkers, seenWithoutCounters);
    }
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
