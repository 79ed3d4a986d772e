#pragma once
// French texts that screen readers announce for what the picture alone shows: the beads of
// each column, the whole abacus with the equivalence in view, the equivalence squares.
//
// Positions are named the same way everywhere: "unités" for position 0, then "deuxième
// position" up to "huitième position" for position 7.

#include <QString>

#include <array>
#include <vector>

namespace descriptions {

// Name of position p (0 = units): "unités", "deuxième position", …
QString nomPosition(int p);

// One column counter: "unités : 3 perles", "deuxième position : aucune perle".
QString compteur(int p, int perles);

// An equivalence in view: one bead of position k is worth `base` beads of position k - 1,
// as the row's two count labels read them.
struct Equivalence
{
    int k;
    QString haut; // caption of the count label above position k ("1")
    QString bas;  // caption of the count label above position k - 1 (the base)
    bool operator==(const Equivalence& o) const
    {
        return k == o.k && haut == o.haut && bas == o.bas;
    }
};

// Everything the descriptions are made from: they are rewritten only when this changes.
struct Etat
{
    QString nomBase;
    std::array<int, 8> perles{};
    std::vector<Equivalence> equivalences;
    bool operator==(const Etat& o) const
    {
        return perles == o.perles && nomBase == o.nomBase && equivalences == o.equivalences;
    }
    bool operator!=(const Etat& o) const { return !(*this == o); }
};

// The whole abacus, leftmost column first, columns without beads left out, e.g.
// "Boulier en base dix : 1 perle en troisième position, 3 perles aux unités." followed by
// the equivalences in view. `nomBase` empty means that no base has been chosen yet.
QString abaque(const QString& nomBase, const std::array<int, 8>& perles,
               const std::vector<Equivalence>& equivalences);

// An equivalence square: "carré jaune, unités".
QString carre(int p);

// A bead: "perle jaune, unités, rangée 1" (rows counted from the bottom, r = 0 is row 1).
QString perle(int p, int r);

} // namespace descriptions
