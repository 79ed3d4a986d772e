// The help command (F1 or "Aide" in the context menu), the help text it opens, and the
// author window.

#include "Screen.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace screen;

namespace {

// Built from the current folder on each call, so the same call gives another path after
// QDir::setCurrent. The fallback test relies on that: once it has moved to an empty folder, this
// path names a file that does not exist.
QString helpFile()
{
    return QDir::current().absoluteFilePath(QStringLiteral("Tarvelio.txt"));
}

// Opens the context menu with a right click at `ou` in `cible` and chooses "Aide" in it.
void chooseHelpInTheMenu(const MainWindowControls& w, QWidget* target = nullptr,
                         QPoint where = QPoint(200, 330))
{
    if (!target)
        target = w.client;
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, where, target->mapToGlobal(where));
    QApplication::sendEvent(target, &rightClick);
    QVERIFY(QTest::qWaitForWindowExposed(w.contextMenu));
    QCOMPARE(w.contextMenu->actions().size(), 9);
    QAction* help = w.contextMenu->actions().front();
    QCOMPARE(help->text(), QStringLiteral("Aide"));
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::mouseClick(w.contextMenu, Qt::LeftButton, {},
                      w.contextMenu->actionGeometry(help).center());
    QTRY_VERIFY(!w.contextMenu->isVisible());
}

// The help text as the pupil's viewer shows it.
QString helpText()
{
    // TARVELIO_HELP has to expand to a string literal, because QStringLiteral accepts nothing
    // else.
    QFile file(QStringLiteral(TARVELIO_HELP));
    // A file that cannot be opened gives an empty string, not a failure. A test that looks for the
    // absence of some words must check for empty text first, or it would pass without having read
    // anything.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The equivalence row as the pupil sees it, left to right: a count label gives its caption,
// a square gives "■".
QString rowAsSeen(const MainWindowControls& w)
{
    // Each piece is kept with its x so that three separate lists of controls can be merged into
    // one reading order. Hidden controls are left out, since they keep a position and a text
    // although the pupil does not see them.
    QList<std::pair<int, QString>> pieces;
    for (const ui::AutoSizeLabel* a : w.equivalenceCounts)
        if (a->isVisible())
            pieces.append({a->x(), a->text()});
    for (const ui::AutoSizeLabel* e : w.equivalenceSigns)
        if (e->isVisible())
            pieces.append({e->x(), e->text()});
    for (const ui::Shape* square : w.equivalenceSquares)
        if (square->isVisible())
            pieces.append({square->x(), QStringLiteral("\u25a0")});
    // Only x decides the order. Two visible pieces at the same x would come out in no fixed order,
    // as std::sort does not keep equal elements in place.
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& m : pieces)
        texts << m.second;
    // Pieces are parted by exactly one space, as in "1 ■ = 10 ■". A drawing in the help text must
    // be spaced the same way to compare equal.
    return texts.join(QLatin1Char(' '));
}

// The number of a base from its French name ("deux" gives 2), 0 if no base has that name.
int baseNamed(const QString& name)
{
    // The names come from the model's own table, so the help text is held to the names the program
    // uses. The comparison is exact, including case.
    for (int b = model::baseMin; b <= model::baseMax; ++b)
        if (name == QString::fromUtf8(model::ligneBase(b)->nomBase))
            return b;
    return 0;
}

QList<forms::AuthorWindow*> authorWindows()
{
    // topLevelWidgets also lists hidden windows, so an author window that was created but not yet
    // shown, or was hidden again, is counted. The tests use this to tell hiding and reusing a
    // window from making another one.
    QList<forms::AuthorWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* author = qobject_cast<forms::AuthorWindow*>(w))
            windows << author;
    return windows;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot whose name ends in _data
// fills the rows for the slot of the same name without that ending. Tests that need a window build
// their own MainWindowFixture, so recorded requests and dialogs do not carry over. The current
// folder belongs to the whole process and does carry over.
class TestHelpAuthor : public QObject
{
    Q_OBJECT
private slots:
    void f1InTheAnswerFieldAsksForTheHelpFile();
    void aideInTheContextMenuAsksForTheHelpFile();
    void eachUseIsOneRequest();
    void contextMenuOpensAnywhereInTheWindow_data();
    void contextMenuOpensAnywhereInTheWindow();
    void helpFromAnotherFolderFallsBackToTheProgramsCopy();
    void f1InTheAuthorWindowDoesNothing();
    void pictureShowsTheAuthorWindow();
    void firstShowingIsCentredOverTheMainWindow_data();
    void firstShowingIsCentredOverTheMainWindow();
    void retourHidesTheWindowWhichComesBackWhereItWasLeft();
    void keysOnRetourHideTheWindow_data();
    void keysOnRetourHideTheWindow();
    void closingTheAuthorWindowOnlyHidesIt();
    void secondClickCreatesNoSecondWindow();
    void helpTextNamesEveryCommandWithItsKey();
    void helpTextStatesTheCountingRules_data();
    void helpTextStatesTheCountingRules();
    void helpTextNamesTheWindowThatRetourCloses();
    void helpTextNamesTheColoursAsTheScreenReaderDoes();
    void helpTextLargestNumbersAreWhatTheAbacusHolds_data();
    void helpTextLargestNumbersAreWhatTheAbacusHolds();
    void helpTextDrawsTheEquivalenceRowAsTheWindowDoes_data();
    void helpTextDrawsTheEquivalenceRowAsTheWindowDoes();
    void helpTextTellsWhatCancellingTheBaseAndAnUnreadableAnswerDo();
};

void TestHelpAuthor::f1InTheAnswerFieldAsksForTheHelpFile()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    // The draw is fixed before the exercise button is clicked, because that click starts the
    // exercise.
    f.fixDraw(4);
    click(w.exerciseButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));
    QTest::keyClicks(w.answerField, QStringLiteral("10"));
    QTest::keyClick(w.answerField, Qt::Key_F1);
    // Comparing the whole list checks the path and also that the key made one request, not two.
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

// Requests are recorded one by one and not merged when the path is the same: two presses of F1
// give two equal entries, and the menu adds a third.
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

void TestHelpAuthor::contextMenuOpensAnywhereInTheWindow_data()
{
    // An empty control name means that `where` is a point of the window and the test finds the
    // widget under it. With a name, `where` is a point inside that control.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("where");
    // Points in the window's own coordinates, in a window enlarged to 900 x 700.
    QTest::newRow("right of the designed area") << QString() << QPoint(800, 200);
    QTest::newRow("below the designed area") << QString() << QPoint(300, 600);
    QTest::newRow("far corner") << QString() << QPoint(895, 695);
    // From here on the points are local to the named control, so (5, 5) is near the corner of the
    // control and not of the window.
    QTest::newRow("on the teal bar") << QStringLiteral("Shape1") << QPoint(5, 5);
    QTest::newRow("on a readout") << QStringLiteral("NbrDecimal") << QPoint(3, 3);
    QTest::newRow("on a button") << QStringLiteral("boutonBase") << QPoint(10, 10);
}

void TestHelpAuthor::contextMenuOpensAnywhereInTheWindow()
{
    QFETCH(QString, control);
    QFETCH(QPoint, where);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    w.window->resize(900, 700);
    // The window system may apply the new size later. The points at (800, 200) and beyond can be
    // looked up only once the window is really that large.
    QTRY_COMPARE(w.window->size(), QSize(900, 700));
    QWidget* target = nullptr;
    if (control.isEmpty()) {
        // childAt gives the innermost visible child at the point, or null where there is none. The
        // right click then goes to the widget that a real mouse would hit.
        target = w.window->childAt(where);
        QVERIFY(target);
        // A widget's geometry is expressed in its parent's coordinates, so the point is first
        // mapped from the window to the client's parent. Without this check a larger client area
        // would make these rows test the same ground as the ordinary case.
        QVERIFY2(!w.client->geometry().contains(w.client->parentWidget()->mapFrom(w.window, where)),
                 "the point is outside the designed area");
        where = target->mapFrom(w.window, where);
    } else {
        target = w.client->findChild<QWidget*>(control);
        QVERIFY(target);
    }
    chooseHelpInTheMenu(w, target, where);
    QCOMPARE(f.helpRequests, QStringList{helpFile()});
}

void TestHelpAuthor::helpFromAnotherFolderFallsBackToTheProgramsCopy()
{
    // The program's own folder holds a copy of the help text, as the Windows install does; the
    // working folder holds none.
    const QString copy = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                             .absoluteFilePath(QStringLiteral("Tarvelio.txt")));
    // The test depends on a copy of the help text lying next to the test program. Checking it here
    // tells a missing copy apart from a fallback that does not work.
    QVERIFY(QFileInfo(copy).isFile());
    QTemporaryDir emptyFolder;
    QVERIFY(emptyFolder.isValid());
    const QString here = QDir::currentPath();
    // From this line helpFile() points into the empty folder. The fixture is built after the move,
    // so the window lives wholly in a folder without the help text.
    QVERIFY(QDir::setCurrent(emptyFolder.path()));
    {
        MainWindowFixture f;
        const MainWindowControls& w = f.controls();
        // Nine plus one in base ten leaves a carry on display, so the snapshot below has more to
        // compare than an untouched window would.
        f.chooseBase(10);
        f.convert(9);
        click(w.addButton);
        QVERIFY(!QFileInfo::exists(helpFile()));
        // Taken just before the key press, so that any difference found afterwards comes from
        // asking for help.
        const Snapshot before = Snapshot::take(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.helpRequests, QStringList{copy});
        QVERIFY(f.dialogs().messages.isEmpty());
        QVERIFY(f.dialogs().errors.isEmpty());
        COMPARE_SNAPSHOTS(before, Snapshot::take(w));
        // Usable again at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.helpRequests.size(), 2);
    }
    // Later tests build their expected path from the current folder, so it must be put back. It
    // also has to happen before emptyFolder goes out of scope, since its destructor deletes the
    // folder.
    QVERIFY(QDir::setCurrent(here));
}

// The key is sent to the button and to the window itself, because a handler could sit on either.
// Besides making no request, F1 must not close the window.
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
    // The author window already exists here but is hidden; the click shows it and does not create
    // it.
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
    // A widget has the application's focus only while its window is active, so activation is
    // waited for before the focus is read.
    QVERIFY(QTest::qWaitForWindowActive(a.window));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.backButton));
    // The main window stays as it was and usable.
    QVERIFY(w.window->isVisible());
    QVERIFY(w.chooseBaseButton->isEnabled());
    Snapshot after = Snapshot::take(w);
    // The first state is dropped from both snapshots, which keeps the remaining entries lined up
    // for the comparison.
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
    // The move may take effect later. The expected place is worked out from the frame, so the
    // frame must have settled before it is read.
    QTRY_COMPARE(w.window->frameGeometry().topLeft(), mainTopLeft);
    const QRect frame = w.window->frameGeometry();
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    const AuthorWindowControls& a = f.author();
    QVERIFY(a.window->isVisible());
    // Centres a frame 208 wide and 191 high over the main window, then keeps it from going past
    // the left and top edges at 0. For a main frame 900 wide at x = 120 this gives 120 + 346 =
    // 466; at x = -400 it gives -54, which becomes 0.
    const int left = std::max(0, frame.left() + (frame.width() - 208) / 2);
    const int top = std::max(0, frame.top() + (frame.height() - 191) / 2);
    QTRY_COMPARE(a.window->frameGeometry().topLeft(), QPoint(left, top));
}

void TestHelpAuthor::retourHidesTheWindowWhichComesBackWhereItWasLeft()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // A QPointer turns null when its object is destroyed, so the checks below can tell a hidden
    // window from a deleted one. The plain button pointer is usable only as long as that window
    // lives.
    QPointer<forms::AuthorWindow> a = f.author().window;
    QPushButton* backButton = f.author().backButton;
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a->isVisible());
    // The offset takes the window away from the place it chose for itself. If the second showing
    // centred it again, the position check below would fail.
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
    // The window is made active first because a mnemonic such as Alt+R is handled as a shortcut,
    // and Qt matches shortcuts against the active window.
    QTest::keyClick(backButton, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!a->isVisible());
    QVERIFY(!a.isNull());
}

void TestHelpAuthor::keysOnRetourHideTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Qt reports the keypad's Enter as a different key from Return, with the keypad modifier set,
    // so it needs a row of its own.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier);
}

void TestHelpAuthor::keysOnRetourHideTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    const AuthorWindowControls& a = f.author();
    // Twice: a second showing answers the same keys.
    for (int showing = 0; showing < 2; ++showing) {
        QTest::mouseClick(w.authorPicture, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(a.window));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.backButton));
        // The key goes to whatever has the focus, not to the button by name. The test thus also
        // depends on the window giving its button the focus at each showing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!a.window->isVisible());
        QVERIFY(w.window->isVisible());
        QVERIFY(f.helpRequests.isEmpty());
        // Back in the main window, as the pupil's next click there makes it.
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
    }
}

void TestHelpAuthor::closingTheAuthorWindowOnlyHidesIt()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QPointer<forms::AuthorWindow> a = f.author().window;
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    // close() returns true when the window accepts being closed. A window set to delete itself on
    // closing would then go away, which the QPointer check on the next line would show.
    QVERIFY(a->close());
    QVERIFY(!a.isNull());
    QVERIFY(!a->isVisible());
    QVERIFY(w.window->isVisible());
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    QVERIFY(a->isVisible());
    // Comparing pointers, and not just the count, proves that the second showing reuses the same
    // object.
    QCOMPARE(authorWindows(), QList<forms::AuthorWindow*>{a.data()});
}

void TestHelpAuthor::secondClickCreatesNoSecondWindow()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // One window is there before any click, so the lists below must still hold exactly that one.
    QCOMPARE(authorWindows().size(), 1);
    QTest::mouseClick(w.authorPicture, Qt::LeftButton);
    const QPoint place = f.author().window->frameGeometry().topLeft();
    // Puts the main window in front while the author window stays open. The second click must then
    // bring the author window forward again without moving it.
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
    // Bytes that are not UTF-8 are decoded to a replacement character, which encodes to other
    // bytes. Getting the same bytes back therefore shows that the decoding lost nothing.
    QCOMPARE(text.toUtf8(), bytes); // valid UTF-8
    QVERIFY(text.contains(QStringLiteral("F1")));

    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    click(w.hideShowButton); // "Voi&r" as well as "Cac&her"
    // The hide and show button carries one caption at a time. After the click above it reads
    // "Voi&r", so its other caption is added by hand, as is the author window's button, which is
    // not a child of the client area.
    QStringList captions{QStringLiteral("Cac&her"), f.author().backButton->text()};
    for (const QAbstractButton* b : w.client->findChildren<QAbstractButton*>())
        captions << b->text();
    for (const QString& caption : captions) {
        // The letter after the ampersand is the key: "Cac&her" gives the name "Cacher" and the key
        // "Alt+H". A caption without an ampersand is checked for its name only.
        const int ampersand = caption.indexOf(QLatin1Char('&'));
        QString name = caption;
        name.remove(QLatin1Char('&'));
        // The name may be written in any case in the help text, but the key must appear exactly in
        // the form "Alt+H".
        QVERIFY2(text.contains(name, Qt::CaseInsensitive), qPrintable(name));
        if (ampersand >= 0) {
            const QString key = QStringLiteral("Alt+") + caption.at(ampersand + 1).toUpper();
            QVERIFY2(text.contains(key), qPrintable(key));
        }
    }
}

// Sentences that a pupil needs to count right, each read on one line of the help text.
void TestHelpAuthor::helpTextStatesTheCountingRules_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("present");
    // "Full" reads as nine beads whatever the base: the rule names B - 1 instead.
    QTest::newRow("no column called full") << QStringLiteral("\\bpleines?\\b") << false;
    QTest::newRow("at most B - 1 beads")
        << QString::fromUtf8("colonne a au plus B − 1 perles") << true;
    QTest::newRow("a column with B - 1 beads empties")
        << QString::fromUtf8("colonne qui a déjà B − 1 perles la vide") << true;
    QTest::newRow("the carry adds a bead to the next column on the left")
        << QString::fromUtf8("une perle s'ajoute à la colonne suivante, à sa gauche.*retenue")
        << true;
    QTest::newRow("a bead is worth B beads of the column on its right")
        << QString::fromUtf8("Une perle d'une colonne vaut B perles de la colonne à sa droite")
        << true;
    QTest::newRow("RAZ is spelled out") << QString::fromUtf8("RAZ.*« remise à zéro »") << true;
    QTest::newRow("worksheets have a part")
        << QString::fromUtf8("^10\\. LES FICHES À IMPRIMER$[^§]*« Imprimer une fiche… »[^§]*"
                             "tarvelio --fiche les-deux")
        << true;
}

void TestHelpAuthor::helpTextStatesTheCountingRules()
{
    QFETCH(QString, pattern);
    QFETCH(bool, present);
    const QString text = helpText();
    // An empty text contains no forbidden word either, so without this check the row that expects
    // an absence would pass when the file cannot be read.
    QVERIFY(!text.isEmpty());
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    // An invalid pattern never matches, which would also let the row that expects an absence pass.
    QVERIFY(re.isValid());
    const QRegularExpressionMatch m = re.match(text);
    QVERIFY2(m.hasMatch() == present,
             qPrintable(present ? QStringLiteral("not found") : m.captured()));
}

// Every line that mentions the author window's button says which window it closes, by the
// title that window shows.
void TestHelpAuthor::helpTextNamesTheWindowThatRetourCloses()
{
    MainWindowFixture f;
    QString button = f.author().backButton->text();
    button.remove(QLatin1Char('&'));
    const QString title = f.author().window->windowTitle();
    QVERIFY(!title.isEmpty());
    int lines = 0;
    for (const QString& line : helpText().split(QLatin1Char('\n'))) {
        if (!line.contains(QString::fromUtf8("« %1 »").arg(button)))
            continue;
        ++lines;
        // Both words come from the live window, so renaming the button or changing the title makes
        // this test fail until the help text follows. With the title "Auteur" the line must
        // contain "fenêtre « Auteur »".
        QVERIFY2(line.contains(QString::fromUtf8("fenêtre « %1 »").arg(title)), qPrintable(line));
    }
    // If no line mentioned the button, the loop would have checked nothing, so at least one is
    // required.
    QVERIFY(lines > 0);
}

// The help text lists the bead colours from the units leftwards with the very words a screen
// reader says for the equivalence squares.
void TestHelpAuthor::helpTextNamesTheColoursAsTheScreenReaderDoes()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QStringList colors;
    for (ui::Shape* square : w.equivalenceSquares) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(square);
        QVERIFY(accessible);
        const QString description = accessible->text(QAccessible::Description);
        // The group is greedy and runs up to the last comma followed by a space. The description
        // must therefore have just one such comma, right after the colour.
        static const QRegularExpression squareOf(QString::fromUtf8("^carré (.+), "));
        const QRegularExpressionMatch m = squareOf.match(description);
        QVERIFY2(m.hasMatch(), qPrintable(description));
        colors << m.captured(1);
    }
    // Rebuilds the sentence as seven colours joined by commas, then " et " and the eighth. The
    // squares must be listed from the units leftwards, and there must be at least eight of them.
    const QString list = QStringList(colors.mid(0, 7)).join(QStringLiteral(", ")) +
                         QStringLiteral(" et ") + colors.at(7);
    QVERIFY2(helpText().contains(QString::fromUtf8("De droite à gauche : ") + list),
             qPrintable(list));
}

// Each row of the table of largest numbers, one per base, checked on the abacus: the number
// lays out with the said number of beads in every column, written as said, and is the last
// one that adding a unit reaches.
void TestHelpAuthor::helpTextLargestNumbersAreWhatTheAbacusHolds_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("line");
    const QString text = helpText();
    for (int b = model::baseMin; b <= model::baseMax; ++b) {
        // The space after the number keeps one base from matching a longer number that starts with
        // the same digits, as 1 would in 10.
        const QRegularExpression re(QStringLiteral("^ *base %1 .*$").arg(b),
                                    QRegularExpression::MultilineOption);
        // A base without a line in the table still gets a row, with an empty text, so the test
        // reports that base as missing instead of leaving it out.
        QTest::addRow("base %d", b) << b << re.match(text).captured();
    }
}

void TestHelpAuthor::helpTextLargestNumbersAreWhatTheAbacusHolds()
{
    QFETCH(int, base);
    QFETCH(QString, line);
    // The groups are the base, the beads per column as one digit, the number, which may have
    // spaces between its digits, and its written form without spaces. In a row such as "base 10  9
    // 99 999  99999" the last run of digits is the written form and "99 999" is the number.
    static const QRegularExpression columns(
        QStringLiteral("^ *base (\\d+) +(\\d) +([\\d ]*\\d) +(\\d+) *$"));
    const QRegularExpressionMatch m = columns.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("no row for this base: ") + line));
    const QString beads = m.captured(2);
    QString number = m.captured(3);
    number.remove(QLatin1Char(' '));
    const QString written = m.captured(4);

    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(number.toInt());
    // No message means that the number was accepted. Together with the readouts below, this shows
    // that it fits on the abacus.
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.decimalReadout->text(), number);
    QCOMPARE(w.numeralReadout->text(), written);
    for (int p = 0; p < model::nbPositions; ++p) {
        QCOMPARE(w.columnCounters[p]->text(), beads);
        QCOMPARE(f.beadStack(p), beads.toInt());
    }
    // One unit more must be refused with a message and leave the number as it was. This is what
    // proves the number to be the largest, not merely one that fits.
    click(w.addButton);
    QCOMPARE(f.dialogs().messages.size(), 1);
    QCOMPARE(w.decimalReadout->text(), number);
}

// Each drawn example of the equivalence row ("1 ■ = 10 ■" after 9 + 1 in base dix) is what
// the window shows after the same addition.
void TestHelpAuthor::helpTextDrawsTheEquivalenceRowAsTheWindowDoes_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("drawing");
    // Looks for a sentence such as "en base dix, quand on ajoute 1 à 9 :", then an empty line,
    // then an indented line. That last line is captured without the spaces around it.
    static const QRegularExpression example(
        QString::fromUtf8(
            "en base (\\w+), quand on ajoute 1 à (\\d+) :\\s*\\n\\s*\\n +(\\S.*\\S) *$"),
        QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = example.globalMatch(helpText());
    int n = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QTest::addRow("base %s, %s + 1", qPrintable(m.captured(1)), qPrintable(m.captured(2)))
            << baseNamed(m.captured(1)) << m.captured(2).toInt() << m.captured(3);
        ++n;
    }
    // If the help text has no drawn example, a row with base 0 makes the test fail at its base
    // check. A base name that the model does not know ends at the same check.
    if (n == 0)
        QTest::newRow("no drawn example") << 0 << 0 << QString();
}

void TestHelpAuthor::helpTextDrawsTheEquivalenceRowAsTheWindowDoes()
{
    QFETCH(int, base);
    QFETCH(int, start);
    QFETCH(QString, drawing);
    QVERIFY2(base != 0, "the help text draws no example of the equivalence row in a named base");
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(start);
    click(w.addButton);
    // The drawing must equal the visible row character for character, so it may not show more or
    // fewer pieces than the window does.
    QCOMPARE(rowAsSeen(w), drawing);
}

// What the help text tells the teacher is what the window does: Annuler or Escape in the base
// dialog gives base ten, the number shown lost; an answer that is not a number gives the error
// message and no verdict, the exercise over and the counters showing the answer; an empty answer
// gives "Perdu !".
void TestHelpAuthor::helpTextTellsWhatCancellingTheBaseAndAnUnreadableAnswerDo()
{
    const QString text = helpText();
    const QString error = QString::fromUtf8("'abc' n'est pas une valeur entière correcte.");
    // Each sentence must appear word for word and unbroken: a line break inside one of them in the
    // help text would make the search fail.
    for (const QString& sentence :
         {QString::fromUtf8("le nombre montré est alors perdu"),
          QString::fromUtf8("« Annuler » ou Échap choisit la base dix."),
          QString::fromUtf8("Une réponse vide donne « Perdu ! »."),
          QString::fromUtf8("« %1 »").arg(error),
          QString::fromUtf8("Il n'y a alors ni « Bravo ! » ni « Perdu ! » : "
                            "l'exercice est fini et les compteurs montrent la bonne réponse.")})
        QVERIFY2(text.contains(sentence), qPrintable(sentence));

    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(3);
    // Five units in base three are one three and two ones, hence "12". A number other than zero is
    // needed to show that cancelling loses it.
    addUnits(w, 5);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("12"));
    f.dialogs().cancel();
    click(w.chooseBaseButton);
    // The base dialog has to be finished before the indicator and the number are read.
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base dix"));
    QCOMPARE(w.session().nombre(), 0);
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("0"));

    f.fixDraw(4);
    click(w.exerciseButton);
    QTest::keyClicks(w.answerField, QStringLiteral("abc"));
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QCOMPARE(f.dialogs().errors.size(), 1);
    QString shown = f.dialogs().errors.front();
    // U+2068 and U+2069 are invisible marks that isolate text of another writing direction. They
    // are removed because the expected message is written without them.
    shown.remove(QChar(0x2068)).remove(QChar(0x2069));
    QCOMPARE(shown, error);
    QVERIFY(!w.verdictLabel->isVisible());
    QVERIFY(!w.answerField->isEnabled());
    QCOMPARE(f.counters(), reference::digits(w.session().nombre(), 10));
    // Holds only for a number of one digit, whose first counter, the units, reads the same as the
    // whole number.
    QCOMPARE(f.counters().front(), QString::number(w.session().nombre()));
    for (const auto* counter : w.columnCounters)
        QVERIFY(counter->isVisible());

    f.fixDraw(4);
    click(w.exerciseButton);
    // Return is pressed without typing. The "abc" from the exercise before must be gone by now, or
    // the answer would be unreadable and not empty.
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Perdu !"));
}

// Provides main() with the application object that the widgets need. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHelpAuthor)
#include "tst_help_author.moc"
