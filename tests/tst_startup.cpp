// The first screen, as the pupil finds it when the program starts.

#include "Fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Builds a main window, sends it no input, and compares its texts, session, enabled buttons, boxes
// and focus with the state expected before a base has been chosen.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstScreenShowsZeroInBaseTen();
};

void TestStartup::firstScreenShowsZeroInBaseTen()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // Units come first: only that column shows a digit, and the higher ones are empty rather than
    // "0".
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    QVERIFY(beadsMatchCounters(w));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("0"));
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("0"));
    QCOMPARE(w.decimalReadoutCaption->text(), QStringLiteral("base dix"));
    QCOMPARE(w.numeralReadoutCaption->text(), QStringLiteral("base ?"));
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base ?"));
    QCOMPARE(w.session().base(), 10);
    // The session already counts in base 10, but a maximum of 0 and the "?" captions show that no
    // base has been accepted yet.
    QCOMPARE(w.session().maximum(), 0);
    QVERIFY(w.chooseBaseButton->isEnabled());
    // The casts give the list one element type, which the loop needs to deduce it; objectName()
    // then tells which button failed.
    for (QWidget* b :
         {static_cast<QWidget*>(w.addButton), static_cast<QWidget*>(w.removeButton),
          static_cast<QWidget*>(w.resetButton), static_cast<QWidget*>(w.convertButton),
          static_cast<QWidget*>(w.hideShowButton), static_cast<QWidget*>(w.exerciseButton)})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w.countersCheckBox->isChecked() && w.decimalCounterCheckBox->isChecked() &&
            w.equivalencesCheckBox->isChecked());
    // With the focus here, the keyboard starts on the one command button that is enabled.
    QCOMPARE(w.window->focusWidget(), static_cast<QWidget*>(w.chooseBaseButton));
    QVERIFY(!MainWindowFixture::seen(w.answerField));
    QVERIFY(!MainWindowFixture::seen(w.verdictLabel->widget()));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
