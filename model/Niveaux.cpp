/*
 * Derives the range of exercise numbers from a level and a base, draws one through the caller's
 * random source, and words and judges the construction exercise.
 */
#include "Niveaux.h"

#include "Numeration.h"
#include "PerlesAMain.h"

#include <algorithm>

namespace tarvelio::model {

bool niveauValide(int niveau)
{
    return niveau >= niveauMin && niveau <= niveauMax;
}

BornesTirage bornesTirage(int niveau, std::int32_t base)
{
    const int colonnes = niveauValide(niveau) ? niveau : niveauParDefaut;
    // The largest number with that many digits: level 3 in base ten gives 1000 - 1 = 999.
    const std::int64_t plusGrand = puissance(base, colonnes) - 1;
    const auto ligne = ligneBase(base);
    const std::int64_t plafond = ligne ? std::int64_t{ligne->maximum} : plusGrand;
    return {1, static_cast<std::int32_t>(std::min(plusGrand, plafond))};
}

std::int32_t tirerNombre(const BornesTirage& bornes, const Hasard& hasard)
{
    // The + 1 makes the maximum reachable: for 1 to 999, hasard(999) returns 0 to 998.
    return bornes.minimum + hasard(bornes.maximum - bornes.minimum + 1);
}

std::string consigneConstruction(std::int32_t demande)
{
    return "Construire ce nombre : " + texteDecimalGroupe(demande);
}

bool nombreConstruit(std::int32_t surLeBoulier, std::int32_t demande)
{
    return surLeBoulier == demande;
}

const char* verdictConstruction(std::int32_t surLeBoulier, std::int32_t demande)
{
    return nombreConstruit(surLeBoulier, demande) ? "Bravo !" : "Perdu !";
}

} // namespace tarvelio::model
