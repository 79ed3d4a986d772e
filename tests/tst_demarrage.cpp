// The first screen, as the pupil finds it when the program starts.

#include "Fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Builds a fresh form, sends it no input, and compares its counters, beads, captions, state,
// buttons and focus with fixed starting values.
class TestDemarrage : public QObject
{
    Q_OBJECT
private slots:
    void firstScreenShowsZeroInBaseTen();
};

void TestDemarrage::firstScreenShowsZeroInBaseTen()
{
    FormFixture f;
    TForm1& w = f.form();
    // Only the first counter reads "0"; the other seven must be empty, not "0".
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    QVERIFY(beadsMatchCounters(w));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 0);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("0"));
    QCOMPARE(w.basedix->caption(), QStringLiteral("base dix"));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base ?"));
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base ?"));
    // The state already holds base 10 while two captions still show "?".
    QCOMPARE(w.EtatAbaque.base, 10);
    QCOMPARE(w.EtatAbaque.maximum, 0);
    QVERIFY(w.boutonBase->isEnabled());
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it; a failure prints the button's object name.
    for (QWidget* b :
         {static_cast<QWidget*>(w.boutonAjouter), static_cast<QWidget*>(w.boutonEnlever),
          static_cast<QWidget*>(w.boutonRAZ), static_cast<QWidget*>(w.boutonConvertir),
          static_cast<QWidget*>(w.Button4), static_cast<QWidget*>(w.Button6)})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
    // Asks the form for its own focus child, which does not depend on the window being active.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonBase));
    QVERIFY(!FormFixture::seen(w.Edit1));
    QVERIFY(!FormFixture::seen(w.Label3));
}

QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
