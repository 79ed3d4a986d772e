// The help command (F1 or "Aide" in the context menu), the help text it opens, and the
// author window.

#include "Ecran.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace ecran;

namespace {

// Built anew at each call from the process's current folder, so the result changes once a test
// calls QDir::setCurrent. It tells where the file would be and does not check that it exists.
QString fichierAide()
{
    return QDir::current().absoluteFilePath(QStringLiteral("Tarvelio.txt"));
}

// Opens the context menu with a right click at `ou` in `cible` and chooses "Aide" in it.
void choisirAideDansLeMenu(TForm1& w, QWidget* cible = nullptr, QPoint ou = QPoint(200, 330))
{
    // Without a target the click lands in the designed area, and `ou` is read in the coordinates
    // of whichever widget is the target.
    if (!cible)
        cible = w.client();
    // The event is made by hand because it needs both positions: the local one for the target, and
    // the global one, mapped from the same point, for placing the menu. sendEvent delivers it
    // before returning.
    QContextMenuEvent clicDroit(QContextMenuEvent::Mouse, ou, cible->mapToGlobal(ou));
    QApplication::sendEvent(cible, &clicDroit);
    // A failed check here returns from this helper alone and the calling test goes on, which is
    // why callers still compare helpRequests afterwards.
    QVERIFY(QTest::qWaitForWindowExposed(w.PopupMenu1));
    QCOMPARE(w.PopupMenu1->actions().size(), 1);
    QAction* aide = w.PopupMenu1->actions().front();
    QCOMPARE(aide->text(), QStringLiteral("Aide"));
    QCOMPARE(aide->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::mouseClick(w.PopupMenu1, Qt::LeftButton, {},
                      w.PopupMenu1->actionGeometry(aide).center());
    // Waiting for the menu to go lets a later call in the same test start with it closed.
    QTRY_VERIFY(!w.PopupMenu1->isVisible());
}

// The help text as the pupil's viewer shows it.
QString texteAide()
{
    // A file that cannot be opened gives an empty text, so a test looking for the absence of
    // something has to rule out that case first.
    QFile fichier(QStringLiteral(TARVELIO_AIDE));
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(fichier.readAll());
}

// The equivalence row as the pupil sees it, left to right: a count label gives its caption,
// a square gives "■".
QString ligneVue(const TForm1& w)
{
    // Each piece is kept with its x so that labels and squares, held in three separate arrays, can
    // be merged into one row. Hidden pieces are left out. Since x() is relative to the parent
    // widget, the order means something only while the pieces share a parent.
    QList<std::pair<int, QString>> morceaux;
    for (const ui::AutoSizeLabel* a : w.etiquettesA)
        if (a->isVisible())
            morceaux.append({a->x(), a->caption()});
    for (const ui::AutoSizeLabel* e : w.egal)
        if (e->isVisible())
            morceaux.append({e->x(), e->caption()});
    for (const ui::Shape* carre : w.carresEquiv)
        if (carre->isVisible())
            morceaux.append({carre->x(), QStringLiteral("\u25a0")});
    // Only x is compared, and std::sort does not keep the order of equals, so two visible pieces
    // at the same x could come out either way round. Pieces "1", "■", "=", "10", "■" with rising x
    // give "1 ■ = 10 ■".
    std::sort(morceaux.begin(), morceaux.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList textes;
    for (const auto& m : morceaux)
        textes << m.second;
    return textes.join(QLatin1Char(' '));
}

// The number of a base from its French name ("deux" gives 2), 0 if no base has that name.
int baseNommee(const QString& nom)
{
    // The comparison is exact, case included, against the names in the program's own table. The
    // result 0 is what the drawn-example test treats as an unknown base.
    for (int b = tarvelio::baseMin; b <= tarvelio::baseMax; ++b)
        if (nom == QString::fromUtf8(tarvelio::ligneBase(b)->nomBase))
            return b;
    return 0;
}

// topLevelWidgets() lists hidden windows too, so an author window that has not been opened yet, or
// was closed by hiding, still counts here.
QList<TForm2*> fenetresAuteur()
{
    QList<TForm2*> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f2 = qobject_cast<TForm2*>(w))
            fenetres << f2;
    return fenetres;
}

} // namespace

// Qt Test runs a slot named X_data before X, then calls X once for each row it added. Tests that
// need the windows build their own FormFixture, so requests, dialogs and window positions do not
// carry over from one to the next.
class TestAideAuteur : public QObject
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
};

void TestAideAuteur::f1InTheAnswerFieldAsksForTheHelpFile()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    // keyClicks sends its keys straight to the widget it is given, focused or not, so the focus is
    // checked separately to show that the button brought the pupil to the field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
    // No Return follows the digits, so the answer is still being typed when F1 arrives.
    QTest::keyClicks(w.Edit1, QStringLiteral("10"));
    QTest::keyClick(w.Edit1, Qt::Key_F1);
    // Comparing the whole list checks the path and also that one key press made exactly one
    // request.
    QCOMPARE(f.helpRequests, QStringList{fichierAide()});
    // The answer field is untouched and still waits for the answer.
    QCOMPARE(w.Edit1->text(), QStringLiteral("10"));
    QVERIFY(w.Edit1->isEnabled());
    QVERIFY(!w.Label3->isVisible());
}

void TestAideAuteur::aideInTheContextMenuAsksForTheHelpFile()
{
    FormFixture f;
    TForm1& w = f.form();
    choisirAideDansLeMenu(w);
    QCOMPARE(f.helpRequests, QStringList{fichierAide()});
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestAideAuteur::eachUseIsOneRequest()
{
    FormFixture f;
    TForm1& w = f.form();
    // Here the key goes to a button, where the earlier test used the answer field. Two presses
    // have to leave two identical entries, so repeated requests are not merged.
    QTest::keyClick(w.boutonBase, Qt::Key_F1);
    QTest::keyClick(w.boutonBase, Qt::Key_F1);
    QCOMPARE(f.helpRequests, QStringList({fichierAide(), fichierAide()}));
    choisirAideDansLeMenu(w);
    QCOMPARE(f.helpRequests.size(), 3);
}

void TestAideAuteur::contextMenuOpensAnywhereInTheWindow_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QPoint>("ou");
    // Points in the window's own coordinates, in a window enlarged to 900 x 700.
    QTest::newRow("right of the designed area") << QString() << QPoint(800, 200);
    QTest::newRow("below the designed area") << QString() << QPoint(300, 600);
    QTest::newRow("far corner") << QString() << QPoint(895, 695);
    // In the rows that name a control, the point is passed on unchanged and so counts from that
    // control's own top-left corner.
    QTest::newRow("on the teal bar") << QStringLiteral("Shape1") << QPoint(5, 5);
    QTest::newRow("on a readout") << QStringLiteral("NbrDecimal") << QPoint(3, 3);
    QTest::newRow("on a button") << QStringLiteral("boutonBase") << QPoint(10, 10);
}

void TestAideAuteur::contextMenuOpensAnywhereInTheWindow()
{
    QFETCH(QString, controle);
    QFETCH(QPoint, ou);
    FormFixture f;
    TForm1& w = f.form();
    w.resize(900, 700);
    // The window system may apply a resize later, and childAt below would search the old layout if
    // the new size had not arrived.
    QTRY_COMPARE(w.size(), QSize(900, 700));
    QWidget* cible = nullptr;
    if (controle.isEmpty()) {
        // childAt gives the innermost visible child under the point, the widget a real click would
        // reach, or null where there is none.
        cible = w.childAt(ou);
        QVERIFY(cible);
        // geometry() is expressed in the parent's coordinates, so the point is mapped to that
        // parent before the comparison. If the designed area grew over the point, the row would no
        // longer test the margin, and this stops it.
        QVERIFY2(!w.client()->geometry().contains(w.client()->parentWidget()->mapFrom(&w, ou)),
                 "the point is outside the designed area");
        // The helper expects a point local to its target, so the window point is converted once
        // the target is known.
        ou = cible->mapFrom(&w, ou);
    } else {
        cible = w.client()->findChild<QWidget*>(controle);
        QVERIFY(cible);
    }
    choisirAideDansLeMenu(w, cible, ou);
    QCOMPARE(f.helpRequests, QStringList{fichierAide()});
}

void TestAideAuteur::helpFromAnotherFolderFallsBackToTheProgramsCopy()
{
    // The program's own folder holds a copy of the help text, as the Windows install does; the
    // working folder holds none.
    const QString copie = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                              .absoluteFilePath(QStringLiteral("Tarvelio.txt")));
    // This is a precondition on the test's own setup: without a copy beside the test program there
    // would be nothing to fall back to.
    QVERIFY(QFileInfo(copie).isFile());
    QTemporaryDir vide;
    QVERIFY(vide.isValid());
    // The working folder belongs to the whole process and fichierAide() depends on it, so it is
    // remembered here and put back at the end for the tests that follow.
    const QString ici = QDir::currentPath();
    QVERIFY(QDir::setCurrent(vide.path()));
    {
        // The inner block destroys the windows while the empty folder is still the current one.
        FormFixture f;
        TForm1& w = f.form();
        f.chooseBase(10);
        // Laying out 9 and adding 1 in base ten causes a carry, so the state photographed below is
        // richer than that of a fresh window.
        f.convert(9);
        clic(w.boutonAjouter);
        // With the empty folder current, fichierAide() now points to a file that is not there,
        // which is the case that calls for the fallback.
        QVERIFY(!QFileInfo::exists(fichierAide()));
        const Photo avant = Photo::prendre(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.helpRequests, QStringList{copie});
        QVERIFY(f.dialogs().messages.isEmpty());
        QVERIFY(f.dialogs().errors.isEmpty());
        COMPARE_PHOTOS(avant, Photo::prendre(w));
        // Usable again at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(f.helpRequests.size(), 2);
    }
    // The folder is left before the destructor of `vide` removes it, as some systems refuse to
    // delete a process's current folder.
    QVERIFY(QDir::setCurrent(ici));
}

void TestAideAuteur::f1InTheAuthorWindowDoesNothing()
{
    FormFixture f;
    TForm1& w = f.form();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&f.auteur()));
    // F1 is sent to the button and then to the window itself, so that neither route leads to a
    // help request.
    QTest::keyClick(f.auteur().Button1, Qt::Key_F1);
    QTest::keyClick(&f.auteur(), Qt::Key_F1);
    QVERIFY(f.helpRequests.isEmpty());
    QVERIFY(f.auteur().isVisible());
}

void TestAideAuteur::pictureShowsTheAuthorWindow()
{
    FormFixture f;
    TForm1& w = f.form();
    TForm2& a = f.auteur();
    QVERIFY(!a.isVisible());
    const Photo avant = Photo::prendre(w);
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(a.isVisible());
    QCOMPARE(a.windowTitle(), QStringLiteral("Auteur"));
    QCOMPARE(a.Label1->caption(), QStringLiteral("\u00a9"));
    QVERIFY(a.Label1->isVisible());
    QVERIFY(!a.Label2->caption().trimmed().isEmpty());
    QVERIFY(a.Label2->isVisible());
    QCOMPARE(a.Button1->text(), QStringLiteral("&Retour"));
    QVERIFY(a.Button1->isVisible() && a.Button1->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(&a));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.Button1));
    // The main window stays as it was and usable.
    QVERIFY(w.isVisible());
    QVERIFY(w.boutonBase->isEnabled());
    Photo apres = Photo::prendre(w);
    // The removal relies on the focus being the first entry of `etats`. It is dropped from both
    // photos, and everything else they hold still has to match.
    apres.etats.removeFirst();
    Photo attendu = avant;
    attendu.etats.removeFirst(); // the focus is now in the author window
    COMPARE_PHOTOS(attendu, apres);
}

void TestAideAuteur::firstShowingIsCentredOverTheMainWindow_data()
{
    QTest::addColumn<QPoint>("principal");
    QTest::newRow("inside the desktop") << QPoint(120, 60);
    QTest::newRow("top-left corner") << QPoint(0, 0);
    QTest::newRow("partly off the desktop") << QPoint(-400, -300);
}

void TestAideAuteur::firstShowingIsCentredOverTheMainWindow()
{
    QFETCH(QPoint, principal);
    FormFixture f;
    TForm1& w = f.form();
    w.move(principal);
    // The frame read next is the base of the expected position, so the move has to have taken
    // effect first.
    QTRY_COMPARE(w.frameGeometry().topLeft(), principal);
    const QRect cadre = w.frameGeometry();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    TForm2& a = f.auteur();
    QVERIFY(a.isVisible());
    // The expected corner uses 208 x 191 as the author window's outer size and never goes below 0.
    // With the main window at -400, the left edge is max(0, -400 + (width - 208) / 2), which stays
    // 0 until the main window is wider than 1008.
    const int gauche = std::max(0, cadre.left() + (cadre.width() - 208) / 2);
    const int haut = std::max(0, cadre.top() + (cadre.height() - 191) / 2);
    QTRY_COMPARE(a.frameGeometry().topLeft(), QPoint(gauche, haut));
}

void TestAideAuteur::retourHidesTheWindowWhichComesBackWhereItWasLeft()
{
    FormFixture f;
    TForm1& w = f.form();
    // A QPointer becomes null when its object is destroyed, which lets the test tell a hidden
    // window from a deleted one.
    QPointer<TForm2> a = &f.auteur();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(a->isVisible());
    // The uneven offset makes the new place differ from the centred one on both axes, so centring
    // the window again at the second showing would be noticed.
    const QPoint ailleurs = a->frameGeometry().topLeft() + QPoint(37, 23);
    a->move(ailleurs);
    QTRY_COMPARE(a->frameGeometry().topLeft(), ailleurs);

    clic(a->Button1);
    QVERIFY(!a.isNull());
    QVERIFY(!a->isVisible());
    QVERIFY(w.isVisible());

    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(a->isVisible());
    QTRY_COMPARE(a->frameGeometry().topLeft(), ailleurs);
    QCOMPARE(fenetresAuteur().size(), 1);

    // Alt+R in the author window is "&Retour" too.
    QVERIFY(QTest::qWaitForWindowActive(a.data()));
    // Qt handles a mnemonic as a shortcut of the active window, hence the wait for activation just
    // before.
    QTest::keyClick(a->Button1, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!a->isVisible());
    QVERIFY(!a.isNull());
}

void TestAideAuteur::keysOnRetourHideTheWindow_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The keypad key has its own code, Key_Enter, and carries KeypadModifier, so the Return row
    // does not cover it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier);
}

void TestAideAuteur::keysOnRetourHideTheWindow()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    FormFixture f;
    TForm1& w = f.form();
    TForm2& a = f.auteur();
    // Twice: a second showing answers the same keys.
    for (int fois = 0; fois < 2; ++fois) {
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a.Button1));
        // The key goes to whatever has the focus, not to Button1 by name, so the row also depends
        // on the window giving its button the focus at each showing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche),
                        Qt::KeyboardModifiers(modificateurs));
        QTRY_VERIFY(!a.isVisible());
        QVERIFY(w.isVisible());
        QVERIFY(f.helpRequests.isEmpty());
        // Back in the main window, as the pupil's next click there makes it.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
}

void TestAideAuteur::closingTheAuthorWindowOnlyHidesIt()
{
    FormFixture f;
    TForm1& w = f.form();
    QPointer<TForm2> a = &f.auteur();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    // close() returns true when the window accepts the close event, the same path as its title bar
    // button.
    QVERIFY(a->close());
    QVERIFY(!a.isNull());
    QVERIFY(!a->isVisible());
    QVERIFY(w.isVisible());
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(a->isVisible());
    // Comparing pointers shows that the window opened again is the very same object, not a
    // replacement.
    QCOMPARE(fenetresAuteur(), QList<TForm2*>{a.data()});
}

void TestAideAuteur::secondClickCreatesNoSecondWindow()
{
    FormFixture f;
    TForm1& w = f.form();
    // The author window exists before the first click, so the count starts at 1 and clicking only
    // has to show it.
    QCOMPARE(fenetresAuteur().size(), 1);
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    const QPoint place = f.auteur().frameGeometry().topLeft();
    // The main window is made active while the author window stays open, so the second click meets
    // a window that is already visible. It has to keep its place and become active again.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QCOMPARE(fenetresAuteur(), QList<TForm2*>{&f.auteur()});
    QVERIFY(f.auteur().isVisible());
    QCOMPARE(f.auteur().frameGeometry().topLeft(), place);
    QVERIFY(QTest::qWaitForWindowActive(&f.auteur()));
}

void TestAideAuteur::helpTextNamesEveryCommandWithItsKey()
{
    QFile fichier(QStringLiteral(TARVELIO_AIDE));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    const QString texte = QString::fromUtf8(octets);
    // Decoding replaces invalid bytes with a substitute character, so encoding the result again
    // gives the same bytes only if the file was sound.
    QCOMPARE(texte.toUtf8(), octets); // valid UTF-8
    QVERIFY(texte.contains(QStringLiteral("F1")));

    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    clic(w.Button4); // "Voi&r" as well as "Cac&her"
    // The list starts with two captions that the search below cannot give: the other caption of
    // Button4, which shows one at a time, and the button of the separate author window.
    QStringList legendes{QStringLiteral("Cac&her"), f.auteur().Button1->text()};
    for (const QAbstractButton* b : w.client()->findChildren<QAbstractButton*>())
        legendes << b->text();
    for (const QString& legende : legendes) {
        // For "Voi&r" the mark is at index 3, the name becomes "Voir" and the letter at index 4
        // gives "Alt+R". A caption without a mark only needs its name in the text. Names match in
        // either case, keys exactly.
        const int et = legende.indexOf(QLatin1Char('&'));
        QString nom = legende;
        nom.remove(QLatin1Char('&'));
        QVERIFY2(texte.contains(nom, Qt::CaseInsensitive), qPrintable(nom));
        if (et >= 0) {
            const QString touche = QStringLiteral("Alt+") + legende.at(et + 1).toUpper();
            QVERIFY2(texte.contains(touche), qPrintable(touche));
        }
    }
}

// Sentences that a pupil needs to count right, each read on one line of the help text.
void TestAideAuteur::helpTextStatesTheCountingRules_data()
{
    // `motif` is a regular expression, and `present` says whether the text has to contain it or
    // has to be free of it.
    QTest::addColumn<QString>("motif");
    QTest::addColumn<bool>("present");
    // "Full" reads as nine beads whatever the base: the rule names B - 1 instead.
    QTest::newRow("no column called full") << QStringLiteral("\\bpleines?\\b") << false;
    // The minus in these patterns is the typographic sign "−", not the keyboard hyphen, so the
    // help text has to use the same character.
    QTest::newRow("at most B - 1 beads")
        << QString::fromUtf8("colonne a au plus B − 1 perles") << true;
    QTest::newRow("a column with B - 1 beads empties")
        << QString::fromUtf8("colonne qui a déjà B − 1 perles la vide") << true;
    // The dot does not match a line break here, so the whole sentence up to "retenue" has to stand
    // on one line.
    QTest::newRow("the carry adds a bead to the next column on the left")
        << QString::fromUtf8("une perle s'ajoute à la colonne suivante, à sa gauche.*retenue")
        << true;
    QTest::newRow("a bead is worth B beads of the column on its right")
        << QString::fromUtf8("Une perle d'une colonne vaut B perles de la colonne à sa droite")
        << true;
    QTest::newRow("RAZ is spelled out") << QString::fromUtf8("RAZ.*« remise à zéro »") << true;
}

void TestAideAuteur::helpTextStatesTheCountingRules()
{
    QFETCH(QString, motif);
    QFETCH(bool, present);
    const QString texte = texteAide();
    // An empty text contains no forbidden word, so without this check an unreadable file would
    // pass the row that expects an absence.
    QVERIFY(!texte.isEmpty());
    const QRegularExpression re(motif, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::MultilineOption);
    // An invalid pattern never matches, which would also look like a successful absence.
    QVERIFY(re.isValid());
    const QRegularExpressionMatch m = re.match(texte);
    // On failure the message shows the forbidden words that were found, or says that the expected
    // ones are missing.
    QVERIFY2(m.hasMatch() == present,
             qPrintable(present ? QStringLiteral("not found") : m.captured()));
}

// Every line that mentions the author window's button says which window it closes, by the
// title that window shows.
void TestAideAuteur::helpTextNamesTheWindowThatRetourCloses()
{
    FormFixture f;
    QString bouton = f.auteur().Button1->text();
    bouton.remove(QLatin1Char('&'));
    const QString titre = f.auteur().windowTitle();
    QVERIFY(!titre.isEmpty());
    int lignes = 0;
    for (const QString& ligne : texteAide().split(QLatin1Char('\n'))) {
        if (!ligne.contains(QString::fromUtf8("« %1 »").arg(bouton)))
            continue;
        ++lignes;
        // Both names are read from the window, so renaming the button or the title makes this fail
        // until the text follows. A line with « Retour » has to contain fenêtre « Auteur » as
        // well.
        QVERIFY2(ligne.contains(QString::fromUtf8("fenêtre « %1 »").arg(titre)), qPrintable(ligne));
    }
    // With no matching line the loop would check nothing and pass, so at least one is required.
    QVERIFY(lignes > 0);
}

// The help text lists the bead colours from the units leftwards with the very words a screen
// reader says for the equivalence squares.
void TestAideAuteur::helpTextNamesTheColoursAsTheScreenReaderDoes()
{
    FormFixture f;
    TForm1& w = f.form();
    QStringList couleurs;
    // The colours are collected in array order, which therefore has to run from the units
    // leftwards to agree with the sentence "De droite à gauche".
    for (ui::Shape* carre : w.carresEquiv) {
        QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(carre);
        QVERIFY(acces);
        const QString description = acces->text(QAccessible::Description);
        // The group is greedy and runs to the last comma followed by a space, so a second such
        // comma in a description would end up in the colour name.
        static const QRegularExpression carreDe(QString::fromUtf8("^carré (.+), "));
        const QRegularExpressionMatch m = carreDe.match(description);
        QVERIFY2(m.hasMatch(), qPrintable(description));
        couleurs << m.captured(1);
    }
    // The first seven colours are joined with commas and the eighth follows " et ", as in a French
    // list. at(7) requires the array to hold at least eight squares.
    const QString liste = QStringList(couleurs.mid(0, 7)).join(QStringLiteral(", ")) +
                          QStringLiteral(" et ") + couleurs.at(7);
    QVERIFY2(texteAide().contains(QString::fromUtf8("De droite à gauche : ") + liste),
             qPrintable(liste));
}

// Each row of the table of largest numbers, one per base, checked on the abacus: the number
// lays out with the said number of beads in every column, written as said, and is the last
// one that adding a unit reaches.
void TestAideAuteur::helpTextLargestNumbersAreWhatTheAbacusHolds_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("ligne");
    const QString texte = texteAide();
    for (int b = tarvelio::baseMin; b <= tarvelio::baseMax; ++b) {
        // The space after the number keeps a base from matching the beginning of a longer number.
        const QRegularExpression re(QStringLiteral("^ *base %1 .*$").arg(b),
                                    QRegularExpression::MultilineOption);
        // A base without a line still gets its row, with an empty text, so its test runs and
        // reports the gap by name.
        QTest::addRow("base %d", b) << b << re.match(texte).captured();
    }
}

void TestAideAuteur::helpTextLargestNumbersAreWhatTheAbacusHolds()
{
    QFETCH(int, base);
    QFETCH(QString, ligne);
    // The groups are the base, the beads per column, the number with spaces between its thousands,
    // and its writing in the base. In "base 10 9 99 999 999 99999999" the third takes "99 999
    // 999", because the last run of digits is left to the fourth.
    static const QRegularExpression colonnes(
        QStringLiteral("^ *base (\\d+) +(\\d) +([\\d ]*\\d) +(\\d+) *$"));
    const QRegularExpressionMatch m = colonnes.match(ligne);
    QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("no row for this base: ") + ligne));
    const QString perles = m.captured(2);
    QString nombre = m.captured(3);
    nombre.remove(QLatin1Char(' '));
    const QString ecrit = m.captured(4);

    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(nombre.toInt());
    // No message means that the abacus accepted the number, the first half of the proof that it is
    // the largest.
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.NbrDecimal->caption(), nombre);
    QCOMPARE(w.NbrBaseN->caption(), ecrit);
    // The label above a column and its beads are checked separately, since one could be right
    // while the other is wrong.
    for (int p = 0; p < tarvelio::nbPositions; ++p) {
        QCOMPARE(w.compteurs[p]->caption(), perles);
        QCOMPARE(f.beadStack(p), perles.toInt());
    }
    // The other half of the proof: one more unit brings a single message and leaves the number as
    // it was.
    clic(w.boutonAjouter);
    QCOMPARE(f.dialogs().messages.size(), 1);
    QCOMPARE(w.NbrDecimal->caption(), nombre);
}

// Each drawn example of the equivalence row ("1 ■ = 10 ■" after 9 + 1 in base dix) is what
// the window shows after the same addition.
void TestAideAuteur::helpTextDrawsTheEquivalenceRowAsTheWindowDoes_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("depart");
    QTest::addColumn<QString>("dessin");
    // An example is an introducing line, a blank line, then an indented drawing. The last group
    // begins and ends with a non-space character, so the indentation and trailing spaces are not
    // part of the drawing.
    static const QRegularExpression exemple(
        QString::fromUtf8(
            "en base (\\w+), quand on ajoute 1 à (\\d+) :\\s*\\n\\s*\\n +(\\S.*\\S) *$"),
        QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = exemple.globalMatch(texteAide());
    int n = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // "en base dix, quand on ajoute 1 à 9 :" gives a row named "base dix, 9 + 1" with base 10
        // and start 9.
        QTest::addRow("base %s, %s + 1", qPrintable(m.captured(1)), qPrintable(m.captured(2)))
            << baseNommee(m.captured(1)) << m.captured(2).toInt() << m.captured(3);
        ++n;
    }
    // If the text has no such example, a row with base 0 makes the test run and fail with a clear
    // message.
    if (n == 0)
        QTest::newRow("no drawn example") << 0 << 0 << QString();
}

void TestAideAuteur::helpTextDrawsTheEquivalenceRowAsTheWindowDoes()
{
    QFETCH(int, base);
    QFETCH(int, depart);
    QFETCH(QString, dessin);
    // Base 0 comes either from that placeholder row or from a name that baseNommee does not know.
    QVERIFY2(base != 0, "the help text draws no example of the equivalence row in a named base");
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(depart);
    clic(w.boutonAjouter);
    // ligneVue puts one space between pieces, so the drawing in the text has to be spaced the same
    // way.
    QCOMPARE(ligneVue(w), dessin);
}

QTEST_MAIN(TestAideAuteur)
#include "tst_aide_auteur.moc"
