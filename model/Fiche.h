#pragma once
// A worksheet to print: the teacher's choices and the exercises they give.
//
// The sheet is a function of its choices (kind, count, base, level) and of its code, a number
// the sheet prints in a corner: the same choices and the same code give the same numbers on
// every platform, since the draw uses a generator of its own (SplitMix64) rather than the
// standard library's distributions, which each library implements its own way.

#include "Niveaux.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelio::model {

// What the pupil does with each abacus: read it, build it, or one of each in turn.
enum class GenreFiche { lire, construire, lesDeux };
enum class GenreExercice { lire, construire };

// The kinds as the command line names them, in the dialog's order.
constexpr std::array<std::string_view, 3> motsGenresFiche{"lire", "construire", "les-deux"};
// The kinds as the dialog names them.
constexpr std::array<std::string_view, 3> nomsGenresFiche{"Lire", "Construire", "Les deux"};
std::optional<GenreFiche> genreFicheDuMot(std::string_view mot);

// The counts a sheet may hold: two, three or four rows of three abacuses.
constexpr std::array<int, 3> nombresExercices{6, 9, 12};
bool nombreExercicesValide(int nombre);

// A sheet's code: 1 to 999 999.
constexpr std::uint32_t codeMin = 1;
constexpr std::uint32_t codeMax = 999999;
bool codeValide(std::int64_t code);

struct ChoixFiche
{
    GenreFiche genre = GenreFiche::lesDeux;
    int nombre = 6;
    std::int32_t base = 10;
    int niveau = niveauParDefaut;
    std::uint32_t code = codeMin;
};

struct ExerciceFiche
{
    GenreExercice genre = GenreExercice::lire;
    std::int32_t nombre = 1;
};

struct Fiche
{
    ChoixFiche choix;
    std::vector<ExerciceFiche> exercices;
};

// Why these choices make no sheet, in French, or nothing when they make one. A level whose
// range holds fewer numbers than the count is refused rather than given a shorter sheet (base 2
// at level 1 holds only the number 1): the teacher asked for that many exercises.
std::optional<std::string> refusFiche(const ChoixFiche& choix);

// The sheet of these choices, which refusFiche() accepts: `nombre` exercises (with "les deux",
// reading first, then building, in turn), their numbers drawn within bornesTirage() with no
// number twice.
Fiche composerFiche(const ChoixFiche& choix);

// The generator: SplitMix64, seeded from the code and the choices.
class Hasard64
{
public:
    explicit Hasard64(std::uint64_t graine) : etat_(graine) {}
    std::uint64_t suivant();
    // A number from 0 to n - 1 (n >= 1), without the bias of a bare modulo.
    std::uint64_t sous(std::uint64_t n);

private:
    std::uint64_t etat_;
};

// The sheet's texts.
std::string titreFiche(std::int32_t base); // "Tarvelio — lire et construire … en base deux"
std::string ligneEleve();                  // the pupil's name and the date
std::string texteCode(std::uint32_t code); // "série n° 4821"
std::string reponseLecture();              // "En base dix : ........"
std::string consigneDessin(std::int32_t nombre); // "Dessine le nombre 13 (base dix)"
std::string titreCorrige(std::uint32_t code);    // "Corrigé — série n° 4821"
// Exercise i (from 0) in the answer key: "3. Lire : 13 en base dix, 1101 en base deux".
std::string ligneCorrige(const Fiche& fiche, std::size_t i);

} // namespace tarvelio::model
