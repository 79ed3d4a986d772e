#include "Session.h"

#include "Entier.h"
#include "PerlesAMain.h"

#include <algorithm>
#include <initializer_list>
#include <string>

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

// "1 bonne réponse", "0 bonne réponse", "2 bonnes réponses": below two, French takes the
// singular.
std::string compte(std::size_t n, const char* singulier, const char* pluriel)
{
    return std::to_string(n) + " " + (n < 2 ? singulier : pluriel);
}

} // namespace

// Base ten, the number 0, no bead: what the window shows before the first command.
Session::Session() = default;

// ---- Commands ----

Resultat Session::commencerChoixBase()
{
    if (!commandes_.choisirBase)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    fermerExercice();
    affichage_.equivalences = true;
    changerNombre(0);
    baseAffichee_ = false;
    invite_ = Invite::Base;
    return Resultat::fait();
}

// An accepted base starts again from 0, whatever happened since the prompt opened.
Resultat Session::choisirBase(std::string_view texte)
{
    if (invite_ != Invite::Base || !commandes_.choisirBase)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    const auto valeur = lireEntier(texte);
    if (!valeur)
        return Resultat::erreurConversion(texte, true);
    if (!ligneBase(*valeur))
        return Resultat::refus(choixImpossible, true);
    invite_ = Invite::Aucune;
    base_ = *valeur;
    baseAcceptee_ = true;
    baseAffichee_ = true;
    changerNombre(0);
    commandes_.convertir = true;
    commandes_.ajouter = true;
    commandes_.enlever = false;
    commandes_.raz = true;
    commandes_.voirCompteurs = true;
    commandes_.cacherVoir = true;
    commandes_.exercice = true;
    commandes_.perles = true;
    focus_ = Focus::Ajouter;
    affichage_.compteurs = true;
    affichage_.compteurDecimal = true;
    if (!affichage_.lectures)
        montrerLectures(true);
    return Resultat::fait();
}

Resultat Session::ajouterUnite()
{
    if (!commandes_.ajouter)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    fermerExerciceSaufConstruction();
    if (nombre_ == maximum()) {
        commandes_.ajouter = false;
        focus_ = Focus::CacherVoir;
        return Resultat::refus(ajoutImpossible, false);
    }
    changerNombre(nombre_ + 1, positionRetenueAjout(nombre_, base_, 0));
    commandes_.enlever = true;
    return Resultat::fait();
}

Resultat Session::enleverUnite()
{
    if (!commandes_.enlever)
        return Resultat::inutilisable();
    fermerLignes();
    if (nombre_ == 0) {
        commandes_.enlever = false;
        focus_ = Focus::CacherVoir;
        return Resultat::refus(retraitImpossible, false);
    }
    changerNombre(nombre_ - 1);
    commandes_.ajouter = true;
    return Resultat::fait();
}

Resultat Session::remettreAZero()
{
    if (!commandes_.raz)
        return Resultat::inutilisable();
    fermerLignes();
    changerNombre(0);
    commandes_.ajouter = true;
    commandes_.enlever = false;
    return Resultat::fait();
}

// The equivalence row goes as the prompt opens: the number on the abacus is about to be
// replaced, even if the typed text then proves unreadable.
Resultat Session::commencerConversion()
{
    if (!commandes_.convertir)
        return Resultat::inutilisable();
    fermerLignes();
    fermerExercice();
    invite_ = Invite::Nombre;
    return Resultat::fait();
}

Resultat Session::convertir(std::string_view texte)
{
    if (invite_ != Invite::Nombre || !commandes_.convertir)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    if (texte.empty())
        return Resultat::refus(nombreAbsent, true);
    const auto valeur = lireEntier(texte);
    if (!valeur) {
        invite_ = Invite::Aucune;
        return Resultat::erreurConversion(texte, false);
    }
    if (*valeur > maximum())
        return Resultat::refus(nombreTropGrand, true);
    // A negative number has no writing on the abacus: refused like a number too big.
    if (*valeur < 0)
        return Resultat::refus(nombreTropPetit, true);
    invite_ = Invite::Aucune;
    changerNombre(*valeur);
    affichage_.lectures = true;
    commandes_.ajouter = true;
    commandes_.enlever = true;
    focus_ = Focus::Ajouter;
    return Resultat::fait();
}

// The number is laid on the abacus with every counter and readout hidden; only the beads, the
// base label and the column markers stay in view.
Resultat Session::commencerExercice(std::int32_t nombre)
{
    if (!commandes_.exercice || !dansLesBornes(nombre))
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    attendreReponse(true);
    construction_ = false;
    exercice_ = Exercice::AttenteReponse;
    affichage_.compteurs = false;
    affichage_.compteurDecimal = false;
    if (affichage_.lectures)
        montrerLectures(false);
    changerNombre(nombre);
    focus_ = Focus::Reponse;
    return Resultat::fait();
}

// The commands come back and the counters show the right numeral; the answer and the numeral
// are compared as integers. An empty answer is wrong; one that is not an integer gives the
// conversion error and no verdict. Judged again, the same answer gives the same verdict (the
// window's answer field keeps it). A number being built is judged on the abacus instead.
Resultat Session::repondre(std::string_view reponse)
{
    if (exercice_ == Exercice::Construction)
        return verifierConstruction();
    // In a series the verdict given is the one recorded.
    if (exercice_ == Exercice::Aucun || construction_ || verdictFige())
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    attendreReponse(false);
    affichage_.compteurs = true;

    bravo_ = false;
    if (!reponse.empty()) {
        const auto valeur = lireEntier(reponse);
        if (!valeur) {
            exercice_ = Exercice::ReponseIllisible;
            // In a series the exercise waits on, so that the pupil can correct the answer.
            if (serie_.enCours) {
                attendreReponse(true);
                affichage_.compteurs = false;
                exercice_ = Exercice::AttenteReponse;
                focus_ = Focus::Reponse;
            }
            return Resultat::erreurConversion(reponse, false);
        }
        bravo_ = valeur == lireEntier(numeralAffiche());
    }
    exercice_ = Exercice::Verdict;
    focus_ = Focus::Exercice;
    if (serie_.enCours)
        jugerDansLaSerie(std::string(reponse));
    return Resultat::fait();
}

// The abacus is emptied and only the beads, the base label, the column markers and the question
// stay in view: the counters and readouts would give the answer away. Counting, the reset, the
// beads by hand, the equivalences and a new exercise stay usable.
Resultat Session::commencerConstruction(std::int32_t demande)
{
    if (!commandes_.exercice || !dansLesBornes(demande))
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    attendreReponse(true);
    commandes_.ajouter = true;
    commandes_.raz = true;
    commandes_.perles = true;
    commandes_.reponse = false;
    affichage_.compteurs = false;
    affichage_.compteurDecimal = false;
    if (affichage_.lectures)
        montrerLectures(false);
    exercice_ = Exercice::Construction;
    construction_ = true;
    demande_ = demande;
    bravo_ = false;
    changerNombre(0);
    focus_ = Focus::Boulier;
    return Resultat::fait();
}

Resultat Session::verifierConstruction()
{
    if (exercice_ != Exercice::Construction)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    const std::int32_t construit = nombre_;
    bravo_ = nombreConstruit(nombre_, demande_);
    if (!bravo_)
        changerNombre(demande_);
    attendreReponse(false);
    affichage_.compteurs = true;
    exercice_ = Exercice::Verdict;
    focus_ = Focus::Exercice;
    if (serie_.enCours)
        jugerDansLaSerie(texteDecimalGroupe(construit));
    return Resultat::fait();
}

// A bead by hand acts as a counting command: it closes a judged exercise, and the equivalence
// row then explains its carry alone; a bead that makes no carry leaves no row.
Resultat Session::poserPerle(int position)
{
    if (!commandes_.perles)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    const CoupPerle coup = ajouterPerle(nombre_, base_, position);
    if (!coup.accepte())
        return Resultat::refus(coup.refus, false);
    fermerExerciceSaufConstruction();
    changerNombre(coup.nombre, coup.retenue);
    commandes_.enlever = true;
    return Resultat::fait();
}

Resultat Session::retirerPerle(int position)
{
    if (!commandes_.perles)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    const CoupPerle coup = enleverPerle(nombre_, base_, position);
    if (!coup.accepte())
        return Resultat::refus(coup.refus, false);
    fermerExerciceSaufConstruction();
    changerNombre(coup.nombre);
    commandes_.ajouter = true;
    return Resultat::fait();
}

// The level stays as it is during a series.
Resultat Session::choisirNiveau(int niveau)
{
    if (serie_.enCours)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    if (!niveauValide(niveau))
        return Resultat::refus(choixImpossible, false);
    niveau_ = niveau;
    return Resultat::fait();
}

Resultat Session::cacherOuVoir()
{
    if (!commandes_.cacherVoir)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    montrerLectures(!affichage_.lectures);
    return Resultat::fait();
}

Resultat Session::voirCompteurs(bool coche)
{
    if (!commandes_.voirCompteurs)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    affichage_.compteurs = coche;
    return Resultat::fait();
}

Resultat Session::voirCompteurDecimal(bool coche)
{
    if (!commandes_.voirCompteurDecimal)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    affichage_.compteurDecimal = coche;
    return Resultat::fait();
}

// Either way the row in view goes; switched on, the next carry shows one again.
Resultat Session::afficherEquivalences(bool coche)
{
    focus_ = Focus::Inchange;
    rangee_ = 0;
    affichage_.equivalences = coche;
    return Resultat::fait();
}

Resultat Session::commencerSerie(GenreSerie genre, int longueur)
{
    const bool genreValide = genre == GenreSerie::Lecture || genre == GenreSerie::Construction ||
                             genre == GenreSerie::Alternee;
    const bool longueurValide =
        std::find(longueursSerie.begin(), longueursSerie.end(), longueur) != longueursSerie.end();
    if (!commandes_.exercice || serie_.enCours || !genreValide || !longueurValide)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    serie_ = Serie{genre, longueur, {}, true};
    fermerExercice();
    bloquerCommandes(true);
    commandes_.reponse = false;
    commandes_.exercice = false;
    return Resultat::fait();
}

// The exercise itself is the single one; its command is usable for this call only.
Resultat Session::exerciceSuivant(std::int32_t nombre)
{
    if (!suivantAttendu())
        return Resultat::inutilisable();
    if (serie_.exercices.size() == static_cast<std::size_t>(serie_.longueur)) {
        terminerSerie();
        return Resultat::fait();
    }
    if (!dansLesBornes(nombre))
        return Resultat::inutilisable();
    const bool construction =
        serie_.genre == GenreSerie::Construction ||
        (serie_.genre == GenreSerie::Alternee && serie_.exercices.size() % 2 == 1);
    commandes_.exercice = true;
    const Resultat resultat =
        construction ? commencerConstruction(nombre) : commencerExercice(nombre);
    commandes_.exercice = false;
    serie_.exercices.push_back({construction,
                                nombre,
                                construction ? texteDecimalGroupe(nombre) : numeralAffiche(),
                                {},
                                false,
                                false});
    return resultat;
}

Resultat Session::arreterSerie()
{
    if (!serie_.enCours)
        return Resultat::inutilisable();
    focus_ = Focus::Inchange;
    if (!serie_.exercices.empty() && !serie_.exercices.back().juge) {
        serie_.exercices.pop_back();
        fermerExercice();
    }
    terminerSerie();
    return Resultat::fait();
}

Question Session::questionBase() const
{
    return {"Choix de la base", "Choisissez la base (de 2 \xC3\xA0 10) :", "10"};
}

Question Session::questionNombre() const
{
    return {"Saisie d'un nombre",
            "Entrez un nombre \xC3\xA0 convertir (de 0 \xC3\xA0 " + texteDecimal(maximum()) + ") :",
            texteDecimal(nombre_)};
}

// ---- Views computed from the number and the base ----

bool Session::suivantAttendu() const
{
    return serie_.enCours && (serie_.exercices.empty() || serie_.exercices.back().juge);
}

std::string Session::positionSerie() const
{
    if (!serie_.enCours || serie_.exercices.empty())
        return {};
    return "Exercice " + std::to_string(serie_.exercices.size()) + " sur " +
           std::to_string(serie_.longueur);
}

std::string Session::scoreSerie() const
{
    std::size_t juges = 0;
    std::size_t justes = 0;
    for (const ExerciceSerie& e : serie_.exercices) {
        juges += e.juge ? 1 : 0;
        justes += e.juge && e.juste ? 1 : 0;
    }
    return compte(justes, "bonne r\xC3\xA9ponse", "bonnes r\xC3\xA9ponses") + " sur " +
           std::to_string(juges);
}

std::string Session::arretSerie() const
{
    const std::size_t faits = serie_.exercices.size();
    if (serie_.enCours || faits == static_cast<std::size_t>(serie_.longueur))
        return {};
    return "S\xC3\xA9rie arr\xC3\xAAt\xC3\xA9"
           "e : " +
           compte(faits, "exercice fait", "exercices faits") + " sur " +
           std::to_string(serie_.longueur);
}

std::int32_t Session::maximum() const
{
    const auto ligne = ligneBase(base_);
    return baseAcceptee_ && ligne ? ligne->maximum : 0;
}

std::string Session::nomBase() const
{
    const auto ligne = ligneBase(base_);
    return baseAcceptee_ && ligne ? std::string(ligne->nomBase) : std::string();
}

// The number never passes the base's maximum, so its writing always fits the eight columns.
Chiffres Session::chiffres() const
{
    return chiffresEnBase(nombre_, base_).chiffres;
}

std::array<int, nbPositions> Session::perles() const
{
    std::array<int, nbPositions> perles{};
    for (int p = 0; p < nbPositions; ++p)
        perles[static_cast<std::size_t>(p)] = perlesDeColonne(nombre_, base_, p);
    return perles;
}

std::string Session::numeralAffiche() const
{
    return numeral(chiffres());
}

std::string Session::question() const
{
    return construction_ ? consigneConstruction(demande_) : std::string(questionLecture);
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
    rangee_ = 0;
}

// While an answer is awaited the column markers are shown and only the exercise, the answer
// field and the equivalences are usable (not the beads: they are the question); the answer
// gives every other command back and leaves the field unusable.
void Session::attendreReponse(bool attente)
{
    bloquerCommandes(attente);
    commandes_.reponse = attente;
    affichage_.reperes = attente;
}

void Session::bloquerCommandes(bool bloque)
{
    for (bool* commande :
         {&commandes_.convertir, &commandes_.ajouter, &commandes_.enlever, &commandes_.raz,
          &commandes_.choisirBase, &commandes_.voirCompteurs, &commandes_.voirCompteurDecimal,
          &commandes_.cacherVoir, &commandes_.perles})
        *commande = !bloque;
}

// The verdict stays in the row; the commands stay locked until the next exercise, and the focus
// goes to "Suivant".
void Session::jugerDansLaSerie(std::string reponse)
{
    ExerciceSerie& courant = serie_.exercices.back();
    courant.reponse = std::move(reponse);
    courant.juge = true;
    courant.juste = bravo_;
    bloquerCommandes(true);
    focus_ = Focus::Suivant;
}

// Every command comes back, as after a single exercise's verdict.
void Session::terminerSerie()
{
    serie_.enCours = false;
    bloquerCommandes(false);
    commandes_.reponse = false;
    commandes_.exercice = true;
    affichage_.compteurs = true;
    affichage_.reperes = false;
    focus_ = Focus::Exercice;
}

// The row belongs to the number on the abacus: a new number keeps a row only for the carry
// that made it.
void Session::changerNombre(std::int32_t nombre, int retenue)
{
    nombre_ = nombre;
    rangee_ = affichage_.equivalences ? retenue : 0;
}

bool Session::dansLesBornes(std::int32_t nombre) const
{
    const BornesTirage b = bornes();
    return nombre >= b.minimum && nombre <= b.maximum;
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
