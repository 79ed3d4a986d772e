// The values kept between runs, the zoom chosen, the exercises' level and the on-screen number
// pad: read back as kept, the
// default for a settings file that is missing, unreadable or holds anything else, both in one
// file, and the window taking them at start and keeping what is chosen in it.

#include "Fixture.h"
#include "KeptSettings.h"
#include "TemporarySettings.h"
#include "WindowZoom.h"
#include "Zoom.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using tarvelio::app::KeptSettings;

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void keptZoomIsReadOrIgnored_data();
    void keptZoomIsReadOrIgnored();
    void keptLevelIsReadOrIgnored_data();
    void keptLevelIsReadOrIgnored();
    void everyValueIsKeptForTheNextRun_data();
    void everyValueIsKeptForTheNextRun();
    void zoomAndLevelShareOneFile();
    void chosenZoomIsKeptForTheNextRunButNotFullScreen();
    void windowTakesTheKeptLevelAndKeepsTheChosenOne_data();
    void windowTakesTheKeptLevelAndKeepsTheChosenOne();
    void keptNumberPadIsReadOrIgnored_data();
    void keptNumberPadIsReadOrIgnored();
    void numberPadChosenInTheMenuIsKeptForTheNextRun();
    void cleanup();

private:
    TemporarySettings settings_;
};

void TestSettings::initTestCase()
{
    // Qt Test runs no test function when this check fails, so none of them writes settings unless
    // use() has succeeded.
    QVERIFY(settings_.use());
}

void TestSettings::init()
{
    // Qt Test calls this before each data row, not just each function, so a value kept by one row
    // can't become the start of the next.
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

void TestSettings::cleanup()
{
    // Runs after a failed row too, so the last test leaves no file behind.
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

void TestSettings::keptZoomIsReadOrIgnored_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("zoom");
    QTest::newRow("no file") << QByteArray() << 1.0;
    QTest::newRow("150 %") << QByteArray("[General]\nzoom=1.5\n") << 1.5;
    QTest::newRow("300 %") << QByteArray("[General]\nzoom=3\n") << 3.0;
    QTest::newRow("150 % after the level") << QByteArray("[General]\nlevel=5\nzoom=1.5\n") << 1.5;
    QTest::newRow("zero") << QByteArray("[General]\nzoom=0\n") << 1.0;
    QTest::newRow("negative") << QByteArray("[General]\nzoom=-3\n") << 1.0;
    QTest::newRow("huge") << QByteArray("[General]\nzoom=1e9\n") << 1.0;
    QTest::newRow("not a step") << QByteArray("[General]\nzoom=1.3\n") << 1.0;
    // This row and the next three bracket the tolerance around a step: 1.4999999999 (1e-10 off)
    // and 2.5000004 (4e-7 off) become the step, while 1.49999 (1e-5 off) and 1.251 fall back to
    // 1.0. A changed tolerance has to stay between 4e-7 and 1e-5.
    QTest::newRow("150 % with more decimals")
        << QByteArray("[General]\nzoom=1.4999999999\n") << 1.5;
    QTest::newRow("250 % and a little more") << QByteArray("[General]\nzoom=2.5000004\n") << 2.5;
    QTest::newRow("a hundred-thousandth short of 150 %")
        << QByteArray("[General]\nzoom=1.49999\n") << 1.0;
    QTest::newRow("a thousandth over 125 %") << QByteArray("[General]\nzoom=1.251\n") << 1.0;
    QTest::newRow("text") << QByteArray("[General]\nzoom=grand\n") << 1.0;
    QTest::newRow("not a number") << QByteArray("[General]\nzoom=nan\n") << 1.0;
    static const char rubbish[] = "\x00\xff\xfe[zoom\x01=\x80\x81\n\n=";
    // The explicit size matters: the first byte is zero, so a length found by scanning for the
    // terminator would be 0 and the row would silently become "no file". The - 1 drops the
    // literal's own terminator.
    QTest::newRow("binary rubbish") << QByteArray(rubbish, sizeof rubbish - 1) << 1.0;
    QTest::newRow("a folder in its place") << QByteArray("folder") << 1.0;
}

// A zoom step, or 100 % for anything else; the file is left as it was.
void TestSettings::keptZoomIsReadOrIgnored()
{
    QFETCH(QByteArray, file);
    QFETCH(double, zoom);
    QVERIFY(TemporarySettings::writeFile(file));
    const double kept = KeptSettings().zoom();
    // The step itself, not a value near it (QCOMPARE of doubles would let 1.4999999999 pass).
    QVERIFY2(kept == zoom, qPrintable(QString::number(kept, 'g', 17)));
    // Reading must not repair or create anything: a missing file is still missing afterwards, and
    // a bad one keeps its exact bytes. A folder can't be read back as a file, so that row checks
    // the zoom only.
    if (file != "folder") {
        QFile written(QSettings().fileName());
        QVERIFY(file.isEmpty() ? !written.exists() : written.open(QIODevice::ReadOnly));
        if (!file.isEmpty())
            QCOMPARE(written.readAll(), file);
    }
}

// Levels run from 1 to 8, and 8 is also the default, so only the rows expecting another level (1,
// 2 and 5) prove that the file was read. Zero and nine sit just outside the range.
void TestSettings::keptLevelIsReadOrIgnored_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("level");
    QTest::newRow("no file") << QByteArray() << 8;
    QTest::newRow("level 1") << QByteArray("[General]\nlevel=1\n") << 1;
    QTest::newRow("level 2") << QByteArray("[General]\nlevel=2\n") << 2;
    QTest::newRow("level 8") << QByteArray("[General]\nlevel=8\n") << 8;
    QTest::newRow("level 5 after the zoom") << QByteArray("[General]\nzoom=1.5\nlevel=5\n") << 5;
    QTest::newRow("zero") << QByteArray("[General]\nlevel=0\n") << 8;
    QTest::newRow("nine") << QByteArray("[General]\nlevel=9\n") << 8;
    QTest::newRow("negative") << QByteArray("[General]\nlevel=-3\n") << 8;
    // Too large for a 32-bit int; it must be refused, not wrapped or cut down to some level.
    QTest::newRow("huge") << QByteArray("[General]\nlevel=99999999999\n") << 8;
    QTest::newRow("not whole") << QByteArray("[General]\nlevel=2.5\n") << 8;
    QTest::newRow("text") << QByteArray("[General]\nlevel=facile\n") << 8;
    QTest::newRow("empty") << QByteArray("[General]\nlevel=\n") << 8;
    // QSettings splits an unquoted comma in an INI value into a string list, so this arrives as a
    // list and not as text.
    QTest::newRow("a list") << QByteArray("[General]\nlevel=2, 3\n") << 8;
    static const char rubbish[] = "\x00\xff\xfe[level\x01=\x80\x81\n\n=";
    QTest::newRow("binary rubbish") << QByteArray(rubbish, sizeof rubbish - 1) << 8;
    QTest::newRow("a folder in its place") << QByteArray("folder") << 8;
}

void TestSettings::keptLevelIsReadOrIgnored()
{
    QFETCH(QByteArray, file);
    QFETCH(int, level);
    QVERIFY(TemporarySettings::writeFile(file));
    QCOMPARE(KeptSettings().level(), level);
}

void TestSettings::everyValueIsKeptForTheNextRun_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 8; ++level) {
        // Pairs each level with a zoom step, level 1 with the first; the modulo starts the steps
        // again if there are fewer than eight. Steps are whole percentages, so 125 becomes a zoom
        // of 1.25.
        const int step = ui::zoomSteps[static_cast<std::size_t>(level - 1) % ui::zoomSteps.size()];
        QTest::addRow("%d %%, level %d", step, level) << step / 100.0 << level;
    }
}

// Each read by a fresh reading of the settings, as the next run does.
void TestSettings::everyValueIsKeptForTheNextRun()
{
    QFETCH(double, zoom);
    QFETCH(int, level);
    KeptSettings().keepZoom(zoom);
    KeptSettings().keepLevel(level);
    QCOMPARE(KeptSettings().zoom(), zoom);
    QCOMPARE(KeptSettings().level(), level);
    // Reading the keys directly pins their names; renaming them on both the writing and reading
    // side of KeptSettings would pass the checks above but lose the values users already have.
    QCOMPARE(QSettings().value(QStringLiteral("zoom")).toDouble(), zoom);
    QCOMPARE(QSettings().value(QStringLiteral("level")).toInt(), level);
}

// One settings file holds both, and keeping one leaves the other alone.
void TestSettings::zoomAndLevelShareOneFile()
{
    const KeptSettings kept;
    kept.keepZoom(2.0);
    kept.keepLevel(3);
    QCOMPARE(kept.zoom(), 2.0);
    QCOMPARE(kept.level(), 3);
    // Each value is now overwritten while the other is read, in both directions: a write that
    // replaced the whole file would lose the neighbour.
    kept.keepLevel(1);
    QCOMPARE(kept.zoom(), 2.0);
    kept.keepZoom(1.25);
    QCOMPARE(kept.level(), 1);
    QFile file(QSettings().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("zoom=1.25") && written.contains("level=1"), written.constData());
}

// The zoom keys' choice is kept, full screen is not; the next window is drawn at the kept zoom.
void TestSettings::chosenZoomIsKeptForTheNextRunButNotFullScreen()
{
    {
        MainWindowFixture f;
        // This KeptSettings is a temporary, gone at the end of the statement, yet the key presses
        // below must still be kept: whatever it attaches to the window can't rely on it staying
        // alive.
        KeptSettings().keepBetweenRuns(f.window());
        QCOMPARE(f.window().zoom(), 1.0);
        // Three steps up from 1.0: 1.25, 1.5, 1.75.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&f.window(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&f.window(), Qt::Key_F11);
        // The window system may change the state later, so the check retries; F11 pressed again
        // too early could act on the old state.
        QTRY_VERIFY(f.window().isFullScreen());
        QTest::keyClick(&f.window(), Qt::Key_F11);
        QTRY_VERIFY(!f.window().isFullScreen());
    }
    QCOMPARE(KeptSettings().zoom(), 1.75);
    MainWindowFixture next;
    KeptSettings().keepBetweenRuns(next.window());
    QCOMPARE(next.window().zoom(), 1.75);
    QVERIFY(!next.window().isFullScreen());
    QCOMPARE(next.window().zoomOwner().drawnZoom(), 1.75);
    // 585 x 446 is the client area at 100 %. At 1.75 that is 1023.75 x 780.5, so the rounding is
    // left to ui::scaled.
    QCOMPARE(next.controls().client->size(), ui::scaled(QSize(585, 446), 1.75));
}

void TestSettings::windowTakesTheKeptLevelAndKeepsTheChosenOne_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("level");
    QTest::newRow("3 kept") << QByteArray("[General]\nlevel=3\n") << 3;
    QTest::newRow("none kept") << QByteArray() << 8;
    QTest::newRow("bad value") << QByteArray("[General]\nlevel=12\n") << 8;
}

// At start-up the window's level is the kept one, checked in the menu; the level the teacher
// then chooses in the menu is kept, and the zoom beside it stays.
void TestSettings::windowTakesTheKeptLevelAndKeepsTheChosenOne()
{
    QFETCH(QByteArray, file);
    QFETCH(int, level);
    QVERIFY(TemporarySettings::writeFile(file));
    // Has to follow writeFile(), which replaces the file's content. In the "none kept" row the
    // file then holds a zoom but no level.
    KeptSettings().keepZoom(1.5);
    {
        MainWindowFixture f;
        KeptSettings().keepBetweenRuns(f.window());
        QCOMPARE(f.session().niveau(), level);
        // The actions are indexed from 0, so level 3 is at index 2, and index 5 below is level 6.
        // No row starts at 6, so the trigger is a real change.
        QVERIFY(f.controls().levelActions[static_cast<std::size_t>(level - 1)]->isChecked());
        f.controls().levelActions[5]->trigger();
        QCOMPARE(f.session().niveau(), 6);
    }
    QCOMPARE(KeptSettings().level(), 6);
    QCOMPARE(KeptSettings().zoom(), 1.5);
}

void TestSettings::keptNumberPadIsReadOrIgnored_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("on") << QByteArray("[General]\nnumberPad=true\n") << true;
    QTest::newRow("on as 1") << QByteArray("[General]\nnumberPad=1\n") << true;
    QTest::newRow("off") << QByteArray("[General]\nnumberPad=false\n") << false;
    QTest::newRow("on beside the level")
        << QByteArray("[General]\nlevel=3\nnumberPad=true\nzoom=1.5\n") << true;
    QTest::newRow("empty") << QByteArray("[General]\nnumberPad=\n") << false;
    QTest::newRow("text") << QByteArray("[General]\nnumberPad=oui\n") << false;
    QTest::newRow("a number") << QByteArray("[General]\nnumberPad=2\n") << false;
    static const char rubbish[] = "\x00\xff\xfe[numberPad\x01=\x80\x81\n\n=";
    QTest::newRow("binary rubbish") << QByteArray(rubbish, sizeof rubbish - 1) << false;
    QTest::newRow("a folder in its place") << QByteArray("folder") << false;
}

// On for true, off for anything else; the window starts with the menu's item as kept.
void TestSettings::keptNumberPadIsReadOrIgnored()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QVERIFY(TemporarySettings::writeFile(file));
    QCOMPARE(KeptSettings().numberPad(), on);
    MainWindowFixture f;
    KeptSettings().keepBetweenRuns(f.window());
    QCOMPARE(f.window().numberPadChosen(), on);
    QCOMPARE(f.controls().numberPadAction->isChecked(), on);
}

// Switched on, then off, then on again through the menu's item: each choice is in the file at
// once, the zoom and level beside it stay, and the next window starts with the pad.
void TestSettings::numberPadChosenInTheMenuIsKeptForTheNextRun()
{
    KeptSettings().keepZoom(1.5);
    KeptSettings().keepLevel(4);
    {
        MainWindowFixture f;
        KeptSettings().keepBetweenRuns(f.window());
        QVERIFY(!f.controls().numberPadAction->isChecked());
        for (const bool on : {true, false, true}) {
            f.controls().numberPadAction->trigger();
            QCOMPARE(f.window().numberPadChosen(), on);
            QCOMPARE(KeptSettings().numberPad(), on);
        }
    }
    QFile file(QSettings().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("numberPad=true"), "numberPad=true not written");
    QCOMPARE(KeptSettings().zoom(), 1.5);
    QCOMPARE(KeptSettings().level(), 4);
    MainWindowFixture next;
    KeptSettings().keepBetweenRuns(next.window());
    QVERIFY(next.window().numberPadChosen());
    QVERIFY(next.controls().numberPadAction->isChecked());
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
