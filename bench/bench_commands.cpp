// Cost of the commands of the main window, run through their real handlers (the button's
// clicked signal, as a click delivers it) and followed by a repaint: a full synchronous repaint
// of the abacus area for the single commands, and for the long count either the repaint of what
// changed (as the running program paints after each event) or again a full one.
//
// The zoom steps are pressed as the teacher presses them (Ctrl+plus, Ctrl+minus on the window)
// and followed by the events that resize the window and a full repaint of the abacus area. The
// program runs on a 3840 x 2160 offscreen screen, which holds the window whole at 300 %, so that
// a repaint covers all of it.

#include "DesignedLayout.h"
#include "Fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class BenchCommands : public QObject
{
    Q_OBJECT
private slots:
    void addingAUnit();
    void convertingANumber();
    void choosingABase();
    void countingBaseTwoUpAndDown();
    void countingBaseTwoUpAndDownFullRepaint();
    void zoomStep_data();
    void zoomStep();
    void addingAUnitAt300Percent();
};

namespace {

// Presses Ctrl+plus or Ctrl+minus until the window shows `zoom`.
void zoomTo(const MainWindowControls& w, double zoom)
{
    for (int i = 0; i < 10 && w.window->zoom() != zoom; ++i)
        QTest::keyClick(w.window, w.window->zoom() < zoom ? Qt::Key_Plus : Qt::Key_Minus,
                        Qt::ControlModifier);
    QCoreApplication::processEvents();
}

// The window shows the whole client area at `zoom`.
bool shownWhole(const MainWindowControls& w, double zoom)
{
    const QSize designed(tarvelio::forms::designed::client.width,
                         tarvelio::forms::designed::client.height);
    return w.window->zoom() == zoom &&
           w.client->size() == QSize(int(std::lround(designed.width() * zoom)),
                                     int(std::lround(designed.height() * zoom))) &&
           w.client->visibleRegion().boundingRect() == w.client->rect();
}

} // namespace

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
    QVERIFY(w.session().nombre() > 1000);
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
        n = (n + 1234567) % (w.session().maximum() + 1);
        f.dialogs().answer(QString::number(n));
        w.convertButton->click();
        // The answer comes from the event loop, as the pupil's does.
        QTRY_VERIFY(f.dialogs().settled());
        w.client->repaint();
    }
    QCOMPARE(w.session().nombre(), n);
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
        // The answer comes from the event loop, as the pupil's does.
        QTRY_VERIFY(f.dialogs().settled());
        w.client->repaint();
    }
    QCOMPARE(w.session().base(), b);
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
    QCOMPARE(w.session().nombre(), 0);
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
    QCOMPARE(w.session().nombre(), 0);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void BenchCommands::zoomStep_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("100 % and 125 %") << 1.0 << 1.25;
    QTest::newRow("250 % and 300 %") << 2.5 << 3.0;
}

// One step of the zoom keys each time, up and down in turn, on a window showing a number in
// every column.
void BenchCommands::zoomStep()
{
    QFETCH(double, from);
    QFETCH(double, to);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(98765432);
    zoomTo(w, from);
    QVERIFY(shownWhole(w, from));
    QBENCHMARK
    {
        const bool up = w.window->zoom() == from;
        QTest::keyClick(w.window, up ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
        QCoreApplication::processEvents(); // the window takes its new size
        w.client->repaint();
    }
    QVERIFY(w.window->zoom() == from || w.window->zoom() == to);
    QVERIFY(shownWhole(w, w.window->zoom()));
}

void BenchCommands::addingAUnitAt300Percent()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(1000);
    zoomTo(w, 3.0);
    QVERIFY(shownWhole(w, 3.0));
    QBENCHMARK
    {
        w.addButton->click();
        w.client->repaint();
    }
    QVERIFY(w.session().nombre() > 1000);
    QVERIFY(shownWhole(w, 3.0));
}

int main(int argc, char* argv[])
{
    // A screen of a 4K board for the offscreen platform, unless another platform is asked for.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({ "screens": [ { "name": "board", "x": 0, "y": 0, "width": 3840, )"
               R"("height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    file.close();
    if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) ==
        QStringLiteral("offscreen"))
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QDir::toNativeSeparators(config).toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    BenchCommands benchmarks;
    return QTest::qExec(&benchmarks, argc, argv);
}
#include "bench_commands.moc"
