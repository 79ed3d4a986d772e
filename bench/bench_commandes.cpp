// Cost of the commands of the main window, run through their real handlers (the button's
// clicked signal, as a click delivers it) and followed by a repaint: a full synchronous repaint
// of the abacus area for the single commands, and for the long count either the repaint of what
// changed (as the running program paints after each event) or again a full one.

#include "Fixture.h"

#include <QPushButton>
#include <QTest>

class BenchCommandes : public QObject
{
    Q_OBJECT
private slots:
    void addingAUnit();
    void convertingANumber();
    void choosingABase();
    void countingBaseTwoUpAndDown();
    void countingBaseTwoUpAndDownFullRepaint();
};

void BenchCommandes::addingAUnit()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.convert(1000);
    QBENCHMARK
    {
        w.boutonAjouter->click();
        w.client()->repaint();
    }
    QVERIFY(w.EtatAbaque.nombre > 1000);
}

void BenchCommandes::convertingANumber()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(7);
    int n = 0;
    QBENCHMARK
    {
        // A different number each time, so that every column changes.
        n = (n + 1234567) % (w.EtatAbaque.maximum + 1);
        f.dialogs().answer(QString::number(n));
        w.boutonConvertir->click();
        w.client()->repaint();
    }
    QCOMPARE(w.EtatAbaque.nombre, n);
    QVERIFY(!f.dialogs().exhausted);
}

void BenchCommandes::choosingABase()
{
    FormFixture f;
    TForm1& w = f.form();
    int b = 2;
    QBENCHMARK
    {
        b = b == 10 ? 2 : b + 1;
        f.dialogs().answer(QString::number(b));
        w.boutonBase->click();
        w.client()->repaint();
    }
    QCOMPARE(w.EtatAbaque.base, b);
    QVERIFY(!f.dialogs().exhausted);
}

// 0 to 255 and back in base two: 510 commands, 8 carries explained on the way up.
static void compterAllerRetour(TForm1& w, bool repeindreTout)
{
    for (QPushButton* bouton : {w.boutonAjouter, w.boutonEnlever}) {
        for (int i = 0; i < 255; ++i) {
            bouton->click();
            if (repeindreTout)
                w.client()->repaint();
            else
                QCoreApplication::processEvents(); // paints what the command changed
        }
    }
}

void BenchCommandes::countingBaseTwoUpAndDown()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    QCoreApplication::processEvents();
    QBENCHMARK
    {
        compterAllerRetour(w, false);
    }
    QCOMPARE(w.EtatAbaque.nombre, 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void BenchCommandes::countingBaseTwoUpAndDownFullRepaint()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    QBENCHMARK
    {
        compterAllerRetour(w, true);
    }
    QCOMPARE(w.EtatAbaque.nombre, 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

QTEST_MAIN(BenchCommandes)
#include "bench_commandes.moc"
