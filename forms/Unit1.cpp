/*
 * Runs an abacus window that counts, writes numbers in a chosen base and quizzes the pupil on
 * reading one. The present number, base and digits sit in EtatAbaque: a command changes the
 * number, `Convertir` writes its digits on the counter labels, and `AfficheAbaques` reads those
 * captions back to show the beads. The captions are therefore working state as well as display,
 * even while hidden. Choosing a base comes before counting, because it sets the maximum and
 * enables the commands. The constructor creates the controls, connects them and only then lets
 * `FormCreate` write the first values.
 */
#include "forms/Unit1.h"

#include "forms/Couleurs.h"
#include "forms/Descriptions.h"
#include "forms/Icones.h"
#include "forms/Unit2.h"
#include "model/Abaque.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using tarvelio::nbPositions;
using tarvelio::nbRangees;
using ui::AutoSizeLabel;

namespace {

// Client area of the designed window.
constexpr int largeurClient = 585;
constexpr int hauteurClient = 446;

// Bead names: column prefix by position (units first), row suffix from the bottom.
constexpr std::array<const char*, nbPositions> prefixes{"z", "u", "d", "t", "q", "c", "sx", "st"};
constexpr std::array<const char*, nbRangees> suffixes{"u",  "d",  "t", "q", "c",
                                                      "sx", "st", "h", "n"};

// Columns run from right to left, 40 pixels apart: position 0 starts at 296 and position 7 at 296
// - 280 = 16. A bead is 25 wide, which leaves 15 between columns.
int gauchePerle(int p)
{
    return 296 - 40 * p;
}
// Rows climb by 28 pixels and a bead is 25 high, so 3 pixels part them. Row 8 lies at 248 - 224 =
// 24.
int hautPerle(int rangee)
{
    return 248 - 28 * rangee;
} // rangee 0 is the bottom row

constexpr std::array<const char*, nbPositions> nomsCompteurs{"pzero",   "pun",   "pdeux", "ptrois",
                                                             "pquatre", "pcinq", "psix",  "psept"};
// The steps are not even (304 to 263 is 41, the next ones are 40), so these edges are listed and
// cannot come from a formula like that of `gauchePerle`.
constexpr std::array<int, nbPositions> gauchesCompteurs{304, 263, 223, 183, 143, 103, 63, 23};

// Equivalence row, by position: square, label A(p+1) above the column's left edge.
constexpr std::array<const char*, nbPositions> nomsCarres{
    "pzeroeq", "puneq", "pdeuxeq", "ptroiseq", "pquatreeq", "pcinqeq", "psixeq", "psepteq"};
constexpr std::array<int, nbPositions> gauchesCarres{312, 272, 232, 192, 152, 112, 72, 32};
constexpr std::array<int, nbPositions> gauchesA{296, 255, 215, 175, 134, 94, 56, 16};
// egal1 … egal7: between the columns of positions k and k - 1.
constexpr std::array<int, 7> gauchesEgal{284, 244, 204, 164, 124, 84, 44};

// Column markers by position: name, left and letter ("a" is the leftmost column).
struct Repere
{
    const char* nom;
    int gauche;
    const char* lettre;
};
// The names must stay Label4 to Label11: `CacherRepere` and `Button6Click` build them from a
// number to find the markers again, and no field keeps a pointer to a marker.
constexpr std::array<Repere, nbPositions> reperes{{{"Label5", 304, "h"},
                                                   {"Label4", 264, "g"},
                                                   {"Label6", 224, "f"},
                                                   {"Label7", 184, "e"},
                                                   {"Label8", 144, "d"},
                                                   {"Label9", 104, "c"},
                                                   {"Label10", 64, "b"},
                                                   {"Label11", 24, "a"}}};

// Button4's text doubles as the record of whether the readouts are on show: `cacher` means they
// are shown and can be hidden. Several methods compare the text with these two strings, the &
// included, so a caption has to be changed here and nowhere else.
const QString cacher = QStringLiteral("Cac&her");
const QString voir = QStringLiteral("Voi&r");

QString qs(const std::string& texte)
{
    return QString::fromStdString(texte);
}

QString texteDecimal(std::int32_t valeur)
{
    return qs(tarvelio::texteDecimal(valeur));
}

// The help text: the working folder's "Tarvelio.txt" first, then the one installed with the
// program (share/tarvelio beside bin/, or the program's own folder). Empty when there is none.
QString fichierAide()
{
    const QString nom = QStringLiteral("Tarvelio.txt");
    const QString programme = QCoreApplication::applicationDirPath();
    for (const QString& dossier :
         {QDir::currentPath(), programme + QStringLiteral("/../share/tarvelio"), programme}) {
        const QFileInfo fichier(QDir(dossier), nom);
        if (fichier.isFile())
            return QDir::cleanPath(fichier.absoluteFilePath());
    }
    return {};
}

QPushButton* creerBouton(QWidget* parent, const char* nom, const QString& caption, QRect place)
{
    auto* bouton = new QPushButton(caption, parent);
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setGeometry(place);
    bouton->setCursor(Qt::PointingHandCursor);
    // Enter presses the focused button, as Space does.
    bouton->setAutoDefault(true);
    return bouton;
}

QCheckBox* creerCase(QWidget* parent, const char* nom, const QString& caption, QRect place)
{
    auto* boite = new QCheckBox(caption, parent);
    boite->setObjectName(QString::fromLatin1(nom));
    boite->setGeometry(place);
    boite->setFont(ui::formFont(8));
    boite->setPalette(ui::coloredPalette(boite->palette(), couleurs::purple, couleurs::lime));
    // Checked before `relierEvenements` connects the box, so no handler runs for this first
    // change.
    boite->setChecked(true);
    return boite;
}

AutoSizeLabel* creerEtiquette(QWidget* parent, const QString& nom, const QString& caption, int bord,
                              int haut, const QFont& police, const QColor& couleur,
                              AutoSizeLabel::Anchor ancre = AutoSizeLabel::Anchor::Left)
{
    auto* etiquette = new AutoSizeLabel(parent, nom, ancre);
    etiquette->setPalette(ui::coloredPalette(etiquette->palette(), couleurs::purple, couleur));
    etiquette->setFont(police);
    etiquette->setText(caption);
    etiquette->place(bord, haut);
    return etiquette;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvelio (l'\u00e9quipe Tarvelio, 2026)"));
    setWindowIcon(iconeFenetre());
    setPalette(
        ui::coloredPalette(palette(), couleurs::purple, palette().color(QPalette::WindowText)));
    setAutoFillBackground(true);
    resize(largeurClient, hauteurClient);

    defilement_ = new QScrollArea(this);
    defilement_->setFrameShape(QFrame::NoFrame);
    defilement_->setFocusPolicy(Qt::NoFocus);
    defilement_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The client area keeps its designed size whatever the window's: a smaller window scrolls over
    // it, a larger one leaves it at the top left.
    defilement_->setWidgetResizable(false);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(defilement_);

    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(largeurClient, hauteurClient);
    client_->setPalette(palette());
    client_->setAutoFillBackground(true);
    client_->setFont(ui::formFont(8));
    defilement_->setWidget(client_);
    defilement_->viewport()->setPalette(palette());

    // The handlers need existing controls, and `FormCreate` writes into the counters, so the order
    // is fixed. boutonBase then takes the focus, since the other commands stay disabled until a
    // base is chosen.
    creerControles();
    relierEvenements();
    FormCreate();
    boutonBase->setFocus();
}

void TForm1::creerControles()
{
    QWidget* c = client_;
    const QFont police8 = ui::formFont(8);
    const QFont police10Gras = ui::formFont(10, true);
    const QFont police14Gras = ui::formFont(14, true);

    Shape1 = new ui::Shape(c, QStringLiteral("Shape1"), couleurs::teal);
    Shape1->setGeometry(0, 376, 585, 13);

    for (int p = 0; p < nbPositions; ++p) {
        for (int r = 0; r < nbRangees; ++r) {
            const QString nom = QString::fromLatin1(prefixes[p]) + QString::fromLatin1(suffixes[r]);
            auto* perle = new ui::Shape(c, nom, couleurs::perle[p]);
            perle->setGeometry(gauchePerle(p), hautPerle(r), 25, 25);
            perle->setAccessibleDescription(descriptions::perle(p, r));
            perles[p][r] = perle;
        }
    }

    for (int p = 0; p < nbPositions; ++p) {
        compteurs[p] = creerEtiquette(c, QString::fromLatin1(nomsCompteurs[p]), QStringLiteral("9"),
                                      gauchesCompteurs[p], 278, police14Gras, couleurs::yellow);
    }
    pzero = compteurs[0];
    pun = compteurs[1];
    pdeux = compteurs[2];
    ptrois = compteurs[3];
    pquatre = compteurs[4];
    pcinq = compteurs[5];
    psix = compteurs[6];
    psept = compteurs[7];

    // The readouts line up with the right sides of the buttons above them: 449 is 343 + 106, the
    // end of boutonConvertir, and 560 is 454 + 106, the end of Button4.
    const auto droite = AutoSizeLabel::Anchor::Right;
    NbrDecimal = creerEtiquette(c, QStringLiteral("NbrDecimal"), QStringLiteral("99999999"), 449,
                                44, police10Gras, couleurs::aqua, droite);
    basedix = creerEtiquette(c, QStringLiteral("basedix"), QStringLiteral("base dix"), 449, 68,
                             police10Gras, couleurs::aqua, droite);
    NbrBaseN = creerEtiquette(c, QStringLiteral("NbrBaseN"), QStringLiteral("0"), 560, 44,
                              police10Gras, couleurs::yellow, droite);
    baseN = creerEtiquette(c, QStringLiteral("baseN"), QStringLiteral("base ?"), 560, 68,
                           police10Gras, couleurs::yellow, droite);
    CptDecimal = creerEtiquette(c, QStringLiteral("CptDecimal"), QStringLiteral("99999999"), 316,
                                318, police10Gras, couleurs::aqua, droite);
    IndicBase = creerEtiquette(c, QStringLiteral("IndicBase"), QStringLiteral("Base ?"), 20, 348,
                               police14Gras, couleurs::lime);
    // What each readout stands for, for screen readers (their names are their captions).
    NbrDecimal->setAccessibleDescription(QStringLiteral("nombre en base dix"));
    NbrBaseN->setAccessibleDescription(QStringLiteral("nombre \u00e9crit dans la base choisie"));
    CptDecimal->setAccessibleDescription(QStringLiteral("compteur d\u00e9cimal"));

    // The equivalence row is created after the beads so that it stacks above them.
    for (int p = 0; p < nbPositions; ++p) {
        etiquettesA[p] = creerEtiquette(c, QStringLiteral("A%1").arg(p + 1), QStringLiteral("BS"),
                                        gauchesA[p], 6, police8, couleurs::perle[p]);
        // Qt shows a window's children along with it unless they were hidden explicitly, so
        // without this call the row would appear at start-up.
        etiquettesA[p]->hide();
    }
    for (int k = 1; k <= 7; ++k) {
        // Named from 1 but stored from 0: "egal1" is egal[0], between the units and the next
        // column. `equivalence` therefore shows egal[k - 1] for a carry into position k.
        egal[k - 1] = creerEtiquette(c, QStringLiteral("egal%1").arg(k), QStringLiteral("="),
                                     gauchesEgal[k - 1], 6, ui::formFont(8, true), couleurs::white);
        egal[k - 1]->hide();
    }
    for (int p = 0; p < nbPositions; ++p) {
        carresEquiv[p] = new ui::Shape(c, QString::fromLatin1(nomsCarres[p]), couleurs::perle[p]);
        carresEquiv[p]->setGeometry(gauchesCarres[p], 8, 9, 9);
        carresEquiv[p]->setAccessibleDescription(descriptions::carre(p));
        carresEquiv[p]->hide();
    }

    for (const Repere& r : reperes) {
        auto* marqueur =
            creerEtiquette(c, QString::fromLatin1(r.nom), QString::fromLatin1(r.lettre), r.gauche,
                           304, police8, couleurs::yellow);
        marqueur->hide();
    }

    Label1 = creerEtiquette(c, QStringLiteral("Label1"), QStringLiteral("Quel est ce nombre ?"), 8,
                            408, police10Gras, couleurs::yellow);
    Edit1 = new QLineEdit(c);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // 8 px wider than designed: eight digits of the answer font and the cursor fit whole.
    Edit1->setGeometry(168, 400, 105, 32);
    Edit1->setFont(police14Gras);
    Edit1->setAccessibleName(QStringLiteral("Quel est ce nombre ?"));
    Label2 =
        creerEtiquette(c, QStringLiteral("Label2"), QStringLiteral("R\u00e9pondre et cliquer :"),
                       280, 408, police10Gras, couleurs::yellow);
    Button5 =
        creerBouton(c, "Button5", QStringLiteral("&Voir la r\u00e9ponse"), {440, 404, 89, 25});
    Label3 = creerEtiquette(c, QStringLiteral("Label3"), QStringLiteral("Bravo !"), 472, 168,
                            ui::formFont(20, true), couleurs::yellow);
    // `Button6Click` shows this row again, all but Label3, the verdict, which waits for
    // `VoirReponse`. `FinExo` hides the same five controls.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Edit1, Label2, Button5, Label3})
        w->hide();

    boutonAjouter = creerBouton(c, "boutonAjouter", QStringLiteral("&Ajouter une unit\u00e9"),
                                {344, 144, 97, 25});
    boutonBase =
        creerBouton(c, "boutonBase", QStringLiteral("Choisir la &base"), {149, 348, 105, 25});
    boutonRAZ = creerBouton(c, "boutonRAZ", QStringLiteral("RA&Z"), {344, 207, 97, 25});
    boutonEnlever = creerBouton(c, "boutonEnlever", QStringLiteral("&Enlever une unit\u00e9"),
                                {344, 176, 97, 25});
    boutonConvertir = creerBouton(c, "boutonConvertir", QStringLiteral("&Convertir un nombre"),
                                  {343, 9, 106, 25});
    Button4 = creerBouton(c, "Button4", cacher, {454, 9, 106, 25});
    Button6 = creerBouton(c, "Button6", QStringLiteral("E&xercice"), {343, 100, 217, 25});
    Button6->setFont(police10Gras);
    // Without a base there is no maximum to count up to or to draw a number from.
    // `boutonBaseClick` enables these buttons, except boutonEnlever, which waits for a first unit.
    for (QWidget* w : std::initializer_list<QWidget*>{boutonAjouter, boutonRAZ, boutonEnlever,
                                                      boutonConvertir, Button4, Button6})
        w->setEnabled(false);

    CheckBox1 = creerCase(c, "CheckBox1", QStringLiteral("Voir le compteur"), {344, 280, 97, 17});
    CheckBox2 = creerCase(c, "CheckBox2", QStringLiteral("Voir le compteur d\u00e9cimal"),
                          {344, 317, 164, 17});
    CheckBox3 = creerCase(c, "CheckBox3", QStringLiteral("Afficher les \u00e9quivalences"),
                          {344, 243, 153, 17});

    Image1 = new ui::PictureBox(c, QStringLiteral("Image1"));
    Image1->setGeometry(546, 337, 33, 33);
    Image1->setPixmap(monogramme());
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setAccessibleName(QStringLiteral("Auteur"));
    Image1->setAccessibleDescription(QStringLiteral("Ouvre la fen\u00eatre Auteur"));

    // Keyboard order of the commands.
    const std::array<QWidget*, 12> ordre{boutonAjouter,   boutonBase, boutonRAZ, boutonEnlever,
                                         boutonConvertir, Button4,    Edit1,     Button5,
                                         Button6,         CheckBox1,  CheckBox2, CheckBox3};
    for (std::size_t i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Aide1 = new QAction(QStringLiteral("Aide"), this);
    Aide1->setObjectName(QStringLiteral("Aide1"));
    Aide1->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 chooses the item from every control of this window, the answer field included.
    Aide1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Aide1);
    // The menu only lists the action. Adding it to the window as well is what makes F1 work while
    // the menu is closed.
    addAction(Aide1);
    // The menu answers a right click anywhere in the window: the controls pass it on to the
    // window, and so does the area around the designed one when the window is enlarged.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
}

void TForm1::relierEvenements()
{
    using ui::connectHandler;
    connectHandler(boutonAjouter, &QPushButton::clicked, this, [this] { boutonAjouterClick(); });
    connectHandler(boutonBase, &QPushButton::clicked, this, [this] { boutonBaseClick(); });
    connectHandler(boutonRAZ, &QPushButton::clicked, this, [this] { boutonRAZClick(); });
    connectHandler(boutonEnlever, &QPushButton::clicked, this, [this] { boutonEnleverClick(); });
    connectHandler(boutonConvertir, &QPushButton::clicked, this,
                   [this] { boutonConvertirClick(); });
    connectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connectHandler(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    // A check box's handler runs on every change of its state, by a click or from code.
    connectHandler(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connectHandler(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connectHandler(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connectHandler(Image1, &ui::PictureBox::clicked, this, [this] { Image1Click(); });
    connectHandler(Aide1, &QAction::triggered, this, [this] { Aide1Click(); });
    // QLineEdit has no signal for a single key press, so the window watches the field's events and
    // `eventFilter` passes the keys to `Edit1KeyPress`.
    Edit1->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Main and keypad Enter both become character 13. Keys without text, such as the arrows, skip
    // the handler and reach the field as usual.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(event);
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        if (entree || !touche->text().isEmpty()) {
            // The handler gets the character by reference: if it is 0 after the call, the key is
            // swallowed and not typed.
            QChar caractere = entree ? QChar(13) : touche->text().front();
            ui::runHandler([this, &caractere] { Edit1KeyPress(caractere); });
            // The carriage return is consumed; every other key is typed as usual.
            return caractere == QChar(0) || entree;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Start-up ----

void TForm1::FormCreate()
{
    EtatAbaque.nombre = 0;
    // The counters still hold their designed "9" at this point, and this first draw reads them.
    // `Convertir` then writes the digits of 0 over them, for which the base has to be set first.
    AfficheAbaques();
    EtatAbaque.base = 10;
    Convertir();
    CptDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    NbrDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
}

// ---- Counting state and conversion ----

void TForm1::Convertir()
{
    const tarvelio::Ecriture ecriture =
        tarvelio::chiffresEnBase(EtatAbaque.nombre, EtatAbaque.base);
    EtatAbaque.chiffres = ecriture.chiffres;
    EtatAbaque.quotient = ecriture.quotient;
    // An incomplete writing leaves the counters and the beads as they were, although the digits
    // and the quotient have already been stored.
    if (!ecriture.complete())
        return;
    // Digits and counters both start with the units. For 13 in base ten, counter 0 gets "3",
    // counter 1 gets "1" and the others are blanked, so no leading zeros show. The captions must
    // be written before `AfficheAbaques`, which reads them.
    for (int i = 0; i < nbPositions; ++i)
        compteurs[i]->setCaption(i < ecriture.nbChiffres ? qs(EtatAbaque.chiffres[i]) : QString());
    AfficheAbaques();
}

void TForm1::AjouterEnlever()
{
    // The caller sets `pas` to 1 or -1 and has already refused a step above the maximum or below
    // 0: no bound is checked here.
    EtatAbaque.nombre += EtatAbaque.pas;
    NbrDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    CptDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    Convertir();
    // Has to follow `Convertir`, which renews the digits the numeral is made of. Before it, a step
    // from 9 to 10 in base ten would still read "9".
    NbrBaseN->setCaption(qs(tarvelio::numeral(EtatAbaque.chiffres)));
}

// ---- Bead display ----

void TForm1::AfficheAbaques()
{
    for (int p = 0; p < nbPositions; ++p) {
        // The beads follow the caption and not `nombre`, so code that changes a counter has to
        // call this afterwards. Hiding the counters does no harm to this, since a hidden label
        // keeps its caption.
        const QString caption = compteurs[p]->caption();
        const tarvelio::LecturePerles lecture = tarvelio::lirePerles(caption.toStdString());
        if (lecture.genre == tarvelio::LecturePerles::Genre::PasEntier)
            ui::strToInt(caption); // raises the conversion error
        // A caption that is neither a number nor an error leaves the beads of its column as they
        // are.
        if (lecture.genre != tarvelio::LecturePerles::Genre::Nombre)
            continue;
        // A carry such as 9 to 10 leaves the units at 0 with the equivalence row on show. The next
        // unit, 11, makes them 1 and the row goes. `boutonAjouterClick` looks for a carry only
        // after this redraw, so a new row is not wiped at once.
        if (p == 0 && lecture.perles == 1)
            effaceequiv();
        // Beads fill from the bottom: a digit 3 shows rows 0, 1 and 2 and hides the rest.
        for (int r = 0; r < nbRangees; ++r)
            perles[p][r]->setVisible(r < lecture.perles);
    }
    decrireAbaque();
}

void TForm1::effaceequiv()
{
    for (AutoSizeLabel* a : etiquettesA)
        a->hide();
    for (AutoSizeLabel* e : egal)
        e->hide();
    for (ui::Shape* carre : carresEquiv)
        carre->hide();
    decrireAbaque();
}

// What the beads and the equivalence row show, in words, for screen readers.
void TForm1::decrireAbaque()
{
    descriptions::Etat etat;
    etat.nomBase = qs(EtatAbaque.nomBase);
    for (int p = 0; p < nbPositions; ++p) {
        // isHidden reports the bead's own state. isVisible would be false for every bead until the
        // window itself is shown, and the first description would then count none.
        for (const ui::Shape* perle : perles[p])
            etat.perles[p] += perle->isHidden() ? 0 : 1;
    }
    // Goes from the leftmost pair to the units and keeps a pair only when both its squares are
    // shown. For k = 1 that is the count above position 1 and the one above the units.
    for (int k = nbPositions - 1; k >= 1; --k) {
        if (!carresEquiv[k]->isHidden() && !carresEquiv[k - 1]->isHidden())
            etat.equivalences.push_back(
                {k, etiquettesA[k]->caption(), etiquettesA[k - 1]->caption()});
    }
    // Most redraws leave the picture as it was described: the texts are not rebuilt then.
    if (!client_->accessibleDescription().isEmpty() && etat == decrit_)
        return;
    // A counter whose number of beads has not changed keeps its text. The test for an empty
    // description makes the first pass write each one, whatever the stored picture holds.
    for (int p = 0; p < nbPositions; ++p) {
        if (etat.perles[p] != decrit_.perles[p] || compteurs[p]->accessibleDescription().isEmpty())
            compteurs[p]->setAccessibleDescription(descriptions::compteur(p, etat.perles[p]));
    }
    client_->setAccessibleDescription(
        descriptions::abaque(etat.nomBase, etat.perles, etat.equivalences));
    // Has to be last: the comparisons above need the former picture, and the texts are still built
    // from `etat`, which the move empties.
    decrit_ = std::move(etat);
}

// ---- Equivalences ----

void TForm1::position()
{
    // `hauteurEquiv` is the top of the squares, and the labels stand 3 pixels higher: a height of
    // 50 puts the squares at 50 and the counts and signs at 47. Only the tops change, whether the
    // row is shown or hidden.
    for (AutoSizeLabel* a : etiquettesA)
        a->setTop(EtatAbaque.hauteurEquiv - 3);
    for (AutoSizeLabel* e : egal)
        e->setTop(EtatAbaque.hauteurEquiv - 3);
    for (ui::Shape* carre : carresEquiv)
        carre->setTop(EtatAbaque.hauteurEquiv);
}

tarvelio::Chiffres TForm1::lireCompteurs() const
{
    tarvelio::Chiffres captions;
    for (int p = 0; p < nbPositions; ++p)
        captions[p] = compteurs[p]->caption().toStdString();
    return captions;
}

void TForm1::Ajuniteequiv()
{
    // 0 means that there is no row to show. It is free for that, because the units never receive a
    // carry, and `equivalence` needs k to be at least 1 since it also uses position k - 1.
    const int k = tarvelio::positionRetenue(lireCompteurs(), EtatAbaque.voirEquiv == 1);
    if (k != 0)
        equivalence(k);
}

// Shows the row for a carry into position k: "1" above position k, the base above k - 1.
void TForm1::equivalence(int k)
{
    // In base ten, a carry into position 1 writes "10" above the units and "1" above the next
    // column, with egal[0] between them: ten beads of the one are worth one of the other.
    etiquettesA[k - 1]->setCaption(texteDecimal(EtatAbaque.base));
    etiquettesA[k]->setCaption(QStringLiteral("1"));
    etiquettesA[k - 1]->show();
    etiquettesA[k]->show();
    carresEquiv[k - 1]->show();
    carresEquiv[k]->show();
    egal[k - 1]->show();
    decrireAbaque();
}

// ---- Display toggles and closing the exercise row ----

void TForm1::Button4Click()
{
    if (Button4->text() == cacher) {
        CacheBaseNConvertir();
        CacheDecimalConvertir();
        Button4->setText(voir);
    } else {
        VoirBaseNConvertir();
        VoirDecimalConvertir();
        Button4->setText(cacher);
    }
    // The focus moves only while units can be both added and taken. When `Button6Click` hides the
    // readouts through this handler, both buttons are already disabled and the focus is left
    // alone.
    if (boutonAjouter->isEnabled() && boutonEnlever->isEnabled())
        boutonAjouter->setFocus();
}

void TForm1::CacheBaseNConvertir()
{
    NbrBaseN->hide();
    baseN->hide();
}

void TForm1::CacheDecimalConvertir()
{
    basedix->hide();
    NbrDecimal->hide();
}

void TForm1::VoirBaseNConvertir()
{
    NbrBaseN->show();
    baseN->show();
}

void TForm1::VoirDecimalConvertir()
{
    basedix->show();
    NbrDecimal->show();
}

void TForm1::CheckBox1Click()
{
    const bool visible = CheckBox1->isChecked();
    for (AutoSizeLabel* compteur : compteurs)
        compteur->setVisible(visible);
}

void TForm1::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        // Showing the decimal counter puts the column letters away, while hiding it leaves them.
        // `Button6Click` can therefore uncheck the box after it has shown the letters.
        CacherRepere();
        CptDecimal->show();
    } else {
        CptDecimal->hide();
    }
}

void TForm1::CheckBox3Click()
{
    // The row goes in both cases. Checking the box does not bring back the row of a past carry, it
    // only lets the next one be shown.
    effaceequiv();
    EtatAbaque.voirEquiv = CheckBox3->isChecked() ? 1 : 0;
}

void TForm1::CacherRepere()
{
    // Numbers 4 to 11 are the eight column markers. Label1 to Label3 belong to the exercise row
    // and are left to `FinExo`.
    for (int n = 4; n <= 11; ++n)
        ui::findControl(client_, QStringLiteral("Label%1").arg(n))->hide();
}

void TForm1::FinExo()
{
    // The commands that call this are disabled from `Button6Click` until `VoirReponse`, so it
    // never cuts off an open question. It clears the answered exercise, verdict included, as soon
    // as the next command is given.
    boutonConvertir->setEnabled(true);
    Button4->setEnabled(true);
    CacherRepere();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Label1, Label2, Button5, Label3})
        w->hide();
}

// ---- Choosing the base ----

void TForm1::boutonBaseClick()
{
    FinExo();
    // Set here as well as by the box, because the box's handler does not run when it is already
    // checked.
    EtatAbaque.voirEquiv = 1;
    CheckBox3->setChecked(true);
    effaceequiv();
    EtatAbaque.nombre = 0;
    // The empty abacus is written straight onto the counters, "0" for the units and blanks
    // elsewhere. No conversion is needed, as 0 is written the same in every base.
    pzero->setCaption(QStringLiteral("0"));
    for (int p = 1; p < nbPositions; ++p)
        compteurs[p]->setCaption(QString());
    NbrDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    NbrBaseN->setCaption(QStringLiteral("0"));
    CptDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    IndicBase->setCaption(QStringLiteral("Base ?"));
    baseN->setCaption(QStringLiteral("base ?"));
    AfficheAbaques();

    for (;;) {
        const QString reponse = ui::dialogs().inputBox(
            QStringLiteral("Choix de la base"),
            QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"), QStringLiteral("10"));
        // A text that is not an integer is refused like a base out of range: the pupil is asked
        // again, so the labels never say "Base ?" while counting goes on in another base.
        int valeur = 0;
        // Caught inside the loop so that the question can be asked again. If the error left the
        // method, the set-up after the loop would be skipped and the labels would stay at "Base
        // ?".
        try {
            valeur = ui::strToInt(reponse);
        } catch (const ui::ConversionError& erreur) {
            ui::reportConversionError(erreur);
            continue;
        }
        if (valeur < tarvelio::baseMin || valeur > tarvelio::baseMax) {
            ui::dialogs().showMessage(QStringLiteral("Choix impossible !"));
            continue;
        }
        EtatAbaque.base = valeur;
        break;
    }

    boutonConvertir->setEnabled(true);
    boutonAjouter->setEnabled(true);
    boutonEnlever->setEnabled(false);
    boutonRAZ->setEnabled(true);
    CheckBox1->setEnabled(true);
    Button4->setEnabled(true);
    Button6->setEnabled(true);

    // The loop lets through only a base between baseMin and baseMax, and this lookup relies on
    // that to find a row. The maximum, the height of the equivalence row and the base's name all
    // come from it, so the steps that use them follow.
    const tarvelio::LigneBase ligne = *tarvelio::ligneBase(EtatAbaque.base);
    EtatAbaque.maximum = ligne.maximum;
    EtatAbaque.hauteurEquiv = ligne.hauteurEquiv;
    EtatAbaque.nomBase = ligne.nomBase;

    IndicBase->setCaption(QStringLiteral("Base ") + qs(EtatAbaque.nomBase));
    baseN->setCaption(QStringLiteral("base ") + qs(EtatAbaque.nomBase));
    decrireAbaque();
    position();
    boutonAjouter->setFocus();
    if (!CheckBox1->isChecked()) {
        // The change already runs the handler through the toggled signal. The call after it sets
        // the same visibility once more.
        CheckBox1->setChecked(true);
        CheckBox1Click();
    }
    if (!CheckBox2->isChecked()) {
        CheckBox2->setChecked(true);
        CheckBox2Click();
    }
    // `voir` on the button means that the readouts are hidden, as an exercise leaves them. Going
    // through a click changes the caption and the readouts together.
    if (Button4->text() == voir)
        ui::clickButton(Button4);
}

// ---- Counting and reset ----

void TForm1::boutonAjouterClick()
{
    FinExo();
    // It is the refused click that disables the button, not the arrival at the maximum: the last
    // unit is added with the button still enabled. The test for equality relies on the number
    // never being above the maximum, which `boutonConvertirClick` refuses and steps of one cannot
    // jump over.
    if (EtatAbaque.nombre == EtatAbaque.maximum) {
        boutonAjouter->setEnabled(false);
        ui::dialogs().showMessage(QStringLiteral("Impossible d'ajouter une unit\u00e9 !"));
        Button4->setFocus();
        return;
    }
    EtatAbaque.pas = 1;
    AjouterEnlever();
    boutonEnlever->setEnabled(true);
    // Comes last because the carry is looked for in the captions that `AjouterEnlever` has just
    // rewritten.
    Ajuniteequiv();
}

void TForm1::boutonEnleverClick()
{
    FinExo();
    effaceequiv();
    // Zero is recognised from the counters and not from `nombre`. A units digit of "0" is not
    // enough, since 10 in base ten has it too, so the other counters must all be blank.
    bool zero = pzero->caption() == QStringLiteral("0");
    for (int p = 1; p < nbPositions; ++p)
        zero = zero && compteurs[p]->caption().isEmpty();
    if (zero) {
        boutonEnlever->setEnabled(false);
        ui::dialogs().showMessage(QStringLiteral("Impossible d'enlever une unit\u00e9 !"));
        Button4->setFocus();
        return;
    }
    EtatAbaque.pas = -1;
    AjouterEnlever();
    boutonAjouter->setEnabled(true);
}

void TForm1::boutonRAZClick()
{
    FinExo();
    effaceequiv();
    EtatAbaque.nombre = 0;
    NbrDecimal->setCaption(QStringLiteral("0"));
    NbrBaseN->setCaption(QStringLiteral("0"));
    CptDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    // Writes the 0 on the counters and, through them, on the beads. The base stays the chosen one.
    Convertir();
    boutonAjouter->setEnabled(true);
    boutonEnlever->setEnabled(false);
}

// ---- Converting a typed number ----

void TForm1::boutonConvertirClick()
{
    FinExo();
    effaceequiv();
    for (;;) {
        const QString invite = QStringLiteral("Entrez un nombre \u00e0 convertir (de 0 \u00e0 ") +
                               texteDecimal(EtatAbaque.maximum) + QStringLiteral(") :");
        const QString reponse = ui::dialogs().inputBox(QStringLiteral("Saisie d'un nombre"), invite,
                                                       texteDecimal(EtatAbaque.nombre));
        EtatAbaque.saisie = reponse.toStdString();
        if (reponse.isEmpty()) {
            ui::dialogs().showMessage(QStringLiteral("Entrer un nombre !"));
            continue;
        }
        // A text that is not an integer ends the command: the error leaves the method and, unlike
        // in `boutonBaseClick`, is not caught to ask again. `nombre` and the beads are still
        // unchanged at that point.
        const int valeur = ui::strToInt(reponse);
        if (valeur > EtatAbaque.maximum) {
            ui::dialogs().showMessage(QStringLiteral("Ce nombre est trop grand !"));
            continue;
        }
        // A negative number has no writing on the abacus: refused like a number too big.
        if (valeur < 0) {
            ui::dialogs().showMessage(QStringLiteral("Ce nombre est trop petit !"));
            continue;
        }
        EtatAbaque.nombre = valeur;
        break;
    }
    Convertir();
    NbrBaseN->show();
    NbrDecimal->show();
    baseN->show();
    basedix->show();
    // The readouts were just shown directly and not through Button4, so its caption has to be put
    // right as well. Left at `voir`, its next click would show what is already shown.
    Button4->setText(cacher);
    NbrDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    CptDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    NbrBaseN->setCaption(qs(tarvelio::numeral(EtatAbaque.chiffres)));
    boutonAjouter->setEnabled(true);
    // Both directions are enabled whatever number was typed. At 0 or at the maximum, the first
    // click that cannot be carried out is refused with a message and disables its button.
    boutonEnlever->setEnabled(true);
    boutonAjouter->setFocus();
}

// ---- Exercise ----

void TForm1::Button6Click()
{
    for (int n = 4; n <= 11; ++n)
        ui::findControl(client_, QStringLiteral("Label%1").arg(n))->show();
    // The number cannot change while the question is open: these five stay disabled until
    // `VoirReponse`.
    for (QWidget* w : std::initializer_list<QWidget*>{boutonConvertir, boutonAjouter, boutonEnlever,
                                                      boutonRAZ, boutonBase})
        w->setEnabled(false);
    Label1->show();
    Label3->hide();
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->clear();
    Label2->show();
    Button5->show();
    // The counters, the decimal counter and the readouts would each give the answer away, so all
    // are hidden before the new number is written. Their controls are then disabled, which keeps
    // them hidden until the pupil has answered.
    if (CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
    if (CheckBox2->isChecked()) {
        CheckBox2->setChecked(false);
        CheckBox2Click();
    }
    if (Button4->text() == cacher)
        ui::clickButton(Button4);
    CheckBox1->setEnabled(false);
    CheckBox2->setEnabled(false);
    Button4->setEnabled(false);

    ui::randomize();
    // The + 1 shifts the draw, so that a draw of 0 gives the number 1 and not an empty abacus.
    EtatAbaque.nombre = ui::random(EtatAbaque.maximum) + 1;
    Convertir();
    // The labels are written although they are hidden, so that they hold the right number when
    // they are shown again.
    CptDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    NbrBaseN->setCaption(qs(tarvelio::numeral(EtatAbaque.chiffres)));
    NbrDecimal->setCaption(texteDecimal(EtatAbaque.nombre));
    AfficheAbaques();
    Edit1->setFocus();
}

void TForm1::Button5Click()
{
    VoirReponse();
}

void TForm1::Edit1KeyPress(QChar& key)
{
    if (key == QChar(13))
        VoirReponse();
}

void TForm1::VoirReponse()
{
    // Reached from Button5 or from Enter in the answer field. The number stays on the abacus
    // afterwards, so counting can go on from it.
    for (QWidget* w : std::initializer_list<QWidget*>{boutonConvertir, boutonAjouter, boutonEnlever,
                                                      boutonRAZ, boutonBase})
        w->setEnabled(true);
    CacherRepere();
    CheckBox1->setEnabled(true);
    CheckBox2->setEnabled(true);
    Button4->setEnabled(true);
    Edit1->setEnabled(false);
    CheckBox1->setChecked(true);
    // Called directly because toggled is not emitted when the box was already checked, and the
    // counters have to show in either case.
    CheckBox1Click();

    QString verdict = QStringLiteral("Perdu !");
    // An empty answer is lost without any conversion being tried.
    if (!Edit1->text().isEmpty()) {
        const int reponse = ui::strToInt(Edit1->text());
        // The expected answer is the numeral in the chosen base, read as if it were a base ten
        // integer: for the number 5 in base two it is 101, and typing 5 is wrong. Eight digits of
        // at most 9 stay below 100,000,000, which fits an int.
        const int attendu = ui::strToInt(qs(tarvelio::numeral(EtatAbaque.chiffres)));
        if (reponse == attendu)
            verdict = QStringLiteral("Bravo !");
    }
    Label3->setFontSize(20);
    Label3->setCaption(verdict);
    Label3->show();
    // Enter presses the focused button, so another Enter starts the next exercise.
    Button6->setFocus();
}

// ---- Help and author window ----

void TForm1::Image1Click()
{
    if (Form2)
        Form2->montrer(this);
}

void TForm1::Aide1Click()
{
    const QString aide = fichierAide();
    // With no help file found the path is empty, and the command does nothing.
    if (!aide.isEmpty())
        ui::openDocument(aide);
}
