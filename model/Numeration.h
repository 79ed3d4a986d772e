#pragma once
// The base table and the writing of a number as eight digit texts.
//
// Everything here is plain data in, plain data out: a Session keeps the results.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvelio::model {

// Eight columns, units first; nine bead rows per column.
constexpr int nbPositions = 8;
constexpr int nbRangees = 9;

constexpr std::int32_t baseMin = 2;
constexpr std::int32_t baseMax = 10;

// One row of the base table.
struct LigneBase
{
    std::int32_t maximum; // base^8 - 1: the largest number the eight columns hold
    const char* nomBase;  // French name of the base
};

// The row of a base from 2 to 10, or nothing for any other value.
std::optional<LigneBase> ligneBase(std::int32_t base);

// Digit texts of positions 0 (units) to 7.
using Chiffres = std::array<std::string, nbPositions>;

// Result of writing a number in a base: the digit texts and how many digits were found (0 when
// the number needs more than eight, in which case the texts are incomplete and must not be
// published).
struct Ecriture
{
    Chiffres chiffres;
    int nbChiffres = 0;
    bool complete() const { return nbChiffres > 0; }
};

// Writes `nombre` in `base` (2 to 10) by repeated truncating division: each position takes the
// remainder, until what is left is below the base and becomes the leading digit. Texts above
// the leading digit stay empty; a number below the base (a negative one included) takes one
// position and keeps its sign.
Ecriture chiffresEnBase(std::int32_t nombre, std::int32_t base);

// The numeral: digit texts from position 7 down to 0, empty ones contributing nothing.
std::string numeral(const Chiffres& chiffres);

// Plain signed decimal text, no grouping, no leading zeros.
std::string texteDecimal(std::int32_t valeur);

// Decimal text as French writes a number for reading: digits grouped by three from the units,
// the groups separated by a no-break space (U+00A0, so a line never breaks inside the number),
// e.g. "29 614 407", four digits included ("1 234"). The sign, if any, comes first.
std::string texteDecimalGroupe(std::int32_t valeur);

} // namespace tarvelio::model
