// The real Qt dialogs of the base command: the input dialog, the refusal message and the
// conversion error, answered from a timer the way a pupil would answer them.

#include "Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// What was seen of one modal dialog, checked once the command has returned.
struct Vu
{
    QString genre; // "input", "message" or the class name of something unexpected
    QString titre;
    QString texte; // prompt of an input dialog, text of a message box
    QString champ;
    QString selection;
    int longueurMax = 0;
    bool focusDansChamp = false;
    QStringList boutons;
    QString boutonParDefaut;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    bool iconesDeBoutons = false; // some button shows an icon
    int largeur = 0;
    int largeurTitre = 0; // what the title needs, in the dialog's font
    QPoint centre;
};

// Polls for the active modal widget and hands each new one to the next step. A step looks at
// the dialog and answers it. If no dialog comes, or more come than there are steps, every modal
// widget is closed, so that a broken command can never leave the test waiting.
class Repondeur : public QObject
{
public:
    using Etape = std::function<void(QWidget*)>;

    explicit Repondeur(std::vector<Etape> etapes) : etapes_(std::move(etapes))
    {
        connect(&minuterie_, &QTimer::timeout, this, &Repondeur::regarder);
        minuterie_.start(10);
        chrono_.start();
    }

    int imprevus = 0;   // dialogs beyond the scripted steps, closed
    bool delai = false; // the fallback had to close something after the time limit

private:
    void regarder()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (chrono_.elapsed() > 10000) {
            if (modal) {
                delai = true;
                modal->close();
            }
            return;
        }
        if (!modal || modal == dernier_.data())
            return;
        dernier_ = modal;
        if (suivante_ < etapes_.size()) {
            etapes_[suivante_++](modal);
        } else {
            ++imprevus;
            modal->close();
        }
    }

    std::vector<Etape> etapes_;
    std::size_t suivante_ = 0;
    QPointer<QWidget> dernier_;
    QTimer minuterie_;
    QElapsedTimer chrono_;
};

Vu regarder(QWidget* modal)
{
    Vu vu;
    vu.titre = modal->windowTitle();
    vu.centre = modal->frameGeometry().center();
    if (auto* saisie = qobject_cast<ui::InputDialog*>(modal)) {
        vu.genre = QStringLiteral("input");
        for (QLabel* l : saisie->findChildren<QLabel*>())
            vu.texte += l->text();
        QLineEdit* champ = saisie->field();
        vu.champ = champ->text();
        vu.selection = champ->selectedText();
        vu.longueurMax = champ->maxLength();
        vu.focusDansChamp = saisie->focusWidget() == champ;
    } else if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
        vu.genre = QStringLiteral("message");
        vu.texte = boite->text();
        vu.icone = boite->icon();
    } else {
        vu.genre = QString::fromLatin1(modal->metaObject()->className());
    }
    vu.largeur = modal->width();
    vu.largeurTitre = modal->fontMetrics().horizontalAdvance(modal->windowTitle());
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        vu.iconesDeBoutons = vu.iconesDeBoutons || !b->icon().isNull();
        vu.boutons << b->text();
        if (b->isDefault())
            vu.boutonParDefaut = b->text();
    }
    return vu;
}

// Steps that look at a dialog, then answer it as the pupil would.
Repondeur::Etape taper(std::vector<Vu>& vus, const QString& texte)
{
    return [&vus, texte](QWidget* modal) {
        vus.push_back(regarder(modal));
        auto* saisie = qobject_cast<ui::InputDialog*>(modal);
        if (!saisie) {
            modal->close();
            return;
        }
        // The default text is selected: typing replaces it.
        QTest::keyClicks(saisie->field(), texte);
        QTest::keyClick(saisie->field(), Qt::Key_Return);
    };
}

Repondeur::Etape touche(std::vector<Vu>& vus, Qt::Key k)
{
    return [&vus, k](QWidget* modal) {
        vus.push_back(regarder(modal));
        QWidget* cible = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(cible, k);
    };
}

Repondeur::Etape cliquer(std::vector<Vu>& vus, const QString& bouton)
{
    return [&vus, bouton](QWidget* modal) {
        vus.push_back(regarder(modal));
        for (QPushButton* b : modal->findChildren<QPushButton*>()) {
            if (b->text() == bouton) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        modal->close();
    };
}

} // namespace

class TestDialogues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void baseDialogOffersTenSelectedAndTypingReplacesIt();
    void escapeOrCancelReturnsTheDefault_data();
    void escapeOrCancelReturnsTheDefault();
    void refusalMessageHasNoIconAndOneOkButton();
    void conversionErrorBoxHasTheErrorIconThenTheBaseIsAskedAgain();
    void longOrRightToLeftAnswerGivesAWholeLeftToRightMessage_data();
    void longOrRightToLeftAnswerGivesAWholeLeftToRightMessage();
};

void TestDialogues::initTestCase()
{
    // As the start-up does: message boxes take the application title.
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
}

void TestDialogues::baseDialogOffersTenSelectedAndTypingReplacesIt()
{
    FormFixture f;
    ui::setDialogService(nullptr);
    TForm1& w = f.form();
    std::vector<Vu> vus;
    Repondeur r({taper(vus, QStringLiteral("7"))});
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);

    QCOMPARE(r.imprevus, 0);
    QVERIFY(!r.delai);
    QCOMPARE(vus.size(), std::size_t(1));
    const Vu& vu = vus[0];
    QCOMPARE(vu.genre, QStringLiteral("input"));
    QCOMPARE(vu.titre, QStringLiteral("Choix de la base"));
    QCOMPARE(vu.texte, QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"));
    QCOMPARE(vu.champ, QStringLiteral("10"));
    QCOMPARE(vu.selection, QStringLiteral("10"));
    QVERIFY(vu.focusDansChamp);
    QCOMPARE(vu.longueurMax, 255);
    QCOMPARE(vu.boutons, QStringList({"OK", "Annuler"}));
    QCOMPARE(vu.boutonParDefaut, QStringLiteral("OK"));
    // Centred on the screen.
    const QPoint ecran = QApplication::primaryScreen()->geometry().center();
    QVERIFY2((vu.centre - ecran).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centre %1,%2").arg(vu.centre.x()).arg(vu.centre.y())));

    QCOMPARE(w.EtatAbaque.base, 7);
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base sept"));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
}

void TestDialogues::escapeOrCancelReturnsTheDefault_data()
{
    QTest::addColumn<bool>("parEchap");
    QTest::addColumn<QString>("efface"); // typed before leaving, and thrown away
    QTest::newRow("Escape") << true << QString();
    QTest::newRow("Escape after typing") << true << QStringLiteral("3");
    QTest::newRow("Annuler after typing") << false << QStringLiteral("4");
}

void TestDialogues::escapeOrCancelReturnsTheDefault()
{
    QFETCH(bool, parEchap);
    QFETCH(QString, efface);
    FormFixture f;
    TForm1& w = f.form();
    // An earlier choice of base 2 through the scripted answers: the default stays "10".
    f.chooseBase(2);
    QCOMPARE(w.EtatAbaque.base, 2);
    ui::setDialogService(nullptr);
    std::vector<Vu> vus;
    Repondeur::Etape sortir =
        parEchap ? touche(vus, Qt::Key_Escape) : cliquer(vus, QStringLiteral("Annuler"));
    Repondeur r({[&](QWidget* modal) {
        if (auto* saisie = qobject_cast<ui::InputDialog*>(modal); saisie && !efface.isEmpty())
            QTest::keyClicks(saisie->field(), efface);
        sortir(modal);
    }});
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);

    QCOMPARE(r.imprevus, 0);
    QVERIFY(!r.delai);
    QCOMPARE(vus.size(), std::size_t(1));
    QCOMPARE(vus[0].genre, QStringLiteral("input"));
    QCOMPARE(w.EtatAbaque.base, 10);
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base dix"));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base dix"));
    QVERIFY(w.boutonAjouter->isEnabled());
    QVERIFY(!w.boutonEnlever->isEnabled());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
}

void TestDialogues::refusalMessageHasNoIconAndOneOkButton()
{
    FormFixture f;
    ui::setDialogService(nullptr);
    TForm1& w = f.form();
    std::vector<Vu> vus;
    Repondeur r({taper(vus, QStringLiteral("11")), cliquer(vus, QStringLiteral("OK")),
                 taper(vus, QStringLiteral("7"))});
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);

    QCOMPARE(r.imprevus, 0);
    QVERIFY(!r.delai);
    QCOMPARE(vus.size(), std::size_t(3));
    const Vu& message = vus[1];
    QCOMPARE(message.genre, QStringLiteral("message"));
    QCOMPARE(message.titre, QStringLiteral("Tarvelio"));
    QCOMPARE(message.texte, QStringLiteral("Choix impossible !"));
    QCOMPARE(message.icone, QMessageBox::NoIcon);
    QCOMPARE(message.boutons, QStringList{QStringLiteral("OK")});
    QVERIFY(!message.iconesDeBoutons);
    // A short message still leaves room for the title beside the frame's buttons.
    QVERIFY2(message.largeur >= message.largeurTitre + 120,
             qPrintable(QStringLiteral("%1 px").arg(message.largeur)));
    const QPoint ecran = QApplication::primaryScreen()->geometry().center();
    QVERIFY((message.centre - ecran).manhattanLength() <= 4);
    // Asked again with the same dialog and the same default.
    QCOMPARE(vus[2].genre, QStringLiteral("input"));
    QCOMPARE(vus[2].titre, QStringLiteral("Choix de la base"));
    QCOMPARE(vus[2].champ, QStringLiteral("10"));
    QCOMPARE(vus[2].selection, QStringLiteral("10"));
    QCOMPARE(w.EtatAbaque.base, 7);
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base sept"));
}

void TestDialogues::conversionErrorBoxHasTheErrorIconThenTheBaseIsAskedAgain()
{
    FormFixture f;
    ui::setDialogService(nullptr);
    TForm1& w = f.form();
    std::vector<Vu> vus;
    bool remisAZero = false;
    Repondeur r(
        {taper(vus, QStringLiteral("abc")), touche(vus, Qt::Key_Return), [&](QWidget* modal) {
             // Asked again from the reset state.
             remisAZero = w.IndicBase->caption() == QStringLiteral("Base ?") &&
                          !w.boutonAjouter->isEnabled();
             taper(vus, QStringLiteral("2"))(modal);
         }});
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);

    QCOMPARE(r.imprevus, 0);
    QVERIFY(!r.delai);
    QCOMPARE(vus.size(), std::size_t(3));
    const Vu& erreur = vus[1];
    QCOMPARE(erreur.genre, QStringLiteral("message"));
    QCOMPARE(erreur.titre, QStringLiteral("Tarvelio"));
    QCOMPARE(erreur.texte, erreurConversion(QStringLiteral("abc")));
    QCOMPARE(erreur.icone, QMessageBox::Critical);
    QCOMPARE(erreur.boutons, QStringList{QStringLiteral("OK")});
    // The base dialog again, as after "Choix impossible !"; "2" gives base deux at 0.
    QVERIFY(remisAZero);
    QCOMPARE(vus[2].genre, QStringLiteral("input"));
    QCOMPARE(vus[2].titre, QStringLiteral("Choix de la base"));
    QCOMPARE(vus[2].champ, QStringLiteral("10"));
    QCOMPARE(vus[2].selection, QStringLiteral("10"));
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base deux"));
    QCOMPARE(w.baseN->caption(), QStringLiteral("base deux"));
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("0"));
    QVERIFY(w.boutonAjouter->isEnabled());
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
    // The window takes events again.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QVERIFY(!w.CheckBox1->isChecked());
}

void TestDialogues::longOrRightToLeftAnswerGivesAWholeLeftToRightMessage_data()
{
    QTest::addColumn<QString>("colle");
    QString long5000;
    for (int i = 0; i < 5000; ++i)
        long5000 += i % 7 == 6 ? QLatin1Char('x') : QLatin1Char(char('0' + i % 10));
    QTest::newRow("5000 characters") << long5000;
    QTest::newRow("right-to-left override") << QStringLiteral("12\u202e34");
    QTest::newRow("long, with an override") << QStringLiteral("\u202e") + long5000.left(300);
    QTest::newRow("Hebrew letters") << QStringLiteral("\u05d0\u05d1\u05d2 3");
}

// The conversion error for a pasted answer, in the real box: within the screen, the whole
// sentence shown up to its closing quote and words, and reading left to right.
void TestDialogues::longOrRightToLeftAnswerGivesAWholeLeftToRightMessage()
{
    QFETCH(QString, colle);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    ui::setDialogService(nullptr);
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    QApplication::clipboard()->setText(colle);
    QTest::keyClick(w.Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Edit1->text(), colle);

    QString texte;
    QRect boite;
    QRect ecran;
    QSize etiquette;
    QSize besoin;
    QFont police;
    Repondeur r({[&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        if (message) {
            texte = message->text();
            boite = message->frameGeometry();
            ecran = message->screen()->availableGeometry();
            auto* label = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                etiquette = label->size();
                police = label->font();
                besoin = label->fontMetrics()
                             .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap,
                                           label->text())
                             .size();
            }
        }
        modal->close();
    }});
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QCOMPARE(r.imprevus, 0);
    QVERIFY(!r.delai);

    // The words of the message, the typed text shortened in the middle and isolated.
    const QString fin = QStringLiteral("\u2069' n'est pas une valeur enti\u00e8re correcte.");
    QVERIFY(texte.startsWith(QStringLiteral("'\u2068")));
    QVERIFY(texte.endsWith(fin));
    const QString cite = texte.mid(2, texte.size() - 2 - fin.size());
    QVERIFY(cite.size() <= 40);
    if (colle.size() > 40) {
        QVERIFY(cite.contains(QChar(0x2026)));
        QVERIFY(colle.startsWith(cite.section(QChar(0x2026), 0, 0)));
        QVERIFY(colle.endsWith(cite.section(QChar(0x2026), 1)));
    } else {
        QCOMPARE(cite, colle);
    }
    // The box fits on the screen and its text fits in the box.
    QVERIFY2(ecran.contains(boite),
             qPrintable(QStringLiteral("%1x%2 box").arg(boite.width()).arg(boite.height())));
    QVERIFY(besoin.width() <= etiquette.width() && besoin.height() <= etiquette.height());
    // Laid out as the label lays it out, the sentence reads left to right after the quote.
    QTextLayout mise(texte, police);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    mise.setTextOption(option);
    mise.beginLayout();
    QTextLine ligne = mise.createLine();
    mise.endLayout();
    const int nEst = texte.indexOf(QStringLiteral("n'est"));
    const int correcte = texte.indexOf(QStringLiteral("correcte"));
    QVERIFY(ligne.cursorToX(0) < ligne.cursorToX(nEst));
    QVERIFY(ligne.cursorToX(nEst) < ligne.cursorToX(correcte));
    // No verdict, and the answer stays as it was pasted.
    QVERIFY(!w.Label3->isVisible());
    QCOMPARE(w.Edit1->text(), colle);
}

QTEST_MAIN(TestDialogues)
#include "tst_dialogues.moc"
