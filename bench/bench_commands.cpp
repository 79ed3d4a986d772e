// Cost of the commands of the main window, run through their real handlers (the button's
// clicked signal, as a click delivers it) and followed by a repaint: a full synchronous repaint
// of the abacus area for the single commands, and for the long count either the repaint of what
// changed (as the running program paints after each event) or again a full one.

#include "Fixture.h"

#include <QPushButton>
#include <QTest>

class BenchCommands : public QObject
{
    Q_OBJECT
private slots:
    void addingAUnit();
    void convertingANumber();
    void choosingABase();
    void countingBaseTwoUpAndDown();
    void countingBaseTwoUpAndDownFullRepaint();
};

void BenchCommands::addingAUnit()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(1000);
    QBENCHMARK
    {
        w.addButton->click();
        w.client->repaint();
    }
    QVERIFY(w.state().number > 1000);
}

void BenchCommands::convertingANumber()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(7);
    int n = 0;
    QBENCHMARK
    {
        // A different number each time, so that every column changes.
        n = (n + 1234567) % (w.state().maximum + 1);
        f.dialogs().answer(QString::number(n));
        w.convertButton->click();
        w.client->repaint();
    }
    QCOMPARE(w.state().number, n);
    QVERIFY(!f.dialogs().exhausted);
}

void BenchCommands::choosingABase()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    int b = 2;
    QBENCHMARK
    {
        b = b == 10 ? 2 : b + 1;
        f.dialogs().answer(QString::number(b));
        w.chooseBaseButton->click();
        w.client->repaint();
    }
    QCOMPARE(w.state().base, b);
    QVERIFY(!f.dialogs().exhausted);
}

// 0 to 255 and back in base two: 510 commands, 8 carries explained on the way up.
static void countUpAndDown(const MainWindowControls& w, bool fullRepaint)
{
    for (QPushButton* button : {w.addButton, w.removeButton}) {
        for (int i = 0; i < 255; ++i) {
            button->click();
            if (fullRepaint)
                w.client->repaint();
            else
                QCoreApplication::processEvents(); // paints what the command changed
        }
    }
}

void BenchCommands::countingBaseTwoUpAndDown()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    QCoreApplication::processEvents();
    QBENCHMARK
    {
        countUpAndDown(w, false);
    }
    QCOMPARE(w.state().number, 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void BenchCommands::countingBaseTwoUpAndDownFullRepaint()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    QBENCHMARK
    {
        countUpAndDown(w, true);
    }
    QCOMPARE(w.state().number, 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

QTEST_MAIN(BenchCommands)
#include "bench_commands.moc"
