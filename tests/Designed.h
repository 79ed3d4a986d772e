#pragma once
// The main window's designed layout in the tests' terms (QString names, QRect places), taken
// from the program's one header of designed geometry (forms/DesignedLayout.h): the tests check
// what is drawn against these places, in designed pixels (zoom 1).

#include "DesignedLayout.h"
#include "Layout.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace layout {

namespace designed = tarvelio::forms::designed;
using tarvelio::forms::rectOf;

inline QRect rect(const designed::Control& control)
{
    return rectOf(control.place);
}

inline QSize size(designed::Size s)
{
    return tarvelio::forms::sizeOf(s);
}

// The main window's client area.
inline QSize client()
{
    return size(designed::client);
}

inline QString beadName(int p, int r)
{
    return QString::fromLatin1(designed::beadPrefixes[std::size_t(p)]) +
           QString::fromLatin1(designed::beadSuffixes[std::size_t(r)]);
}

// The bead of position p and row r (0 = bottom).
inline QRect beadPlace(int p, int r)
{
    return rectOf(designed::beadPlace(p, r));
}

// One field of each position's designed controls, units first.
template <class T> constexpr std::array<T, 8> eachPosition(T designed::PositionControls::*field)
{
    std::array<T, 8> out{};
    for (std::size_t p = 0; p < out.size(); ++p)
        out[p] = designed::positionControls[p].*field;
    return out;
}

// The column counters by position, with their left edges; their top.
constexpr auto counterNames = eachPosition(&designed::PositionControls::counter);
constexpr auto counterLefts = eachPosition(&designed::PositionControls::counterEdge);
constexpr int counterTop = designed::counterTop;

// The equivalence row: squares by position with their left edges, count labels A1 … A8 by
// position, "=" signs egal1 … egal7 between positions k and k - 1.
constexpr auto squareNames = eachPosition(&designed::PositionControls::square);
constexpr auto squareLefts = eachPosition(&designed::PositionControls::squareLeft);
constexpr auto countNames = eachPosition(&designed::PositionControls::count);
constexpr auto countLefts = eachPosition(&designed::PositionControls::countEdge);
constexpr auto signNames = designed::signNames;
constexpr auto signLefts = designed::signEdges;
constexpr int equivalenceLabelTop = designed::equivalenceLabelTop;
// Before any base is chosen the squares stand at this top.
constexpr int squareTop = designed::squareTop;
// Placed for a base, the labels stand this much higher than the squares.
constexpr int labelRaise = designed::equivalenceLabelRaise;

// The squares' top in base b: centred in bead row b (squareInBead below its top), the lowest
// row no digit of the base reaches; in base ten, with no tenth row, at the designed top.
inline int equivalenceTop(int b)
{
    return b <= 9 ? beadPlace(0, b - 1).top() + designed::squareInBead : squareTop;
}

// The column markers by position, with their left edges and letters: Label5 ("h") under the
// units … Label11 ("a") on the left.
constexpr auto markerNames = eachPosition(&designed::PositionControls::marker);
constexpr auto markerLefts = eachPosition(&designed::PositionControls::markerEdge);
constexpr auto markerLetters = eachPosition(&designed::PositionControls::letter);
constexpr int markerTop = designed::markerTop;

} // namespace layout
