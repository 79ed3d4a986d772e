/*
 * Parses a text into a 32-bit integer, and words the message for one that fails. lireEntier skips
 * leading spaces and picks the reader by prefix, hexadecimal before decimal. Each reader must
 * consume its whole remainder, so a trailing space or stray letter yields no value rather than a
 * partial one.
 */
#include "Entier.h"

namespace tarvelio::model {

namespace {

int valeurHexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> lireHexa(std::string_view chiffres)
{
    if (chiffres.empty() || chiffres.size() > 8)
        return std::nullopt;
    // Eight digits of four bits just fill 32 bits, so the length check above keeps leading digits
    // from being lost.
    std::uint32_t valeur = 0;
    for (char c : chiffres) {
        const int v = valeurHexa(c);
        if (v < 0)
            return std::nullopt;
        valeur = valeur * 16u + static_cast<std::uint32_t>(v);
    }
    // Eight digits are a 32-bit pattern: "$FFFFFFFF" reads as -1.
    return static_cast<std::int32_t>(valeur);
}

std::optional<std::int32_t> lireDecimal(std::string_view texte)
{
    bool negatif = false;
    if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
        negatif = texte.front() == '-';
        texte.remove_prefix(1);
    }
    // A sign alone, as in "-", ends here.
    if (texte.empty())
        return std::nullopt;
    // The magnitude is accumulated in 64 bits and bounded by the sign's limit, so that
    // -2147483648 is read and 2147483648 is not.
    const std::int64_t limite = negatif ? 2147483648LL : 2147483647LL;
    std::int64_t valeur = 0;
    for (char c : texte) {
        if (c < '0' || c > '9')
            return std::nullopt;
        valeur = valeur * 10 + (c - '0');
        // Tested after each digit, so valeur stays near ten times the limit at most and a long
        // text cannot overflow 64 bits.
        if (valeur > limite)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negatif ? -valeur : valeur);
}

} // namespace

std::optional<std::int32_t> lireEntier(std::string_view texte)
{
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos)
        return std::nullopt;
    texte.remove_prefix(debut);
    // A sign is taken only on the decimal path: "-$5" goes there and fails at the "$".
    if (texte.front() == '$' || texte.front() == 'x' || texte.front() == 'X')
        return lireHexa(texte.substr(1));
    if (texte.size() >= 2 && texte[0] == '0' && (texte[1] == 'x' || texte[1] == 'X'))
        return lireHexa(texte.substr(2));
    return lireDecimal(texte);
}

std::string texteErreurEntier(std::string_view texte)
{
    std::string message = "'";
    message += texte;
    message += "' n'est pas une valeur enti\xC3\xA8re correcte";
    return message;
}

} // namespace tarvelio::model
