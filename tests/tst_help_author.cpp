// The help command (F1 or "Aide" in the context menu) and the author window.

#include "Screen.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

using namespace screen;

namespace {

QString helpFile()
{
    return QDir::current().absoluteFilePath(QStringLiteral("Tarvelio.txt"));
}

// Opens the context menu of the window with a right click and chooses "Aide" in it.
void chooseHelpInTheMenu(const MainWindowControls& w)
{
    const QPoint where(200, 330);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, where, w.client->mapToGlobal(where));
    QApplication::sendEvent(w.client, &rightClick);
    QVERIFY(QTest::qWaitForWindowExposed(w.contextMenu));
    QCOMPARE(w.contextMenu->actions().size(), 1);
    QAction* help = w.contextMenu->actions().front();
    QCOMPARE(help->text(), QStringLiteral("Aide"));
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::mouseClick(w.contextMenu, Qt::LeftButton, {},
                      w.contextMenu->actionGeometry(help).center());
    QTRY_VERIFY(!w.contextMenu->isVisible());
}

QList<forms::AuthorWindow*> authorWindows()
{
    QList<forms::AuthorWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* author = qobject_cast<forms::AuthorWindow*>(w))
            windows << author;
    return windows;
}

} // namespace

class TestHelpAuthor : public QObject
{
    Q_OBJECT
private slots:
    void f1InTheAnswerFieldAsksForTheHelpFile();
    void aideInTheContextMenuAsksForTheHelpFile();
    void eachUseIsOneRequest();
    void missingHelpFileShowsNothingAndChangesNothing();
    void f1InTheAuthorWindowDoesNothing();
    void pictureShowsTheAuthorWindow();
    void firstShowingIsCentredOverTheMainWindow_data();
    void firstShowingIsCentredOverTheMainWindow();
    void retourHidesTheWindowWhichComesBackWhereItWasLeft();
    void closingTheAuthorWindowOnlyHidesIt();
    void secondClickCreatesNoSecondWindow();
    void helpTextNamesEveryCommandWithItsKey();
};

void TestHelpAuthor::f1InTheAnswerFieldAsksForTheHelpFile()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));
    QTest::keyClicks(w.answerField, QStringLiteral("10"));
    QTest::keyClick(w.answerField, Qt::Key_F1);
    QCOMPARE(f.helpRequests, QStringList{helpFile()});
    // The answer field is untouched and still waits for the answer.
    QCOMPARE(w.answerField->text(), QStringLiteral("10"));
    QVERIFY(w.answerField->isEnabled());
    QVERIFY(!w.verdictLabel->isVisible());
}

void TestHelpAuthor::aideInTheContextMenuAsksForTheHelpFile()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    chooseHelpInTheMenu(w);
    QCOMPARE(f.helpRequests, QStringList{helpFile()});
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestHelpAuthor::eachUseIsOneRequest()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QTest::keyClick(w.chooseBaseButton, Qt::Key_F1);
    QTest::keyClick(w.chooseBaseButton, Qt::Key_F1);
    QCOMPARE(f.helpRequests, QStringList({helpFile(), helpFile()}));
    chooseHelpInTheMenu(w);
    QCOMPARE(f.helpRequests.size(), 3);
}

void TestHelpAuthor::missingHelpFileShowsNothingAndChangesNothing()
{
    QTemporaryDir emptyFolder;
    QVERIFY(emptyFolder.isValid());
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(emptyFolder.path()));
    {
        MainWindowFixture f;
        const MainWindowControls& w = f.controls();
        f.chooseBase(10);
        f.convert(9);
        click(w.addButton);
        QVERIFY(!QFileInfo::exists(helpFile()));
        const Snapshot before = Snapshot::take(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.helpRequests,
                 QStringList{QDir(emptyFolder.path()).absoluteFilePath("Tarvelio.txt")});
        QVERIFY(f.dialogs().messages.isEmpty());
        QVERIFY(f.dialogs().errors.isEmpty());
        COMPARE_SNAPSHOTS(before, Snapshot::take(w));
        // Usable again at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.helpRequests.size(), 2);
    }
    QVERIFY(QDir::setCurrent(here));
}

void TestHelpAuthor::f1InTheAuthorWindowDoesNothing()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(f.author().window));
    QTest::keyClick(f.author().backButton, Qt::Key_F1);
    QTest::keyClick(f.author().window, Qt::Key_F1);
    QVERIFY(f.helpRequests.isEmpty());
    QVERIFY(f.author().window->isVisible());
}

void TestHelpAuthor::pictureShowsTheAuthorWindow()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    const AuthorWindowControls& a = f.author();
    QVERIFY(!a.window->isVisible());
    const Snapshot before = Snapshot::take(w);
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a.window->isVisible());
    QCOMPARE(a.window->windowTitle(), QStringLiteral("Auteur"));
    QCOMPARE(a.copyrightLabel->text(), QStringLiteral("\u00a9"));
    QVERIFY(a.copyrightLabel->isVisible());
    QVERIFY(!a.creditLabel->text().trimmed().isEmpty());
    QVERIFY(a.creditLabel->isVisible());
    QCOMPARE(a.backButton->text(), QStringLiteral("&Retour"));
    QVERIFY(a.backButton->isVisible() && a.backButton->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(a.window));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.backButton));
    // The main window stays as it was and usable.
    QVERIFY(w.window->isVisible());
    QVERIFY(w.chooseBaseButton->isEnabled());
    Snapshot after = Snapshot::take(w);
    after.states.removeFirst();
    Snapshot expected = before;
    expected.states.removeFirst(); // the focus is now in the author window
    COMPARE_SNAPSHOTS(expected, after);
}

void TestHelpAuthor::firstShowingIsCentredOverTheMainWindow_data()
{
    QTest::addColumn<QPoint>("mainTopLeft");
    QTest::newRow("inside the desktop") << QPoint(120, 60);
    QTest::newRow("top-left corner") << QPoint(0, 0);
    QTest::newRow("partly off the desktop") << QPoint(-400, -300);
}

void TestHelpAuthor::firstShowingIsCentredOverTheMainWindow()
{
    QFETCH(QPoint, mainTopLeft);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    w.window->move(mainTopLeft);
    QTRY_COMPARE(w.window->frameGeometry().topLeft(), mainTopLeft);
    const QRect frame = w.window->frameGeometry();
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    const AuthorWindowControls& a = f.author();
    QVERIFY(a.window->isVisible());
    const int left = std::max(0, frame.left() + (frame.width() - 208) / 2);
    const int top = std::max(0, frame.top() + (frame.height() - 191) / 2);
    QTRY_COMPARE(a.window->frameGeometry().topLeft(), QPoint(left, top));
}

void TestHelpAuthor::retourHidesTheWindowWhichComesBackWhereItWasLeft()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QPointer<forms::AuthorWindow> a = f.author().window;
    QPushButton* backButton = f.author().backButton;
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a->isVisible());
    const QPoint elsewhere = a->frameGeometry().topLeft() + QPoint(37, 23);
    a->move(elsewhere);
    QTRY_COMPARE(a->frameGeometry().topLeft(), elsewhere);

    click(backButton);
    QVERIFY(!a.isNull());
    QVERIFY(!a->isVisible());
    QVERIFY(w.window->isVisible());

    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a->isVisible());
    QTRY_COMPARE(a->frameGeometry().topLeft(), elsewhere);
    QCOMPARE(authorWindows().size(), 1);

    // Alt+R in the author window is "&Retour" too.
    QVERIFY(QTest::qWaitForWindowActive(a.data()));
    QTest::keyClick(backButton, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!a->isVisible());
    QVERIFY(!a.isNull());
}

void TestHelpAuthor::closingTheAuthorWindowOnlyHidesIt()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QPointer<forms::AuthorWindow> a = f.author().window;
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a->close());
    QVERIFY(!a.isNull());
    QVERIFY(!a->isVisible());
    QVERIFY(w.window->isVisible());
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a->isVisible());
    QCOMPARE(authorWindows(), QList<forms::AuthorWindow*>{a.data()});
}

void TestHelpAuthor::secondClickCreatesNoSecondWindow()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QCOMPARE(authorWindows().size(), 1);
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    const QPoint place = f.author().window->frameGeometry().topLeft();
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QCOMPARE(authorWindows(), QList<forms::AuthorWindow*>{f.author().window});
    QVERIFY(f.author().window->isVisible());
    QCOMPARE(f.author().window->frameGeometry().topLeft(), place);
    QVERIFY(QTest::qWaitForWindowActive(f.author().window));
}

void TestHelpAuthor::helpTextNamesEveryCommandWithItsKey()
{
    QFile file(QStringLiteral(TARVELIO_HELP));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    QCOMPARE(text.toUtf8(), bytes); // valid UTF-8
    QVERIFY(text.contains(QStringLiteral("F1")));

    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    click(w.hideShowButton); // "Voi&r" as well as "Cac&her"
    QStringList captions{QStringLiteral("Cac&her"), f.author().backButton->text()};
    for (const QAbstractButton* b : w.client->findChildren<QAbstractButton*>())
        captions << b->text();
    for (const QString& caption : captions) {
        const int ampersand = caption.indexOf(QLatin1Char('&'));
        QString name = caption;
        name.remove(QLatin1Char('&'));
        QVERIFY2(text.contains(name, Qt::CaseInsensitive), qPrintable(name));
        if (ampersand >= 0) {
            const QString key = QStringLiteral("Alt+") + caption.at(ampersand + 1).toUpper();
            QVERIFY2(text.contains(key), qPrintable(key));
        }
    }
}

QTEST_MAIN(TestHelpAuthor)
#include "tst_help_author.moc"
