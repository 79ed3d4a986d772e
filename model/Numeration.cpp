/*
 * Splits a number into digit texts, units first, and joins such texts into a numeral, with a table
 * giving each base its name and largest number. Decimal texts, plain or grouped, are also made
 * here.
 */
#include "Numeration.h"

namespace tarvelio::model {

namespace {

// Indexed by base - baseMin, so the rows must stay in base order.
constexpr std::array<LigneBase, 9> tableBases{{
    {255, "deux"},
    {6560, "trois"},
    {65535, "quatre"},
    {390624, "cinq"},
    {1679615, "six"},
    {5764800, "sept"},
    {16777215, "huit"},
    {43046720, "neuf"},
    {99999999, "dix"},
}};

} // namespace

std::optional<LigneBase> ligneBase(std::int32_t base)
{
    if (base < baseMin || base > baseMax)
        return std::nullopt;
    return tableBases[static_cast<std::size_t>(base - baseMin)];
}

Ecriture chiffresEnBase(std::int32_t nombre, std::int32_t base)
{
    Ecriture e;
    std::int32_t reste = nombre;
    for (int k = 0;; ++k) {
        auto& chiffre = e.chiffres[static_cast<std::size_t>(k)];
        // For 13 in base 2, reste runs 13, 6, 3, 1: the digits 1, 0, 1 are taken below, and the
        // last 1 ends here as the fourth.
        if (reste < base) {
            chiffre = texteDecimal(reste);
            e.nbChiffres = k + 1;
            return e;
        }
        // nbChiffres is still 0 here, which makes complete() false.
        if (k == nbPositions - 1)
            return e; // more than eight digits: no result
        chiffre = texteDecimal(reste % base);
        reste /= base;
    }
}

std::string numeral(const Chiffres& chiffres)
{
    std::string texte;
    for (auto it = chiffres.rbegin(); it != chiffres.rend(); ++it)
        texte += *it;
    return texte;
}

std::string texteDecimal(std::int32_t valeur)
{
    return std::to_string(valeur);
}

std::string texteDecimalGroupe(std::int32_t valeur)
{
    constexpr const char* espaceInsecable = "\xC2\xA0";
    const std::string texte = texteDecimal(valeur);
    const std::size_t debut = valeur < 0 ? 1 : 0;
    std::string groupe = texte.substr(0, debut);
    for (std::size_t i = debut; i < texte.size(); ++i) {
        // Groups count from the units: "1234" splits where three digits remain. Without i > debut,
        // "-123" would get a space after its sign.
        if (i > debut && (texte.size() - i) % 3 == 0)
            groupe += espaceInsecable;
        groupe += texte[i];
    }
    return groupe;
}

} // namespace tarvelio::model
