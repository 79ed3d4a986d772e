#include "Session.h"

#include "Abaque.h"
#include "Entier.h"
#include "PerlesAMain.h"

#include <initializer_list>

namespace tarvelio::model {

namespace {

// The program's own texts, in UTF-8.
constexpr const char* choixImpossible = "Choix impossible !";
constexpr const char* ajoutImpossible = "Impossible d'ajouter une unit\xC3\xA9 !";
constexpr const char* retraitImpossible = "Impossible d'enlever une unit\xC3\xA9 !";
constexpr const char* nombreAbsent = "Entrer un nombre !";
constexpr const char* nombreTropGrand = "Ce nombre est trop grand !";
constexpr const char* nombreTropPetit = "Ce nombre est trop petit !";
constexpr const char* questionLecture = "Quel est ce nombre ?";

} // namespace

// Base ten, the number 0, no bead: what the window shows before the first command.
Session::Session()
{
    perles_.fill(nbRangees);
    convertirNombre();
}

// ---- Commands ----

Resultat Session::commencerChoixBase()
{
    focus_ = Focus::Inchange;
    fermerExercice();
    voirEquiv_ = true;
    affichage_.equivalences = true;
    cacherRangee();
    nombre_ = 0;
    compteurs_ = Chiffres{};
    compteurs_[0] = "0";
    numeral_ = "0";
    baseAffichee_ = false;
    afficherPerles();
    return Resultat::fait();
}

Resultat Session::choisirBase(std::string_view texte)
{
    focus_ = Focus::Inchange;
    const auto valeur = lireEntier(texte);
    if (!valeur)
        return Resultat::erreurConversion(texte, true);
    const auto ligne = ligneBase(*valeur);
    if (!ligne)
        return Resultat::refus(choixImpossible, true);
    base_ = *valeur;
    commandes_.convertir = true;
    commandes_.ajouter = true;
    commandes_.enlever = false;
    commandes_.raz = true;
    commandes_.voirCompteurs = true;
    commandes_.cacherVoir = true;
    commandes_.exercice = true;
    commandes_.perles = true;
    maximum_ = ligne->maximum;
    nomBase_ = ligne->nomBase;
    baseAffichee_ = true;
    baseDeLaRangee_ = base_;
    focus_ = Focus::Ajouter;
    montrerCompteurs(true);
    montrerCompteurDecimal(true);
    if (!affichage_.lectures)
        montrerLectures(true);
    return Resultat::fait();
}

Resultat Session::ajouterUnite()
{
    focus_ = Focus::Inchange;
    fermerExerciceSaufConstruction();
    if (nombre_ == maximum_) {
        commandes_.ajouter = false;
        focus_ = Focus::CacherVoir;
        return Resultat::refus(ajoutImpossible, false);
    }
    ++nombre_;
    publierNombre();
    commandes_.enlever = true;
    expliquerRetenue();
    return Resultat::fait();
}

// The lower limit is read from the counters: "0" in the units column and nothing above.
Resultat Session::enleverUnite()
{
    fermerLignes();
    bool zero = compteurs_[0] == "0";
    for (int p = 1; p < nbPositions; ++p)
        zero = zero && compteurs_[static_cast<std::size_t>(p)].empty();
    if (zero) {
        commandes_.enlever = false;
        focus_ = Focus::CacherVoir;
        return Resultat::refus(retraitImpossible, false);
    }
    --nombre_;
    publierNombre();
    commandes_.ajouter = true;
    return Resultat::fait();
}

Resultat Session::remettreAZero()
{
    fermerLignes();
    nombre_ = 0;
    numeral_ = "0";
    convertirNombre();
    commandes_.ajouter = true;
    commandes_.enlever = false;
    return Resultat::fait();
}

Resultat Session::commencerConversion()
{
    fermerLignes();
    fermerExercice();
    return Resultat::fait();
}

Resultat Session::convertir(std::string_view texte)
{
    focus_ = Focus::Inchange;
    if (texte.empty())
        return Resultat::refus(nombreAbsent, true);
    const auto valeur = lireEntier(texte);
    if (!valeur)
        return Resultat::erreurConversion(texte, false);
    if (*valeur > maximum_)
        return Resultat::refus(nombreTropGrand, true);
    // A negative number has no writing on the abacus: refused like a number too big.
    if (*valeur < 0)
        return Resultat::refus(nombreTropPetit, true);
    nombre_ = *valeur;
    convertirNombre();
    affichage_.lectures = true;
    numeral_ = numeral(chiffres_);
    commandes_.ajouter = true;
    commandes_.enlever = true;
    focus_ = Focus::Ajouter;
    return Resultat::fait();
}

// The number is laid on the abacus with every counter and readout hidden; only the beads, the
// base label and the column markers stay in view.
Resultat Session::commencerExercice(std::int32_t tirage)
{
    focus_ = Focus::Inchange;
    attendreReponse(true);
    construction_ = false;
    exercice_ = Exercice::AttenteReponse;
    montrerCompteurs(false);
    montrerCompteurDecimal(false);
    if (affichage_.lectures)
        montrerLectures(false);

    nombre_ = tirage + 1;
    convertirNombre();
    numeral_ = numeral(chiffres_);
    afficherPerles();
    focus_ = Focus::Reponse;
    return Resultat::fait();
}

// The commands come back and the counters show the right numeral; the answer and the numeral
// are compared as integers. An empty answer is wrong; one that is not an integer gives the
// conversion error and no verdict. A number being built is judged on the abacus instead.
Resultat Session::repondre(std::string_view reponse)
{
    if (exercice_ == Exercice::Construction)
        return verifierConstruction();
    focus_ = Focus::Inchange;
    attendreReponse(false);
    montrerCompteurs(true);

    bravo_ = false;
    if (!reponse.empty()) {
        const auto valeur = lireEntier(reponse);
        if (!valeur) {
            exercice_ = Exercice::ReponseIllisible;
            return Resultat::erreurConversion(reponse, false);
        }
        bravo_ = valeur == lireEntier(numeral(chiffres_));
    }
    exercice_ = Exercice::Verdict;
    focus_ = Focus::Exercice;
    return Resultat::fait();
}

// The abacus is emptied and only the beads, the base label, the column markers and the question
// stay in view: the counters and readouts would give the answer away. Counting, the reset, the
// beads by hand, the equivalences and a new exercise stay usable.
Resultat Session::commencerConstruction(std::int32_t demande)
{
    focus_ = Focus::Inchange;
    attendreReponse(true);
    commandes_.ajouter = true;
    commandes_.raz = true;
    commandes_.perles = true;
    commandes_.reponse = false;
    montrerCompteurs(false);
    montrerCompteurDecimal(false);
    if (affichage_.lectures)
        montrerLectures(false);
    exercice_ = Exercice::Construction;
    construction_ = true;
    demande_ = demande;
    bravo_ = false;

    cacherRangee();
    nombre_ = 0;
    publierNombre();
    focus_ = Focus::Boulier;
    return Resultat::fait();
}

Resultat Session::verifierConstruction()
{
    focus_ = Focus::Inchange;
    if (exercice_ != Exercice::Construction)
        return Resultat::fait();
    bravo_ = nombreConstruit(nombre_, demande_);
    if (!bravo_) {
        cacherRangee();
        nombre_ = demande_;
        publierNombre();
    }
    attendreReponse(false);
    montrerCompteurs(true);
    exercice_ = Exercice::Verdict;
    focus_ = Focus::Exercice;
    return Resultat::fait();
}

// A bead by hand acts as a counting command: it closes a judged exercise, and the equivalence
// row then explains its carry alone; a bead that makes no carry leaves no row.
Resultat Session::poserPerle(int position)
{
    focus_ = Focus::Inchange;
    if (!commandes_.perles)
        return Resultat::fait();
    const CoupPerle coup = ajouterPerle(nombre_, base_, position);
    if (!coup.accepte())
        return Resultat::refus(coup.refus, false);
    fermerExerciceSaufConstruction();
    nombre_ = coup.nombre;
    publierNombre();
    commandes_.enlever = true;
    rangee_ = voirEquiv_ ? coup.retenue : 0;
    return Resultat::fait();
}

Resultat Session::retirerPerle(int position)
{
    focus_ = Focus::Inchange;
    if (!commandes_.perles)
        return Resultat::fait();
    const CoupPerle coup = enleverPerle(nombre_, base_, position);
    if (!coup.accepte())
        return Resultat::refus(coup.refus, false);
    fermerExerciceSaufConstruction();
    cacherRangee();
    nombre_ = coup.nombre;
    publierNombre();
    commandes_.ajouter = true;
    return Resultat::fait();
}

Resultat Session::choisirNiveau(int niveau)
{
    focus_ = Focus::Inchange;
    if (!niveauValide(niveau))
        return Resultat::refus(choixImpossible, false);
    niveau_ = niveau;
    return Resultat::fait();
}

std::string Session::question() const
{
    return construction_ ? consigneConstruction(demande_) : std::string(questionLecture);
}

Resultat Session::cacherOuVoir()
{
    focus_ = Focus::Inchange;
    montrerLectures(!affichage_.lectures);
    return Resultat::fait();
}

Resultat Session::voirCompteurs(bool coche)
{
    focus_ = Focus::Inchange;
    montrerCompteurs(coche);
    return Resultat::fait();
}

Resultat Session::voirCompteurDecimal(bool coche)
{
    focus_ = Focus::Inchange;
    montrerCompteurDecimal(coche);
    return Resultat::fait();
}

// Either way the row in view goes; switched on, the next carry shows one again.
Resultat Session::afficherEquivalences(bool coche)
{
    focus_ = Focus::Inchange;
    cacherRangee();
    affichage_.equivalences = coche;
    voirEquiv_ = coche;
    return Resultat::fait();
}

Question Session::questionBase() const
{
    return {"Choix de la base", "Choisissez la base (de 2 \xC3\xA0 10) :", "10"};
}

Question Session::questionNombre() const
{
    return {"Saisie d'un nombre",
            "Entrez un nombre \xC3\xA0 convertir (de 0 \xC3\xA0 " + texteDecimal(maximum_) + ") :",
            texteDecimal(nombre_)};
}

// ---- Steps shared by the commands ----

// Every command that changes the number starts here: converting and hiding become usable, and
// the exercise row with its markers goes.
void Session::fermerExercice()
{
    commandes_.convertir = true;
    commandes_.cacherVoir = true;
    affichage_.reperes = false;
    exercice_ = Exercice::Aucun;
    construction_ = false;
}

void Session::fermerExerciceSaufConstruction()
{
    if (exercice_ != Exercice::Construction)
        fermerExercice();
}

// The start of removing, the reset and converting: the exercise row and the equivalence row go
// (a number being built stays asked: the pupil may count down or start again).
void Session::fermerLignes()
{
    focus_ = Focus::Inchange;
    fermerExerciceSaufConstruction();
    cacherRangee();
}

// While an answer is awaited the column markers are shown and only the exercise, the answer
// field and the equivalences are usable (not the beads: they are the question); the answer
// gives every other command back and leaves the field unusable.
void Session::attendreReponse(bool attente)
{
    for (bool* commande :
         {&commandes_.convertir, &commandes_.ajouter, &commandes_.enlever, &commandes_.raz,
          &commandes_.choisirBase, &commandes_.voirCompteurs, &commandes_.voirCompteurDecimal,
          &commandes_.cacherVoir, &commandes_.perles})
        *commande = !attente;
    commandes_.reponse = attente;
    affichage_.reperes = attente;
}

// After a step of one unit: the digits, the counters and the beads, and the numeral.
void Session::publierNombre()
{
    convertirNombre();
    numeral_ = numeral(chiffres_);
}

// The number's digits become the digit texts and, when it has at most eight, the counters'
// texts; the beads then follow the counters.
void Session::convertirNombre()
{
    const Ecriture ecriture = chiffresEnBase(nombre_, base_);
    chiffres_ = ecriture.chiffres;
    if (!ecriture.complete())
        return;
    for (int p = 0; p < nbPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        compteurs_[i] = p < ecriture.nbChiffres ? chiffres_[i] : std::string();
    }
    afficherPerles();
}

// Each column shows as many beads as its counter says; a counter that is no digit leaves its
// column alone (the counters only ever hold digit texts or nothing). A units counter reading
// "1" ends the explanation of the last carry.
void Session::afficherPerles()
{
    for (int p = 0; p < nbPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const LecturePerles lecture = lirePerles(compteurs_[i]);
        if (lecture.genre != LecturePerles::Genre::Nombre)
            continue;
        if (p == 0 && lecture.perles == 1)
            cacherRangee();
        perles_[i] = lecture.perles;
    }
}

// After an added unit: the row for the carry it made, if equivalences are on. Showing a row
// takes any other away, so that the row always explains the last carry alone.
void Session::expliquerRetenue()
{
    const int k = positionRetenue(compteurs_, voirEquiv_);
    if (k != 0)
        rangee_ = k;
}

void Session::montrerCompteurs(bool montre)
{
    affichage_.compteurs = montre;
}

// Showing the decimal counter hides the column markers of an exercise.
void Session::montrerCompteurDecimal(bool montre)
{
    if (montre)
        affichage_.reperes = false;
    affichage_.compteurDecimal = montre;
}

// The readouts and their captions shown or hidden; with both counting commands usable the
// focus goes to adding.
void Session::montrerLectures(bool montre)
{
    affichage_.lectures = montre;
    if (commandes_.ajouter && commandes_.enlever)
        focus_ = Focus::Ajouter;
}

} // namespace tarvelio::model
