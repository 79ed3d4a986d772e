#pragma once
// The whole state of a counting session and the commands a pupil gives it.
//
// A Session holds what the abacus window shows, without any window. It stores only what cannot
// be computed: the base (and whether one has been accepted and is named), the number, the
// exercise, the equivalence row in view, the level, which commands are usable, what is shown
// and where the focus goes after a command. Everything written from the number (its digits,
// the column counters, the beads of each column, the numeral, the base's largest number and
// name) is computed from the number and the base when asked, so no view can disagree with
// them. Each command is one method that changes the state by the rules of the program and
// returns a Resultat: done, refused with the message to show, the conversion error of a typed
// text, or not usable now.
//
// Every command guards itself: one whose control is unusable at the moment (its flag in
// Commandes is off), an answer to a question that was not asked, an exercise's number outside
// bornes(), a typed base or number with no prompt open, returns Resultat::inutilisable() and
// changes nothing, the focus included.
//
// A series of exercises is part of the session: its kind, its length, where the pupil is, the
// numbers asked and what was answered or built, with each verdict. Each exercise of a series is
// the single exercise, unchanged; between two of them the commands it locks stay locked.
//
// Nothing random happens here: the exercise's number is drawn by the caller and passed in.

#include "Niveaux.h"
#include "Numeration.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvelio::model {

// What a command tells the window.
struct Resultat
{
    // Inutilisable: the command could not be given now (its control unusable, no question
    // open, no exercise to answer, a number outside the draw's range); nothing changed, and the
    // window shows nothing for it.
    enum class Genre { Fait, Refuse, ErreurConversion, Inutilisable };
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
    static Resultat inutilisable() { return {Genre::Inutilisable, {}, false}; }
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
enum class Focus { Inchange, Ajouter, CacherVoir, Reponse, Exercice, Boulier, Suivant };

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
    bool equivalences = true;    // the box that switches the equivalences on: a carry shows its
                                 // row only while it is checked
    bool reperes = false;        // the column markers "a" to "h"
};

// The kind of a series: reading the abacus, building the number, or both in turn (reading
// first).
enum class GenreSerie { Lecture, Construction, Alternee };

// The lengths a series may have.
constexpr std::array<int, 3> longueursSerie{5, 10, 20};

// One exercise of a series: its kind, the number asked, the right answer (the numeral in the
// base for a number read, the number in base ten for a number built, grouped as the question
// writes it), what the pupil answered (the typed text) or built (in base ten), and, once judged,
// the verdict.
struct ExerciceSerie
{
    bool construction = false;
    std::int32_t nombre = 0;
    std::string attendu;
    std::string reponse;
    bool juge = false;
    bool juste = false;
};

// The series in progress or, once ended, the last one: what its score window shows.
struct Serie
{
    GenreSerie genre = GenreSerie::Lecture;
    int longueur = 0;
    // The exercises given so far, in order; the last one may still wait for its verdict.
    std::vector<ExerciceSerie> exercices;
    bool enCours = false;
};

class Session
{
public:
    Session();

    // ---- Commands ----

    // Choosing the base, first step (usable with commandes().choisirBase): the exercise row
    // closed, equivalences on, the number 0 and the base shown as unknown; the base prompt is
    // then open.
    Resultat commencerChoixBase();
    // The typed base, taken only while the base prompt is open (otherwise inutilisable):
    // refused outside 2 to 10, the conversion error for a text that is not an integer (both ask
    // again, the prompt staying open); an accepted base closes the prompt and sets the window up
    // for counting in it.
    Resultat choisirBase(std::string_view texte);
    Resultat ajouterUnite();
    Resultat enleverUnite();
    Resultat remettreAZero();
    // Converting a typed number, first step (usable with commandes().convertir): the exercise
    // row and the equivalence row closed; the number prompt is then open.
    Resultat commencerConversion();
    // The typed number, taken only while the number prompt is open (otherwise inutilisable):
    // empty, above the base's maximum or negative is refused and asked again; a text that is
    // not an integer ends the command with the conversion error.
    Resultat convertir(std::string_view texte);
    // Starts an exercise on `nombre`, drawn by the caller within bornes(); a number outside
    // them is inutilisable.
    Resultat commencerExercice(std::int32_t nombre);
    // Judges the typed answer of the reading exercise in the row, waiting or judged already
    // (the verdict compares it with the numeral as integers). A number being built is judged
    // on the abacus instead; with no exercise in the row the answer is inutilisable.
    Resultat repondre(std::string_view reponse);
    // Starts the exercise the other way: `demande` (drawn by the caller within bornes(), like
    // commencerExercice's number) is shown in base ten and the pupil builds it from an empty
    // abacus, by hand or with the counting buttons.
    Resultat commencerConstruction(std::int32_t demande);
    // Judges what is on the abacus against the number asked. Wrong, the abacus then shows the
    // number asked, so that the counters under the columns give the right numeral. Inutilisable
    // unless a number is being built.
    Resultat verifierConstruction();
    // A bead added to or taken from the column of `position` (0 = units) by hand. Refused,
    // with its message, past the base's maximum or from an empty column, and then nothing
    // changes. Inutilisable while the beads cannot be touched (commandes().perles is false).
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

    // A series of `longueur` exercises (5, 10 or 20) of kind `genre`, usable whenever a single
    // exercise is and no series runs; anything else is inutilisable. The base and the level stay
    // as they are until it ends. Its first exercise is given by exerciceSuivant.
    Resultat commencerSerie(GenreSerie genre, int longueur);
    // The next exercise of the series on `nombre` (drawn by the caller within bornes()): usable
    // at the start and after each verdict. After the last verdict it ends the series instead
    // (the number is not used).
    Resultat exerciceSuivant(std::int32_t nombre);
    // Ends the series early: an exercise not yet judged is left out of its list, and every
    // command comes back.
    Resultat arreterSerie();

    // The questions of the two prompts.
    Question questionBase() const;
    Question questionNombre() const;

    // ---- State ----

    std::int32_t base() const { return base_; }
    std::int32_t nombre() const { return nombre_; }
    // Whether the base labels name the base ("Base dix") or ask for it ("Base ?").
    bool baseAffichee() const { return baseAffichee_; }
    // Whether a prompt (the base's or the number's) is open, waiting for its typed text.
    bool questionOuverte() const { return invite_ != Invite::Aucune; }
    // The equivalence row in view: the carry it explains, position k (1 to 7) of the row
    // "1 = base", or 0 for no row.
    int rangeeEquivalence() const { return rangee_; }
    Exercice exercice() const { return exercice_; }
    // Whether the exercise in the row (waiting or judged) is the one that builds a number.
    bool exerciceConstruction() const { return construction_; }
    // The number asked by that exercise.
    std::int32_t nombreDemande() const { return demande_; }
    int niveau() const { return niveau_; }
    bool bravo() const { return bravo_; }
    const Commandes& commandes() const { return commandes_; }
    // The series in progress, or the last one ended (its list and score stay until the next).
    const Serie& serie() const { return serie_; }
    bool serieEnCours() const { return serie_.enCours; }
    // Whether exerciceSuivant is usable now: a series runs and its current exercise is judged.
    bool suivantAttendu() const;
    // Whether the exercise in the row is a series' one already judged: its verdict stands, and
    // the answer cannot be given again.
    bool verdictFige() const { return serie_.enCours && exercice_ == Exercice::Verdict; }
    const Affichage& affichage() const { return affichage_; }
    // Where the last command put the focus.
    Focus focus() const { return focus_; }

    // ---- Views computed from the number and the base ----

    // The largest number of the accepted base; 0 before any base has been accepted.
    std::int32_t maximum() const;
    // The name of the accepted base ("deux" … "dix"); empty before the first choice.
    std::string nomBase() const;
    // The base the equivalence row is placed for; 0 before any base has been accepted.
    std::int32_t baseDeLaRangee() const { return baseAcceptee_ ? base_ : 0; }
    // The number's digit texts, units first, empty above the leading digit: the column
    // counters' texts.
    Chiffres chiffres() const;
    // Beads shown in each column, from the bottom: the digit of that column.
    std::array<int, nbPositions> perles() const;
    // The numeral readout's text.
    std::string numeralAffiche() const;
    // The exercise row's question: "Quel est ce nombre ?" or "Construire ce nombre : 1 234".
    std::string question() const;
    // Where the pupil is in the series, "Exercice 3 sur 10"; empty when none runs.
    std::string positionSerie() const;
    // The score of the series so far, over the exercises judged: "7 bonnes réponses sur 10",
    // "1 bonne réponse sur 10", "0 bonne réponse sur 10".
    std::string scoreSerie() const;
    // A series stopped before its end says so: "Série arrêtée : 3 exercices faits sur 10";
    // empty for a series that ran to its end.
    std::string arretSerie() const;
    // The range both exercises draw from: the level's columns in the current base.
    BornesTirage bornes() const { return bornesTirage(niveau_, base_); }

private:
    // The prompt a two-step command has opened and not yet closed.
    enum class Invite { Aucune, Base, Nombre };

    void fermerExercice();
    // A counting command closes a judged exercise, but not a number being built.
    void fermerExerciceSaufConstruction();
    void fermerLignes();
    void attendreReponse(bool attente);
    // Every change of the number goes through here: the equivalence row then explains
    // `retenue`, the carry the change made (when equivalences are on), or nothing.
    void changerNombre(std::int32_t nombre, int retenue = 0);
    bool dansLesBornes(std::int32_t nombre) const;
    void montrerLectures(bool montre);
    // The commands a waiting answer locks: unusable, or usable again.
    void bloquerCommandes(bool bloque);
    // The exercise of the series that waits for its verdict, or nullptr.
    ExerciceSerie* exerciceEnAttente();
    // Records the verdict of the series' current exercise and keeps the commands locked.
    void jugerDansLaSerie(std::string reponse);
    void terminerSerie();

    std::int32_t base_ = 10;
    bool baseAcceptee_ = false;
    bool baseAffichee_ = false;
    Invite invite_ = Invite::Aucune;
    std::int32_t nombre_ = 0;
    int rangee_ = 0;
    Exercice exercice_ = Exercice::Aucun;
    bool bravo_ = false;
    bool construction_ = false;
    std::int32_t demande_ = 0;
    int niveau_ = niveauParDefaut;
    Commandes commandes_;
    Affichage affichage_;
    Focus focus_ = Focus::Inchange;
    Serie serie_;
};

} // namespace tarvelio::model
