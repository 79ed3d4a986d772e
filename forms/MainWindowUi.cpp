#include "MainWindowUi.h"

#include "Colors.h"
#include "Descriptions.h"
#include "Icons.h"
#include "Zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace tarvelio::forms {

using model::nbPositions;
using model::nbRangees;

const WindowRow mainWindowRow{
    "Form1", "Tarvelio (l'\u00e9quipe Tarvelio, 2026)", {585, 446}, {593, 473}, font8};

namespace {

using Ui = MainWindowUi;
constexpr Anchor left = Anchor::Left;
constexpr Anchor right = Anchor::Right;

// clang-format off

// The teal band across the window under the base indicator.
constexpr ShapeRow bandRow{"Shape1", {0, 376, 585, 13}, teal, true};

// The controls of each position, units first: the beads' name prefix, the column counter, the
// column marker with its letter ("a" is the leftmost column), and the equivalence row's count
// label and square. Edges are left edges.
struct PositionRow
{
    const char* beadPrefix;
    const char* counter;
    int counterEdge;
    const char* marker;
    int markerEdge;
    const char* letter;
    const char* count;
    int countEdge;
    const char* square;
    int squareLeft;
};
constexpr std::array<PositionRow, nbPositions> positionRows{{
    // beads counter    edge  marker     edge letter count edge  square       left
    {"z",    "pzero",   304,  "Label5",  304, "h",   "A1", 296,  "pzeroeq",   312},
    {"u",    "pun",     263,  "Label4",  264, "g",   "A2", 255,  "puneq",     272},
    {"d",    "pdeux",   223,  "Label6",  224, "f",   "A3", 215,  "pdeuxeq",   232},
    {"t",    "ptrois",  183,  "Label7",  184, "e",   "A4", 175,  "ptroiseq",  192},
    {"q",    "pquatre", 143,  "Label8",  144, "d",   "A5", 134,  "pquatreeq", 152},
    {"c",    "pcinq",   103,  "Label9",  104, "c",   "A6",  94,  "pcinqeq",   112},
    {"sx",   "psix",     63,  "Label10",  64, "b",   "A7",  56,  "psixeq",     72},
    {"st",   "psept",    23,  "Label11",  24, "a",   "A8",  16,  "psepteq",    32},
}};

// The beads of a column, from the bottom: the name suffix of each row. The bead of position p
// and row r (0 = bottom) is a square of beadSize at left beadLeft - beadColumnStep * p and top
// beadTop - beadRowStep * r, in its position's colour.
constexpr std::array<const char*, nbRangees> beadSuffixes{"u", "d", "t", "q", "c", "sx", "st", "h", "n"};
constexpr int beadLeft = 296;
constexpr int beadTop = 248;
constexpr int beadColumnStep = 40;
constexpr int beadRowStep = 28;
constexpr int beadSize = 25;

// What the labels of each kind share; name and edge come from the position's row. The column
// counters show "9" as designed; a marker shows its letter; a count label is in its position's
// colour.
constexpr LabelRow counterStyle{nullptr, 0, 278, left, font14Bold, yellow, "9", true};
constexpr LabelRow markerStyle{nullptr, 0, 304, left, font8, yellow, nullptr, false};
constexpr LabelRow countStyle{nullptr, 0, 6, left, font8, QColor(), "BS", false};
constexpr LabelRow signStyle{nullptr, 0, 6, left, font8Bold, white, "=", false};
constexpr QSize squareSize{9, 9};
constexpr int squareTop = 8;
// A square placed for a base stands this far below the top of a bead row.
constexpr int squareInBead = 8;

// Sign k - 1 ("=", egal1 to egal7) stands between positions k and k - 1.
constexpr std::array<const char*, nbPositions - 1> signNames{"egal1", "egal2", "egal3", "egal4", "egal5", "egal6", "egal7"};
constexpr std::array<int, nbPositions - 1> signEdges{284, 244, 204, 164, 124, 84, 44};

// Placed for a base, the equivalence row's squares stand at the base's height and its labels
// this much higher.
constexpr int equivalenceLabelRaise = 3;

// The readouts, four of them keeping their right edge, with what each stands for.
struct ReadoutRow
{
    ui::AutoSizeLabel* Ui::*control;
    LabelRow label;
    const char* description; // for screen readers; nullptr: none
};
constexpr std::array<ReadoutRow, 6> readoutRows{{
    //                            name          edge top  anchor font        colour  caption     shown
    {&Ui::decimalReadout,        {"NbrDecimal", 449, 44,  right, font10Bold, aqua,   "99999999", true},
     "nombre en base dix"},
    {&Ui::decimalReadoutCaption, {"basedix",    449, 68,  right, font10Bold, aqua,   "base dix", true},
     nullptr},
    {&Ui::numeralReadout,        {"NbrBaseN",   560, 44,  right, font10Bold, yellow, "0",        true},
     "nombre \u00e9crit dans la base choisie"},
    {&Ui::numeralReadoutCaption, {"baseN",      560, 68,  right, font10Bold, yellow, "base ?",   true},
     nullptr},
    {&Ui::decimalCounter,        {"CptDecimal", 316, 318, right, font10Bold, aqua,   "99999999", true},
     "compteur d\u00e9cimal"},
    {&Ui::baseIndicator,         {"IndicBase",   20, 348, left,  font14Bold, lime,   "Base ?",   true},
     nullptr},
}};

// The exercise row along the bottom and the verdict beside the abacus, hidden.
constexpr LabelRow questionRow{"Label1", 8, 408, left, font10Bold, yellow, "Quel est ce nombre ?", false};
// The answer field is 8 px wider than designed: eight digits of its font and the cursor fit whole.
constexpr FieldRow answerRow{"Edit1", {168, 400, 105, 32}, font14Bold, "Quel est ce nombre ?", false};
constexpr LabelRow answerPromptRow{"Label2", 280, 408, left, font10Bold, yellow, "R\u00e9pondre et cliquer :", false};
constexpr ButtonRow seeAnswerRow{"Button5", {440, 404, 89, 25}, font8, "&Voir la r\u00e9ponse", true, false};
constexpr LabelRow verdictRow{"Label3", 472, 168, left, font20Bold, yellow, "Bravo !", false};

// The commands. Only choosing the base is usable before a base has been chosen.
struct CommandRow
{
    QPushButton* Ui::*control;
    ButtonRow button;
};
constexpr std::array<CommandRow, 7> commandRows{{
    //                       name               place                font        caption                     usable shown
    {&Ui::addButton,        {"boutonAjouter",   {344, 144, 97, 25},  font8,      "&Ajouter une unit\u00e9",  false, true}},
    {&Ui::chooseBaseButton, {"boutonBase",      {149, 348, 105, 25}, font8,      "Choisir la &base",          true,  true}},
    {&Ui::resetButton,      {"boutonRAZ",       {344, 207, 97, 25},  font8,      "RA&Z",                      false, true}},
    {&Ui::removeButton,     {"boutonEnlever",   {344, 176, 97, 25},  font8,      "&Enlever une unit\u00e9",  false, true}},
    {&Ui::convertButton,    {"boutonConvertir", {343, 9, 106, 25},   font8,      "&Convertir un nombre",      false, true}},
    {&Ui::hideShowButton,   {"Button4",         {454, 9, 106, 25},   font8,      hideReadoutsCaption,         false, true}},
    {&Ui::exerciseButton,   {"Button6",         {343, 100, 217, 25}, font10Bold, "E&xercice",                 false, true}},
}};

// The display toggles, all checked at first.
struct ToggleRow
{
    QCheckBox* Ui::*control;
    CheckBoxRow box;
};
constexpr std::array<ToggleRow, 3> toggleRows{{
    //                             name         place                font   caption
    {&Ui::countersCheckBox,       {"CheckBox1", {344, 280, 97, 17},  font8, "Voir le compteur"}},
    {&Ui::decimalCounterCheckBox, {"CheckBox2", {344, 317, 164, 17}, font8, "Voir le compteur d\u00e9cimal"}},
    {&Ui::equivalencesCheckBox,   {"CheckBox3", {344, 243, 153, 17}, font8, "Afficher les \u00e9quivalences"}},
}};

// The picture that opens the author window, and the context menu with its one item.
constexpr QRect picturePlace{546, 337, 33, 33};
constexpr const char* pictureName = "Image1";
constexpr const char* menuName = "PopupMenu1";
constexpr const char* helpActionName = "Aide1";
constexpr const char* buildNumberActionName = "Construire1";
constexpr const char* levelMenuName = "Niveau1";

// clang-format on

QRect beadPlace(int p, int r)
{
    return {beadLeft - beadColumnStep * p, beadTop - beadRowStep * r, beadSize, beadSize};
}

LabelRow named(LabelRow style, const char* name, int edge)
{
    style.name = name;
    style.edge = edge;
    return style;
}

LabelRow counterRow(int p)
{
    return named(counterStyle, positionRows[p].counter, positionRows[p].counterEdge);
}

LabelRow markerRow(int p)
{
    LabelRow row = named(markerStyle, positionRows[p].marker, positionRows[p].markerEdge);
    row.caption = positionRows[p].letter;
    return row;
}

LabelRow countRow(int p)
{
    LabelRow row = named(countStyle, positionRows[p].count, positionRows[p].countEdge);
    row.color = beadColors[p];
    return row;
}

LabelRow signRow(int k)
{
    return named(signStyle, signNames[k], signEdges[k]);
}

ShapeRow squareRow(int p)
{
    return {positionRows[p].square, QRect({positionRows[p].squareLeft, squareTop}, squareSize),
            beadColors[p], false};
}

// `top`, when given, is the squares' top for a base: the labels stand a little higher.
LabelRow raisedTo(LabelRow row, std::optional<int> top)
{
    if (top)
        row.top = *top - equivalenceLabelRaise;
    return row;
}

template <std::size_t N>
void makeLabels(std::array<ui::AutoSizeLabel*, N>& labels, QWidget* parent, LabelRow (*rowOf)(int))
{
    for (std::size_t i = 0; i < N; ++i)
        labels[i] = makeLabel(parent, rowOf(int(i)));
}

template <std::size_t N>
void placeLabels(const std::array<ui::AutoSizeLabel*, N>& labels, LabelRow (*rowOf)(int),
                 double zoom)
{
    for (std::size_t i = 0; i < N; ++i)
        place(labels[i], rowOf(int(i)), zoom);
}

} // namespace

void MainWindowUi::build(QWidget* window, QWidget* clientArea)
{
    client = clientArea;
    // Controls stack in the order they are made: the equivalence row comes after the beads so
    // that it is drawn over them.
    band = makeShape(client, bandRow);
    for (int p = 0; p < nbPositions; ++p) {
        for (int r = 0; r < nbRangees; ++r) {
            const QByteArray name = QByteArray(positionRows[p].beadPrefix) + beadSuffixes[r];
            beads[p][r] =
                makeShape(client, {name.constData(), beadPlace(p, r), beadColors[p], true});
            beads[p][r]->setAccessibleDescription(beadDescription(p, r));
        }
    }
    makeLabels(columnCounters, client, counterRow);
    for (const ReadoutRow& row : readoutRows) {
        this->*row.control = makeLabel(client, row.label);
        if (row.description)
            (this->*row.control)->setAccessibleDescription(QString::fromUtf8(row.description));
    }
    makeLabels(equivalenceCounts, client, countRow);
    makeLabels(equivalenceSigns, client, signRow);
    for (int p = 0; p < nbPositions; ++p) {
        equivalenceSquares[p] = makeShape(client, squareRow(p));
        equivalenceSquares[p]->setAccessibleDescription(squareDescription(p));
    }
    makeLabels(columnMarkers, client, markerRow);

    questionLabel = makeLabel(client, questionRow);
    answerField = makeField(client, answerRow);
    answerPromptLabel = makeLabel(client, answerPromptRow);
    seeAnswerButton = makeButton(client, seeAnswerRow);
    verdictLabel = makeLabel(client, verdictRow);

    for (const CommandRow& row : commandRows)
        this->*row.control = makeButton(client, row.button);
    for (const ToggleRow& row : toggleRows)
        this->*row.control = makeCheckBox(client, row.box);

    authorPicture = new ui::PictureBox(client, QString::fromLatin1(pictureName));
    authorPicture->setPixmap(monogram());
    authorPicture->setCursor(Qt::PointingHandCursor);
    authorPicture->setAccessibleName(QStringLiteral("Auteur"));
    authorPicture->setAccessibleDescription(QStringLiteral("Ouvre la fen\u00eatre Auteur"));

    // Keyboard order of the commands.
    const std::array<QWidget*, 12> order{
        addButton,        chooseBaseButton,       resetButton,
        removeButton,     convertButton,          hideShowButton,
        answerField,      seeAnswerButton,        exerciseButton,
        countersCheckBox, decimalCounterCheckBox, equivalencesCheckBox};
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    contextMenu = new QMenu(window);
    contextMenu->setObjectName(QString::fromLatin1(menuName));
    helpAction = new QAction(QStringLiteral("Aide"), window);
    helpAction->setObjectName(QString::fromLatin1(helpActionName));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 chooses the item from every control of the window, the answer field included.
    helpAction->setShortcutContext(Qt::WindowShortcut);
    contextMenu->addAction(helpAction);
    window->addAction(helpAction);

    contextMenu->addSeparator();
    buildNumberAction = new QAction(QStringLiteral("Construire un &nombre"), window);
    buildNumberAction->setObjectName(QString::fromLatin1(buildNumberActionName));
    buildNumberAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    buildNumberAction->setShortcutContext(Qt::WindowShortcut);
    contextMenu->addAction(buildNumberAction);
    window->addAction(buildNumberAction);
    levelMenu = contextMenu->addMenu(QStringLiteral("&Niveau"));
    levelMenu->setObjectName(QString::fromLatin1(levelMenuName));
    auto* levels = new QActionGroup(levelMenu);
    levels->setExclusive(true);
    for (int n = 1; n <= model::nbPositions; ++n) {
        QAction* level = levelMenu->addAction(n == 1 ? QStringLiteral("1 colonne")
                                                     : QStringLiteral("%1 colonnes").arg(n));
        level->setObjectName(QStringLiteral("Colonnes%1").arg(n));
        level->setCheckable(true);
        levels->addAction(level);
        levelActions[static_cast<std::size_t>(n - 1)] = level;
    }

    placeAll(1.0);
}

void MainWindowUi::placeAll(double zoom)
{
    client->setFixedSize(ui::scaled(mainWindowRow.client, zoom));
    client->setFont(fontOf(mainWindowRow.font, zoom));
    place(band, bandRow, zoom);
    for (int p = 0; p < nbPositions; ++p) {
        for (int r = 0; r < nbRangees; ++r)
            beads[p][r]->setGeometry(ui::scaled(beadPlace(p, r), zoom));
    }
    placeLabels(columnCounters, counterRow, zoom);
    for (const ReadoutRow& row : readoutRows)
        place(this->*row.control, row.label, zoom);
    placeEquivalenceRowAt(equivalenceRowTop_, zoom);
    placeLabels(columnMarkers, markerRow, zoom);
    place(questionLabel, questionRow, zoom);
    place(answerField, answerRow, zoom);
    place(answerPromptLabel, answerPromptRow, zoom);
    place(seeAnswerButton, seeAnswerRow, zoom);
    place(verdictLabel, verdictRow, zoom);
    for (const CommandRow& row : commandRows)
        place(this->*row.control, row.button, zoom);
    for (const ToggleRow& row : toggleRows)
        place(this->*row.control, row.box, zoom);
    // The right-click menu and its level submenu are drawn in the zoomed font as well.
    for (QMenu* menu : {contextMenu, levelMenu})
        menu->setFont(zoom == 1.0 ? QFont() : ui::scaled(QApplication::font(menu), zoom));
    // The monogram is pixel art: each of its pixels becomes a block of the zoomed size.
    const QRect picture = ui::scaled(picturePlace, zoom);
    authorPicture->setGeometry(picture);
    const QPixmap drawn = monogram();
    authorPicture->setPixmap(zoom == 1.0
                                 ? drawn
                                 : drawn.scaled(ui::scaled(drawn.size(), zoom),
                                                Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

int equivalenceRowTop(int base)
{
    const int row = base - 1; // bead row `base`, counted from 0 at the bottom
    return std::max(beadTop - beadRowStep * row + squareInBead, squareTop);
}

void MainWindowUi::placeEquivalenceRow(int top, double zoom)
{
    if (equivalenceRowTop_ == top)
        return;
    equivalenceRowTop_ = top;
    placeEquivalenceRowAt(top, zoom);
}

void MainWindowUi::placeEquivalenceRowAt(std::optional<int> top, double zoom)
{
    for (int p = 0; p < nbPositions; ++p) {
        place(equivalenceCounts[p], raisedTo(countRow(p), top), zoom);
        ShapeRow square = squareRow(p);
        if (top)
            square.place.moveTop(*top);
        place(equivalenceSquares[p], square, zoom);
    }
    for (int k = 0; k < nbPositions - 1; ++k)
        place(equivalenceSigns[k], raisedTo(signRow(k), top), zoom);
}

} // namespace tarvelio::forms
