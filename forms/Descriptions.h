#pragma once
// French texts that screen readers announce for what the picture alone shows: the beads of
// each column, the whole abacus with the equivalence in view, the equivalence squares; and what
// is announced after each command.
//
// Positions are named the same way everywhere: "unités" for position 0, then "deuxième
// position" up to "huitième position" for position 7.

#include <QString>

namespace tarvelio::model {
class Session;
struct Resultat;
} // namespace tarvelio::model

#include <array>
#include <vector>

namespace tarvelio::forms {

// Name of position p (0 = units): "unités", "deuxième position", …
QString positionName(int p);

// One column counter: "unités : 3 perles", "deuxième position : aucune perle".
QString counterDescription(int p, int beads);

// An equivalence in view: one bead of `position` is worth `lower` beads of the position below,
// as the row's two count labels read them.
struct Equivalence
{
    int position;
    QString upper; // text of the count label above `position` ("1")
    QString lower; // text of the count label above `position` - 1 (the base)
    bool operator==(const Equivalence& o) const
    {
        return position == o.position && upper == o.upper && lower == o.lower;
    }
};

// Everything the descriptions are made from: they are rewritten only when this changes.
struct AbacusPicture
{
    QString baseName; // empty while no base has been chosen
    std::array<int, 8> beads{};
    std::vector<Equivalence> equivalences;
    bool operator==(const AbacusPicture& o) const
    {
        return beads == o.beads && baseName == o.baseName && equivalences == o.equivalences;
    }
};

// An equivalence as the row shows it: "Équivalence : 1 perle en deuxième position vaut 2 perles
// aux unités."
QString equivalenceDescription(const Equivalence& equivalence);

// The whole abacus, leftmost column first, columns without beads left out, e.g.
// "Boulier en base dix : 1 perle en troisième position, 3 perles aux unités." followed by
// the equivalences in view.
QString abacusDescription(const AbacusPicture& picture);

// An equivalence square: "carré jaune, unités".
QString squareDescription(int p);

// A bead: "perle jaune, unités, rangée 1" (rows counted from the bottom, r = 0 is row 1).
QString beadDescription(int p, int r);

// What a screen reader is told once a command has been given and drawn, in the order the
// pupil needs it: the refusal or the conversion error alone; otherwise the verdict ("Bravo !",
// "Perdu !"), the question of the exercise in the row, then the number as the window shows it
// ("Base deux : 2 s'écrit 10." while the readouts are in view, the beads of each column
// while they are hidden, so that nothing is told that the screen hides) and the carry's
// equivalence row. Empty when nothing is to be told: a command that could not be given, or one
// that opened a prompt (the dialog is heard instead).
QString announcement(const model::Session& session, const model::Resultat& result);

} // namespace tarvelio::forms
