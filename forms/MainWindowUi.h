#pragma once
// The controls of the main window, by role, and the one set of tables they are built and
// placed from.

#include "Controls.h"
#include "Layout.h"
#include "Numeration.h"

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tarvelio::forms {

// The window's designed client area, outer size, title and font.
extern const WindowRow mainWindowRow;

// The captions of the button that hides and shows the readouts.
constexpr const char* hideReadoutsCaption = "Cac&her";
constexpr const char* showReadoutsCaption = "Voi&r";

// The top of the equivalence row's squares for `base`, in designed pixels
// (designed::equivalenceRowTop).
int equivalenceRowTop(int base);

// The place of the bead of `position` (0 = units) and `row` (0 = bottom) at `zoom`, in the
// client area: where the bead is drawn, and where a click reaches it.
QRect beadPlace(int position, int row, double zoom);

// Every control of the main window. `build` creates them from the layout tables with their
// designed object names, captions, colours and first state, in the order they stack; `placeAll`
// gives each one, and the client area, its designed place, size and font times the zoom, and
// `placeEquivalenceRow` moves the equivalence row to a base's height (in designed pixels). No
// other code sets a control's geometry or font. The zoom is the window's zoom drawn, given at
// each call: none is kept here.
class MainWindowUi
{
public:
    void build(QWidget* window, QWidget* clientArea);
    void placeAll(double zoom);
    // `top` is the squares' top; the row's labels stand a little higher. The row stays at that
    // height when every control is placed again. `zoom` is the one the controls are placed at.
    void placeEquivalenceRow(int top, double zoom);

    QWidget* client = nullptr;
    ui::Shape* band = nullptr;

    // Beads by position (0 = units) and row (0 = bottom).
    std::array<std::array<ui::Shape*, model::nbRangees>, model::nbPositions> beads{};
    // The digit of each position, under its column.
    std::array<ui::AutoSizeLabel*, model::nbPositions> columnCounters{};
    // The letters "h" (units) to "a" shown under the columns during an exercise.
    std::array<ui::AutoSizeLabel*, model::nbPositions> columnMarkers{};

    // The equivalence row, by position: a count above each column and its coloured square;
    // sign k - 1 ("=") stands between positions k and k - 1.
    std::array<ui::AutoSizeLabel*, model::nbPositions> equivalenceCounts{};
    std::array<ui::Shape*, model::nbPositions> equivalenceSquares{};
    std::array<ui::AutoSizeLabel*, model::nbPositions - 1> equivalenceSigns{};

    // The number in base ten and as a numeral in the chosen base, each with its caption below.
    ui::AutoSizeLabel* decimalReadout = nullptr;
    ui::AutoSizeLabel* decimalReadoutCaption = nullptr;
    ui::AutoSizeLabel* numeralReadout = nullptr;
    ui::AutoSizeLabel* numeralReadoutCaption = nullptr;
    // The number in base ten under the abacus, and "Base …" under the columns.
    ui::AutoSizeLabel* decimalCounter = nullptr;
    ui::AutoSizeLabel* baseIndicator = nullptr;

    // The exercise row and its verdict.
    ui::AutoSizeLabel* questionLabel = nullptr;
    QLineEdit* answerField = nullptr;
    ui::AutoSizeLabel* answerPromptLabel = nullptr;
    QPushButton* seeAnswerButton = nullptr;
    ui::AutoSizeLabel* verdictLabel = nullptr;
    // A series: the pupil's place in it, and "Suivan&t" after each verdict.
    ui::AutoSizeLabel* seriesPositionLabel = nullptr;
    QPushButton* nextButton = nullptr;

    QPushButton* addButton = nullptr;
    QPushButton* chooseBaseButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* convertButton = nullptr;
    QPushButton* hideShowButton = nullptr;
    QPushButton* exerciseButton = nullptr;

    QCheckBox* countersCheckBox = nullptr;
    QCheckBox* decimalCounterCheckBox = nullptr;
    QCheckBox* equivalencesCheckBox = nullptr;

    ui::PictureBox* authorPicture = nullptr;
    QMenu* contextMenu = nullptr;
    QAction* helpAction = nullptr;
    // "Construire un &nombre" (Alt+N), and the "Ni&veau" submenu: one checkable item per
    // level, "1 colonne" to "8 colonnes", the first for level 1.
    QAction* buildNumberAction = nullptr;
    QMenu* levelMenu = nullptr;
    std::array<QAction*, model::nbPositions> levelActions{};
    // "&Pavé numérique à l'écran", checkable: the on-screen number pad always.
    QAction* numberPadAction = nullptr;
    // Under a separator, the teacher's: "&Série d'exercices" (Alt+S), and "&Arrêter la série" while
    // one runs.
    QAction* seriesAction = nullptr;
    QAction* stopSeriesAction = nullptr;
    // "&Imprimer une fiche…", last under that separator.
    QAction* printSheetAction = nullptr;

private:
    void makeBeads();
    void makeReadouts();
    void makeEquivalenceRow();
    void makeExerciseRow();
    void makeAuthorPicture();
    void setKeyboardOrder();
    void makeContextMenu(QWidget* window);
    void placeEquivalenceRowAt(std::optional<int> top, double zoom);

    // The squares' top for the chosen base; none: the designed place.
    std::optional<int> equivalenceRowTop_;
};

} // namespace tarvelio::forms
