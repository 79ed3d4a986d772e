#include "Fiche.h"

#include "Numeration.h"

#include <algorithm>
#include <set>

namespace tarvelio::model {

std::optional<GenreFiche> genreFicheDuMot(std::string_view mot)
{
    for (std::size_t i = 0; i < motsGenresFiche.size(); ++i) {
        if (motsGenresFiche[i] == mot)
            return static_cast<GenreFiche>(i);
    }
    return std::nullopt;
}

bool nombreExercicesValide(int nombre)
{
    return std::find(nombresExercices.begin(), nombresExercices.end(), nombre) !=
           nombresExercices.end();
}

bool codeValide(std::int64_t code)
{
    return code >= std::int64_t{codeMin} && code <= std::int64_t{codeMax};
}

std::uint64_t Hasard64::suivant()
{
    std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Hasard64::sous(std::uint64_t n)
{
    // Draws below the largest multiple of n are kept, so every remainder is equally likely.
    const std::uint64_t rejet = (0 - n) % n;
    std::uint64_t x = suivant();
    while (x < rejet)
        x = suivant();
    return x % n;
}

std::optional<std::string> refusFiche(const ChoixFiche& choix)
{
    if (!ligneBase(choix.base))
        return "La base doit être comprise entre 2 et 10 !";
    if (!niveauValide(choix.niveau))
        return "Le niveau doit être compris entre 1 et 8 !";
    if (!nombreExercicesValide(choix.nombre))
        return "Une fiche compte 6, 9 ou 12 exercices !";
    if (!codeValide(choix.code))
        return "Le code de la série doit être compris entre 1 et 999 999 !";
    const BornesTirage bornes = bornesTirage(choix.niveau, choix.base);
    const std::int64_t disponibles = std::int64_t{bornes.maximum} - bornes.minimum + 1;
    if (disponibles < choix.nombre) {
        return "Trop peu de nombres à ce niveau : en base " + texteDecimal(choix.base) +
               ", le niveau " + texteDecimal(choix.niveau) + " n'en compte que " +
               texteDecimal(static_cast<std::int32_t>(disponibles)) + ", il en faut " +
               texteDecimal(choix.nombre) + " !";
    }
    return std::nullopt;
}

Fiche composerFiche(const ChoixFiche& choix)
{
    Fiche fiche{choix, {}};
    if (refusFiche(choix))
        return fiche;
    // Each choice changes the whole draw, not only the code.
    const std::uint64_t graine = (std::uint64_t{choix.code} << 24) ^
                                 (std::uint64_t(choix.genre) << 16) ^
                                 (std::uint64_t(choix.nombre) << 8) ^
                                 (std::uint64_t(choix.base) << 4) ^ std::uint64_t(choix.niveau);
    Hasard64 hasard(graine);
    const BornesTirage bornes = bornesTirage(choix.niveau, choix.base);
    const auto etendue = static_cast<std::uint64_t>(bornes.maximum - bornes.minimum + 1);
    std::set<std::int32_t> tires;
    for (int i = 0; i < choix.nombre; ++i) {
        std::int32_t n = 0;
        do {
            n = bornes.minimum + static_cast<std::int32_t>(hasard.sous(etendue));
        } while (!tires.insert(n).second);
        GenreExercice genre = GenreExercice::lire;
        if (choix.genre == GenreFiche::construire ||
            (choix.genre == GenreFiche::lesDeux && i % 2 == 1))
            genre = GenreExercice::construire;
        fiche.exercices.push_back({genre, n});
    }
    return fiche;
}

namespace {

std::string nomDeLaBase(std::int32_t base)
{
    const auto ligne = ligneBase(base);
    return ligne ? ligne->nomBase : texteDecimal(base);
}

} // namespace

std::string titreFiche(std::int32_t base)
{
    return "Tarvelio — lire et construire des nombres en base " + nomDeLaBase(base);
}

std::string ligneEleve()
{
    return "Nom : ..................................................      "
           "Date : ..............................";
}

std::string texteCode(std::uint32_t code)
{
    return "série n° " + texteDecimal(static_cast<std::int32_t>(code));
}

std::string reponseLecture()
{
    return "En base dix : ........";
}

std::string consigneDessin(std::int32_t nombre)
{
    return "Dessine le nombre " + texteDecimalGroupe(nombre) + " (base dix)";
}

std::string titreCorrige(std::uint32_t code)
{
    return "Corrigé — " + texteCode(code);
}

std::string ligneCorrige(const Fiche& fiche, std::size_t i)
{
    const ExerciceFiche& e = fiche.exercices.at(i);
    const std::string genre = e.genre == GenreExercice::lire ? "Lire" : "Construire";
    return texteDecimal(static_cast<std::int32_t>(i + 1)) + ". " + genre + " : " +
           texteDecimalGroupe(e.nombre) + " en base dix, " +
           numeral(chiffresEnBase(e.nombre, fiche.choix.base).chiffres) + " en base " +
           nomDeLaBase(fiche.choix.base);
}

} // namespace tarvelio::model
