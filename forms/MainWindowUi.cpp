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

// The designed tables are indexed with the model's positions and rows, so a layout with another
// number of columns or rows has to stop the build here instead of being read past its end.
static_assert(designed::positions == nbPositions && designed::rows == nbRangees);

// A const at namespace scope is private to its file unless it was declared extern before. The
// declaration in the header is what lets other files link to this one.
const WindowRow mainWindowRow{designed::mainWindowName, "Tarvelio (l'\u00e9quipe Tarvelio, 2026)",
                              sizeOf(designed::client), sizeOf(designed::frame), font8};

namespace {

using Ui = MainWindowUi;

// The teal band across the window under the base indicator.
constexpr ShapeRow bandRow{designed::band.name, rectOf(designed::band.place), teal, true};

// clang-format off

// What the labels of each kind share; name and edge come from the position's designed
// controls. The column counters show "9" as designed; a marker shows its letter; a count label
// is in its position's colour.
constexpr LabelRow counterStyle{nullptr, 0, designed::counterTop, Anchor::Left, font14Bold, yellow, "9", true};
// The null name, the zero edge and the null caption are blanks that `markerRow` fills for each
// position. Only the top, anchor, font, colour and hidden state are really shared.
constexpr LabelRow markerStyle{nullptr, 0, designed::markerTop, Anchor::Left, font8, yellow, nullptr, false};
// The invalid QColor is replaced by the column's bead colour in `countRow`.
constexpr LabelRow countStyle{nullptr, 0, designed::equivalenceLabelTop, Anchor::Left, font8, QColor(), "BS", false};
constexpr LabelRow signStyle{nullptr, 0, designed::equivalenceLabelTop, Anchor::Left, font8Bold, white, "=", false};

// The readouts, with what each stands for.
struct ReadoutRow
{
    // A pointer to member: it tells which field of MainWindowUi the row belongs to, and
    // `this->*row.control` turns it into that field of the object at hand. One loop can so create
    // the labels, and another place them, without naming any.
    ui::AutoSizeLabel* Ui::*control;
    LabelRow label;
    const char* description; // for screen readers; nullptr: none
};
constexpr std::array<ReadoutRow, 6> readoutRows{{
    //                                      designed                         font        colour  caption     shown
    {&Ui::decimalReadout,        labelRow(designed::decimalReadout,        font10Bold, aqua,   "99999999", true),
     "nombre en base dix"},
    {&Ui::decimalReadoutCaption, labelRow(designed::decimalReadoutCaption, font10Bold, aqua,   "base dix", true),
     nullptr},
    {&Ui::numeralReadout,        labelRow(designed::numeralReadout,        font10Bold, yellow, "0",        true),
     "nombre \u00e9crit dans la base choisie"},
    {&Ui::numeralReadoutCaption, labelRow(designed::numeralReadoutCaption, font10Bold, yellow, "base ?",   true),
     nullptr},
    {&Ui::decimalCounter,        labelRow(designed::decimalCounter,        font10Bold, aqua,   "99999999", true),
     "compteur d\u00e9cimal"},
    {&Ui::baseIndicator,         labelRow(designed::baseIndicator,         font14Bold, lime,   "Base ?",   true),
     nullptr},
}};

// The exercise row along the bottom and the verdict beside the abacus, hidden.
constexpr LabelRow questionRow = labelRow(designed::question, font10Bold, yellow, "Quel est ce nombre ?", false);
constexpr FieldRow answerRow{designed::answerField.name, rectOf(designed::answerField.place), font14Bold, "Quel est ce nombre ?", false};
constexpr LabelRow answerPromptRow = labelRow(designed::answerPrompt, font10Bold, yellow, "R\u00e9pondre et cliquer :", false);
constexpr ButtonRow seeAnswerRow = buttonRow(designed::seeAnswerButton, font8, "&Voir la r\u00e9ponse", true, false);
constexpr LabelRow verdictRow = labelRow(designed::verdict, font20Bold, yellow, "Bravo !", false);
constexpr LabelRow seriesPositionRow = labelRow(designed::seriesPosition, font10Bold, yellow, "Exercice 1 sur 10", false);
constexpr ButtonRow nextRow = buttonRow(designed::nextButton, font8, "Suivan&t", true, false);

// The commands. Only choosing the base is usable before a base has been chosen.
struct CommandRow
{
    // The buttons are created in table order, which is therefore their stacking order too. The Tab
    // order is separate: `setKeyboardOrder` sets it.
    QPushButton* Ui::*control;
    ButtonRow button;
};
constexpr std::array<CommandRow, 7> commandRows{{
    //                                 designed                    font        caption                     usable shown
    {&Ui::addButton,        buttonRow(designed::addButton,        font8,      "&Ajouter une unit\u00e9",  false, true)},
    {&Ui::chooseBaseButton, buttonRow(designed::chooseBaseButton, font8,      "Choisir la &base",          true,  true)},
    {&Ui::resetButton,      buttonRow(designed::resetButton,      font8,      "RA&Z",                      false, true)},
    {&Ui::removeButton,     buttonRow(designed::removeButton,     font8,      "&Enlever une unit\u00e9",  false, true)},
    {&Ui::convertButton,    buttonRow(designed::convertButton,    font8,      "&Convertir un nombre",      false, true)},
    {&Ui::hideShowButton,   buttonRow(designed::hideShowButton,   font8,      hideReadoutsCaption,         false, true)},
    {&Ui::exerciseButton,   buttonRow(designed::exerciseButton,   font10Bold, "E&xercice",                 false, true)},
}};

// The display toggles, all checked at first.
struct ToggleRow
{
    QCheckBox* Ui::*control;
    CheckBoxRow box;
};
constexpr CheckBoxRow checkBoxRow(const designed::Control& control, FontSpec font, const char* caption)
{
    return {control.name, rectOf(control.place), font, caption};
}
constexpr std::array<ToggleRow, 3> toggleRows{{
    //                                         designed                          font   caption
    {&Ui::countersCheckBox,       checkBoxRow(designed::countersCheckBox,       font8, "Voir le compteur")},
    {&Ui::decimalCounterCheckBox, checkBoxRow(designed::decimalCounterCheckBox, font8, "Voir le compteur d\u00e9cimal")},
    {&Ui::equivalencesCheckBox,   checkBoxRow(designed::equivalencesCheckBox,   font8, "Afficher les \u00e9quivalences")},
}};

// The context menu and its items.
constexpr const char* menuName = "PopupMenu1";
constexpr const char* helpActionName = "Aide1";
constexpr const char* buildNumberActionName = "Construire1";
constexpr const char* printSheetActionName = "ImprimerFiche1";
constexpr const char* levelMenuName = "Niveau1";
constexpr const char* seriesActionName = "Serie1";
constexpr const char* stopSeriesActionName = "ArreterSerie1";
constexpr const char* numberPadActionName = "numberPadAction";

// clang-format on

LabelRow named(LabelRow style, const char* name, int edge)
{
    // `style` is a copy, so the shared constexpr row stays blank for the next position.
    style.name = name;
    style.edge = edge;
    return style;
}

// `p` must lie between 0 and nbPositions - 1, as the loops below keep it: the cast changes only
// the type of the index and checks nothing.
const designed::PositionControls& position(int p)
{
    return designed::positionControls[static_cast<std::size_t>(p)];
}

LabelRow counterRow(int p)
{
    return named(counterStyle, position(p).counter, position(p).counterEdge);
}

LabelRow markerRow(int p)
{
    LabelRow row = named(markerStyle, position(p).marker, position(p).markerEdge);
    row.caption = position(p).letter;
    return row;
}

LabelRow countRow(int p)
{
    LabelRow row = named(countStyle, position(p).count, position(p).countEdge);
    row.color = beadColors[p];
    return row;
}

// There is one sign fewer than there are positions, so `k` stops at nbPositions - 2. Sign `k`
// stands between positions `k` + 1 and `k`: sign 0 is the one between the units and the next
// column.
LabelRow signRow(int k)
{
    const auto i = static_cast<std::size_t>(k);
    return named(signStyle, designed::signNames[i], designed::signEdges[i]);
}

// The square starts hidden and at its designed top. Once a base's top is known,
// `placeEquivalenceRowAt` changes the top in its own copy of this row.
ShapeRow squareRow(int p)
{
    const int size = designed::squareSize;
    return {position(p).square, QRect(position(p).squareLeft, designed::squareTop, size, size),
            beadColors[p], false};
}

// `top`, when given, is the squares' top for a base: the labels stand a little higher.
LabelRow raisedTo(LabelRow row, std::optional<int> top)
{
    // With no top the row keeps its designed height, as it does until `placeEquivalenceRow` is
    // first called. With a top of 50 the labels go to 50 minus the raise.
    if (top)
        row.top = *top - designed::equivalenceLabelRaise;
    return row;
}

// The length comes from the array's type, so the same template makes the labels of a per-position
// array and the shorter array of signs. `rowOf` must accept every index from 0 to N - 1.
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

QAction* windowAction(QWidget* window, const QString& text, const char* name, QKeySequence key)
{
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The key chooses the item from every control of the window, the answer field included.
    action->setShortcutContext(Qt::WindowShortcut);
    // Being in a closed context menu does not make an action's key work. Adding the action to the
    // window is what lets F1 and Alt+N act while the menu is not open.
    window->addAction(action);
    return action;
}

} // namespace

// The place follows from the three arguments alone, so it can be asked for without a MainWindowUi
// and before the beads exist.
QRect beadPlace(int position, int row, double zoom)
{
    return ui::scaled(rectOf(designed::beadPlace(position, row)), zoom);
}

// To be called once: a second call would create a second set of controls and lose the pointers to
// the first. The controls become children of `clientArea`, while the context menu and its two
// shortcut actions belong to `window`, and Qt deletes each with its parent.
void MainWindowUi::build(QWidget* window, QWidget* clientArea)
{
    client = clientArea;
    // Controls stack in the order they are made: the equivalence row comes after the beads so
    // that it is drawn over them.
    band = makeShape(client, bandRow);
    makeBeads();
    makeLabels(columnCounters, client, counterRow);
    makeReadouts();
    makeEquivalenceRow();
    makeLabels(columnMarkers, client, markerRow);
    makeExerciseRow();
    for (const CommandRow& row : commandRows)
        this->*row.control = makeButton(client, row.button);
    for (const ToggleRow& row : toggleRows)
        this->*row.control = makeCheckBox(client, row.box);
    makeAuthorPicture();
    setKeyboardOrder();
    makeContextMenu(window);
    // Has to be last, since it goes through the pointers set above, those of the two menus
    // included.
    placeAll(1.0);
}

void MainWindowUi::makeBeads()
{
    for (int p = 0; p < nbPositions; ++p) {
        for (int r = 0; r < nbRangees; ++r) {
            // The row takes a bare pointer to these characters, so the byte array must stay alive
            // until `makeShape` has returned.
            const QByteArray name = QByteArray(designed::beadPrefixes[std::size_t(p)]) +
                                    designed::beadSuffixes[std::size_t(r)];
            beads[p][r] =
                makeShape(client, {name.constData(), beadPlace(p, r, 1.0), beadColors[p], true});
            beads[p][r]->setAccessibleDescription(beadDescription(p, r));
        }
    }
}

void MainWindowUi::makeReadouts()
{
    for (const ReadoutRow& row : readoutRows) {
        this->*row.control = makeLabel(client, row.label);
        if (row.description)
            (this->*row.control)->setAccessibleDescription(QString::fromUtf8(row.description));
    }
}

void MainWindowUi::makeEquivalenceRow()
{
    makeLabels(equivalenceCounts, client, countRow);
    makeLabels(equivalenceSigns, client, signRow);
    for (int p = 0; p < nbPositions; ++p) {
        equivalenceSquares[p] = makeShape(client, squareRow(p));
        equivalenceSquares[p]->setAccessibleDescription(squareDescription(p));
    }
}

void MainWindowUi::makeExerciseRow()
{
    questionLabel = makeLabel(client, questionRow);
    answerField = makeField(client, answerRow);
    answerPromptLabel = makeLabel(client, answerPromptRow);
    seeAnswerButton = makeButton(client, seeAnswerRow);
    verdictLabel = makeLabel(client, verdictRow);
    seriesPositionLabel = makeLabel(client, seriesPositionRow);
    nextButton = makeButton(client, nextRow);
}

void MainWindowUi::makeAuthorPicture()
{
    // The picture has no table row. It gets its geometry only in `placeAll`, which also replaces
    // the pixmap with one drawn for the zoom.
    authorPicture = new ui::PictureBox(client, QString::fromLatin1(designed::authorPicture.name));
    authorPicture->setPixmap(monogram());
    authorPicture->setCursor(Qt::PointingHandCursor);
    authorPicture->setAccessibleName(QStringLiteral("Auteur"));
    authorPicture->setAccessibleDescription(QStringLiteral("Ouvre la fen\u00eatre Auteur"));
}

// Keyboard order of the commands.
void MainWindowUi::setKeyboardOrder()
{
    const std::array<QWidget*, 13> order{
        addButton,           chooseBaseButton, resetButton,      removeButton,
        convertButton,       hideShowButton,   answerField,      seeAnswerButton,
        nextButton,          exerciseButton,   countersCheckBox, decimalCounterCheckBox,
        equivalencesCheckBox};
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The right-click menu: "Aide" (F1); the pupil's "Construire un &nombre" (Alt+N), the
// "Ni&veau" submenu with one checkable item per level and the checkable "&Pavé numérique à
// l'écran"; then the teacher's, under a separator: the series' two items and "&Imprimer une
// fiche…". Each item's letter is its own in the menu (V for the submenu, N being the
// exercise's, P for the pad), so pressing it in the open menu chooses the item.
void MainWindowUi::makeContextMenu(QWidget* window)
{
    contextMenu = new QMenu(window);
    contextMenu->setObjectName(QString::fromLatin1(menuName));
    helpAction =
        windowAction(window, QStringLiteral("Aide"), helpActionName, QKeySequence(Qt::Key_F1));
    contextMenu->addAction(helpAction);

    contextMenu->addSeparator();
    buildNumberAction = windowAction(window, QStringLiteral("Construire un &nombre"),
                                     buildNumberActionName, QKeySequence(Qt::ALT | Qt::Key_N));
    contextMenu->addAction(buildNumberAction);
    levelMenu = contextMenu->addMenu(QStringLiteral("Ni&veau"));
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
    numberPadAction =
        contextMenu->addAction(QString::fromUtf8("&Pav\u00e9 num\u00e9rique \u00e0 l'\u00e9cran"));
    numberPadAction->setObjectName(QString::fromLatin1(numberPadActionName));
    numberPadAction->setCheckable(true);

    contextMenu->addSeparator();
    seriesAction = windowAction(window, QStringLiteral("&S\u00e9rie d'exercices"), seriesActionName,
                                QKeySequence(Qt::ALT | Qt::Key_S));
    contextMenu->addAction(seriesAction);
    // No key of its own: Escape stops the series (and first leaves full screen, whose key it is).
    stopSeriesAction = new QAction(QStringLiteral("&Arr\u00eater la s\u00e9rie"), window);
    stopSeriesAction->setObjectName(QString::fromLatin1(stopSeriesActionName));
    stopSeriesAction->setVisible(false);
    contextMenu->addAction(stopSeriesAction);
    printSheetAction = contextMenu->addAction(QStringLiteral("&Imprimer une fiche…"));
    printSheetAction->setObjectName(QString::fromLatin1(printSheetActionName));
}

void MainWindowUi::placeAll(double zoom)
{
    client->setFixedSize(ui::scaled(mainWindowRow.client, zoom));
    client->setFont(fontOf(mainWindowRow.font, zoom));
    place(band, bandRow, zoom);
    for (int p = 0; p < nbPositions; ++p) {
        for (int r = 0; r < nbRangees; ++r)
            beads[p][r]->setGeometry(beadPlace(p, r, zoom));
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
    place(seriesPositionLabel, seriesPositionRow, zoom);
    place(nextButton, nextRow, zoom);
    for (const CommandRow& row : commandRows)
        place(this->*row.control, row.button, zoom);
    for (const ToggleRow& row : toggleRows)
        place(this->*row.control, row.box, zoom);
    // The right-click menu and its level submenu are drawn in the zoomed font as well.
    for (QMenu* menu : {contextMenu, levelMenu})
        menu->setFont(zoom == 1.0 ? QFont() : ui::scaled(QApplication::font(menu), zoom));
    // The monogram is pixel art: each of its pixels becomes a block of the zoomed size.
    const QRect picture = ui::scaled(rectOf(designed::authorPicture.place), zoom);
    authorPicture->setGeometry(picture);
    const QPixmap drawn = monogram();
    authorPicture->setPixmap(zoom == 1.0
                                 ? drawn
                                 : drawn.scaled(ui::scaled(drawn.size(), zoom),
                                                Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

int equivalenceRowTop(int base)
{
    return designed::equivalenceRowTop(base);
}

void MainWindowUi::placeEquivalenceRow(int top, double zoom)
{
    // An equal top means the row already stands there. The zoom is not compared: a new zoom goes
    // through `placeAll`, and a call here with the same top and another zoom moves nothing.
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
        // The squares follow the same rule as the labels do in `raisedTo`: designed top when none
        // is given, the base's top otherwise. Both must agree, or the counts would part from their
        // squares.
        if (top)
            square.place.moveTop(*top);
        place(equivalenceSquares[p], square, zoom);
    }
    for (int k = 0; k < nbPositions - 1; ++k)
        place(equivalenceSigns[k], raisedTo(signRow(k), top), zoom);
}

} // namespace tarvelio::forms
