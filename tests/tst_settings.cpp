// The exercises' level kept between runs beside the zoom: read back as stored, and 8 for a
// settings file that is missing, unreadable or holds anything but a level from 1 to 8.

#include "Fixture.h"
#include "LevelSettings.h"
#include "Startup.h"
#include "TemporarySettings.h"
#include "Zoom.h"

#include <QSettings>
#include <QTest>

class TestLevel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storedLevelIsReadOrIgnored_data();
    void storedLevelIsReadOrIgnored();
    void everyLevelIsKeptForTheNextRun();
    void levelIsKeptBesideTheZoom();
    void windowTakesTheKeptLevelAndKeepsTheChosenOne_data();
    void windowTakesTheKeptLevelAndKeepsTheChosenOne();

private:
    TemporarySettings settings_;
};

void TestLevel::initTestCase()
{
    QVERIFY(settings_.use());
}

void TestLevel::storedLevelIsReadOrIgnored_data()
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
    QTest::newRow("huge") << QByteArray("[General]\nlevel=99999999999\n") << 8;
    QTest::newRow("not whole") << QByteArray("[General]\nlevel=2.5\n") << 8;
    QTest::newRow("text") << QByteArray("[General]\nlevel=facile\n") << 8;
    QTest::newRow("empty") << QByteArray("[General]\nlevel=\n") << 8;
    QTest::newRow("a list") << QByteArray("[General]\nlevel=2, 3\n") << 8;
    static const char rubbish[] = "\x00\xff\xfe[level\x01=\x80\x81\n\n=";
    QTest::newRow("binary rubbish") << QByteArray(rubbish, sizeof rubbish - 1) << 8;
    QTest::newRow("a folder in its place") << QByteArray("folder") << 8;
}

void TestLevel::storedLevelIsReadOrIgnored()
{
    QFETCH(QByteArray, file);
    QFETCH(int, level);
    QVERIFY(TemporarySettings::writeFile(file));
    QCOMPARE(tarvelio::app::storedLevel(QSettings()), level);
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

void TestLevel::everyLevelIsKeptForTheNextRun()
{
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
    for (int level = 1; level <= 8; ++level) {
        {
            QSettings settings;
            tarvelio::app::storeLevel(settings, level);
        }
        QCOMPARE(tarvelio::app::storedLevel(QSettings()), level);
    }
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

// One settings file holds both, and keeping one leaves the other alone.
void TestLevel::levelIsKeptBesideTheZoom()
{
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
    {
        QSettings settings;
        tarvelio::ui::storeZoom(settings, 2.0);
        tarvelio::app::storeLevel(settings, 3);
    }
    {
        QSettings settings;
        QCOMPARE(tarvelio::ui::storedZoom(settings), 2.0);
        QCOMPARE(tarvelio::app::storedLevel(settings), 3);
        tarvelio::app::storeLevel(settings, 1);
    }
    QCOMPARE(tarvelio::ui::storedZoom(QSettings()), 2.0);
    QCOMPARE(tarvelio::app::storedLevel(QSettings()), 1);
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

void TestLevel::windowTakesTheKeptLevelAndKeepsTheChosenOne_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("level");
    QTest::newRow("3 kept") << QByteArray("[General]\nlevel=3\n") << 3;
    QTest::newRow("none kept") << QByteArray() << 8;
    QTest::newRow("bad value") << QByteArray("[General]\nlevel=12\n") << 8;
}

// At start-up the window's level is the kept one, checked in the menu; the level the teacher
// then chooses in the menu is kept, and the zoom beside it stays.
void TestLevel::windowTakesTheKeptLevelAndKeepsTheChosenOne()
{
    QFETCH(QByteArray, file);
    QFETCH(int, level);
    QVERIFY(TemporarySettings::writeFile(file));
    {
        MainWindowFixture f;
        tarvelio::app::keepLevelBetweenRuns(f.window());
        QCOMPARE(f.session().niveau(), level);
        QVERIFY(f.controls().levelActions[static_cast<std::size_t>(level - 1)]->isChecked());
        f.controls().levelActions[5]->trigger();
        QCOMPARE(f.session().niveau(), 6);
    }
    QCOMPARE(tarvelio::app::storedLevel(QSettings()), 6);
    QVERIFY(TemporarySettings::writeFile(QByteArray()));
}

QTEST_MAIN(TestLevel)
#include "tst_level.moc"
