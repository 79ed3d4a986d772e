// Hiding and showing what would give the answer away: the readouts behind "Cac&her"/"Voi&r",
// the column counters, the decimal counter and the equivalences.

#include "Designed.h"
#include "Screen.h"

#include "Services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace screen;

namespace {

const QString hideCaption = QStringLiteral("Cac&her");
const QString showCaption = QStringLiteral("Voi&r");

// Everything the pupil can see or use of a control, to compare two moments.
struct Look
{
    bool visible, enabled;
    QString text;
    bool checked;
    bool operator==(const Look& o) const
    {
        return visible == o.visible && enabled == o.enabled && text == o.text &&
               checked == o.checked;
    }
};

QMap<QString, Look> lookOf(const MainWindowControls& w)
{
    QMap<QString, Look> a;
    for (QWidget* c : w.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        Look x{c->isVisible(), c->isEnabled(), QString(), false};
        if (auto* l = qobject_cast<QLabel*>(c))
            x.text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            x.text = b->text();
            x.checked = b->isChecked();
        }
        if (auto* e = qobject_cast<QLineEdit*>(c))
            x.text = e->text();
        a.insert(c->objectName(), x);
    }
    return a;
}

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT
private slots:
    void hideButtonHidesAndShowsTheFourReadouts();
    void hideButtonAcceleratorWorksFromTheKeyboard();
    void focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled_data();
    void focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled();
    void hiddenReadoutsKeepFollowingTheNumber();
    void counterBoxHidesTheCountersAndLeavesTheBeads();
    void decimalCounterBoxIsUnusableWhileAnAnswerIsAwaited();
    void uncheckingDecimalCounterBoxHidesOnlyTheDecimalCounter();
    void equivalenceBoxHidesAVisibleRowAtOnce();
    void closingTheExerciseRowWithNoExerciseOnlyEnablesConvertAndHide();
    void randomTogglesKeepEveryPairing();
};

void TestDisplay::hideButtonHidesAndShowsTheFourReadouts()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    QCOMPARE(w.hideShowButton->text(), hideCaption);
    QCOMPARE(countVisible(readouts(w)), 4);

    QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
    QCOMPARE(w.hideShowButton->text(), showCaption);
    QCOMPARE(countVisible(readouts(w)), 0);
    // Only the four readouts: the decimal counter and the base label stay.
    QVERIFY(w.decimalCounter->isVisible());
    QVERIFY(w.baseIndicator->isVisible());
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base dix"));

    QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
    QCOMPARE(w.hideShowButton->text(), hideCaption);
    QCOMPARE(countVisible(readouts(w)), 4);
    QCOMPARE(w.decimalReadoutCaption->text(), QStringLiteral("base dix"));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base dix"));
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
}

void TestDisplay::hideButtonAcceleratorWorksFromTheKeyboard()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(8);
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.addButton));
    QTest::keyClick(w.window, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(w.hideShowButton->text(), showCaption);
    QCOMPARE(countVisible(readouts(w)), 0);
    // Alt+R is the accelerator of the same button once it reads "Voi&r".
    QTest::keyClick(w.window, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(w.hideShowButton->text(), hideCaption);
    QCOMPARE(countVisible(readouts(w)), 4);
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base huit"));
}

void TestDisplay::focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("additions");
    QTest::addColumn<bool>("focusOnAdd");
    // Number 0: removing is disabled, the focus stays on the button just clicked.
    QTest::newRow("zero") << 0 << 0 << false;
    // Both counting buttons usable.
    QTest::newRow("after one addition") << 0 << 1 << true;
    QTest::newRow("converted number") << 4321 << 0 << true;
    // At the maximum a refused addition disables adding.
    QTest::newRow("refused at maximum") << 99999999 << 1 << false;
}

void TestDisplay::focusGoesToAddOnlyWhenBothCountingButtonsAreEnabled()
{
    QFETCH(int, start);
    QFETCH(int, additions);
    QFETCH(bool, focusOnAdd);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    if (start > 0)
        f.convert(start);
    addUnits(w, additions);
    QCOMPARE(w.addButton->isEnabled() && w.removeButton->isEnabled(), focusOnAdd);

    for (const QString& after : {showCaption, hideCaption}) {
        QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
        QCOMPARE(w.hideShowButton->text(), after);
        QWidget* expected = focusOnAdd ? static_cast<QWidget*>(w.addButton)
                                       : static_cast<QWidget*>(w.hideShowButton);
        QCOMPARE(w.window->focusWidget(), expected);
    }
}

void TestDisplay::hiddenReadoutsKeepFollowingTheNumber()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(3);
    QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
    QCOMPARE(w.hideShowButton->text(), showCaption);
    addUnits(w, 7);
    QCOMPARE(countVisible(readouts(w)), 0);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("7"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("21"));
    QTest::mouseClick(w.removeButton, Qt::LeftButton);
    QCOMPARE(countVisible(readouts(w)), 0);

    QTest::mouseClick(w.hideShowButton, Qt::LeftButton);
    QCOMPARE(countVisible(readouts(w)), 4);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("6"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("20"));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base trois"));
    QCOMPARE(w.numeralReadout->geometry().right() + 1, layout::designed::numeralReadout.edge);
    QCOMPARE(w.decimalReadout->geometry().right() + 1, layout::designed::decimalReadout.edge);
}

void TestDisplay::counterBoxHidesTheCountersAndLeavesTheBeads()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(305);
    const QStringList counterTexts{"5", "0", "3", "", "", "", "", ""};
    QCOMPARE(f.counters(), counterTexts);
    QList<int> stacks;
    for (int p = 0; p < 8; ++p)
        stacks << f.beadStack(p);
    QCOMPARE(stacks, QList<int>({5, 0, 3, 0, 0, 0, 0, 0}));

    QTest::mouseClick(w.countersCheckBox, Qt::LeftButton);
    QVERIFY(!w.countersCheckBox->isChecked());
    for (auto* c : w.columnCounters)
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    QCOMPARE(f.counters(), counterTexts);
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), stacks[p]);
    // Hidden counters go on following the number, and the beads go on following them.
    addUnits(w);
    QCOMPARE(f.counters(), QStringList({"6", "0", "3", "", "", "", "", ""}));
    QCOMPARE(f.beadStack(0), 6);
    QVERIFY(beadsMatchCounters(w));
    for (auto* c : w.columnCounters)
        QVERIFY(!c->isVisible());

    QTest::mouseClick(w.countersCheckBox, Qt::LeftButton);
    QVERIFY(w.countersCheckBox->isChecked());
    for (auto* c : w.columnCounters)
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
    QCOMPARE(w.columnCounters[0]->text(), QStringLiteral("6"));
    QCOMPARE(w.columnCounters[7]->text(), QString());
    QCOMPARE(f.beadStack(0), 6);
    QCOMPARE(f.beadStack(2), 3);
}

// While an answer is awaited the box is disabled: checked from code all the same, the session
// refuses it and the drawing puts the box back. After the verdict it shows the counter.
void TestDisplay::decimalCounterBoxIsUnusableWhileAnAnswerIsAwaited()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(41);
    // An exercise shows the markers and unchecks the box.
    QTest::mouseClick(w.exerciseButton, Qt::LeftButton);
    QCOMPARE(countVisible(markers(w)), 8);
    QVERIFY(!w.decimalCounterCheckBox->isChecked());
    QVERIFY(!w.decimalCounterCheckBox->isEnabled());
    QVERIFY(!w.decimalCounter->isVisible());
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("42"));

    w.decimalCounterCheckBox->setChecked(true);
    QVERIFY(!w.decimalCounterCheckBox->isChecked());
    QCOMPARE(countVisible(markers(w)), 8);
    QVERIFY(!w.decimalCounter->isVisible());

    click(w.seeAnswerButton);
    QCOMPARE(countVisible(markers(w)), 0);
    QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
    QVERIFY(w.decimalCounterCheckBox->isChecked());
    QVERIFY(w.decimalCounter->isVisible());
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("42"));
    QCOMPARE(w.decimalCounter->geometry().right() + 1, layout::designed::decimalCounter.edge);
}

void TestDisplay::uncheckingDecimalCounterBoxHidesOnlyTheDecimalCounter()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(12);
    const auto before = lookOf(w);
    QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
    QVERIFY(!w.decimalCounterCheckBox->isChecked());
    QVERIFY(!w.decimalCounter->isVisible());
    auto after = lookOf(w);
    QCOMPARE(after.size(), before.size());
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key() == QStringLiteral("CptDecimal") || it.key() == QStringLiteral("CheckBox2"))
            continue;
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    // Counting goes on writing it; checking again shows the current value.
    addUnits(w, 3);
    QVERIFY(!w.decimalCounter->isVisible());
    QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
    QVERIFY(w.decimalCounter->isVisible());
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("15"));
    QCOMPARE(countVisible(markers(w)), 0);
}

void TestDisplay::equivalenceBoxHidesAVisibleRowAtOnce()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(9);
    addUnits(w);
    QCOMPARE(countVisible(equivalenceRow(w)), 5);
    QCOMPARE(w.session().affichage().equivalences, true);

    QTest::mouseClick(w.equivalencesCheckBox, Qt::LeftButton);
    QVERIFY(!w.equivalencesCheckBox->isChecked());
    QCOMPARE(countVisible(equivalenceRow(w)), 0);
    QCOMPARE(w.session().affichage().equivalences, false);
    // Switched off: a carry shows nothing.
    addUnits(w, 10);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("20"));
    QCOMPARE(countVisible(equivalenceRow(w)), 0);

    // Switched on again: still nothing until the next carry.
    QTest::mouseClick(w.equivalencesCheckBox, Qt::LeftButton);
    QVERIFY(w.equivalencesCheckBox->isChecked());
    QCOMPARE(w.session().affichage().equivalences, true);
    QCOMPARE(countVisible(equivalenceRow(w)), 0);
    addUnits(w, 9);
    QCOMPARE(countVisible(equivalenceRow(w)), 0);
    addUnits(w);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("30"));
    QCOMPARE(countVisible(equivalenceRow(w)), 5);
    QVERIFY(w.equivalenceCounts[1]->isVisible());
    QCOMPARE(w.equivalenceCounts[1]->text(), QStringLiteral("1"));

    // The keyboard works the same: Space on the focused box switches it off and hides the row.
    w.equivalencesCheckBox->setFocus();
    QTest::keyClick(w.equivalencesCheckBox, Qt::Key_Space);
    QVERIFY(!w.equivalencesCheckBox->isChecked());
    QCOMPARE(countVisible(equivalenceRow(w)), 0);
    QCOMPARE(w.session().affichage().equivalences, false);
}

void TestDisplay::closingTheExerciseRowWithNoExerciseOnlyEnablesConvertAndHide()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    const auto before = lookOf(w);
    QWidget* focus = w.window->focusWidget();
    // The base command closes the exercise row first: the window is looked at when its dialog
    // opens, and again when the prompt comes back after a text that is not an integer.
    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().cancel();
    QList<decltype(lookOf(w))> seen;
    QWidget* focusSeen = nullptr;
    f.dialogs().whenAsked = [&] {
        seen << lookOf(w);
        if (seen.size() == 1)
            focusSeen = w.window->focusWidget();
    };
    QTest::mouseClick(w.chooseBaseButton, Qt::LeftButton);
    QTRY_VERIFY(f.dialogs().settled());
    f.dialogs().whenAsked = nullptr;
    QCOMPARE(f.dialogs().errors.size(), 1);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[1], seen[0]);

    const auto after = seen[0];
    QCOMPARE(after.size(), before.size());
    for (auto it = before.begin(); it != before.end(); ++it) {
        Look expected = it.value();
        if (it.key() == QStringLiteral("boutonConvertir") || it.key() == QStringLiteral("Button4"))
            expected.enabled = true;
        QVERIFY2(after.value(it.key()) == expected, qPrintable(it.key()));
    }
    QVERIFY(!before.value(QStringLiteral("boutonConvertir")).enabled);
    QVERIFY(!before.value(QStringLiteral("Button4")).enabled);
    QCOMPARE(focusSeen, focus);
}

// Seeded random sequences of toggles and commands; after every step each display state is still
// paired with what is shown, and the shown texts still follow the number.
void TestDisplay::randomTogglesKeepEveryPairing()
{
    for (quint32 seed : {20260101u, 7u, 424242u}) {
        MainWindowFixture f;
        const MainWindowControls& w = f.controls();
        QRandomGenerator rng(seed);
        ui::setRandomOverride([&rng](int n) { return int(rng.bounded(n)); });
        // The state follows the equivalence box once its handler or a base choice has run.
        bool equivalencesSet = false;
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
                equivalencesSet = true;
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
                if (w.chooseBaseButton->isEnabled()) {
                    f.chooseBase(base);
                    equivalencesSet = true;
                }
            } else if (choice < 85) {
                if (w.convertButton->isEnabled() && w.session().maximum() > 0) {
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
                if (w.answerField->isVisible() && w.answerField->isEnabled()) {
                    QTest::keyClicks(w.answerField, QString::number(rng.bounded(3)));
                    QTest::keyClick(w.answerField, Qt::Key_Return);
                }
            } else {
                action = QStringLiteral("Button5");
                QTest::mouseClick(w.seeAnswerButton, Qt::LeftButton);
            }
            const QString where =
                QStringLiteral("seed %1 step %2 (%3)").arg(seed).arg(step).arg(action);

            const int readoutsShown = countVisible(readouts(w));
            if (w.hideShowButton->text() == hideCaption)
                QVERIFY2(readoutsShown == 4, qPrintable(where));
            else
                QVERIFY2(w.hideShowButton->text() == showCaption && readoutsShown == 0,
                         qPrintable(where));
            for (auto* c : w.columnCounters)
                QVERIFY2(c->isVisible() == w.countersCheckBox->isChecked(), qPrintable(where));
            QVERIFY2(w.decimalCounter->isVisible() == w.decimalCounterCheckBox->isChecked(),
                     qPrintable(where));
            if (w.decimalCounterCheckBox->isChecked())
                QVERIFY2(countVisible(markers(w)) == 0, qPrintable(where));
            if (equivalencesSet)
                QVERIFY2(w.session().affichage().equivalences ==
                             w.equivalencesCheckBox->isChecked(),
                         qPrintable(where));
            if (!w.equivalencesCheckBox->isChecked())
                QVERIFY2(countVisible(equivalenceRow(w)) == 0, qPrintable(where));
            const int rowShown = countVisible(equivalenceRow(w));
            QVERIFY2(rowShown == 0 || rowShown == 5, qPrintable(where));
            seenRow += rowShown == 5 ? 1 : 0;
            seenHidden += readoutsShown == 0 ? 1 : 0;
            seenMarkers += countVisible(markers(w)) == 8 ? 1 : 0;
            seenWithoutCounters += w.countersCheckBox->isChecked() ? 0 : 1;

            // The texts follow the number whether shown or not.
            QString why;
            QVERIFY2(beadsMatchCounters(w, &why), qPrintable(where + QStringLiteral(": ") + why));
            const QString decimal = QString::number(w.session().nombre());
            QVERIFY2(w.decimalReadout->text() == decimal, qPrintable(where));
            QVERIFY2(w.decimalCounter->text() == decimal, qPrintable(where));
            QString numeral;
            for (int p = 7; p >= 0; --p)
                numeral += w.columnCounters[p]->text();
            QVERIFY2(w.numeralReadout->text() == numeral, qPrintable(where));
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
