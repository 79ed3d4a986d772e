/*
 * Reads the counters' texts for the abacus: one caption becomes a bead instruction, and all eight
 * together locate the row of a carry.
 */
#include "Abaque.h"

#include "Entier.h"

namespace tarvelio::model {

LecturePerles lirePerles(std::string_view texte)
{
    // Spaces alone are not empty: they end as PasEntier.
    if (texte.empty())
        return LecturePerles::nombre(0);
    const auto v = lireEntier(texte);
    if (!v)
        return LecturePerles::pasEntier();
    if (*v < 0 || *v > nbRangees)
        return LecturePerles::garder();
    return LecturePerles::nombre(*v);
}

int positionRetenue(const Chiffres& compteurs, bool voirEquiv)
{
    // At most one k can qualify, since its own text, not being "0", rules out every higher
    // position.
    for (int k = 1; k < nbPositions; ++k) {
        if (compteurs[static_cast<std::size_t>(k)] == "0")
            continue;
        bool zerosDessous = true;
        for (int j = k - 1; j >= 0; --j)
            zerosDessous = zerosDessous && compteurs[static_cast<std::size_t>(j)] == "0";
        if (!zerosDessous)
            continue;
        if (!voirEquiv)
            continue;
        return k;
    }
    return 0;
}

} // namespace tarvelio::model
