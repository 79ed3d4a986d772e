// The main window as the pupil first sees it: every control at its place with its look, the
// keyboard order, labels that keep their anchored edge, scrolling and stacking.

#include "Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <array>

namespace {

// How a control's size is checked.
enum Taille {
    Exacte,      // exactly the designed size
    Etiquette,   // self-sizing label: designed height, width close to the designed one
    HauteurSeule // self-sizing label with no designed width: designed height only
};

// The replacement font cannot match every designed width; a self-sizing label may differ from
// its designed width by at most this many pixels (the widest gap measured is 8 px, Label1).
constexpr int toleranceLargeur = 8;

// Compared exactly, both with palette entries and with pixels read from a grabbed image, so a
// colour that is off by one in a single channel fails.
const QColor purple{128, 0, 128};
const QColor yellow{255, 255, 0};
const QColor aqua{0, 255, 255};
const QColor lime{0, 255, 0};
const QColor fuchsia{255, 0, 255};
const QColor red{255, 0, 0};
const QColor blue{0, 0, 255};
const QColor silver{192, 192, 192};
const QColor teal{0, 128, 128};
const QColor white{255, 255, 255};
// Indexed by position, 0 being the units column at the far right and 7 the leftmost. The beads,
// the squares of the equivalence row and the "A" labels all take their expected colour from here,
// so the order must follow the columns.
const std::array<QColor, 8> couleurPerle{yellow, aqua, white, red, lime, fuchsia, silver, blue};

// One expected control. Rows are written as positional aggregates, so inserting or moving a field
// here shifts the meaning of the values in every call to ajouter.
struct Ligne
{
    QString nom;
    QByteArray genre;
    int x = 0, y = 0; // left, or right edge when droite
    bool droite = false;
    int l = 0, h = 0;
    Taille taille = Exacte;
    QColor couleur; // brush of a shape, text of a label or check box; invalid: not checked
    // Null and empty differ: a null caption leaves a label's text alone before it is measured,
    // while an empty one would be set like any other.
    QString dessin; // designed caption (null: none)
    QString depart; // caption on the first screen (null: same as designed)
    int police = 0; // pixel size of the font; 0: not checked
    bool gras = false;
    bool visible = true; // on the first screen
    bool actif = true;
    int main = -1; // 1 hand cursor, 0 arrow, -1 not checked
};

// Streams the fields in the order in which the data function adds its columns; Qt Test checks the
// type of each value against its column, so the two lists must change together. The enum travels
// as an int because its column is one. The control's name is the row tag, so a failure names the
// control.
void ajouter(const Ligne& l)
{
    QTest::newRow(qPrintable(l.nom))
        << l.nom << l.genre << l.x << l.y << l.droite << l.l << l.h << int(l.taille) << l.couleur
        << l.dessin << l.depart << l.police << l.gras << l.visible << l.actif << l.main;
}

QWidget* controle(TForm1& w, const QString& nom)
{
    return ui::findControl(w.client(), nom);
}

// Found by type alone, so this relies on the window having a single scroll area. Returns null if
// there is none, which windowTitleAndClientArea checks explicitly.
QScrollArea* defilement(TForm1& w)
{
    return w.findChild<QScrollArea*>();
}

} // namespace

// Every test, and every data row, builds its own FormFixture, so a caption, base or window size
// changed by one cannot reach the next.
class TestFenetre : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasItsDesignedPlaceAndLook_data();
    void everyControlHasItsDesignedPlaceAndLook();
    void clientHoldsExactlyTheDesignedControls();
    void windowTitleAndClientArea();
    void tabCyclesOverTheFourUsableControlsAtStart();
    void enterOrSpaceOnChooseBaseOpensTheBaseDialog_data();
    void enterOrSpaceOnChooseBaseOpensTheBaseDialog();
    void rightAlignedReadoutsKeepTheirRightEdge();
    void shrinkingTheWindowMovesNothingAndShowsScrollBars();
    void equivalenceRowStacksAboveTheBeads();
    void beadsArePaintedInTheColourOfTheirPosition();
};

// Builds the rows by rule where the layout is regular and from literal lists where it is not. It
// describes 136 objects: the 134 children of the client area that
// clientHoldsExactlyTheDesignedControls counts, plus the menu and its action. A control added to
// the window needs a row here and a new count there.
void TestFenetre::everyControlHasItsDesignedPlaceAndLook_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("genre");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("droite");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("taille");
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<QString>("dessin");
    QTest::addColumn<QString>("depart");
    QTest::addColumn<int>("police");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("actif");
    QTest::addColumn<int>("main");

    const QByteArray shape = "ui::Shape";
    const QByteArray label = "ui::AutoSizeLabel";
    const QByteArray bouton = "QPushButton";
    const QByteArray caseACocher = "QCheckBox";

    // 72 beads: shown as designed, hidden on the first screen (the number is 0).
    const std::array<const char*, 8> prefixes{"z", "u", "d", "t", "q", "c", "sx", "st"};
    // A bead's name is its column prefix followed by its row suffix, rows counted from the bottom.
    // "zu" is the lowest units bead, at (296, 248); "stn" has p = 7 and r = 9, which gives x = 296
    // - 280 = 16 and y = 248 - 224 = 24.
    const std::array<const char*, 9> suffixes{"u", "d", "t", "q", "c", "sx", "st", "h", "n"};
    for (int p = 0; p < 8; ++p)
        for (int r = 1; r <= 9; ++r)
            ajouter({QString::fromLatin1(prefixes[p]) + QString::fromLatin1(suffixes[r - 1]), shape,
                     296 - 40 * p, 248 - 28 * (r - 1), false, 25, 25, Exacte, couleurPerle[p],
                     QString(), QString(), 0, false, false, true, -1});

    // Column counters: designed "9", "0" in the units column and empty elsewhere at start.
    const std::array<const char*, 8> compteurs{"pzero",   "pun",   "pdeux", "ptrois",
                                               "pquatre", "pcinq", "psix",  "psept"};
    // Listed by hand because the spacing is uneven: 41 px between the first two counters, 40 px
    // between the others.
    const std::array<int, 8> gauches{304, 263, 223, 183, 143, 103, 63, 23};
    for (int p = 0; p < 8; ++p)
        ajouter({QString::fromLatin1(compteurs[p]), label, gauches[p], 278, false, 12, 24,
                 Etiquette, yellow, QStringLiteral("9"),
                 p == 0 ? QStringLiteral("0") : QStringLiteral(""), 19, true, true, true, -1});

    // Readouts, four of them keeping their right edge.
    ajouter({"NbrDecimal", label, 449, 44, true, 65, 16, Etiquette, aqua, "99999999", "0", 13, true,
             true, true, -1});
    // With droite set, x is the right edge: 449 with a designed width of 60 puts the left edge at
    // 389, give or take the font tolerance.
    ajouter({"basedix", label, 449, 68, true, 60, 16, Etiquette, aqua, "base dix", "base dix", 13,
             true, true, true, -1});
    ajouter({"NbrBaseN", label, 560, 44, true, 9, 16, Etiquette, yellow, "0", "0", 13, true, true,
             true, -1});
    ajouter({"baseN", label, 560, 68, true, 48, 16, Etiquette, yellow, "base ?", "base ?", 13, true,
             true, true, -1});
    ajouter({"CptDecimal", label, 316, 318, true, 65, 16, Etiquette, aqua, "99999999", "0", 13,
             true, true, true, -1});
    ajouter({"IndicBase", label, 20, 348, false, 64, 24, Etiquette, lime, "Base ?", "Base ?", 19,
             true, true, true, -1});

    // Equivalence row, all hidden.
    const std::array<const char*, 8> carres{"pzeroeq",   "puneq",   "pdeuxeq", "ptroiseq",
                                            "pquatreeq", "pcinqeq", "psixeq",  "psepteq"};
    // These lists run from the units leftwards, like couleurPerle. From left to right the units
    // end of the row reads: square of position 1 at 272, equals sign at 284, "BS" label at 296,
    // square of position 0 at 312.
    const std::array<int, 8> gauchesCarres{312, 272, 232, 192, 152, 112, 72, 32};
    const std::array<int, 8> gauchesA{296, 255, 215, 175, 134, 94, 56, 16};
    // Seven signs for eight squares, since a sign stands only between neighbouring positions.
    const std::array<int, 7> gauchesEgal{284, 244, 204, 164, 124, 84, 44};
    for (int p = 0; p < 8; ++p) {
        ajouter({QString::fromLatin1(carres[p]), shape, gauchesCarres[p], 8, false, 9, 9, Exacte,
                 couleurPerle[p], QString(), QString(), 0, false, false, true, -1});
        // The label names count from 1 while positions count from 0, so position 0 is "A1". The
        // text takes the colour of the square of the same position.
        ajouter({QStringLiteral("A%1").arg(p + 1), label, gauchesA[p], 6, false, 14, 13, Etiquette,
                 couleurPerle[p], "BS", "BS", 11, false, false, true, -1});
    }
    for (int k = 1; k <= 7; ++k)
        ajouter({QStringLiteral("egal%1").arg(k), label, gauchesEgal[k - 1], 6, false, 8, 13,
                 Etiquette, white, "=", "=", 11, true, false, true, -1});

    // Column markers "a" (leftmost) to "h" (units), hidden.
    struct Repere
    {
        const char* nom;
        int gauche;
        const char* lettre;
    };
    // Ordered from left to right, the reverse of the bead and counter lists. The numbers in the
    // names do not quite follow the positions: Label4 is at 264 and Label5 at 304, so the pairs
    // cannot be produced by a loop.
    const std::array<Repere, 8> reperes{{{"Label11", 24, "a"},
                                         {"Label10", 64, "b"},
                                         {"Label9", 104, "c"},
                                         {"Label8", 144, "d"},
                                         {"Label7", 184, "e"},
                                         {"Label6", 224, "f"},
                                         {"Label4", 264, "g"},
                                         {"Label5", 304, "h"}}};
    // The width of 0 is a placeholder: HauteurSeule never compares it and only asks that the label
    // have some width.
    for (const Repere& r : reperes)
        ajouter({r.nom, label, r.gauche, 304, false, 0, 13, HauteurSeule, yellow, r.lettre,
                 r.lettre, 11, false, false, true, -1});

    ajouter({"Shape1", shape, 0, 376, false, 585, 13, Exacte, teal, QString(), QString(), 0, false,
             true, true, -1});

    // Exercise row and verdict, hidden.
    ajouter({"Label1", label, 8, 408, false, 147, 16, Etiquette, yellow, "Quel est ce nombre ?",
             "Quel est ce nombre ?", 13, true, false, true, -1});
    // The colour is left invalid because the test never reads one for a line edit.
    ajouter({"Edit1", "QLineEdit", 168, 400, false, 105, 32, Exacte, QColor(), "", "", 19, true,
             false, true, -1});
    ajouter({"Label2", label, 280, 408, false, 146, 16, Etiquette, yellow,
             QStringLiteral("R\u00e9pondre et cliquer :"),
             QStringLiteral("R\u00e9pondre et cliquer :"), 13, true, false, true, -1});
    // Hidden yet enabled: the two states are checked separately, and a hidden control must still
    // report its own enabled state and hand cursor.
    ajouter({"Button5", bouton, 440, 404, false, 89, 25, Exacte, QColor(),
             QStringLiteral("&Voir la r\u00e9ponse"), QStringLiteral("&Voir la r\u00e9ponse"), 11,
             false, false, true, 1});
    ajouter({"Label3", label, 472, 168, false, 92, 32, Etiquette, yellow, "Bravo !", "Bravo !", 27,
             true, false, true, -1});

    // Commands.
    ajouter({"boutonAjouter", bouton, 344, 144, false, 97, 25, Exacte, QColor(),
             QStringLiteral("&Ajouter une unit\u00e9"), QStringLiteral("&Ajouter une unit\u00e9"),
             11, false, true, false, 1});
    // The one push button both visible and enabled on the first screen, which is why the keyboard
    // tests start from it.
    ajouter({"boutonBase", bouton, 149, 348, false, 105, 25, Exacte, QColor(), "Choisir la &base",
             "Choisir la &base", 11, false, true, true, 1});
    ajouter({"boutonRAZ", bouton, 344, 207, false, 97, 25, Exacte, QColor(), "RA&Z", "RA&Z", 11,
             false, true, false, 1});
    ajouter({"boutonEnlever", bouton, 344, 176, false, 97, 25, Exacte, QColor(),
             QStringLiteral("&Enlever une unit\u00e9"), QStringLiteral("&Enlever une unit\u00e9"),
             11, false, true, false, 1});
    ajouter({"boutonConvertir", bouton, 343, 9, false, 106, 25, Exacte, QColor(),
             "&Convertir un nombre", "&Convertir un nombre", 11, false, true, false, 1});
    ajouter({"Button4", bouton, 454, 9, false, 106, 25, Exacte, QColor(), "Cac&her", "Cac&her", 11,
             false, true, false, 1});
    ajouter({"Button6", bouton, 343, 100, false, 217, 25, Exacte, QColor(), "E&xercice",
             "E&xercice", 13, true, true, false, 1});
    // The check boxes must show the plain arrow, unlike the push buttons and the picture, which
    // ask for the hand.
    ajouter({"CheckBox1", caseACocher, 344, 280, false, 97, 17, Exacte, lime, "Voir le compteur",
             "Voir le compteur", 11, false, true, true, 0});
    ajouter({"CheckBox2", caseACocher, 344, 317, false, 164, 17, Exacte, lime,
             QStringLiteral("Voir le compteur d\u00e9cimal"),
             QStringLiteral("Voir le compteur d\u00e9cimal"), 11, false, true, true, 0});
    ajouter({"CheckBox3", caseACocher, 344, 243, false, 153, 17, Exacte, lime,
             QStringLiteral("Afficher les \u00e9quivalences"),
             QStringLiteral("Afficher les \u00e9quivalences"), 11, false, true, true, 0});

    ajouter({"Image1", "ui::PictureBox", 546, 337, false, 33, 33, Exacte, QColor(), QString(),
             QString(), 0, false, true, true, 1});

    // The context menu and its item live on the window itself, not in the client area.
    ajouter({"PopupMenu1", "QMenu", 0, 0, false, 0, 0, Exacte, QColor(), QString(), QString(), 0,
             false, false, true, -1});
    // Only the caption and the visible and enabled flags count for this row; the geometry, font
    // and cursor values are fillers, as the test returns before reaching those checks.
    ajouter({"Aide1", "QAction", 0, 0, false, 0, 0, Exacte, QColor(), "Aide", "Aide", 0, false,
             true, true, -1});
}

// Checks one row in a fixed order. The menu and the action have their own branches and return
// early. For any other control, the state on the first screen is checked first, then a label is
// given its designed caption, and the geometry is measured last.
void TestFenetre::everyControlHasItsDesignedPlaceAndLook()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, genre);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, droite);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, taille);
    QFETCH(QColor, couleur);
    QFETCH(QString, dessin);
    QFETCH(QString, depart);
    QFETCH(int, police);
    QFETCH(bool, gras);
    QFETCH(bool, visible);
    QFETCH(bool, actif);
    QFETCH(int, main);

    FormFixture f;
    TForm1& w = f.form();

    // Must come before the lookup by name below, which covers only the client area.
    if (genre == "QMenu") {
        auto* menu = w.findChild<QMenu*>(nom);
        QVERIFY(menu);
        QCOMPARE(menu, w.PopupMenu1);
        QVERIFY(!menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first(), w.Aide1);
        return;
    }
    if (genre == "QAction") {
        auto* action = w.findChild<QAction*>(nom);
        QVERIFY(action);
        QCOMPARE(action, w.Aide1);
        QCOMPARE(action->text(), dessin);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(action->isVisible(), visible);
        QCOMPARE(action->isEnabled(), actif);
        return;
    }

    // Looked up by name ignoring case, as the program does.
    QWidget* c = controle(w, nom);
    // QVERIFY2 leaves the test function on failure, so the lines below may use the pointer without
    // another check.
    QVERIFY2(c, "no control of that name");
    QCOMPARE(controle(w, nom.toUpper()), c);
    QCOMPARE(c->parentWidget(), w.client());
    // An exact match on the class name, not a cast: a subclass of QPushButton with its own
    // Q_OBJECT would fail here.
    QCOMPARE(QByteArray(c->metaObject()->className()), genre);

    // Qt reports a child as visible only when all its ancestors are shown too, so this also
    // depends on the fixture having shown the window.
    QCOMPARE(c->isVisible(), visible);
    QCOMPARE(c->isEnabled(), actif);
    if (main >= 0)
        QCOMPARE(c->cursor().shape(), main ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (police > 0) {
        // Qt returns -1 as the pixel size of a font set in points, so the program must size its
        // fonts in pixels for this to pass.
        QCOMPARE(c->font().pixelSize(), police);
        QCOMPARE(c->font().bold(), gras);
    }

    // The kinds exclude one another, so at most one of these casts succeeds; a control of another
    // kind, such as Image1, goes straight to the geometry.
    if (auto* shape = qobject_cast<ui::Shape*>(c))
        QCOMPARE(shape->brushColor(), couleur);
    if (auto* bouton = qobject_cast<QPushButton*>(c))
        QCOMPARE(bouton->text(), depart);
    if (auto* boite = qobject_cast<QCheckBox*>(c)) {
        QCOMPARE(boite->text(), depart);
        QVERIFY(boite->isChecked());
        QCOMPARE(boite->palette().color(boite->foregroundRole()), couleur);
    }
    if (auto* champ = qobject_cast<QLineEdit*>(c))
        QCOMPARE(champ->text(), depart);

    auto* etiquette = qobject_cast<ui::AutoSizeLabel*>(c);
    if (etiquette) {
        // Has to be read before the designed caption replaces it a few lines below: NbrDecimal
        // starts as "0" but was designed as "99999999".
        QCOMPARE(etiquette->caption(), depart);
        QCOMPARE(etiquette->palette().color(QPalette::WindowText), couleur);
        // Every label paints its own purple background and never wraps.
        QVERIFY(etiquette->autoFillBackground());
        QCOMPARE(etiquette->palette().color(QPalette::Window), purple);
        QVERIFY(!etiquette->wordWrap());
        QCOMPARE(bool(etiquette->alignment() & Qt::AlignRight), droite);
        // The designed size is that of the designed caption.
        if (!dessin.isNull())
            etiquette->setCaption(dessin);
    }

    // Read only now, so that the label has already resized itself to its designed caption. For a
    // right-aligned label this also shows that the growth went leftwards: NbrDecimal must still
    // end at 449.
    const QRect g = c->geometry();
    // Computed as x plus width because QRect::right() returns the last column inside the
    // rectangle, one less than the designed edge.
    QCOMPARE(droite ? g.x() + g.width() : g.x(), x);
    QCOMPARE(g.y(), y);
    switch (taille) {
    case Exacte:
        QCOMPARE(g.size(), QSize(largeur, hauteur));
        break;
    case Etiquette:
        QCOMPARE(g.height(), hauteur);
        // For basedix, designed 60 px wide, any width from 52 to 68 passes. The message gives both
        // widths, so a new font's gap can be read from the failure.
        QVERIFY2(
            qAbs(g.width() - largeur) <= toleranceLargeur,
            qPrintable(QStringLiteral("width %1 for designed %2").arg(g.width()).arg(largeur)));
        break;
    case HauteurSeule:
        QCOMPARE(g.height(), hauteur);
        QVERIFY(g.width() > 0);
        break;
    }
}

// Complements the table: that test finds each expected control, this one fails on an extra one.
void TestFenetre::clientHoldsExactlyTheDesignedControls()
{
    FormFixture f;
    TForm1& w = f.form();
    // 134 controls in the client area; the context menu and its item make 136.
    const auto enfants = w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The sum is 72 beads, 8 counters, 6 readouts, 23 pieces of the equivalence row, 8 markers, 5
    // exercise controls, the band, 7 buttons, 3 check boxes and the picture.
    QCOMPARE(enfants.size(), 134);
    QStringList noms;
    for (QWidget* e : enfants)
        noms << e->objectName().toLower();
    // Names are folded to lower case first because the lookup ignores case: two names differing
    // only in case would be ambiguous. Unnamed children would collapse into one entry and also
    // lower the count.
    noms.removeDuplicates();
    QCOMPARE(noms.size(), 134);
    QVERIFY(w.findChild<QMenu*>(QStringLiteral("PopupMenu1")));
    QVERIFY(w.findChild<QAction*>(QStringLiteral("Aide1")));
}

void TestFenetre::windowTitleAndClientArea()
{
    FormFixture f;
    TForm1& w = f.form();
    // Only the two ends of the title are fixed; what stands between the parentheses is not
    // checked.
    QVERIFY2(w.windowTitle().startsWith(QStringLiteral("Tarvelio (")), qPrintable(w.windowTitle()));
    QVERIFY(w.windowTitle().endsWith(QLatin1Char(')')));
    QCOMPARE(w.client()->size(), QSize(585, 446));
    // At its first size the whole client area is in view, without scroll bars.
    QScrollArea* zone = defilement(w);
    QVERIFY(zone);
    QCOMPARE(zone->viewport()->size(), QSize(585, 446));
    QVERIFY(!zone->horizontalScrollBar()->isVisible());
    QVERIFY(!zone->verticalScrollBar()->isVisible());
    // The window paints purple around and behind its controls.
    const QImage image = w.client()->grab().toImage();
    // Both points lie clear of the controls: (580, 5) is to the right of Button4, which ends at
    // 560, and (100, 440) is below the answer field, which ends at 432. Image and widget
    // coordinates agree only at a device pixel ratio of 1.
    QCOMPARE(image.pixelColor(580, 5), purple);
    QCOMPARE(image.pixelColor(100, 440), purple);
}

void TestFenetre::tabCyclesOverTheFourUsableControlsAtStart()
{
    FormFixture f;
    TForm1& w = f.form();
    // The other push buttons are disabled or hidden at the start, so the focus must skip them.
    const QList<QWidget*> cycle{w.boutonBase, w.CheckBox1, w.CheckBox2, w.CheckBox3};
    QCOMPARE(w.focusWidget(), cycle[0]);
    // Eight steps make two full laps, which proves that the focus wraps: at i = 4 and i = 8 it is
    // back on boutonBase. The backward loop starts from there, so its first stop, i = 7, is
    // CheckBox3.
    for (int i = 1; i <= 8; ++i) {
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), cycle[i % 4]);
    }
    // Backwards too, and the check boxes keep their state.
    for (int i = 7; i >= 0; --i) {
        QTest::keyClick(w.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.focusWidget(), cycle[i % 4]);
    }
    // Moving the focus must neither toggle a box nor press the base button, which would have
    // recorded a prompt.
    QVERIFY(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
    QVERIFY(f.dialogs().prompts.empty());
}

void TestFenetre::enterOrSpaceOnChooseBaseOpensTheBaseDialog_data()
{
    QTest::addColumn<int>("touche");
    // Qt has separate codes for the main Return key and the keypad Enter, so each needs its own
    // row.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestFenetre::enterOrSpaceOnChooseBaseOpensTheBaseDialog()
{
    QFETCH(int, touche);
    FormFixture f;
    TForm1& w = f.form();
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonBase));
    // Queued before the key press, because the dialog is opened and answered before keyClick
    // returns.
    f.dialogs().answer(QStringLiteral("6"));
    QTest::keyClick(w.focusWidget(), Qt::Key(touche));
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(1));
    QCOMPARE(f.dialogs().prompts[0].caption, QStringLiteral("Choix de la base"));
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base six"));
    QCOMPARE(w.EtatAbaque.base, 6);
    // The focus can land here only once the base is chosen: boutonAjouter is disabled on the first
    // screen.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.boutonAjouter));
}

void TestFenetre::rightAlignedReadoutsKeepTheirRightEdge()
{
    FormFixture f;
    TForm1& w = f.form();
    // Taken while the readout shows "0", to be compared with the width at the end, when it shows a
    // single "0" again.
    const int largeurZero = w.NbrBaseN->width();
    QCOMPARE(w.NbrBaseN->geometry().right() + 1, 560);

    f.chooseBase(2);
    // 255 is 11111111 in base 2, so the readout grows from one digit to eight, the widest case for
    // that base.
    f.convert(255);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("11111111"));
    QCOMPARE(w.NbrBaseN->geometry().right() + 1, 560);
    // A loose bound, since exact widths depend on the font; it only proves that the label really
    // grew, without which the edge checks would mean little.
    QVERIFY(w.NbrBaseN->width() > 4 * largeurZero);
    QCOMPARE(w.baseN->caption(), QStringLiteral("base deux"));
    QCOMPARE(w.baseN->geometry().right() + 1, 560);
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("255"));
    QCOMPARE(w.NbrDecimal->geometry().right() + 1, 449);
    QCOMPARE(w.basedix->geometry().right() + 1, 449);
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("255"));
    QCOMPARE(w.CptDecimal->geometry().right() + 1, 316);
    // The left-aligned base label keeps its left edge while it grows.
    QCOMPARE(w.IndicBase->caption(), QStringLiteral("Base deux"));
    QCOMPARE(w.IndicBase->x(), 20);

    // Shrinking back to one digit keeps the right edges.
    f.dialogs().answer(QStringLiteral("10"));
    // Choosing a base again also puts the number back to 0, which is what shrinks the readouts.
    QTest::mouseClick(w.boutonBase, Qt::LeftButton);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("0"));
    QCOMPARE(w.NbrBaseN->geometry().right() + 1, 560);
    QCOMPARE(w.NbrBaseN->width(), largeurZero);
    QCOMPARE(w.CptDecimal->geometry().right() + 1, 316);
    QCOMPARE(w.NbrDecimal->geometry().right() + 1, 449);
}

void TestFenetre::shrinkingTheWindowMovesNothingAndShowsScrollBars()
{
    FormFixture f;
    TForm1& w = f.form();
    // The same list serves both comparisons, so index i refers to the same control in avant and in
    // enfants.
    const auto enfants = w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QRect> avant;
    for (QWidget* e : enfants)
        avant << e->geometry();

    w.resize(300, 200);
    // The window system may apply a resize later, so the size and the first scroll bar are polled
    // before anything else is compared.
    QTRY_COMPARE(w.size(), QSize(300, 200));
    QScrollArea* zone = defilement(w);
    QTRY_VERIFY(zone->horizontalScrollBar()->isVisible());
    QVERIFY(zone->verticalScrollBar()->isVisible());
    QCOMPARE(w.client()->size(), QSize(585, 446));
    // Geometry is relative to the client widget, which keeps its full size inside the scroll area,
    // so these values must hold whatever the scroll position.
    for (int i = 0; i < enfants.size(); ++i)
        QCOMPARE(enfants[i]->geometry(), avant[i]);

    // Scrolling reaches the bottom-right corner of the client area.
    zone->horizontalScrollBar()->setValue(zone->horizontalScrollBar()->maximum());
    zone->verticalScrollBar()->setValue(zone->verticalScrollBar()->maximum());
    // At full scroll the client is shifted by 585 minus the viewport width, so its corner maps
    // exactly to the viewport's own corner; a range too short would leave it beyond.
    const QPoint coin = w.client()->mapTo(zone->viewport(), QPoint(585, 446));
    QCOMPARE(coin, QPoint(zone->viewport()->width(), zone->viewport()->height()));

    // Growing back hides the scroll bars and still moves nothing.
    w.resize(585, 446);
    QTRY_VERIFY(!zone->horizontalScrollBar()->isVisible());
    QVERIFY(!zone->verticalScrollBar()->isVisible());
    for (int i = 0; i < enfants.size(); ++i)
        QCOMPARE(enfants[i]->geometry(), avant[i]);
}

void TestFenetre::equivalenceRowStacksAboveTheBeads()
{
    FormFixture f;
    TForm1& w = f.form();
    // Children are stacked in creation order: every piece of the row comes after every bead.
    const auto enfants = w.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Stays at -1 if no bead is a direct child of the client, which the check after the loops
    // catches. A piece of the row missing from the list also has index -1 and fails its
    // comparison.
    int dernierePerle = -1;
    for (const auto& colonne : w.perles)
        for (ui::Shape* perle : colonne)
            dernierePerle = std::max(dernierePerle, int(enfants.indexOf(perle)));
    QVERIFY(dernierePerle >= 0);
    for (QWidget* piece : ligneEquivalence(w))
        QVERIFY2(enfants.indexOf(piece) > dernierePerle, qPrintable(piece->objectName()));

    // Base 2 places the row in the band of bead row 2; 1 + 1 shows it for a carry into the
    // twos. With the bead under it shown, the square is what the pupil sees there.
    f.chooseBase(2);
    // Starting from 1, one click makes 2, written 10 in base 2: the units overflow, which is what
    // brings the row up.
    f.convert(1);
    QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
    QVERIFY(w.carresEquiv[0]->isVisible());
    // Bead row 2 covers y 220 to 244, and a 9 px square centred in it starts at 220 + 8 = 228.
    QCOMPARE(w.carresEquiv[0]->geometry(), QRect(312, 228, 9, 9));
    QVERIFY(w.perles[0][1]->geometry().contains(QPoint(316, 232)));
    // Shown by hand because the number is now 10 in base 2, which leaves the units column empty;
    // without it nothing would overlap the square.
    w.perles[0][1]->show();
    QCOMPARE(w.client()->childAt(316, 232), static_cast<QWidget*>(w.carresEquiv[0]));
    const QImage image = w.client()->grab().toImage();
    QCOMPARE(image.pixelColor(316, 232), yellow);
    // This pixel tells the two apart. The units bead and its square are both yellow, so the centre
    // would look the same with either on top, but (312, 228) is the square's black corner and
    // falls inside the bead's yellow fill.
    QCOMPARE(image.pixelColor(312, 228), QColor(Qt::black));
}

void TestFenetre::beadsArePaintedInTheColourOfTheirPosition()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // Eight nines fill every column to its ninth bead, so all 72 beads are visible and can be
    // checked in one image.
    f.convert(99999999);
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("99999999"));
    for (int p = 0; p < 8; ++p)
        QCOMPARE(f.beadStack(p), 9);

    const QImage image = w.client()->grab().toImage();
    for (int p = 0; p < 8; ++p) {
        // Rows count from 0 here and from 1 in the table and the messages. The gap is probed under
        // each bead but the lowest: for r = 1 the bead covers y 220 to 244, the next one down
        // starts at 248, and the probe at 246 is the middle of the three free pixels.
        for (int r = 0; r < 9; ++r) {
            const QRect g = w.perles[p][r]->geometry();
            QCOMPARE(g, QRect(296 - 40 * p, 248 - 28 * r, 25, 25));
            const QString ou = QStringLiteral("position %1 row %2").arg(p).arg(r + 1);
            QVERIFY2(image.pixelColor(g.center()) == couleurPerle[p], qPrintable(ou));
            // A 1 px black outline, then the fill.
            QVERIFY2(image.pixelColor(g.topLeft()) == QColor(Qt::black), qPrintable(ou));
            QVERIFY2(image.pixelColor(g.bottomRight()) == QColor(Qt::black), qPrintable(ou));
            QVERIFY2(image.pixelColor(g.topLeft() + QPoint(1, 1)) == couleurPerle[p],
                     qPrintable(ou));
            // Between two beads of a column the purple window shows.
            if (r > 0)
                QVERIFY2(image.pixelColor(g.center().x(), g.bottom() + 2) == purple,
                         qPrintable(ou));
        }
    }
    // The teal band spans the whole width.
    QCOMPARE(image.pixelColor(2, 382), teal);
    // Both points are 2 px in from an end of the 585 px band and halfway down it, clear of its
    // edges.
    QCOMPARE(image.pixelColor(582, 382), teal);
}

// Supplies a main() that creates the QApplication the widgets need. The generated file included
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
