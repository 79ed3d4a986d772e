#pragma once
// What the abacus shows for its counters: the beads of one column and the carry that an
// added unit has just made. Both read the counters' texts, never the number, because the
// counters are what the pupil sees.

#include "Numeration.h"

#include <string_view>

namespace tarvelio::model {

// How a column's beads follow its counter caption.
struct LecturePerles
{
    enum class Genre { Nombre, Garder, PasEntier };
    Genre genre;
    int perles = 0; // beads shown from the bottom, 0 to 9, when genre is Nombre

    static LecturePerles nombre(int n) { return {Genre::Nombre, n}; }
    static LecturePerles garder() { return {Genre::Garder, 0}; }
    static LecturePerles pasEntier() { return {Genre::PasEntier, 0}; }
};

// Empty caption: no bead. A digit 0 to 9: that many beads. Any other integer: the column
// keeps the beads it has. A caption that is not an integer is reported as such.
LecturePerles lirePerles(std::string_view texte);

// The carry test after an added unit: the first position k (1 to 7) whose counter is not "0"
// (empty counts as not "0") while every lower counter reads exactly "0", provided the
// equivalences are on. Returns 0 when no row is to be shown.
int positionRetenue(const Chiffres& compteurs, bool voirEquiv);

} // namespace tarvelio::model
