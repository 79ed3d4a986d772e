#pragma once
// Beads placed and taken by hand, one column at a time.
//
// A bead added to the column of position p is worth base^p: the number grows by that much, and
// a full column carries into the columns above it exactly as an added unit does. A bead is
// taken only from its own column: the column must hold one, and nothing is borrowed from
// above. Both work on the number alone, so that the counters, readouts and beads drawn from
// it follow.

#include <cstdint>

namespace tarvelio::model {

// What the pupil hears when a bead cannot be added or taken.
constexpr const char* texteAjoutImpossible = "Impossible d'ajouter une perle !";
constexpr const char* texteColonneVide = "Cette colonne est vide !";

// The outcome of a bead added or taken. Refused, the number is the one before and `refus` is
// the message to show; accepted, `refus` is null.
struct CoupPerle
{
    std::int32_t nombre = 0;
    // Added with a carry: the highest position the carry reached (its equivalence row is the
    // one that explains it); 0 when there was no carry, and always 0 for a bead taken.
    int retenue = 0;
    const char* refus = nullptr;

    bool accepte() const { return refus == nullptr; }
};

// base^position, for a position 0 to 8 and a base 2 to 10.
std::int64_t puissance(std::int32_t base, int position);

// The digit of `nombre` at `position` in `base`: the beads that column shows.
int perlesDeColonne(std::int32_t nombre, std::int32_t base, int position);

// The highest position that a bead added at `position` carries into: the first position above
// it whose digit is not base - 1, when every digit from `position` up to it is base - 1; 0 when
// the column is not full. For position 0 this is the carry of an added unit.
int positionRetenueAjout(std::int32_t nombre, std::int32_t base, int position);

// Adds one bead at `position` (0 = units) to `nombre` (0 to the base's maximum) in `base`.
// Refused with texteAjoutImpossible when the result would pass the base's maximum or the
// position is not one of the eight columns.
CoupPerle ajouterPerle(std::int32_t nombre, std::int32_t base, int position);

// Takes the top bead of the column at `position`. Refused with texteColonneVide when that
// column shows no bead (or the position is not one of the eight columns).
CoupPerle enleverPerle(std::int32_t nombre, std::int32_t base, int position);

} // namespace tarvelio::model
