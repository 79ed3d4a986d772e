// The help command (F1 or "Aide" in the context menu) and the author window.

#include "Ecran.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

using namespace ecran;

namespace {

QString fichierAide()
{
    return QDir::current().absoluteFilePath(QStringLiteral("Tarvelio.txt"));
}

// Opens the context menu with a right click at `ou` in `cible` and chooses "Aide" in it.
void choisirAideDansLeMenu(TForm1& w, QWidget* cible = nullptr, QPoint ou = QPoint(200, 330))
{
    if (!cible)
        cible = w.client();
    QContextMenuEvent clicDroit(QContextMenuEvent::Mouse, ou, cible->mapToGlobal(ou));
    QApplication::sendEvent(cible, &clicDroit);
    QVERIFY(QTest::qWaitForWindowExposed(w.PopupMenu1));
    QCOMPARE(w.PopupMenu1->actions().size(), 1);
    QAction* aide = w.PopupMenu1->actions().front();
    QCOMPARE(aide->text(), QStringLiteral("Aide"));
    QCOMPARE(aide->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::mouseClick(w.PopupMenu1, Qt::LeftButton, {},
                      w.PopupMenu1->actionGeometry(aide).center());
    QTRY_VERIFY(!w.PopupMenu1->isVisible());
}

QList<TForm2*> fenetresAuteur()
{
    QList<TForm2*> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f2 = qobject_cast<TForm2*>(w))
            fenetres << f2;
    return fenetres;
}

} // namespace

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
};

void TestAideAuteur::f1InTheAnswerFieldAsksForTheHelpFile()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
    QTest::keyClicks(w.Edit1, QStringLiteral("10"));
    QTest::keyClick(w.Edit1, Qt::Key_F1);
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
    QTRY_COMPARE(w.size(), QSize(900, 700));
    QWidget* cible = nullptr;
    if (controle.isEmpty()) {
        cible = w.childAt(ou);
        QVERIFY(cible);
        QVERIFY2(!w.client()->geometry().contains(w.client()->parentWidget()->mapFrom(&w, ou)),
                 "the point is outside the designed area");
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
    QVERIFY(QFileInfo(copie).isFile());
    QTemporaryDir vide;
    QVERIFY(vide.isValid());
    const QString ici = QDir::currentPath();
    QVERIFY(QDir::setCurrent(vide.path()));
    {
        FormFixture f;
        TForm1& w = f.form();
        f.chooseBase(10);
        f.convert(9);
        clic(w.boutonAjouter);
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
    QVERIFY(QDir::setCurrent(ici));
}

void TestAideAuteur::f1InTheAuthorWindowDoesNothing()
{
    FormFixture f;
    TForm1& w = f.form();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(&f.auteur()));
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
    QTRY_COMPARE(w.frameGeometry().topLeft(), principal);
    const QRect cadre = w.frameGeometry();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    TForm2& a = f.auteur();
    QVERIFY(a.isVisible());
    const int gauche = std::max(0, cadre.left() + (cadre.width() - 208) / 2);
    const int haut = std::max(0, cadre.top() + (cadre.height() - 191) / 2);
    QTRY_COMPARE(a.frameGeometry().topLeft(), QPoint(gauche, haut));
}

void TestAideAuteur::retourHidesTheWindowWhichComesBackWhereItWasLeft()
{
    FormFixture f;
    TForm1& w = f.form();
    QPointer<TForm2> a = &f.auteur();
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(a->isVisible());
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
    QVERIFY(a->close());
    QVERIFY(!a.isNull());
    QVERIFY(!a->isVisible());
    QVERIFY(w.isVisible());
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    QVERIFY(a->isVisible());
    QCOMPARE(fenetresAuteur(), QList<TForm2*>{a.data()});
}

void TestAideAuteur::secondClickCreatesNoSecondWindow()
{
    FormFixture f;
    TForm1& w = f.form();
    QCOMPARE(fenetresAuteur().size(), 1);
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    const QPoint place = f.auteur().frameGeometry().topLeft();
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
    QCOMPARE(texte.toUtf8(), octets); // valid UTF-8
    QVERIFY(texte.contains(QStringLiteral("F1")));

    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    clic(w.Button4); // "Voi&r" as well as "Cac&her"
    QStringList legendes{QStringLiteral("Cac&her"), f.auteur().Button1->text()};
    for (const QAbstractButton* b : w.client()->findChildren<QAbstractButton*>())
        legendes << b->text();
    for (const QString& legende : legendes) {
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

QTEST_MAIN(TestAideAuteur)
#include "tst_aide_auteur.moc"
