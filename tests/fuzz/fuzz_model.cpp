// libFuzzer target for the counting logic.
//
// Every input is used twice:
//  - as a text, read by lireEntier and compared with a second reading of the same grammar,
//    written here as a character-class state machine with its own range arithmetic;
//  - as a (number, base) pair, written by chiffresEnBase and compared with the numeral built
//    from powers of the base (0 <= N <= B^8 - 1), with "no result" above that, and with the
//    one-position signed text for a negative number; each column's beads must be its digit.
// Any disagreement aborts, which libFuzzer reports as a crash with the input saved.

#include "Entier.h"
#include "Numeration.h"
#include "PerlesAMain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace tarvelio::model;

namespace {

[[noreturn]] void echec(const char* quoi, const std::string& detail)
{
    std::fprintf(stderr, "MISMATCH (%s): %s\n", quoi, detail.c_str());
    std::abort();
}

std::string montrer(std::string_view s)
{
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            r += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            r += buf;
        }
    }
    return r + "\"";
}

// --- Second reading of the integer grammar ---------------------------------------------------

enum class Classe { Espace, Signe, Zero, Chiffre, LettreHexa, X, Dollar, Autre };

Classe classer(unsigned char c)
{
    if (c == ' ')
        return Classe::Espace;
    if (c == '+' || c == '-')
        return Classe::Signe;
    if (c == '0')
        return Classe::Zero;
    if (std::memchr("123456789", c, 9) != nullptr && c != 0)
        return Classe::Chiffre;
    if (std::memchr("abcdefABCDEF", c, 12) != nullptr && c != 0)
        return Classe::LettreHexa;
    if (c == 'x' || c == 'X')
        return Classe::X;
    if (c == '$')
        return Classe::Dollar;
    return Classe::Autre;
}

enum Etat { Debut, ApresSigne, ZeroSeul, Decimal, ApresPrefixe, Hexa, Refus };

// Transitions: state x character class -> state.
constexpr Etat transitions[7][8] = {
    // Espace   Signe       Zero      Chiffre  LettreHexa X             Dollar        Autre
    {Debut, ApresSigne, ZeroSeul, Decimal, Refus, ApresPrefixe, ApresPrefixe, Refus}, // Debut
    {Refus, Refus, Decimal, Decimal, Refus, Refus, Refus, Refus},                     // ApresSigne
    {Refus, Refus, Decimal, Decimal, Refus, ApresPrefixe, Refus, Refus},              // ZeroSeul
    {Refus, Refus, Decimal, Decimal, Refus, Refus, Refus, Refus},                     // Decimal
    {Refus, Refus, Hexa, Hexa, Hexa, Refus, Refus, Refus},    // ApresPrefixe
    {Refus, Refus, Hexa, Hexa, Hexa, Refus, Refus, Refus},    // Hexa
    {Refus, Refus, Refus, Refus, Refus, Refus, Refus, Refus}, // Refus
};

int valeurChiffre(unsigned char c)
{
    const char* hexa = "0123456789abcdef";
    const void* p = std::memchr(hexa, c | 0x20, 16);
    return p != nullptr ? static_cast<int>(static_cast<const char*>(p) - hexa) : -1;
}

std::optional<std::int32_t> lectureReference(std::string_view texte)
{
    Etat etat = Debut;
    bool negatif = false;
    std::string chiffres; // significant digits, leading zeros dropped
    int nbHexa = 0;
    for (unsigned char c : texte) {
        const Etat avant = etat;
        etat = transitions[avant][static_cast<int>(classer(c))];
        if (etat == Refus)
            return std::nullopt;
        if (etat == ApresSigne)
            negatif = c == '-';
        if (etat == Hexa)
            ++nbHexa;
        if ((etat == Decimal || etat == Hexa) && !(chiffres.empty() && c == '0'))
            chiffres += static_cast<char>(c);
    }
    if (etat == ZeroSeul)
        return 0;
    if (etat == Decimal) {
        // Compare the significant digits with the bound as texts of equal length.
        const std::string borne = negatif ? "2147483648" : "2147483647";
        if (chiffres.size() > borne.size() || (chiffres.size() == borne.size() && chiffres > borne))
            return std::nullopt;
        long long v = 0;
        for (char c : chiffres)
            v = v * 10 + (c - '0');
        return static_cast<std::int32_t>(negatif ? -v : v);
    }
    if (etat == Hexa) {
        if (nbHexa > 8)
            return std::nullopt;
        unsigned long long v = 0;
        for (char c : chiffres)
            v = (v << 4) | static_cast<unsigned>(valeurChiffre(static_cast<unsigned char>(c)));
        // The digits are a 32-bit two's complement pattern.
        return static_cast<std::int32_t>(static_cast<long long>(v) -
                                         (v >= 0x80000000ull ? 0x100000000ll : 0));
    }
    return std::nullopt; // empty, spaces only, a sign or a prefix alone
}

void verifierLecture(std::string_view texte)
{
    const auto lu = lireEntier(texte);
    const auto attendu = lectureReference(texte);
    if (lu != attendu)
        echec("lireEntier", montrer(texte) + " read as " + (lu ? std::to_string(*lu) : "none") +
                                ", expected " + (attendu ? std::to_string(*attendu) : "none"));
}

// --- Digits by powers of the base ------------------------------------------------------------

void verifierChiffres(std::int32_t n, std::int32_t base)
{
    const Ecriture e = chiffresEnBase(n, base);
    std::int64_t maximum = 1;
    for (int i = 0; i < nbPositions; ++i)
        maximum *= base;
    maximum -= 1;
    const std::string cas = std::to_string(n) + " in base " + std::to_string(base);

    if (n > maximum) {
        if (e.complete())
            echec("chiffresEnBase", cas + ": a result above the maximum");
        return;
    }
    if (!e.complete())
        echec("chiffresEnBase", cas + ": no result");

    Chiffres attendu;
    if (n < 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(n));
        attendu[0] = buf;
    } else {
        std::int64_t puissance = 1;
        for (int i = 0; i < nbPositions; ++i) {
            if (i > 0 && puissance > n)
                break;
            attendu[static_cast<std::size_t>(i)] =
                std::string(1, "0123456789"[(n / puissance) % base]);
            puissance *= base;
        }
    }
    std::string numeralAttendu;
    int longueur = 0;
    for (int i = nbPositions - 1; i >= 0; --i) {
        numeralAttendu += attendu[static_cast<std::size_t>(i)];
        if (longueur == 0 && !attendu[static_cast<std::size_t>(i)].empty())
            longueur = i + 1;
    }
    if (e.chiffres != attendu || e.nbChiffres != longueur)
        echec("chiffresEnBase", cas + ": digits differ from the powers of the base");
    if (numeral(e.chiffres) != numeralAttendu)
        echec("numeral", cas + ": " + numeral(e.chiffres) + " instead of " + numeralAttendu);
    if (n < 0)
        return;
    for (int i = 0; i < nbPositions; ++i) {
        const std::string& chiffre = attendu[static_cast<std::size_t>(i)];
        if (perlesDeColonne(n, base, i) != (chiffre.empty() ? 0 : chiffre[0] - '0'))
            echec("perlesDeColonne", cas + ": column " + std::to_string(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    verifierLecture(std::string_view(reinterpret_cast<const char*>(data), size));

    if (size >= 5) {
        const std::int32_t base = 2 + data[0] % 9;
        std::uint32_t brut;
        std::memcpy(&brut, data + 1, sizeof brut);
        std::int64_t maximum = 1;
        for (int i = 0; i < nbPositions; ++i)
            maximum *= base;
        maximum -= 1;
        // Most raw 32-bit values lie above the maximum or below zero: steer a share of the
        // inputs into the range, next to its top and just below zero.
        std::int64_t n;
        switch ((data[0] / 9) % 4) {
        case 0:
            n = static_cast<std::int32_t>(brut);
            break;
        case 1:
            n = brut % static_cast<std::uint64_t>(maximum + 1);
            break;
        case 2:
            n = maximum - static_cast<std::int64_t>(brut % 4096) + 2048;
            break;
        default:
            n = -static_cast<std::int64_t>(brut % 4096);
            break;
        }
        verifierChiffres(static_cast<std::int32_t>(n), base);
    }
    return 0;
}
