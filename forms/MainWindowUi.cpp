#include "MainWindowUi.h"

#include "Colors.h"
#include "Descriptions.h"
#include "Icons.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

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

// Beads: a column prefix by position (units first) and a row suffix from the bottom make the
// name; the bead of position p and row r (0 = bottom) is a 25 x 25 square at left 296 - 40p,
// top 248 - 28r, in its position's colour.
constexpr std::array<const char*, nbPositions> beadPrefixes{"z", "u", "d", "t", "q", "c", "sx", "st"};
constexpr std::array<const char*, nbRangees> beadSuffixes{"u", "d", "t", "q", "c", "sx", "st", "h", "n"};
constexpr int beadLeft = 296;
constexpr int beadTop = 248;
constexpr int beadColumnStep = 40;
constexpr int beadRowStep = 28;
constexpr int beadSize = 25;

// Column counters by position, showing "9" as designed.
constexpr std::array<LabelRow, nbPositions> counterRows{{
    // name      edge  top  anchor font        colour  caption shown
    {"pzero",    304,  278, left,  font14Bold, yellow, "9",    true},
    {"pun",      263,  278, left,  font14Bold, yellow, "9",    true},
    {"pdeux",    223,  278, left,  font14Bold, yellow, "9",    true},
    {"ptrois",   183,  278, left,  font14Bold, yellow, "9",    true},
    {"pquatre",  143,  278, left,  font14Bold, yellow, "9",    true},
    {"pcinq",    103,  278, left,  font14Bold, yellow, "9",    true},
    {"psix",      63,  278, left,  font14Bold, yellow, "9",    true},
    {"psept",     23,  278, left,  font14Bold, yellow, "9",    true},
}};

// The readouts, four of them keeping their right edge, with what each stands for.
struct ReadoutRow
{
    ui::AutoSizeLabel* Ui::*control;
    LabelRow label;
    const char* description; // for screen readers; nullptr: none
};
constexpr std::array<ReadoutRow, 6> readoutRows{{
    //                           name          edge top  anchor font        colour  caption     shown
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

// The equivalence row, hidden at first. A count label stands above the left edge of each column,
// in the column's colour; its square to the right of it; sign k - 1 between positions k and
// k - 1. Placed for a base, the squares' top is the base's height and the labels stand
// equivalenceLabelRaise higher.
constexpr std::array<LabelRow, nbPositions> countRows{{
    // name edge top anchor font   colour          caption shown
    {"A1",  296, 6,  left,  font8, beadColors[0], "BS",    false},
    {"A2",  255, 6,  left,  font8, beadColors[1], "BS",    false},
    {"A3",  215, 6,  left,  font8, beadColors[2], "BS",    false},
    {"A4",  175, 6,  left,  font8, beadColors[3], "BS",    false},
    {"A5",  134, 6,  left,  font8, beadColors[4], "BS",    false},
    {"A6",   94, 6,  left,  font8, beadColors[5], "BS",    false},
    {"A7",   56, 6,  left,  font8, beadColors[6], "BS",    false},
    {"A8",   16, 6,  left,  font8, beadColors[7], "BS",    false},
}};
constexpr std::array<LabelRow, nbPositions - 1> signRows{{
    // name     edge top anchor font       colour caption shown
    {"egal1",   284, 6,  left,  font8Bold, white, "=",    false},
    {"egal2",   244, 6,  left,  font8Bold, white, "=",    false},
    {"egal3",   204, 6,  left,  font8Bold, white, "=",    false},
    {"egal4",   164, 6,  left,  font8Bold, white, "=",    false},
    {"egal5",   124, 6,  left,  font8Bold, white, "=",    false},
    {"egal6",    84, 6,  left,  font8Bold, white, "=",    false},
    {"egal7",    44, 6,  left,  font8Bold, white, "=",    false},
}};
constexpr std::array<ShapeRow, nbPositions> squareRows{{
    // name         place             brush          shown
    {"pzeroeq",   {312, 8, 9, 9}, beadColors[0], false},
    {"puneq",     {272, 8, 9, 9}, beadColors[1], false},
    {"pdeuxeq",   {232, 8, 9, 9}, beadColors[2], false},
    {"ptroiseq",  {192, 8, 9, 9}, beadColors[3], false},
    {"pquatreeq", {152, 8, 9, 9}, beadColors[4], false},
    {"pcinqeq",   {112, 8, 9, 9}, beadColors[5], false},
    {"psixeq",     {72, 8, 9, 9}, beadColors[6], false},
    {"psepteq",    {32, 8, 9, 9}, beadColors[7], false},
}};
constexpr int equivalenceLabelRaise = 3;

// Column markers by position, hidden: "a" is the leftmost column.
constexpr std::array<LabelRow, nbPositions> markerRows{{
    // name      edge top  anchor font   colour  caption shown
    {"Label5",   304, 304, left,  font8, yellow, "h",    false},
    {"Label4",   264, 304, left,  font8, yellow, "g",    false},
    {"Label6",   224, 304, left,  font8, yellow, "f",    false},
    {"Label7",   184, 304, left,  font8, yellow, "e",    false},
    {"Label8",   144, 304, left,  font8, yellow, "d",    false},
    {"Label9",   104, 304, left,  font8, yellow, "c",    false},
    {"Label10",   64, 304, left,  font8, yellow, "b",    false},
    {"Label11",   24, 304, left,  font8, yellow, "a",    false},
}};

// The exercise row along the bottom and the verdict beside the abacus, hidden.
constexpr LabelRow questionRow{"Label1", 8, 408, left, font10Bold, yellow, "Quel est ce nombre ?", false};
constexpr FieldRow answerRow{"Edit1", {168, 400, 97, 32}, font14Bold, "Quel est ce nombre ?", false};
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
    //                    name               place                font        caption                     usable shown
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
    //                          name         place                font   caption
    {&Ui::countersCheckBox,       {"CheckBox1", {344, 280, 97, 17},  font8, "Voir le compteur"}},
    {&Ui::decimalCounterCheckBox, {"CheckBox2", {344, 317, 164, 17}, font8, "Voir le compteur d\u00e9cimal"}},
    {&Ui::equivalencesCheckBox,   {"CheckBox3", {344, 243, 153, 17}, font8, "Afficher les \u00e9quivalences"}},
}};

// The picture that opens the author window, and the context menu with its one item.
constexpr QRect picturePlace{546, 337, 33, 33};
constexpr const char* pictureName = "Image1";
constexpr const char* menuName = "PopupMenu1";
constexpr const char* helpActionName = "Aide1";

// clang-format on

QRect beadPlace(int p, int r)
{
    return {beadLeft - beadColumnStep * p, beadTop - beadRowStep * r, beadSize, beadSize};
}

template <std::size_t N>
void makeLabels(std::array<ui::AutoSizeLabel*, N>& labels, QWidget* parent,
                const std::array<LabelRow, N>& rows)
{
    for (std::size_t i = 0; i < N; ++i)
        labels[i] = makeLabel(parent, rows[i]);
}

template <std::size_t N>
void placeLabels(const std::array<ui::AutoSizeLabel*, N>& labels,
                 const std::array<LabelRow, N>& rows)
{
    for (std::size_t i = 0; i < N; ++i)
        place(labels[i], rows[i]);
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
            const QByteArray name = QByteArray(beadPrefixes[p]) + beadSuffixes[r];
            beads[p][r] =
                makeShape(client, {name.constData(), beadPlace(p, r), beadColors[p], true});
            beads[p][r]->setAccessibleDescription(beadDescription(p, r));
        }
    }
    makeLabels(columnCounters, client, counterRows);
    for (const ReadoutRow& row : readoutRows) {
        this->*row.control = makeLabel(client, row.label);
        if (row.description)
            (this->*row.control)->setAccessibleDescription(QString::fromUtf8(row.description));
    }
    makeLabels(equivalenceCounts, client, countRows);
    makeLabels(equivalenceSigns, client, signRows);
    for (int p = 0; p < nbPositions; ++p) {
        equivalenceSquares[p] = makeShape(client, squareRows[p]);
        equivalenceSquares[p]->setAccessibleDescription(squareDescription(p));
    }
    makeLabels(columnMarkers, client, markerRows);

    questionLabel = makeLabel(client, questionRow);
    answerField = makeField(client, answerRow);
    answerPromptLabel = makeLabel(client, answerPromptRow);
    seeAnswerButton = makeButton(client, seeAnswerRow);
    verdictLabel = makeLabel(client, verdictRow);

    for (const CommandRow& row : commandRows)
        this->*row.control = makeButton(client, row.button);
    for (QPushButton* button : {seeAnswerButton, addButton, chooseBaseButton, resetButton,
                                removeButton, convertButton, hideShowButton, exerciseButton}) {
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
    }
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

    placeAll();
}

void MainWindowUi::placeAll()
{
    place(band, bandRow);
    for (int p = 0; p < nbPositions; ++p) {
        for (int r = 0; r < nbRangees; ++r)
            beads[p][r]->setGeometry(beadPlace(p, r));
    }
    placeLabels(columnCounters, counterRows);
    for (const ReadoutRow& row : readoutRows)
        place(this->*row.control, row.label);
    placeEquivalenceRowAt(equivalenceRowTop_);
    placeLabels(columnMarkers, markerRows);
    place(questionLabel, questionRow);
    place(answerField, answerRow);
    place(answerPromptLabel, answerPromptRow);
    place(seeAnswerButton, seeAnswerRow);
    place(verdictLabel, verdictRow);
    for (const CommandRow& row : commandRows)
        place(this->*row.control, row.button);
    for (const ToggleRow& row : toggleRows)
        place(this->*row.control, row.box);
    authorPicture->setGeometry(picturePlace);
}

void MainWindowUi::placeEquivalenceRow(int top)
{
    equivalenceRowTop_ = top;
    placeEquivalenceRowAt(top);
}

void MainWindowUi::placeEquivalenceRowAt(std::optional<int> top)
{
    const auto atTop = [&top](LabelRow row) {
        if (top)
            row.top = *top - equivalenceLabelRaise;
        return row;
    };
    for (int p = 0; p < nbPositions; ++p) {
        place(equivalenceCounts[p], atTop(countRows[p]));
        ShapeRow square = squareRows[p];
        if (top)
            square.place.moveTop(*top);
        place(equivalenceSquares[p], square);
    }
    for (int k = 0; k < nbPositions - 1; ++k)
        place(equivalenceSigns[k], atTop(signRows[k]));
}

} // namespace tarvelio::forms
