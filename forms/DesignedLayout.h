#pragma once
// The windows' designed geometry, written once: the client areas, and the object name and place
// of every control, in pixels at 96 dpi from the top-left corner of the client area (zoom 1).
//
// Plain constexpr data without Qt, so that the layout tables of the windows are built from it,
// the tests check the drawing against it, and a small host program writes it out as JSON for
// the real-window journeys (tests/designed_layout_json.cpp). Fonts, colours and captions stay
// in the layout tables.

#include <array>

namespace tarvelio::forms::designed {

struct Size
{
    int width;
    int height;
};

struct Place
{
    int left;
    int top;
    int width;
    int height;
};

// A control whose place and size are designed.
struct Control
{
    const char* name;
    Place place;
};

// A self-sizing label: its size follows its caption, and `edge` is its left edge, or its right
// edge when `rightAnchored`.
struct Label
{
    const char* name;
    int edge;
    int top;
    bool rightAnchored;
};

constexpr int positions = 8; // columns of the abacus, units first
constexpr int rows = 9;      // bead places of a column, from the bottom

// The main window: its client area and the outer size its frame was designed with.
constexpr const char* mainWindowName = "Form1";
constexpr Size client{585, 446};
constexpr Size frame{593, 473};

// The teal band across the window under the base indicator.
constexpr Control band{"Shape1", {0, 376, 585, 13}};

// The bead of position p and row r (0 = bottom) is named prefix p + suffix r, a square of
// beadSize at Left = beadLeft - beadColumnStep * p and Top = beadTop - beadRowStep * r.
constexpr std::array<const char*, positions> beadPrefixes{"z", "u", "d", "t", "q", "c", "sx", "st"};
constexpr std::array<const char*, rows> beadSuffixes{"u", "d", "t", "q", "c", "sx", "st", "h", "n"};
constexpr int beadLeft = 296;
constexpr int beadTop = 248;
constexpr int beadColumnStep = 40;
constexpr int beadRowStep = 28;
constexpr int beadSize = 25;

constexpr Place beadPlace(int p, int r)
{
    return {beadLeft - beadColumnStep * p, beadTop - beadRowStep * r, beadSize, beadSize};
}

// The controls of each position, units first: the column counter (its digit), the column
// marker with its letter ("a" is the leftmost column), the equivalence row's count label and
// square. Edges are left edges.
struct PositionControls
{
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
// clang-format off
constexpr std::array<PositionControls, positions> positionControls{{
    // counter   edge  marker     edge letter count edge  square       left
    {"pzero",    304,  "Label5",  304, "h",   "A1", 296,  "pzeroeq",   312},
    {"pun",      263,  "Label4",  264, "g",   "A2", 255,  "puneq",     272},
    {"pdeux",    223,  "Label6",  224, "f",   "A3", 215,  "pdeuxeq",   232},
    {"ptrois",   183,  "Label7",  184, "e",   "A4", 175,  "ptroiseq",  192},
    {"pquatre",  143,  "Label8",  144, "d",   "A5", 134,  "pquatreeq", 152},
    {"pcinq",    103,  "Label9",  104, "c",   "A6",  94,  "pcinqeq",   112},
    {"psix",      63,  "Label10",  64, "b",   "A7",  56,  "psixeq",     72},
    {"psept",     23,  "Label11",  24, "a",   "A8",  16,  "psepteq",    32},
}};
// clang-format on
constexpr int counterTop = 278;
constexpr int markerTop = 304;

// The equivalence row: the count labels and the "=" signs at equivalenceLabelTop, the squares
// at squareTop, until a base places the row at its own height.
constexpr int equivalenceLabelTop = 6;
constexpr int squareTop = 8;
constexpr int squareSize = 9;
// Sign k - 1 ("=", egal1 to egal7) stands between positions k and k - 1.
constexpr std::array<const char*, positions - 1> signNames{"egal1", "egal2", "egal3", "egal4",
                                                           "egal5", "egal6", "egal7"};
constexpr std::array<int, positions - 1> signEdges{284, 244, 204, 164, 124, 84, 44};
// Placed for a base, the squares stand this far below the top of a bead row, and the row's
// labels this much higher than the squares.
constexpr int squareInBead = 8;
constexpr int equivalenceLabelRaise = 3;

// The top of the equivalence row's squares for `base`: 8 pixels below the top of bead row
// `base`, the lowest row that no digit of the base reaches, so that the squares stand centred
// in that row's band; never above the row's designed place (base ten has no tenth row).
constexpr int equivalenceRowTop(int base)
{
    const int top = beadPlace(0, base - 1).top + squareInBead;
    return top > squareTop ? top : squareTop;
}

// The readouts, four of them keeping their right edge: the number in base ten and its caption,
// the numeral in the chosen base and its caption, the number in base ten under the abacus, and
// "Base …" under the columns.
constexpr Label decimalReadout{"NbrDecimal", 449, 44, true};
constexpr Label decimalReadoutCaption{"basedix", 449, 68, true};
constexpr Label numeralReadout{"NbrBaseN", 560, 44, true};
constexpr Label numeralReadoutCaption{"baseN", 560, 68, true};
constexpr Label decimalCounter{"CptDecimal", 316, 318, true};
constexpr Label baseIndicator{"IndicBase", 20, 348, false};

// The exercise row along the bottom and the verdict beside the abacus. The answer field is 8 px
// wider than first designed: eight digits of its font and the cursor fit whole.
constexpr Label question{"Label1", 8, 408, false};
constexpr Control answerField{"Edit1", {168, 400, 105, 32}};
constexpr Label answerPrompt{"Label2", 280, 408, false};
constexpr Control seeAnswerButton{"Button5", {440, 404, 89, 25}};
constexpr Label verdict{"Label3", 472, 168, false};

// A series of exercises: where the pupil is ("Exercice 3 sur 10") and the button that gives the
// next exercise after each verdict, right of the base button above the band, where nothing else
// stands.
constexpr Label seriesPosition{"LabelSerie", 264, 352, false};
constexpr Control nextButton{"BoutonSuivant", {440, 348, 89, 25}};

// The commands.
constexpr Control addButton{"boutonAjouter", {344, 144, 97, 25}};
constexpr Control chooseBaseButton{"boutonBase", {149, 348, 105, 25}};
constexpr Control resetButton{"boutonRAZ", {344, 207, 97, 25}};
constexpr Control removeButton{"boutonEnlever", {344, 176, 97, 25}};
constexpr Control convertButton{"boutonConvertir", {343, 9, 106, 25}};
constexpr Control hideShowButton{"Button4", {454, 9, 106, 25}};
constexpr Control exerciseButton{"Button6", {343, 100, 217, 25}};

// The display toggles.
constexpr Control countersCheckBox{"CheckBox1", {344, 280, 97, 17}};
constexpr Control decimalCounterCheckBox{"CheckBox2", {344, 317, 164, 17}};
constexpr Control equivalencesCheckBox{"CheckBox3", {344, 243, 153, 17}};

// The picture that opens the author window.
constexpr Control authorPicture{"Image1", {546, 337, 33, 33}};

// The author window.
constexpr const char* authorWindowName = "Form2";
constexpr Size authorClient{200, 164};
constexpr Size authorFrame{208, 191};
constexpr Label authorCopyright{"Label1", 32, 44, false};
constexpr Label authorCredit{"Label2", 56, 48, false};
constexpr Control authorBackButton{"Button1", {56, 108, 75, 25}};

} // namespace tarvelio::forms::designed
