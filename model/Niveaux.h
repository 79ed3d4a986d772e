#pragma once
// The teacher's level for the exercises, the numbers drawn at a level, and the exercise that
// asks the pupil to build a number on the abacus.
//
// A level is how many columns the exercises use, 1 to 8: a drawn number has at most that many
// digits in the current base, and is never 0. Level 8 draws from the whole range, as the
// reading exercise always did.

#include <cstdint>
#include <functional>
#include <string>

namespace tarvelio::model {

constexpr int niveauMin = 1;
constexpr int niveauMax = 8;
constexpr int niveauParDefaut = niveauMax;

bool niveauValide(int niveau);

// The inclusive range a number is drawn from.
struct BornesTirage
{
    std::int32_t minimum = 1;
    std::int32_t maximum = 1;
    bool operator==(const BornesTirage& o) const
    {
        return minimum == o.minimum && maximum == o.maximum;
    }
};

// From 1 to base^niveau - 1, within the base's maximum. A level outside 1 to 8 counts as 8.
BornesTirage bornesTirage(int niveau, std::int32_t base);

// The random source: given n >= 1, a number from 0 to n - 1.
using Hasard = std::function<std::int32_t(std::int32_t)>;

// A number drawn within `bornes`, with one call to `hasard`. At level 8 this is the draw the
// reading exercise has always made: 1 + hasard(maximum).
std::int32_t tirerNombre(const BornesTirage& bornes, const Hasard& hasard);

// The question of the exercise the other way, the number grouped by three as French writes it,
// e.g. "Construire ce nombre : 1 234" (a no-break space between the groups).
std::string consigneConstruction(std::int32_t demande);

// The verdict of that exercise: what is on the abacus is the number asked.
bool nombreConstruit(std::int32_t surLeBoulier, std::int32_t demande);
// "Bravo !" or "Perdu !".
const char* verdictConstruction(std::int32_t surLeBoulier, std::int32_t demande);

} // namespace tarvelio::model
