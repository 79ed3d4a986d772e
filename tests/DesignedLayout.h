#pragma once
// The main window's designed layout as the tests know it, written once: the object names of the
// controls that come by position, the places of the beads, counters and equivalence row, in
// designed pixels (zoom 1). The program has its own tables; these are what they must agree with.

#include <QRect>
#include <QString>

#include <array>

namespace layout {

// Column prefixes of the beads by position (0 = units), row suffixes from the bottom.
constexpr std::array<const char*, 8> beadPrefixes{"z", "u", "d", "t", "q", "c", "sx", "st"};
constexpr std::array<const char*, 9> beadSuffixes{"u", "d", "t", "q", "c", "sx", "st", "h", "n"};

inline QString beadName(int p, int r)
{
    return QString::fromLatin1(beadPrefixes[p]) + QString::fromLatin1(beadSuffixes[r]);
}

// The bead of position p and row r (0 = bottom).
inline QRect beadPlace(int p, int r)
{
    return {296 - 40 * p, 248 - 28 * r, 25, 25};
}

// The column counters by position, with their left edges; their top.
constexpr std::array<const char*, 8> counterNames{"pzero",   "pun",   "pdeux", "ptrois",
                                                  "pquatre", "pcinq", "psix",  "psept"};
constexpr std::array<int, 8> counterLefts{304, 263, 223, 183, 143, 103, 63, 23};
constexpr int counterTop = 278;

// The equivalence row: squares by position with their left edges, count labels A1 … A8 by
// position, "=" signs egal1 … egal7 between positions k and k - 1.
constexpr std::array<const char*, 8> squareNames{"pzeroeq",   "puneq",   "pdeuxeq", "ptroiseq",
                                                 "pquatreeq", "pcinqeq", "psixeq",  "psepteq"};
constexpr std::array<int, 8> squareLefts{312, 272, 232, 192, 152, 112, 72, 32};
constexpr std::array<int, 8> countLefts{296, 255, 215, 175, 134, 94, 56, 16};
constexpr std::array<int, 7> signLefts{284, 244, 204, 164, 124, 84, 44};
// Before any base is chosen the squares stand at this top.
constexpr int squareTop = 8;
// Placed for a base, the labels stand this much higher than the squares.
constexpr int labelRaise = 3;

// The squares' top in base b: centred in bead row b (8 px below its top), the lowest row no
// digit of the base reaches; in base ten, with no tenth row, at the designed top.
inline int equivalenceTop(int b)
{
    return b <= 9 ? beadPlace(0, b - 1).top() + 8 : squareTop;
}

// The column markers by position: Label5 ("h") under the units … Label11 ("a") on the left.
inline QString markerName(int p)
{
    return p == 0 ? QStringLiteral("Label5") : QStringLiteral("Label%1").arg(p == 1 ? 4 : p + 4);
}

} // namespace layout
