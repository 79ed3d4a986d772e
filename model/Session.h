#pragma once
// The whole state of a counting session and the commands a pupil gives it.
//
// A Session is what the abacus window shows, kept without any window: the base and the number,
// the digit texts and the counters' texts, the beads of each column, the equivalence row in
// view, the exercise, what is shown, which commands are usable and where the focus goes after
// a command. Each command is one method that changes the state by the rules of the program
// and returns a Resultat: done, refused with the message to show, or the conversion error of a
// typed text. The window draws the state after every command and never keeps state of its own.
//
// Nothing random happens here: the exercise's number is drawn by the caller and passed in.

#include "Niveaux.h"
#include "Numeration.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarvelio::model {

// What a command tells the window.
struct Resultat
{
    enum class Genre { Fait, Refuse, ErreurConversion };
    Genre genre = Genre::Fait;
    // Refuse: the message to show. ErreurConversion: the text that is not an integer.
    std::string texte;
    // Whether the window asks the same question again (a refused or unreadable base, a refused
    // number); otherwise the command has ended.
    bool redemander = false;

    static Resultat fait() { return {}; }
    static Resultat refus(std::string message, bool redemander)
    {
        return {Genre::Refuse, std::move(message), redemander};
    }
    static Resultat erreurConversion(std::string_view texte, bool redemander)
    {
        return {Genre::ErreurConversion, std::string(texte), redemander};
    }
    bool accepte() const { return genre == Genre::Fait; }
};

// A question of an input dialog: its title, its prompt and the text it offers.
struct Question
{
    std::string titre;
    std::string invite;
    std::string defaut;
};

// Where an exercise stands. New kinds of exercise add their own waiting states here.
enum class Exercice {
    Aucun,            // no exercise row
    AttenteReponse,   // a number on the abacus, the answer awaited
    Verdict,          // the answer judged: "Bravo !" or "Perdu !"
    ReponseIllisible, // the answer was not an integer: no verdict
    Construction,     // a number asked in base ten, the pupil building it on the abacus
};

// The control that takes the focus after a command; Inchange leaves it where it is. (The window
// names the controls in this order.)
enum class Focus { Inchange, Ajouter, CacherVoir, Reponse, Exercice, Boulier };

// The commands and fields the pupil can use at a given moment.
struct Commandes
{
    bool choisirBase = true;
    bool ajouter = false;
    bool enlever = false;
    bool raz = false;
    bool convertir = false;
    bool cacherVoir = false;
    bool exercice = false;
    bool voirCompteurs = true;
    bool voirCompteurDecimal = true;
    bool reponse = true; // the answer field
    bool perles = false; // the beads placed and taken by hand
};

// What is in view besides the beads.
struct Affichage
{
    bool lectures = true;        // the two readouts with their captions
    bool compteurs = true;       // the eight column counters
    bool compteurDecimal = true; // the decimal counter under the abacus
    bool equivalences = true;    // the box that switches the equivalences on
    bool reperes = false;        // the column markers "a" to "h"
};

class Session
{
public:
    Session();

    // ---- Commands ----

    // Choosing the base, first step: the exercise row closed, equivalences on, the number 0 on
    // an empty abacus and the base shown as unknown, before the base is asked.
    Resultat commencerChoixBase();
    // The typed base: refused outside 2 to 10, the conversion error for a text that is not an
    // integer (both ask again); an accepted base sets the window up for counting in it.
    Resultat choisirBase(std::string_view texte);
    Resultat ajouterUnite();
    Resultat enleverUnite();
    Resultat remettreAZero();
    // Converting a typed number, first step: the exercise row and the equivalence row closed.
    Resultat commencerConversion();
    // The typed number: empty, above the base's maximum or negative is refused and asked
    // again; a text that is not an integer ends the command with the conversion error.
    Resultat convertir(std::string_view texte);
    // Starts an exercise on the number tirage + 1, the number drawn by the caller within
    // bornes() (at level 8, tirage from 0 to maximum() - 1).
    Resultat commencerExercice(std::int32_t tirage);
    // Judges the typed answer (the verdict compares it with the numeral as integers).
    Resultat repondre(std::string_view reponse);
    // Starts the exercise the other way: `demande` (drawn by the caller within bornes()) is
    // shown in base ten and the pupil builds it from an empty abacus, by hand or with the
    // counting buttons.
    Resultat commencerConstruction(std::int32_t demande);
    // Judges what is on the abacus against the number asked. Wrong, the abacus then shows the
    // number asked, so that the counters under the columns give the right numeral. Does nothing
    // unless a number is being built.
    Resultat verifierConstruction();
    // A bead added to or taken from the column of `position` (0 = units) by hand. Refused,
    // with its message, past the base's maximum or from an empty column, and then nothing
    // changes. Does nothing while the beads cannot be touched (commandes().perles is false).
    Resultat poserPerle(int position);
    Resultat retirerPerle(int position);
    // The teacher's level, 1 to 8 columns, for both exercises' draws; anything else is refused.
    Resultat choisirNiveau(int niveau);
    // The button that hides and shows the readouts.
    Resultat cacherOuVoir();
    // The three display boxes, checked or unchecked by the pupil.
    Resultat voirCompteurs(bool coche);
    Resultat voirCompteurDecimal(bool coche);
    Resultat afficherEquivalences(bool coche);

    // The questions of the two input loops.
    Question questionBase() const;
    Question questionNombre() const;

    // ---- State ----

    std::int32_t base() const { return base_; }
    std::int32_t nombre() const { return nombre_; }
    std::int32_t maximum() const { return maximum_; }
    // The name of the accepted base ("deux" … "dix"); empty before the first choice.
    const std::string& nomBase() const { return nomBase_; }
    // Whether the base labels name the base ("Base dix") or ask for it ("Base ?").
    bool baseAffichee() const { return baseAffichee_; }
    // The base the equivalence row is placed for; 0 before any base has been accepted.
    std::int32_t baseDeLaRangee() const { return baseDeLaRangee_; }
    // Digit texts of the last conversion, units first.
    const Chiffres& chiffres() const { return chiffres_; }
    // The column counters' texts, units first: empty above the leading digit.
    const Chiffres& compteurs() const { return compteurs_; }
    // Beads shown in each column, from the bottom.
    const std::array<int, nbPositions>& perles() const { return perles_; }
    // The numeral readout's text.
    const std::string& numeralAffiche() const { return numeral_; }
    // Whether a carry is explained by the equivalence row.
    bool voirEquiv() const { return voirEquiv_; }
    // The carry explained: position k (1 to 7) of the row "1 = base", 0 for no row.
    int rangeeEquivalence() const { return rangee_; }
    Exercice exercice() const { return exercice_; }
    // Whether the exercise in the row (waiting or judged) is the one that builds a number.
    bool exerciceConstruction() const { return construction_; }
    // The number asked by that exercise.
    std::int32_t nombreDemande() const { return demande_; }
    // The exercise row's question: "Quel est ce nombre ?" or "Construire ce nombre : 1234".
    std::string question() const;
    int niveau() const { return niveau_; }
    // The range both exercises draw from: the level's columns in the current base.
    BornesTirage bornes() const { return bornesTirage(niveau_, base_); }
    bool bravo() const { return bravo_; }
    const Commandes& commandes() const { return commandes_; }
    const Affichage& affichage() const { return affichage_; }
    // Where the last command put the focus.
    Focus focus() const { return focus_; }

private:
    void fermerExercice();
    // A counting command closes a judged exercise, but not a number being built.
    void fermerExerciceSaufConstruction();
    void fermerLignes();
    void attendreReponse(bool attente);
    void cacherRangee() { rangee_ = 0; }
    void publierNombre();
    void convertirNombre();
    void afficherPerles();
    void expliquerRetenue();
    void montrerLectures(bool montre);
    void montrerCompteurs(bool montre);
    void montrerCompteurDecimal(bool montre);

    std::int32_t base_ = 10;
    std::int32_t nombre_ = 0;
    std::int32_t maximum_ = 0;
    std::string nomBase_;
    bool baseAffichee_ = false;
    std::int32_t baseDeLaRangee_ = 0;
    Chiffres chiffres_;
    Chiffres compteurs_;
    std::array<int, nbPositions> perles_{};
    std::string numeral_ = "0";
    bool voirEquiv_ = false;
    int rangee_ = 0;
    Exercice exercice_ = Exercice::Aucun;
    bool bravo_ = false;
    bool construction_ = false;
    std::int32_t demande_ = 0;
    int niveau_ = niveauParDefaut;
    Commandes commandes_;
    Affichage affichage_;
    Focus focus_ = Focus::Inchange;
};

} // namespace tarvelio::model
