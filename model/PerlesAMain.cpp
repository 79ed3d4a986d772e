/*
 * Computes bead moves by arithmetic on the number, keeping no state: adding and taking first check
 * the base, the column and the limit or digit, then return the new number, or the old one with a
 * message.
 */
#include "PerlesAMain.h"

#include "Numeration.h"

namespace tarvelio::model {

namespace {

bool colonneExiste(int position)
{
    return position >= 0 && position < nbPositions;
}

} // namespace

std::int64_t puissance(std::int32_t base, int position)
{
    std::int64_t p = 1;
    for (int k = 0; k < position; ++k)
        p *= base;
    return p;
}

int perlesDeColonne(std::int32_t nombre, std::int32_t base, int position)
{
    return static_cast<int>((nombre / puissance(base, position)) % base);
}

int positionRetenueAjout(std::int32_t nombre, std::int32_t base, int position)
{
    int k = position;
    // Adding at position 0 to 199 in base ten passes two 9s and stops at the 1, giving 2.
    while (k < nbPositions && perlesDeColonne(nombre, base, k) == base - 1)
        ++k;
    return k == position ? 0 : k;
}

CoupPerle ajouterPerle(std::int32_t nombre, std::int32_t base, int position)
{
    const auto ligne = ligneBase(base);
    // The base is tested first because ligne is dereferenced last; the sum is 64-bit, so it cannot
    // overflow before the comparison.
    if (!ligne || !colonneExiste(position) ||
        nombre + puissance(base, position) > std::int64_t{ligne->maximum})
        return {nombre, 0, texteAjoutImpossible};
    return {static_cast<std::int32_t>(nombre + puissance(base, position)),
            positionRetenueAjout(nombre, base, position), nullptr};
}

CoupPerle enleverPerle(std::int32_t nombre, std::int32_t base, int position)
{
    // The column's own digit decides: 305 in base ten has no bead at position 1, although it
    // exceeds 10.
    if (!ligneBase(base) || !colonneExiste(position) ||
        perlesDeColonne(nombre, base, position) == 0)
        return {nombre, 0, texteColonneVide};
    return {static_cast<std::int32_t>(nombre - puissance(base, position)), 0, nullptr};
}

} // namespace tarvelio::model
