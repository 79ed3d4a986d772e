// The commands of a counting session, without any window: choosing the base, counting and its
// limits, the carries and their equivalence row, converting a typed number, the exercise and
// the display toggles. Each table row is a script of commands and what the session must hold
// after it.

#include "Reference.h"
#include "Session.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace tarvelio::model;

// QTest::addColumn and QFETCH carry these two enums through QVariant, so the tables with a Focus
// or Exercice column need them declared as metatypes. The macro specialises a Qt template, which
// is why it stands at global scope with the full name instead of inside the unnamed namespace
// below.
Q_DECLARE_METATYPE(tarvelio::model::Focus)
Q_DECLARE_METATYPE(tarvelio::model::Exercice)

namespace {

QString texte(const std::string& s)
{
    return QString::fromStdString(s);
}

// Keeps one entry per position, units first, and keeps the empty ones: zero reads "0" followed by
// seven empty texts. Dropping the empty entries would shift nothing for a plain number but would
// break the position-by-position comparison made in ecart.
QStringList textes(const Chiffres& c)
{
    QStringList liste;
    for (const std::string& s : c)
        liste << texte(s);
    return liste;
}

// Only these three kinds leave a trace, so an accepted command writes nothing and an empty journal
// means that no command of the script was turned down. The prefixes are part of what the tables
// compare: the message constants further down start with the same "refus:".
void noter(const Resultat& r, QStringList& journal)
{
    if (r.genre == Resultat::Genre::Refuse)
        journal << QStringLiteral("refus:") + texte(r.texte);
    if (r.genre == Resultat::Genre::ErreurConversion)
        journal << QStringLiteral("erreur:") + texte(r.texte);
    if (r.genre == Resultat::Genre::Inutilisable)
        journal << QStringLiteral("inutilisable");
}

// Asks as the window's input loop does: one typed text after another, until a text is accepted
// or the command ends. Each refusal, error or unusable answer is written into `journal`
// ("refus:…", "erreur:…", "inutilisable"), and a typed text left over after the command ended is
// an error of the script.
void demander(Session& s, Resultat (Session::*reponse)(std::string_view), const QString& textes,
              QStringList& journal)
{
    // The copy is needed because replace works in place and the parameter is const. The split
    // keeps empty parts on purpose: ",7" is an empty text and then "7", and an empty value is
    // still one attempt, the empty text. Spaces are written "_" because the script itself is cut
    // at spaces.
    const QStringList essais =
        QString(textes).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(','));
    for (int i = 0; i < essais.size(); ++i) {
        // The command is called through a pointer to member, so one loop plays both prompts,
        // choisirBase and convertir. The session decides through redemander whether another text
        // is wanted; the loop never judges a text itself.
        const Resultat r = (s.*reponse)(essais[i].toStdString());
        noter(r, journal);
        if (!r.redemander) {
            // The command is over at this text, accepted or not, so it has to be the last one.
            // With "base=5,7" the 5 is accepted at index 0, one text remains, and the extra entry
            // makes the journal differ from the expected one.
            if (i + 1 != essais.size())
                journal << QStringLiteral("fini trop tot");
            return;
        }
    }
    // Reached only when the texts ran out while the session still asked for another. A script of
    // "base=11" alone ends here with two entries, the refusal and this one, so a prompt left
    // hanging cannot pass for a finished command.
    journal << QStringLiteral("encore une question");
}

// Plays a script of commands separated by spaces: "base=T1,T2" (the texts typed at the base
// prompt, "_" standing for a space), "convert=T1,T2", "add", "add*N", "remove", "raz", "exo=N" (an
// exercise on the number N), "answer=T", "hide" (Cac&her / Voi&r), "counters=0|1", "decimal=0|1",
// "equiv=0|1", "put=P" and "take=P" (a bead added or taken by hand at position P), "build=N" (the
// exercise that asks to build N), "check" (its verdict), "level=N", "serie=K,L" (a series of
// kind lire, construire or deux and length L), "next=N" (its next exercise on N), "stop" (the
// series ended early); and the two steps of the
// prompts apart: "openbase" and "opennumber" (the prompt opened, nothing typed), "typedbase=T" and
// "typednumber=T" (one text given, prompt or not). Returns the journal of refusals, errors and
// unusable commands; a prompt that cannot be opened is not answered.
QStringList jouer(Session& s, const QString& script)
{
    QStringList journal;
    for (const QString& geste : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString nom = geste.section(QLatin1Char('='), 0, 0);
        const QString valeur = geste.section(QLatin1Char('='), 1);
        if (nom == QLatin1String("base") || nom == QLatin1String("openbase")) {
            const Resultat r = s.commencerChoixBase();
            noter(r, journal);
            if (r.accepte() && nom == QLatin1String("base"))
                demander(s, &Session::choisirBase, valeur, journal);
        } else if (nom == QLatin1String("convert") || nom == QLatin1String("opennumber")) {
            const Resultat r = s.commencerConversion();
            noter(r, journal);
            if (r.accepte() && nom == QLatin1String("convert"))
                demander(s, &Session::convertir, valeur, journal);
        } else if (nom == QLatin1String("typedbase")) {
            noter(s.choisirBase(valeur.toStdString()), journal);
        } else if (nom == QLatin1String("typednumber")) {
            noter(s.convertir(valeur.toStdString()), journal);
        } else if (nom.startsWith(QLatin1String("add"))) {
            const int fois = nom.contains(QLatin1Char('*')) ? nom.section('*', 1).toInt() : 1;
            for (int i = 0; i < fois; ++i)
                noter(s.ajouterUnite(), journal);
        } else if (nom == QLatin1String("remove")) {
            noter(s.enleverUnite(), journal);
        } else if (nom == QLatin1String("raz")) {
            noter(s.remettreAZero(), journal);
        } else if (nom == QLatin1String("exo")) {
            noter(s.commencerExercice(valeur.toInt()), journal);
        } else if (nom == QLatin1String("answer")) {
            noter(s.repondre(
                      QString(valeur).replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString()),
                  journal);
        } else if (nom == QLatin1String("hide")) {
            noter(s.cacherOuVoir(), journal);
        } else if (nom == QLatin1String("counters")) {
            noter(s.voirCompteurs(valeur == QLatin1String("1")), journal);
        } else if (nom == QLatin1String("decimal")) {
            noter(s.voirCompteurDecimal(valeur == QLatin1String("1")), journal);
        } else if (nom == QLatin1String("equiv")) {
            noter(s.afficherEquivalences(valeur == QLatin1String("1")), journal);
        } else if (nom == QLatin1String("put")) {
            noter(s.poserPerle(valeur.toInt()), journal);
        } else if (nom == QLatin1String("take")) {
            noter(s.retirerPerle(valeur.toInt()), journal);
        } else if (nom == QLatin1String("build")) {
            noter(s.commencerConstruction(valeur.toInt()), journal);
        } else if (nom == QLatin1String("check")) {
            noter(s.verifierConstruction(), journal);
        } else if (nom == QLatin1String("level")) {
            noter(s.choisirNiveau(valeur.toInt()), journal);
        } else if (nom == QLatin1String("serie")) {
            const QString genre = valeur.section(QLatin1Char(','), 0, 0);
            const GenreSerie g = genre == QLatin1String("lire")         ? GenreSerie::Lecture
                                 : genre == QLatin1String("construire") ? GenreSerie::Construction
                                                                        : GenreSerie::Alternee;
            noter(s.commencerSerie(g, valeur.section(QLatin1Char(','), 1).toInt()), journal);
        } else if (nom == QLatin1String("next")) {
            noter(s.exerciceSuivant(valeur.toInt()), journal);
        } else if (nom == QLatin1String("stop")) {
            noter(s.arreterSerie(), journal);
        } else {
            journal << QStringLiteral("geste inconnu ") + geste;
        }
    }
    return journal;
}

// Empty when the number and everything written from it agree with `attendu` in the session's
// base: the digit texts (the counters'), the numeral and a bead stack per digit.
QString ecart(const Session& s, long long attendu)
{
    // The checks go from the number outwards and stop at the first difference, so the message
    // names the earliest thing that went wrong. Callers compare the result with an empty QString,
    // and a failing QCOMPARE then prints that message.
    if (s.nombre() != attendu)
        return QStringLiteral("nombre %1, attendu %2").arg(s.nombre()).arg(attendu);
    // The expected digits come from the reference helper, computed from the number and the base
    // alone. The digit texts, the numeral and the bead stacks are all held against this one list,
    // so they are also held against each other.
    const QStringList ecrit = reference::digits(attendu, s.base());
    if (textes(s.chiffres()) != ecrit)
        return QStringLiteral("chiffres %1, attendus %2")
            .arg(textes(s.chiffres()).join('|'), ecrit.join('|'));
    if (texte(s.numeralAffiche()) != reference::joined(ecrit))
        return QStringLiteral("numeral %1, attendu %2")
            .arg(texte(s.numeralAffiche()), reference::joined(ecrit));
    for (int p = 0; p < nbPositions; ++p) {
        // An empty text is a position above the highest digit and must hold no bead. For 105 in
        // base ten the list begins "5", "0", "1", "" and the stacks must be 5, 0, 1 and 0. In
        // bases up to ten a digit text is its own bead count.
        const int perles = ecrit[p].isEmpty() ? 0 : ecrit[p].toInt();
        if (s.perles()[static_cast<std::size_t>(p)] != perles)
            return QStringLiteral("colonne %1 : %2 perles, %3 attendues")
                .arg(p)
                .arg(s.perles()[static_cast<std::size_t>(p)])
                .arg(perles);
    }
    return {};
}

// These constants are whole journal entries, prefix included, so a table can put them directly in
// its expected list. Changing a prefix in noter means changing them too.
const QString ajoutImpossible = QStringLiteral("refus:Impossible d'ajouter une unit\u00e9 !");
const QString retraitImpossible = QStringLiteral("refus:Impossible d'enlever une unit\u00e9 !");
const QString choixImpossible = QStringLiteral("refus:Choix impossible !");
const QString tropGrand = QStringLiteral("refus:Ce nombre est trop grand !");
const QString ajoutPerleImpossible = QStringLiteral("refus:Impossible d'ajouter une perle !");
const QString colonneVide = QStringLiteral("refus:Cette colonne est vide !");

// The digit at `position` of `n` in `base`, by the test's own division.
int chiffre(long long n, int base, int position)
{
    // Each division drops the lowest digit, and the remainder then reads the one wanted: 105 in
    // base ten at position 1 becomes 10, whose remainder is 0. Positions above the number give 0.
    // The numbers given are never negative, so the remainder is a plain digit.
    for (int k = 0; k < position; ++k)
        n /= base;
    return static_cast<int>(n % base);
}

// What one bead is worth in a column: 1 for the units, then the base multiplied once per position,
// such as 9 for position 2 in base three. Integer products keep it exact where a floating-point
// power could round.
long long puissanceDe(int base, int position)
{
    long long p = 1;
    for (int k = 0; k < position; ++k)
        p *= base;
    return p;
}

// The row that explains going from `avant` to `apres` by a bead added at `position`: none
// without a carry, otherwise the highest position whose digit changed.
int rangeeAttendue(long long avant, long long apres, int base, int position)
{
    // A bead carries exactly when its column already holds base - 1 beads. Going from 195 to 205
    // at position 1 in base ten, the digit is 9, so the search below runs; going from 105 to 115
    // it is 0 and no row is expected.
    if (chiffre(avant, base, position) != base - 1)
        return 0;
    int haut = 0;
    // The loop keeps the last position that differs, hence the highest. From 195 to 205 positions
    // 1 and 2 change, so the answer is 2. When the full column sits under another full one the
    // change reaches further: 995 plus ten is 1005, and the answer is 3.
    for (int k = 0; k < nbPositions; ++k)
        if (chiffre(avant, base, k) != chiffre(apres, base, k))
            haut = k;
    return haut;
}

// Everything a session holds or shows, as one text: two sessions that read the same are in the
// same state for the window.
QString etat(const Session& s, bool commandeExercice = true)
{
    const Commandes& c = s.commandes();
    const Affichage& a = s.affichage();
    QStringList e;
    e << QStringLiteral("base %1 (%2, %3) max %4 rangee-base %5")
             .arg(s.base())
             .arg(texte(s.nomBase()))
             .arg(s.baseAffichee())
             .arg(s.maximum())
             .arg(s.baseDeLaRangee());
    e << QStringLiteral("nombre %1 [%2] numeral %3 rangee %4")
             .arg(s.nombre())
             .arg(textes(s.chiffres()).join('|'), texte(s.numeralAffiche()))
             .arg(s.rangeeEquivalence());
    e << QStringLiteral("exercice %1 construction %2 demande %3 bravo %4 niveau %5 question %6")
             .arg(static_cast<int>(s.exercice()))
             .arg(s.exerciceConstruction())
             .arg(s.nombreDemande())
             .arg(s.bravo())
             .arg(s.niveau())
             .arg(texte(s.question()));
    for (const bool b :
         {c.choisirBase, c.ajouter, c.enlever, c.raz, c.convertir, c.cacherVoir,
          c.exercice || !commandeExercice, c.voirCompteurs, c.voirCompteurDecimal, c.reponse,
          c.perles, a.lectures, a.compteurs, a.compteurDecimal, a.equivalences, a.reperes})
        e << QString::number(b);
    e << QStringLiteral("focus %1").arg(static_cast<int>(s.focus()));
    e << QStringLiteral("serie %1 %2 %3 [%4] [%5] [%6]")
             .arg(s.serieEnCours())
             .arg(s.serie().exercices.size())
             .arg(s.suivantAttendu())
             .arg(texte(s.positionSerie()), texte(s.scoreSerie()), texte(s.arretSerie()));
    return e.join(' ');
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void firstStateIsBaseTenAtZeroWithOnlyTheBaseChoiceUsable();
    void choosingTheBaseAsksUntilABaseFromTwoToTen_data();
    void choosingTheBaseAsksUntilABaseFromTwoToTen();
    void whileTheBaseIsAskedTheAbacusIsEmptyAndTheBaseUnknown();
    void countingKeepsTheNumberBetweenZeroAndTheMaximum_data();
    void countingKeepsTheNumberBetweenZeroAndTheMaximum();
    void convertingAsksUntilANumberOfTheBase_data();
    void convertingAsksUntilANumberOfTheBase();
    void convertingAsksWithTheMaximumAndOffersTheNumber_data();
    void convertingAsksWithTheMaximumAndOffersTheNumber();
    void exerciseHidesTheAnswerAndJudgesItAsAnInteger_data();
    void exerciseHidesTheAnswerAndJudgesItAsAnInteger();
    void togglesShowWhatTheyStandFor_data();
    void togglesShowWhatTheyStandFor();
    void theEquivalenceRowBelongsToTheNumberOnTheAbacus_data();
    void theEquivalenceRowBelongsToTheNumberOnTheAbacus();
    void aCommandThatCannotBeGivenNowChangesNothing_data();
    void aCommandThatCannotBeGivenNowChangesNothing();
    void aTypedTextIsTakenOnlyByItsOpenPrompt();
    void aBeadByHandAddsOrTakesItsColumnsWorth_data();
    void aBeadByHandAddsOrTakesItsColumnsWorth();
    void aRefusedBeadChangesNothing_data();
    void aRefusedBeadChangesNothing();
    void beadsCannotBeTouchedWhileANumberIsRead();
    void levelsBoundTheDrawOfBothExercises_data();
    void levelsBoundTheDrawOfBothExercises();
    void levelOutsideOneToEightIsRefused();
    void buildingANumberHidesTheAnswerAndKeepsTheBeadsUsable();
    void buildingANumberIsJudgedOnTheAbacus_data();
    void buildingANumberIsJudgedOnTheAbacus();
    void everyNumberOfEveryBaseIsCountedUpAndDown();
    void aSeriesRunsItsExercisesToItsScore_data();
    void aSeriesRunsItsExercisesToItsScore();
    void betweenTheExercisesOfASeriesTheCommandsStayLocked_data();
    void betweenTheExercisesOfASeriesTheCommandsStayLocked();
    void eachExerciseOfASeriesIsTheSingleExercise();
};

void TestSession::firstStateIsBaseTenAtZeroWithOnlyTheBaseChoiceUsable()
{
    const Session s;
    QCOMPARE(s.base(), 10);
    // The base already reads 10, yet the maximum is 0 until a base is accepted. Code that sizes
    // something from the maximum has to expect this 0, and the empty base name that goes with it.
    QCOMPARE(s.maximum(), 0);
    QCOMPARE(ecart(s, 0), QString());
    QVERIFY(!s.baseAffichee());
    QVERIFY(s.nomBase().empty());
    QCOMPARE(s.baseDeLaRangee(), 0);
    QCOMPARE(s.rangeeEquivalence(), 0);
    QCOMPARE(s.exercice(), Exercice::Aucun);
    const Commandes& c = s.commandes();
    QVERIFY(c.choisirBase && c.voirCompteurs && c.voirCompteurDecimal);
    // These commands are locked at the start and do not all open together: opening the base prompt
    // is enough for converting and for hiding the readouts, while the others wait at least until a
    // base is accepted.
    QVERIFY(!c.ajouter && !c.enlever && !c.raz && !c.convertir && !c.cacherVoir && !c.exercice);
    const Affichage& a = s.affichage();
    QVERIFY(a.lectures && a.compteurs && a.compteurDecimal && a.equivalences && !a.reperes);
}

// The journal column holds one entry for each text that was turned down, in order, and the base
// column what is in use after the last command. "Cancel" is played by typing 10, because that is
// the default text the base prompt offers.
void TestSession::choosingTheBaseAsksUntilABaseFromTwoToTen_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("cancel gives ten") << "base=10" << 10 << "dix" << QStringList();
    QTest::newRow("two") << "base=2" << 2 << "deux" << QStringList();
    QTest::newRow("eleven then seven")
        << "base=11,7" << 7 << "sept" << QStringList{choixImpossible};
    // Values on both sides of the range are tried before 9 is taken: 1, 0, -3 and 11 give four
    // identical refusals. The prompt stays open all along, otherwise the next text would be
    // journalled as unusable.
    QTest::newRow("out of range four times")
        << "base=1,0,-3,11,9" << 9 << "neuf" << QStringList(4, choixImpossible);
    // An unreadable text is an error with the text itself as its message, not a refusal, and the
    // prompt asks again all the same. The number prompt differs here: there an unreadable text
    // ends the command.
    QTest::newRow("not an integer is asked again")
        << "base=abc,2" << 2 << "deux" << QStringList{QStringLiteral("erreur:abc")};
    QTest::newRow("empty text is asked again")
        << "base=,7" << 7 << "sept" << QStringList{QStringLiteral("erreur:")};
    // Spaces are treated differently on the two sides of the number: "7 " is unreadable and comes
    // back in the error with its space, while the leading spaces of "  007" in a later row are
    // accepted.
    QTest::newRow("trailing space is not an integer")
        << "base=7_,10" << 10 << "dix" << QStringList{QStringLiteral("erreur:7 ")};
    QTest::newRow("a second choice starts again from zero")
        << "base=10 convert=1234 base=3" << 3 << "trois" << QStringList();
    // Everything a user may have switched off is switched off first, so the common checks on the
    // display flags prove that accepting a base turns each of them on again.
    QTest::newRow("hidden readouts and unchecked boxes come back")
        << "base=10 hide counters=0 decimal=0 equiv=0 base=4" << 4 << "quatre" << QStringList();
    QTest::newRow("after an exercise")
        << "base=10 exo=77 answer=77 base=5" << 5 << "cinq" << QStringList();
    QTest::newRow("six") << "base=6" << 6 << "six" << QStringList();
    QTest::newRow("eight") << "base=8" << 8 << "huit" << QStringList();
    QTest::newRow("leading zero and spaces") << "base=__007" << 7 << "sept" << QStringList();
    QTest::newRow("plus sign") << "base=+3" << 3 << "trois" << QStringList();
    // A "$" introduces hexadecimal, so "$A" is 10 and is accepted, while "$B" in the next row is
    // 11 and is refused like the typed 11.
    QTest::newRow("hexadecimal") << "base=$A" << 10 << "dix" << QStringList();
    QTest::newRow("large and hexadecimal out of range")
        << "base=2147483647,$B,9" << 9 << "neuf" << QStringList(2, choixImpossible);
    QTest::newRow("refused then cancel gives ten")
        << "base=11,10" << 10 << "dix" << QStringList{choixImpossible};
    QTest::newRow("counting then the same base again")
        << "base=4 add*6 base=4" << 4 << "quatre" << QStringList();
}

void TestSession::choosingTheBaseAsksUntilABaseFromTwoToTen()
{
    QFETCH(QString, script);
    QFETCH(int, base);
    QFETCH(QString, nom);
    QFETCH(QStringList, journal);
    Session s;
    QCOMPARE(jouer(s, script), journal);
    QCOMPARE(s.base(), base);
    // The largest number is base^8 - 1, all eight columns full: 255 in base two, 6560 in base
    // three. The cast gives both sides of QCOMPARE the same type, which its template needs.
    QCOMPARE(static_cast<long long>(s.maximum()), reference::largest(base));
    QCOMPARE(texte(s.nomBase()), nom);
    QVERIFY(s.baseAffichee());
    QCOMPARE(s.baseDeLaRangee(), base);
    QCOMPARE(ecart(s, 0), QString());
    QCOMPARE(s.rangeeEquivalence(), 0);
    QCOMPARE(s.exercice(), Exercice::Aucun);
    const Commandes& c = s.commandes();
    QVERIFY(c.convertir && c.ajouter && c.raz && c.voirCompteurs && c.cacherVoir && c.exercice);
    // At zero after a base choice there is nothing to take away, so removing is the one counting
    // command left off. Any row of the table must end in this same state, whatever its script did
    // before the last base choice.
    QVERIFY(!c.enlever);
    const Affichage& a = s.affichage();
    QVERIFY(a.lectures && a.compteurs && a.compteurDecimal && a.equivalences && !a.reperes);
    QCOMPARE(s.focus(), Focus::Ajouter);
}

// The first steps of the command have taken effect before the base is asked; no digit of the
// number before is left.
void TestSession::whileTheBaseIsAskedTheAbacusIsEmptyAndTheBaseUnknown()
{
    Session s;
    // The script first moves away from the defaults as much as it can: a number on the beads, the
    // equivalences off, an exercise answered (3 is 11 in base two). Only then is the prompt opened
    // with nothing typed, so the checks below see the effect of the opening alone.
    QCOMPARE(jouer(s, QStringLiteral("base=2 convert=200 equiv=0 exo=3 answer=11 openbase")),
             QStringList());
    QCOMPARE(s.nombre(), 0);
    QCOMPARE(textes(s.chiffres()), QStringList({"0", "", "", "", "", "", "", ""}));
    QCOMPARE(texte(s.numeralAffiche()), QStringLiteral("0"));
    for (int perles : s.perles())
        QCOMPARE(perles, 0);
    QVERIFY(!s.baseAffichee());
    // base() still answers 2 although baseAffichee() is false: the flag says whether the base may
    // be shown, not whether there is one. Counting while the prompt is open goes on in this base.
    QCOMPARE(s.base(), 2);
    QVERIFY(s.affichage().equivalences);
    QCOMPARE(s.exercice(), Exercice::Aucun);
    QVERIFY(!s.affichage().reperes);
    QVERIFY(s.commandes().convertir && s.commandes().cacherVoir);
    QCOMPARE(s.focus(), Focus::Inchange);
    // The base before stays in use until another is accepted.
    QCOMPARE(s.maximum(), 255);
    QCOMPARE(s.baseDeLaRangee(), 2);

    // Asked for the first time, nothing counts yet and the row has no base.
    Session premier;
    QCOMPARE(jouer(premier, QStringLiteral("openbase")), QStringList());
    QCOMPARE(premier.maximum(), 0);
    QCOMPARE(premier.baseDeLaRangee(), 0);
    QVERIFY(!premier.baseAffichee());
    const Commandes& c = premier.commandes();
    // Opening the prompt for the first time already makes converting and hiding usable, before any
    // base is accepted. Counting, the reset and the exercise stay off, since with a maximum of 0
    // there is no number to reach.
    QVERIFY(c.convertir && c.cacherVoir);
    QVERIFY(!c.ajouter && !c.enlever && !c.raz && !c.exercice);
    QVERIFY(premier.affichage().lectures && premier.affichage().compteurs &&
            premier.affichage().equivalences);
}

// In this table rangee is the equivalence row shown at the end, 0 meaning none, and ajouter and
// enlever tell whether the two counting commands are still usable. The focus is the one requested
// by the last command only, so earlier refusals in a script do not show in it.
void TestSession::countingKeepsTheNumberBetweenZeroAndTheMaximum_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("rangee");
    QTest::addColumn<bool>("ajouter");
    QTest::addColumn<bool>("enlever");
    QTest::addColumn<Focus>("focus");

    // clang-format off
    QTest::newRow("base 2 up to the maximum")
        << "base=2 add*255" << 255 << QStringList() << 0 << true << true << Focus::Inchange;
    // Reaching 255 leaves adding usable, as the row above shows; it is the 256th addition,
    // refused, that switches it off and sends the focus to the hide/show button. A change that
    // disabled adding as soon as the maximum is reached would fail the row above.
    QTest::newRow("base 2 one more is refused")
        << "base=2 add*256" << 255 << QStringList{ajoutImpossible} << 0 << false << true << Focus::CacherVoir;
    // One removal after the refusal leaves 254 and makes adding usable again, because there is
    // room for a unit once more.
    QTest::newRow("base 2 a removal after the refusal")
        << "base=2 add*256 remove" << 254 << QStringList{ajoutImpossible} << 0 << true << true << Focus::Inchange;
    // Zero reached by removing differs from zero reached by a reset or a base choice: here
    // removing stays usable until it is refused once, there it is off at once. The reset rows
    // below expect false in the enlever column for that reason.
    QTest::newRow("base 10 back to zero keeps removing usable")
        << "base=10 add remove" << 0 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("base 10 removing at zero is refused")
        << "base=10 add remove remove" << 0 << QStringList{retraitImpossible} << 0 << true << false << Focus::CacherVoir;
    QTest::newRow("base 10, 9 plus one explains the tens")
        << "base=10 convert=9 add" << 10 << QStringList() << 1 << true << true << Focus::Inchange;
    QTest::newRow("base 10, 11 takes the row away")
        << "base=10 convert=9 add add" << 11 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("base 10, removing at 10 takes the row away")
        << "base=10 convert=9 add remove" << 9 << QStringList() << 0 << true << true << Focus::Inchange;
    // The addition carries twice, from the units and from the tens, but one row is shown, that of
    // the highest position reached: 2. Position 1 is not reported on its own.
    QTest::newRow("base 10, 99 plus one explains the hundreds only")
        << "base=10 convert=99 add" << 100 << QStringList() << 2 << true << true << Focus::Inchange;
    QTest::newRow("base 10, seven nines plus one")
        << "base=10 convert=9999999 add" << 10000000 << QStringList() << 7 << true << true << Focus::Inchange;
    QTest::newRow("base 10, up to the maximum")
        << "base=10 convert=99999998 add" << 99999999 << QStringList() << 0 << true << true << Focus::Inchange;
    // 8 is written 22 in base three and 9 is written 100, so one unit carries through two columns
    // and the row is 2. The base two row just below does the same with 11 becoming 100.
    QTest::newRow("base 3, 8 plus one")
        << "base=3 convert=8 add" << 9 << QStringList() << 2 << true << true << Focus::Inchange;
    QTest::newRow("base 2, 3 plus one")
        << "base=2 convert=3 add" << 4 << QStringList() << 2 << true << true << Focus::Inchange;
    // The longest carry in base two: seven ones become a one in the top column, so the row is 7,
    // the highest index there is. The next carry would pass the maximum and is refused instead.
    QTest::newRow("base 2, 127 plus one")
        << "base=2 convert=127 add" << 128 << QStringList() << 7 << true << true << Focus::Inchange;
    QTest::newRow("a removal that borrows explains nothing")
        << "base=10 convert=100 remove" << 99 << QStringList() << 0 << true << true << Focus::Inchange;
    // With the equivalences off the same carry from 9 to 10 leaves the row at 0. The setting is
    // looked at when the carry happens: switching off and on again afterwards, two rows further
    // down, does not bring the row back.
    QTest::newRow("equivalences off explain nothing")
        << "base=10 equiv=0 convert=9 add" << 10 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("equivalences off then on again explain the next carry")
        << "base=10 equiv=0 equiv=1 convert=19 add" << 20 << QStringList() << 1 << true << true << Focus::Inchange;
    QTest::newRow("switching equivalences takes the row away")
        << "base=10 convert=9 add equiv=0 equiv=1" << 10 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("reset")
        << "base=7 convert=100 raz" << 0 << QStringList() << 0 << true << false << Focus::Inchange;
    QTest::newRow("reset takes the row away")
        << "base=10 convert=9 add raz" << 0 << QStringList() << 0 << true << false << Focus::Inchange;
    QTest::newRow("adding after a verdict closes the exercise")
        << "base=10 exo=41 answer=41 add" << 42 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("adding from 0 makes removing usable")
        << "base=10 add" << 1 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("adding after a refused removal makes removing usable again")
        << "base=10 convert=0 remove add" << 1 << QStringList{retraitImpossible} << 0 << true << true << Focus::Inchange;
    QTest::newRow("removing from a converted number")
        << "base=10 convert=4 remove" << 3 << QStringList() << 0 << true << true << Focus::Inchange;
    // Both ends in one run: 255 plus one is refused, the reset makes adding usable again, one unit
    // is added and taken, and the next removal at zero is refused. The journal must hold the two
    // refusals in that order.
    QTest::newRow("removing refused again after a refused addition and a reset")
        << "base=2 convert=255 add raz add remove remove" << 0 << QStringList{ajoutImpossible, retraitImpossible} << 0 << true << false << Focus::CacherVoir;
    QTest::newRow("reset after a refused addition makes adding usable")
        << "base=2 convert=255 add raz" << 0 << QStringList{ajoutImpossible} << 0 << true << false << Focus::Inchange;
    QTest::newRow("removing after a verdict closes the exercise")
        << "base=2 exo=5 answer=101 remove" << 4 << QStringList() << 0 << true << true << Focus::Inchange;
    QTest::newRow("a reset after a verdict closes the exercise")
        << "base=2 exo=5 answer=101 raz" << 0 << QStringList() << 0 << true << false << Focus::Inchange;
    QTest::newRow("counting goes on in the same base after a reset")
        << "base=7 convert=100 raz add*7" << 7 << QStringList() << 1 << true << true << Focus::Inchange;
    // The removal refused at zero had switched the command off. The exercise puts 4 on the abacus,
    // 11 in base three is the right answer, and the verdict gives the command back, so the last
    // removal leads to 3.
    QTest::newRow("the verdict gives removing back after a refused removal")
        << "base=3 convert=0 remove exo=4 answer=11 remove" << 3 << QStringList{retraitImpossible} << 0 << true << true << Focus::Inchange;
    // 48 is 66 in base seven, both columns full, and 49 is 100: the row is 2 in an odd base as
    // well.
    QTest::newRow("base 7, 48 plus one")
        << "base=7 convert=48 add" << 49 << QStringList() << 2 << true << true << Focus::Inchange;
    QTest::newRow("base 9, 8 plus one")
        << "base=9 convert=8 add" << 9 << QStringList() << 1 << true << true << Focus::Inchange;
    // clang-format on
}

void TestSession::countingKeepsTheNumberBetweenZeroAndTheMaximum()
{
    QFETCH(QString, script);
    QFETCH(int, nombre);
    QFETCH(QStringList, journal);
    QFETCH(int, rangee);
    QFETCH(bool, ajouter);
    QFETCH(bool, enlever);
    QFETCH(Focus, focus);
    Session s;
    // The number is compared with the table only after the journal agrees, so a script that went
    // wrong half-way is reported by the step that failed and not by a puzzling final number.
    QCOMPARE(jouer(s, script), journal);
    // Counting never changes the base chosen first.
    QCOMPARE(s.base(), script.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('='), 1).toInt());
    // The expected base above is read out of the script's first command, "base=2" giving 2, so
    // each row of this table has to begin with a base command that types a single number.
    QCOMPARE(ecart(s, nombre), QString());
    QCOMPARE(s.rangeeEquivalence(), rangee);
    QCOMPARE(s.commandes().ajouter, ajouter);
    QCOMPARE(s.commandes().enlever, enlever);
    QCOMPARE(s.focus(), focus);
    QCOMPARE(s.exercice(), Exercice::Aucun);
    QVERIFY(!s.affichage().reperes);
    QVERIFY(s.commandes().convertir && s.commandes().cacherVoir && s.commandes().raz);
}

// The accepte column tells how the last prompt ended: true when a number was taken, false when an
// unreadable text closed the command and left the earlier number. The number expected is the one
// on the abacus in either case.
void TestSession::convertingAsksUntilANumberOfTheBase_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("accepte");

    const QString vide = QStringLiteral("refus:Entrer un nombre !");
    const QString tropPetit = QStringLiteral("refus:Ce nombre est trop petit !");
    // clang-format off
    QTest::newRow("base 10 maximum") << "base=10 convert=99999999" << 99999999 << QStringList() << true;
    QTest::newRow("base 10 too big then 5") << "base=10 convert=100000000,5" << 5 << QStringList{tropGrand} << true;
    QTest::newRow("base 2, 255") << "base=2 convert=255" << 255 << QStringList() << true;
    // 256 is one past the maximum of base two. Typing 17 afterwards plays a cancel, since the
    // prompt offers the current number as its default, and the abacus ends where it was.
    QTest::newRow("base 2, 256 then cancel keeps the number")
        << "base=2 convert=17 convert=256,17" << 17 << QStringList{tropGrand} << true;
    QTest::newRow("100 in base 7") << "base=7 convert=100" << 100 << QStringList() << true;
    QTest::newRow("leading zeros") << "base=10 convert=007" << 7 << QStringList() << true;
    QTest::newRow("leading space") << "base=10 convert=_12" << 12 << QStringList() << true;
    QTest::newRow("hexadecimal") << "base=10 convert=$1F" << 31 << QStringList() << true;
    QTest::newRow("zero") << "base=10 convert=0" << 0 << QStringList() << true;
    QTest::newRow("empty then 3") << "base=4 convert=,3" << 3 << QStringList{vide} << true;
    QTest::newRow("negative then 3") << "base=4 convert=-5,3" << 3 << QStringList{tropPetit} << true;
    // Unlike the base prompt, an unreadable text is not asked again. The 40 converted first must
    // still be there, and no second text may follow in the script or demander would add an entry
    // of its own.
    QTest::newRow("trailing space ends the command")
        << "base=10 convert=40 convert=12_" << 40 << QStringList{QStringLiteral("erreur:12 ")} << false;
    QTest::newRow("letters end the command")
        << "base=3 convert=abc" << 0 << QStringList{QStringLiteral("erreur:abc")} << false;
    QTest::newRow("a verdict on the screen is closed")
        << "base=10 exo=8 answer=8 convert=30" << 30 << QStringList() << true;
    QTest::newRow("base 9 maximum") << "base=9 convert=43046720" << 43046720 << QStringList() << true;
    QTest::newRow("base 3 maximum") << "base=3 convert=6560" << 6560 << QStringList() << true;
    // 2147483647 is the largest 32-bit signed integer: it is readable, so it must be refused as
    // too big and not reported as an error. The next row writes the same value as $7FFFFFFF.
    QTest::newRow("the largest integer is too big") << "base=10 convert=2147483647,5" << 5 << QStringList{tropGrand} << true;
    QTest::newRow("hexadecimal too big") << "base=3 convert=$7FFFFFFF,5" << 5 << QStringList{tropGrand} << true;
    QTest::newRow("plus sign") << "base=10 convert=+12" << 12 << QStringList() << true;
    QTest::newRow("zero hexadecimal prefix") << "base=10 convert=0x10" << 16 << QStringList() << true;
    // Eight hexadecimal F digits fill all 32 bits and are read as a signed integer, that is -1.
    // The refusal is therefore "too small", not "too big".
    QTest::newRow("hexadecimal negative then 11") << "base=3 convert=$FFFFFFFF,11" << 11 << QStringList{tropPetit} << true;
    QTest::newRow("the smallest integer then cancel keeps the number")
        << "base=3 convert=4 convert=-2147483648,4" << 4 << QStringList{tropPetit} << true;
    QTest::newRow("minus zero is zero") << "base=3 convert=4 convert=-0" << 0 << QStringList() << true;
    QTest::newRow("a sign alone ends the command")
        << "base=10 convert=40 convert=-" << 40 << QStringList{QStringLiteral("erreur:-")} << false;
    QTest::newRow("spaces only end the command")
        << "base=10 convert=40 convert=___" << 40 << QStringList{QStringLiteral("erreur:   ")} << false;
    // Thirty additions build the number asked, and the last one, 29 to 30, carries. The failed
    // conversion keeps the 30 but must still close the verdict and remove the row, both of which
    // the common checks verify.
    QTest::newRow("an unreadable text closes a number built and its carry's row")
        << "base=10 build=30 add*30 check convert=12_" << 30 << QStringList{QStringLiteral("erreur:12 ")} << false;
    QTest::newRow("a base unreadable then cancelled gives base ten to convert in")
        << "base=abc,10 convert=99999999" << 99999999 << QStringList{QStringLiteral("erreur:abc")} << true;
    // clang-format on
}

void TestSession::convertingAsksUntilANumberOfTheBase()
{
    QFETCH(QString, script);
    QFETCH(int, nombre);
    QFETCH(QStringList, journal);
    QFETCH(bool, accepte);
    Session s;
    // Readouts hidden before: an accepted number shows them again.
    jouer(s, QStringLiteral("base=10 hide"));
    // The leading "base=10 " is taken out because choosing a base shows the readouts again, which
    // would undo the "hide" just played and make the check on them meaningless. Rows in another
    // base keep their own base command and so start with the readouts shown.
    QCOMPARE(jouer(s, script.replace(QStringLiteral("base=10 "), QString())), journal);
    QCOMPARE(ecart(s, nombre), QString());
    QCOMPARE(s.rangeeEquivalence(), 0);
    QCOMPARE(s.exercice(), Exercice::Aucun);
    QVERIFY(!s.affichage().reperes);
    QVERIFY(s.commandes().convertir && s.commandes().cacherVoir);
    // An accepted number makes both counting commands usable, even at 0 or at the maximum, and
    // asks for the focus on adding. After an unreadable text nothing is promised about them, only
    // that the focus is left alone.
    if (accepte) {
        QVERIFY(s.affichage().lectures);
        QVERIFY(s.commandes().ajouter && s.commandes().enlever);
        QCOMPARE(s.focus(), Focus::Ajouter);
    } else {
        QCOMPARE(s.focus(), Focus::Inchange);
    }
}

void TestSession::convertingAsksWithTheMaximumAndOffersTheNumber_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("plusGrand");
    QTest::addColumn<QString>("defaut");
    QTest::newRow("base 2") << "base=2 convert=200"
                            << "255"
                            << "200";
    QTest::newRow("base 10, after a unit") << "base=10 convert=42 add"
                                           << "99999999"
                                           << "43";
    // 7^8 - 1 is 5764800, so 6000000 is refused with the prompt still open. The refusal must not
    // touch the number offered, which remains 5.
    QTest::newRow("base 7, after a refusal") << "base=7 convert=5 opennumber typednumber=6000000"
                                             << "5764800"
                                             << "5";
}

void TestSession::convertingAsksWithTheMaximumAndOffersTheNumber()
{
    QFETCH(QString, script);
    QFETCH(QString, plusGrand);
    QFETCH(QString, defaut);
    Session s;
    jouer(s, script);
    // The two questions are only read here, and in the first two rows no prompt has been opened:
    // the texts depend on the base and the number in use, not on a prompt being open. The result
    // of jouer above is dropped because the third row holds a refusal.
    const Question q = s.questionNombre();
    QCOMPARE(texte(q.titre), QStringLiteral("Saisie d'un nombre"));
    QCOMPARE(texte(q.invite),
             QStringLiteral("Entrez un nombre \u00e0 convertir (de 0 \u00e0 %1) :").arg(plusGrand));
    QCOMPARE(texte(q.defaut), defaut);
    // The base question does not follow the script: its default is 10 even when the base in use is
    // 2 or 7, which is why a cancelled choice ends in base ten.
    const Question b = s.questionBase();
    QCOMPARE(texte(b.titre), QStringLiteral("Choix de la base"));
    QCOMPARE(texte(b.invite), QStringLiteral("Choisissez la base (de 2 \u00e0 10) :"));
    QCOMPARE(texte(b.defaut), QStringLiteral("10"));
}

// An answer is right when, read as an integer, it equals the numeral read as a decimal integer.
// For 5 in base two the numeral is 101, so "0101", "+101" and " 101" are right, while "5" is just
// the integer 5 and is wrong.
void TestSession::exerciseHidesTheAnswerAndJudgesItAsAnInteger_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<Exercice>("apres");
    QTest::addColumn<bool>("bravo");
    // clang-format off
    QTest::newRow("base 10, the number") << 10 << 1239 << "1239" << Exercice::Verdict << true;
    QTest::newRow("base 2, 101") << 2 << 5 << "101" << Exercice::Verdict << true;
    QTest::newRow("base 2, 0101") << 2 << 5 << "0101" << Exercice::Verdict << true;
    QTest::newRow("base 2, +101") << 2 << 5 << "+101" << Exercice::Verdict << true;
    QTest::newRow("base 2, space 101") << 2 << 5 << " 101" << Exercice::Verdict << true;
    QTest::newRow("base 2, 5 is the decimal") << 2 << 5 << "5" << Exercice::Verdict << false;
    QTest::newRow("base 2, 110") << 2 << 5 << "110" << Exercice::Verdict << false;
    // The empty answer counts as a wrong answer with a verdict, whereas a lone sign or spaces
    // only, in the last rows, are unreadable and give no verdict at all.
    QTest::newRow("base 2, empty") << 2 << 5 << "" << Exercice::Verdict << false;
    QTest::newRow("base 2, trailing space") << 2 << 5 << "101 " << Exercice::ReponseIllisible << false;
    QTest::newRow("base 7, letters") << 7 << 100 << "abc" << Exercice::ReponseIllisible << false;
    QTest::newRow("base 2, the maximum") << 2 << 255 << "11111111" << Exercice::Verdict << true;
    // The hexadecimal form is read as an integer like any other: $65 is 6 times 16 plus 5, which
    // is 101, the digits of five in base two.
    QTest::newRow("base 2, hexadecimal of 101") << 2 << 5 << "$65" << Exercice::Verdict << true;
    QTest::newRow("base 10, the decimal number is the numeral") << 10 << 1234 << "1234" << Exercice::Verdict << true;
    QTest::newRow("base 7, 100") << 7 << 49 << "100" << Exercice::Verdict << true;
    QTest::newRow("base 2, a sign alone") << 2 << 5 << "-" << Exercice::ReponseIllisible << false;
    QTest::newRow("base 2, spaces only") << 2 << 5 << "  " << Exercice::ReponseIllisible << false;
    // clang-format on
}

void TestSession::exerciseHidesTheAnswerAndJudgesItAsAnInteger()
{
    QFETCH(int, base);
    QFETCH(int, nombre);
    QFETCH(QString, reponse);
    QFETCH(Exercice, apres);
    QFETCH(bool, bravo);
    Session s;
    // Converting 3 first makes removing usable and shows the readouts, so the checks that follow
    // prove that the exercise itself switches these off. The number then asked is given directly,
    // with no random draw.
    jouer(s, QStringLiteral("base=%1 convert=3").arg(base));
    QVERIFY(s.commencerExercice(nombre).accepte());

    // Waiting: the number on the beads, every counter and readout hidden, only the exercise,
    // the answer and the equivalences usable.
    QCOMPARE(ecart(s, nombre), QString());
    QCOMPARE(s.exercice(), Exercice::AttenteReponse);
    // These are references into the session, not copies. The same a and c are read again after the
    // answer and must then show the new state; turning them into copies would make the later
    // checks fail.
    const Affichage& a = s.affichage();
    QVERIFY(!a.lectures && !a.compteurs && !a.compteurDecimal && a.reperes);
    const Commandes& c = s.commandes();
    QVERIFY(!c.convertir && !c.ajouter && !c.enlever && !c.raz && !c.choisirBase);
    QVERIFY(!c.voirCompteurs && !c.voirCompteurDecimal && !c.cacherVoir);
    QVERIFY(c.exercice && c.reponse);
    QCOMPARE(s.focus(), Focus::Reponse);

    // The answer is given directly and not through a script, because the kind of result, its text
    // and redemander are checked one by one, and because the spaces in the answers would be cut by
    // a script.
    const Resultat r = s.repondre(reponse.toStdString());
    QCOMPARE(s.exercice(), apres);
    // The commands come back whether the answer was judged or unreadable: an unreadable text ends
    // the exercise too, it is not asked again.
    QVERIFY(c.convertir && c.ajouter && c.enlever && c.raz && c.choisirBase);
    QVERIFY(c.voirCompteurs && c.voirCompteurDecimal && c.cacherVoir && !c.reponse);
    // The counters come back; the decimal counter and the readouts stay hidden.
    QVERIFY(a.compteurs && !a.compteurDecimal && !a.lectures && !a.reperes);
    if (apres == Exercice::Verdict) {
        QVERIFY(r.accepte());
        QCOMPARE(s.bravo(), bravo);
        QCOMPARE(s.focus(), Focus::Exercice);
        // A second answer gives the same verdict.
        QVERIFY(s.repondre(reponse.toStdString()).accepte());
        QCOMPARE(s.bravo(), bravo);
    } else {
        // The error carries the text exactly as typed, trailing space included. The bravo column
        // is not looked at on this path, since no verdict was given.
        QCOMPARE(r.genre, Resultat::Genre::ErreurConversion);
        QCOMPARE(texte(r.texte), reponse);
        QVERIFY(!r.redemander);
        QCOMPARE(s.focus(), Focus::Inchange);
        // Answered again, the same text gives the same error and changes nothing.
        const QString avant = etat(s);
        const Resultat encore = s.repondre(reponse.toStdString());
        QCOMPARE(encore.genre, Resultat::Genre::ErreurConversion);
        QCOMPARE(etat(s), avant);
    }
    QCOMPARE(ecart(s, nombre), QString());
}

// The last command of each script is the one under test; those before it only prepare the state.
// The focus column is what that last command asks for, Inchange meaning that it leaves the focus
// where it is.
void TestSession::togglesShowWhatTheyStandFor_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("lectures");
    QTest::addColumn<bool>("compteurs");
    QTest::addColumn<bool>("compteurDecimal");
    QTest::addColumn<bool>("reperes");
    QTest::addColumn<bool>("voirEquiv");
    QTest::addColumn<Focus>("focus");
    // clang-format off
    QTest::newRow("hiding with both counting commands usable focuses adding")
        << "base=10 add hide" << false << true << true << false << true << Focus::Ajouter;
    // Hiding sends the focus to adding only if both counting commands are usable. At zero after a
    // base choice removing is off, and in the next row adding is off after its refusal, so in both
    // the focus stays.
    QTest::newRow("hiding at zero leaves the focus")
        << "base=10 hide" << false << true << true << false << true << Focus::Inchange;
    QTest::newRow("hiding after a refused addition leaves the focus")
        << "base=2 convert=255 add hide" << false << true << true << false << true << Focus::Inchange;
    QTest::newRow("hiding a converted number focuses adding")
        << "base=10 convert=4321 hide" << false << true << true << false << true << Focus::Ajouter;
    QTest::newRow("showing again")
        << "base=10 add hide hide" << true << true << true << false << true << Focus::Ajouter;
    QTest::newRow("counters off")
        << "base=10 counters=0" << true << false << true << false << true << Focus::Inchange;
    QTest::newRow("decimal counter off")
        << "base=10 decimal=0" << true << true << false << false << true << Focus::Inchange;
    QTest::newRow("equivalences off")
        << "base=10 equiv=0" << true << true << true << false << false << Focus::Inchange;
    QTest::newRow("exercise with the boxes already off")
        << "base=10 counters=0 decimal=0 hide exo=5" << false << false << false << true << true << Focus::Reponse;
    // The verdict shows the counters but leaves the readouts and the decimal counter hidden. The
    // next two rows follow this up: converting brings back the readouts alone, and the decimal
    // counter returns when its box is ticked.
    QTest::newRow("the verdict brings the counters back only")
        << "base=10 exo=5 answer=5" << false << true << false << false << true << Focus::Exercice;
    QTest::newRow("converting after a verdict leaves the decimal counter hidden")
        << "base=10 exo=5 answer=5 convert=3" << true << true << false << false << true << Focus::Ajouter;
    QTest::newRow("after a verdict the readouts and the decimal counter come back")
        << "base=10 exo=5 answer=5 decimal=1 hide" << true << true << true << false << true << Focus::Ajouter;
    // The exercise command stays usable while an answer is awaited, so a second number simply
    // replaces the first and everything remains hidden.
    QTest::newRow("a new exercise while an answer is awaited")
        << "base=7 exo=5 exo=49" << false << false << false << true << true << Focus::Reponse;
    QTest::newRow("equivalences during an exercise")
        << "base=10 exo=5 equiv=0 equiv=1" << false << false << false << true << true << Focus::Inchange;
    // clang-format on
}

void TestSession::togglesShowWhatTheyStandFor()
{
    QFETCH(QString, script);
    QFETCH(bool, lectures);
    QFETCH(bool, compteurs);
    QFETCH(bool, compteurDecimal);
    QFETCH(bool, reperes);
    QFETCH(bool, voirEquiv);
    QFETCH(Focus, focus);
    Session s;
    // The steps before may be refused (a refusal sets the state up); none is unusable.
    for (const QString& entree : jouer(s, script.section(QLatin1Char(' '), 0, -2)))
        QVERIFY2(entree.startsWith(QLatin1String("refus:")), qPrintable(entree));
    const long long avant = s.nombre();
    const QString dernier = script.section(QLatin1Char(' '), -1);
    // The script was cut in two: for "base=10 add hide" the loop above played "base=10 add", and
    // dernier is "hide". The last command must be accepted without any entry, refusals included,
    // while the preparation may hold some.
    QCOMPARE(jouer(s, dernier), QStringList());
    const Affichage& a = s.affichage();
    QCOMPARE(a.lectures, lectures);
    QCOMPARE(a.compteurs, compteurs);
    QCOMPARE(a.compteurDecimal, compteurDecimal);
    QCOMPARE(a.reperes, reperes);
    QCOMPARE(a.equivalences, voirEquiv);
    QCOMPARE(s.focus(), focus);
    // A toggle never changes the number.
    if (!dernier.startsWith(QLatin1String("exo")) && !dernier.startsWith(QLatin1String("answer")) &&
        !dernier.startsWith(QLatin1String("convert")))
        QCOMPARE(ecart(s, avant), QString());
}

void TestSession::theEquivalenceRowBelongsToTheNumberOnTheAbacus_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("rangee");
    // clang-format off
    QTest::newRow("a bead on the tens of 95 carries into the hundreds")
        << "base=10 convert=95 put=1" << 105 << 2;
    QTest::newRow("the unit after it explains nothing")
        << "base=10 convert=95 put=1 add" << 106 << 0;
    // 195 plus a ten is 205, with the row at 2. The five units that follow each replace it: four
    // carry nothing and clear it, and the fifth, 209 to 210, shows row 1.
    QTest::newRow("units after a bead's carry: each carry its own row")
        << "base=10 convert=195 put=1 add*5" << 210 << 1;
    // 9 plus one shows row 1 for the tens. A bead then placed on the tens makes 20 without a
    // carry, so the row goes, although the position touched is the very one it explained.
    QTest::newRow("a bead without carry after a carry")
        << "base=10 convert=9 add put=1" << 20 << 0;
    QTest::newRow("a bead taken after a carry")
        << "base=10 convert=9 add take=1" << 0 << 0;
    QTest::newRow("the base prompt after a carry")
        << "base=10 convert=99 add openbase" << 0 << 0;
    QTest::newRow("a reading exercise after a carry")
        << "base=10 convert=99 add exo=35" << 35 << 0;
    QTest::newRow("a reading exercise on a number ending in 1")
        << "base=10 convert=99 add exo=41" << 41 << 0;
    QTest::newRow("its verdict")
        << "base=10 convert=99 add exo=35 answer=35" << 35 << 0;
    QTest::newRow("a number to build after a carry")
        << "base=10 convert=99 add build=12" << 0 << 0;
    QTest::newRow("a number built right keeps the row of its last carry")
        << "base=10 build=10 add*10 check" << 10 << 1;
    // Ten additions leave 10 with row 1 in view while 20 was asked. The verdict replaces the
    // number on the abacus, and the row of a carry that did not lead to that number has to go with
    // it.
    QTest::newRow("Perdu ! shows the number asked without a row")
        << "base=10 build=20 add*10 check" << 20 << 0;
    QTest::newRow("hiding the readouts keeps the row")
        << "base=10 convert=9 add hide" << 10 << 1;
    QTest::newRow("the counters' boxes keep the row")
        << "base=10 convert=9 add counters=0 decimal=0" << 10 << 1;
    QTest::newRow("the level keeps the row")
        << "base=10 convert=9 add level=3" << 10 << 1;
    // An exercise on 0 is not accepted, so the row of 99 becoming 100 stays at 2. An unusable
    // command may not clear anything on its way out.
    QTest::newRow("an unusable command keeps the row")
        << "base=10 convert=98 add add exo=0" << 100 << 2;
    // 127 plus one gives 128 with the row at 7. Another bead at position 7 is worth 128 and would
    // make 256, past 255, so it is refused and the row stays.
    QTest::newRow("a refused bead keeps the row")
        << "base=2 convert=127 add put=7" << 128 << 7;
    // clang-format on
}

// A counting step or a bead that carries shows the row of its carry, the highest position it
// reached; any other change of the number leaves no row, and a command that leaves the number
// as it is leaves the row as it is.
void TestSession::theEquivalenceRowBelongsToTheNumberOnTheAbacus()
{
    QFETCH(QString, script);
    QFETCH(int, nombre);
    QFETCH(int, rangee);
    Session s;
    // The journal is dropped here: some scripts contain a refused or unusable command on purpose,
    // and the table states only what the number and the row are at the end.
    jouer(s, script);
    QCOMPARE(ecart(s, nombre), QString());
    QCOMPARE(s.rangeeEquivalence(), rangee);
}

// Every base, every number from 0 to the maximum (up to 6560 in the large bases) and back:
// the writing, the limits and the carry explained after each step.
void TestSession::everyNumberOfEveryBaseIsCountedUpAndDown()
{
    for (int base = 2; base <= 10; ++base) {
        Session s;
        jouer(s, QStringLiteral("base=%1").arg(base));
        // 6560 is 3^8 - 1, so bases two and three are walked up to their real maximum and the
        // larger bases stop at 6560, well before theirs. The long long argument of std::min
        // settles the type for both values.
        const long long haut = std::min<long long>(reference::largest(base), 6560);
        for (long long n = 1; n <= haut; ++n) {
            QVERIFY(s.ajouterUnite().accepte());
            const QString why = ecart(s, n);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("base %1: %2").arg(base).arg(why)));
            // The carry is into the position of the lowest non-zero digit, when it is not the
            // units.
            int k = 0;
            // Counts the zeros that end n in this base, which is how far the last unit carried: 18
            // is 200 in base three, so k is 2, and 17 was 122. It is 0 when nothing carried. The
            // loop ends because n starts at 1, so m is never 0.
            for (long long m = n; m % base == 0; m /= base)
                ++k;
            QCOMPARE(s.rangeeEquivalence(), k);
        }
        // On the way down the row must stay at 0 even where a removal borrows. The number is
        // compared only once at the bottom; starting from haut - 1 makes exactly haut removals, so
        // a wrong step anywhere shows as a number other than 0.
        for (long long n = haut - 1; n >= 0; --n) {
            QVERIFY(s.enleverUnite().accepte());
            QCOMPARE(s.rangeeEquivalence(), 0);
        }
        QCOMPARE(ecart(s, 0), QString());
        // One removal more than there are units: it must be refused as impossible, not reported as
        // unusable, because arriving at zero by removing leaves the command on.
        QCOMPARE(s.enleverUnite().genre, Resultat::Genre::Refuse);
    }
}

// In bases 2, 3 and 10, at every position: a bead added to an empty column, to a full one (the
// carry, and a longer one through the full column above), and a bead taken; with the
// equivalences on and off.
void TestSession::aBeadByHandAddsOrTakesItsColumnsWorth_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("avant");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("rangee");
    for (const int base : {2, 3, 10}) {
        const long long plusGrand = reference::largest(base);
        for (int p = 0; p < nbPositions; ++p) {
            const long long valeur = puissanceDe(base, p);
            // The value of column p filled with base - 1 beads. In base three at position 1 a bead
            // is worth 3, so plein is 6, and with the next column full as well pleinDeux is 6 + 18
            // = 24, written 220.
            const long long plein = (base - 1) * valeur;
            // The top column has no neighbour above it, and the value 0 is used instead. The set
            // of starting numbers merges it with the 0 already there, as it merges other repeats:
            // in base two at position 0 it holds only 0, 1 and 3, so no two rows get the same
            // name.
            const long long pleinDeux =
                p + 1 < nbPositions ? plein + (base - 1) * valeur * base : 0;
            // Starting numbers: empty, a lone bead below, the column full, it and the one above
            // full.
            for (const long long avant :
                 std::set<long long>{0, 1, plein + (p > 0 ? 1 : 0), pleinDeux}) {
                for (const bool equiv : {true, false}) {
                    const QString debut = QStringLiteral("base=%1 convert=%2 %3")
                                              .arg(base)
                                              .arg(avant)
                                              .arg(equiv ? "" : "equiv=0");
                    // Beads that would pass the largest number are left out, since each script of
                    // this table must run without any refusal; the refusals have their own table.
                    // From 24 in base three, a bead at position 1 gives 27, or 1000, and the
                    // expected row is 3.
                    if (avant + valeur <= plusGrand) {
                        const long long apres = avant + valeur;
                        QTest::addRow("b%d p%d %lld put%s", base, p, avant,
                                      equiv ? "" : " no equiv")
                            << debut + QStringLiteral(" put=%1").arg(p) << int(avant) << int(apres)
                            << (equiv ? rangeeAttendue(avant, apres, base, p) : 0);
                    }
                    // This is a separate test and not an else: a column that holds beads but is
                    // not blocked gives both an adding row and a taking row. Taking never borrows,
                    // so it needs a bead in that very column, and it leaves no equivalence row.
                    if (chiffre(avant, base, p) > 0)
                        QTest::addRow("b%d p%d %lld take%s", base, p, avant,
                                      equiv ? "" : " no equiv")
                            << debut + QStringLiteral(" take=%1").arg(p) << int(avant)
                            << int(avant - valeur) << 0;
                }
            }
        }
    }
}

void TestSession::aBeadByHandAddsOrTakesItsColumnsWorth()
{
    QFETCH(QString, script);
    QFETCH(int, nombre);
    QFETCH(int, rangee);
    Session s;
    // Both the preparation and the bead must pass silently. A starting number outside the base
    // would show here as a refusal, before the bead is judged.
    QCOMPARE(jouer(s, script), QStringList());
    QCOMPARE(ecart(s, nombre), QString());
    QCOMPARE(s.rangeeEquivalence(), rangee);
    QCOMPARE(s.exercice(), Exercice::Aucun);
    QVERIFY(s.commandes().perles);
    QVERIFY(s.commandes().ajouter || s.commandes().enlever);
}

void TestSession::aRefusedBeadChangesNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QString>("refus");
    QTest::newRow("base 2 full, units") << "base=2 convert=255"
                                        << "put=0" << ajoutPerleImpossible;
    // The column holds one bead, which is full in base two, and there is no column above to carry
    // into: 128 + 128 is 256, one past the maximum.
    QTest::newRow("base 2, top column past the largest") << "base=2 convert=128"
                                                         << "put=7" << ajoutPerleImpossible;
    // 240 is 11110000, so a bead at position 4 would carry through four full columns and out at
    // the top: 240 + 16 is 256. Room in the lower columns does not help.
    QTest::newRow("base 2, a carry past the largest") << "base=2 convert=240"
                                                      << "put=4" << ajoutPerleImpossible;
    QTest::newRow("base 10, top column full") << "base=10 convert=90000000"
                                              << "put=7" << ajoutPerleImpossible;
    QTest::newRow("base 10 full, hundreds") << "base=10 convert=99999999"
                                            << "put=2" << ajoutPerleImpossible;
    // Positions run from 0 to 7, so 8 is outside. It is answered with the same refusal as a full
    // abacus and not as an unusable command.
    QTest::newRow("base 3, a position outside the abacus") << "base=3 convert=5"
                                                           << "put=8" << ajoutPerleImpossible;
    QTest::newRow("base 10, empty tens with a row in view") << "base=10 add*10 add*95"
                                                            << "take=3" << colonneVide;
    QTest::newRow("base 10, empty tens") << "base=10 convert=105"
                                         << "take=1" << colonneVide;
    QTest::newRow("base 2 at zero") << "base=2"
                                    << "take=0" << colonneVide;
    // 9 is 100 in base three. The unit column is empty, so no bead can be taken from it by hand,
    // although the remove command would borrow and give 8. Taking by hand works on one column
    // only.
    QTest::newRow("base 3, nothing borrowed from above") << "base=3 convert=9"
                                                         << "take=0" << colonneVide;
    QTest::newRow("while building, empty abacus") << "base=10 build=12"
                                                  << "take=1" << colonneVide;
    // The answer left a verdict on the screen, and the units of 40 are empty. A bead that is
    // accepted closes the verdict, but this refused one must leave it in place, which the
    // comparison of the exercise state checks.
    QTest::newRow("after a verdict") << "base=10 exo=40 answer=40"
                                     << "take=0" << colonneVide;
}

void TestSession::aRefusedBeadChangesNothing()
{
    QFETCH(QString, script);
    QFETCH(QString, geste);
    QFETCH(QString, refus);
    Session s;
    QCOMPARE(jouer(s, script), QStringList());
    const long long avant = s.nombre();
    const int rangee = s.rangeeEquivalence();
    const Exercice exercice = s.exercice();
    const QStringList chiffres = textes(s.chiffres());
    // These are copies on purpose. Held as references they would follow the session, and the
    // comparisons after the refused bead would compare each value with itself.
    const auto perles = s.perles();
    const Commandes c = s.commandes();
    const Affichage a = s.affichage();
    QCOMPARE(jouer(s, geste), QStringList{refus});
    QCOMPARE(ecart(s, avant), QString());
    QCOMPARE(textes(s.chiffres()), chiffres);
    QVERIFY(s.perles() == perles);
    QCOMPARE(s.rangeeEquivalence(), rangee);
    QCOMPARE(s.exercice(), exercice);
    // The focus is not compared with its earlier value but must be Inchange, since the refused
    // bead is the last command and asks for no move. This is the one visible thing that a refused
    // bead may reset.
    QCOMPARE(s.focus(), Focus::Inchange);
    QVERIFY(c.ajouter == s.commandes().ajouter && c.enlever == s.commandes().enlever &&
            c.convertir == s.commandes().convertir && c.cacherVoir == s.commandes().cacherVoir);
    QVERIFY(a.lectures == s.affichage().lectures && a.compteurs == s.affichage().compteurs &&
            a.reperes == s.affichage().reperes);
}

// The beads are the question of the reading exercise: neither adding nor taking does anything.
void TestSession::beadsCannotBeTouchedWhileANumberIsRead()
{
    Session s;
    QVERIFY(!s.commandes().perles);
    const auto avant = s.perles();
    // Before any base is chosen the beads are unusable, which is a different answer from a
    // refusal: a refusal explains itself with a message, while here three plain entries are
    // expected and no text.
    QCOMPARE(jouer(s, QStringLiteral("put=0 put=3 take=0")), QStringList(3, "inutilisable"));
    QCOMPARE(s.nombre(), 0);
    QVERIFY(s.perles() == avant);
    QCOMPARE(jouer(s, QStringLiteral("base=10 exo=345")), QStringList());
    QVERIFY(!s.commandes().perles);
    QCOMPARE(jouer(s, QStringLiteral("put=0 take=1 put=4")), QStringList(3, "inutilisable"));
    QCOMPARE(ecart(s, 345), QString());
    QCOMPARE(s.exercice(), Exercice::AttenteReponse);
    // Once the answer is judged the beads work again. Taking one from the hundreds turns 345 into
    // 245 and closes the exercise in the same step.
    QCOMPARE(jouer(s, QStringLiteral("answer=345 take=2")), QStringList());
    QCOMPARE(ecart(s, 245), QString());
    QCOMPARE(s.exercice(), Exercice::Aucun);
}

// plusGrand is base^niveau - 1, the largest number that fits in niveau columns: 3^5 - 1 is 242 and
// 10^2 - 1 is 99. Level 8 uses the whole abacus and so equals the maximum of the base.
void TestSession::levelsBoundTheDrawOfBothExercises_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("plusGrand");
    QTest::newRow("base 2, level 1") << 2 << 1 << 1;
    QTest::newRow("base 2, level 2") << 2 << 2 << 3;
    QTest::newRow("base 2, level 8") << 2 << 8 << 255;
    QTest::newRow("base 10, level 1") << 10 << 1 << 9;
    QTest::newRow("base 10, level 2") << 10 << 2 << 99;
    QTest::newRow("base 10, level 8") << 10 << 8 << 99999999;
    QTest::newRow("base 3, level 5") << 3 << 5 << 242;
}

// The range is 1 to base^level - 1; the lowest and highest draws of the random source give
// its ends, and each exercise lays or asks for a number of at most `niveau` digits.
void TestSession::levelsBoundTheDrawOfBothExercises()
{
    QFETCH(int, base);
    QFETCH(int, niveau);
    QFETCH(int, plusGrand);
    Session s;
    QCOMPARE(s.niveau(), 8);
    QCOMPARE(jouer(s, QStringLiteral("base=%1 level=%2").arg(base).arg(niveau)), QStringList());
    QCOMPARE(s.niveau(), niveau);
    QCOMPARE(s.bornes(), (BornesTirage{1, plusGrand}));
    // A Hasard receives the size of the range and returns a number from 0 to that size minus one.
    // These two fixed sources stand at its ends, so the draws can be predicted: with bounds 1 and
    // 99 they must give 1 and 99.
    const Hasard premier = [](std::int32_t) { return 0; };
    const Hasard dernier = [](std::int32_t n) { return n - 1; };
    QCOMPARE(tirerNombre(s.bornes(), premier), 1);
    QCOMPARE(tirerNombre(s.bornes(), dernier), plusGrand);
    if (niveau == 8) {
        // Today's draw: 1 + a number from 0 to maximum - 1.
        const Hasard milieu = [](std::int32_t n) { return n / 2; };
        // With a source that returns half the size, base ten gives 1 + 49999999, which is
        // 50000000. This ties the level 8 draw to the maximum, not just to the two ends of the
        // range.
        QCOMPARE(tirerNombre(s.bornes(), milieu), 1 + s.maximum() / 2);
    }
    QVERIFY(s.commencerExercice(tirerNombre(s.bornes(), dernier)).accepte());
    QCOMPARE(s.nombre(), plusGrand);
    const QStringList ecrit = reference::digits(plusGrand, base);
    // The largest number of a level fills exactly that many columns: 242 is 22222 in base three,
    // so five digits are written and three positions stay empty.
    QCOMPARE(ecrit.count(QString()), nbPositions - niveau);
    // The reading exercise started above is still waiting for its answer. Starting a construction
    // replaces it, so no answer has to be given first.
    QVERIFY(s.commencerConstruction(tirerNombre(s.bornes(), dernier)).accepte());
    QCOMPARE(s.nombreDemande(), plusGrand);
    QCOMPARE(texte(s.question()),
             QStringLiteral("Construire ce nombre : %1").arg(reference::grouped(plusGrand)));
    // The level stays when the base changes; the range follows the base.
    jouer(s, QStringLiteral("check base=%1").arg(base == 10 ? 2 : 10));
    // The script above plays "check" before the base because choosing a base is unusable while a
    // number is being built; the verdict frees the command. Without it the base would not change
    // and the bounds below would still be those of the old one.
    QCOMPARE(s.niveau(), niveau);
    QCOMPARE(s.bornes(), bornesTirage(niveau, s.base()));
}

void TestSession::levelOutsideOneToEightIsRefused()
{
    Session s;
    // Level 3 is taken first, so the three refusals are judged against a value other than the
    // starting 8. A refused level has to keep the level in use, not fall back to a default.
    QCOMPARE(jouer(s, QStringLiteral("base=10 level=3 level=0 level=9 level=-1")),
             QStringList(3, choixImpossible));
    QCOMPARE(s.niveau(), 3);
}

void TestSession::buildingANumberHidesTheAnswerAndKeepsTheBeadsUsable()
{
    Session s;
    // 4321 plus nine units is 4330, and the last unit carries, so a number and an equivalence row
    // are both in view when the construction starts. Both must be gone afterwards: the pupil
    // builds from an empty abacus.
    QCOMPARE(jouer(s, QStringLiteral("base=10 convert=4321 add*9 build=57")), QStringList());
    QCOMPARE(ecart(s, 0), QString());
    QCOMPARE(s.rangeeEquivalence(), 0);
    QCOMPARE(s.exercice(), Exercice::Construction);
    QVERIFY(s.exerciceConstruction());
    QCOMPARE(texte(s.question()), QStringLiteral("Construire ce nombre : 57"));
    QCOMPARE(s.focus(), Focus::Boulier);
    const Commandes& c = s.commandes();
    QVERIFY(c.perles && c.ajouter && c.raz && c.exercice);
    // Removing is off only because the abacus is empty. The other commands here are off because
    // they would replace the number, change the base or show the numeral being looked for.
    QVERIFY(!c.enlever && !c.convertir && !c.choisirBase && !c.cacherVoir && !c.voirCompteurs &&
            !c.voirCompteurDecimal && !c.reponse);
    const Affichage& a = s.affichage();
    QVERIFY(!a.lectures && !a.compteurs && !a.compteurDecimal && a.reperes && a.equivalences);
    // Counting, the beads, a carry's row and the reset keep the exercise waiting.
    QCOMPARE(jouer(s, QStringLiteral("add*9 put=0 put=1 add take=0 raz put=1")), QStringList());
    // Step by step the script gives 9, then 10 by a carry, 20, 21, 20, 0 by the reset and finally
    // 10. None of these, the reset included, may end the exercise or show the counters.
    QCOMPARE(s.exercice(), Exercice::Construction);
    QCOMPARE(ecart(s, 10), QString());
    QVERIFY(!s.affichage().compteurs && s.affichage().reperes);
    jouer(s, QStringLiteral("add*9 put=0"));
    // Nine units on top of 10 make 19, and the bead on the units carries to 20. The equivalence
    // row is shown during a construction as well, though the counters stay hidden.
    QCOMPARE(s.rangeeEquivalence(), 1);
    // A reading exercise takes its place.
    jouer(s, QStringLiteral("exo=12"));
    QCOMPARE(s.exercice(), Exercice::AttenteReponse);
    QVERIFY(!s.exerciceConstruction());
    QCOMPARE(texte(s.question()), QStringLiteral("Quel est ce nombre ?"));
}

// The nombre column is the number asked, for right and wrong rows alike, because a wrong
// construction is replaced by the right one. For 13 in base two the beads are 8 + 4 + 1; the row
// with a carry reaches it as 4 + 4 + 4 + 1.
void TestSession::buildingANumberIsJudgedOnTheAbacus_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("bravo");
    QTest::addColumn<int>("nombre");
    QTest::newRow("base 2, 13 by hand") << "base=2 build=13 put=3 put=2 put=0 check" << true << 13;
    QTest::newRow("base 2, 13 with a carry")
        << "base=2 build=13 put=2 put=2 put=2 put=0 check" << true << 13;
    QTest::newRow("base 2, 12 is not 13") << "base=2 build=13 put=3 put=2 check" << false << 13;
    QTest::newRow("base 3, with the buttons") << "base=3 build=4 add*4 check" << true << 4;
    QTest::newRow("base 10, beads and buttons")
        << "base=10 build=1234 put=3 put=2 put=2 put=1 put=1 put=1 add*4 check" << true << 1234;
    // Two beads on the thousands make 2000 where 1234 was asked, so the verdict is wrong and the
    // abacus must then show 1234.
    QTest::newRow("base 10, a bead too many")
        << "base=10 build=1234 put=3 put=3 check" << false << 1234;
    QTest::newRow("base 10, nothing built") << "base=10 build=7 check" << false << 7;
    QTest::newRow("base 10, after a reset") << "base=10 build=7 put=5 raz add*7 check" << true << 7;
    // Answering during a construction judges the abacus just as "check" does: two tens make 20,
    // which is right, and the typed 5 plays no part.
    QTest::newRow("base 10, a typed answer is not read: the abacus is judged")
        << "base=10 build=20 put=1 put=1 answer=5" << true << 20;
}

// Right, the abacus stays as built; wrong, it shows the number asked. Either way the counters
// under the columns give its numeral and the commands come back.
void TestSession::buildingANumberIsJudgedOnTheAbacus()
{
    QFETCH(QString, script);
    QFETCH(bool, bravo);
    QFETCH(int, nombre);
    Session s;
    QCOMPARE(jouer(s, script), QStringList());
    QCOMPARE(s.exercice(), Exercice::Verdict);
    // The flag stays true through the verdict, so a construction that has been judged can still be
    // told from a reading exercise. It falls only when the exercise is closed, as the end of this
    // test checks.
    QVERIFY(s.exerciceConstruction());
    QCOMPARE(s.bravo(), bravo);
    QCOMPARE(ecart(s, nombre), QString());
    QVERIFY(s.affichage().compteurs && !s.affichage().reperes);
    const Commandes& c = s.commandes();
    QVERIFY(c.perles && c.ajouter && c.enlever && c.raz && c.convertir && c.choisirBase &&
            c.cacherVoir);
    QCOMPARE(s.focus(), Focus::Exercice);
    // A second check changes nothing; the next bead closes the row.
    QCOMPARE(jouer(s, QStringLiteral("check")), QStringList{QStringLiteral("inutilisable")});
    QCOMPARE(s.exercice(), Exercice::Verdict);
    jouer(s, QStringLiteral("put=0"));
    QCOMPARE(s.exercice(), Exercice::Aucun);
    QVERIFY(!s.exerciceConstruction());
}

void TestSession::aCommandThatCannotBeGivenNowChangesNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("geste");
    const QString attente = QStringLiteral("base=10 convert=9 add exo=35");
    // clang-format off
    for (const char* geste : {"add", "remove", "raz", "convert=12", "base=2", "hide", "counters=1",
                              "decimal=1", "put=0", "take=0", "typednumber=12"})
        QTest::addRow("%s while an answer is awaited", geste) << attente << geste;
    for (const char* geste : {"add", "remove", "raz", "convert=0", "hide", "exo=1", "build=1",
                              "put=0", "take=0", "answer=0", "check", "typedbase=2",
                              "typednumber=0"})
        QTest::addRow("%s before any base", geste) << "" << geste;
    QTest::newRow("adding once refused at the maximum") << "base=2 convert=255 add" << "add";
    QTest::newRow("removing once refused at zero") << "base=10 convert=1 remove remove" << "remove";
    QTest::newRow("removing right after the base choice") << "base=10" << "remove";
    QTest::newRow("the counters' box while a number is built") << "base=10 build=5" << "counters=0";
    QTest::newRow("converting while a number is built") << "base=10 build=5" << "convert=3";
    QTest::newRow("an answer with no exercise") << "base=10 convert=9 add" << "answer=10";
    QTest::newRow("an answer after a number built") << "base=10 build=5 check" << "answer=5";
    QTest::newRow("judging a building with none") << "base=10 exo=5 answer=5" << "check";
    QTest::newRow("an exercise on 0") << "base=10 convert=9 add" << "exo=0";
    QTest::newRow("an exercise past the maximum") << "base=2" << "exo=256";
    QTest::newRow("an exercise past the level") << "base=10 level=2" << "exo=100";
    QTest::newRow("an exercise on a negative number") << "base=10" << "exo=-1";
    QTest::newRow("a number to build of 0") << "base=10" << "build=0";
    QTest::newRow("a number to build past the level") << "base=3 level=2" << "build=9";
    QTest::newRow("a base typed with no prompt") << "base=10 convert=9 add" << "typedbase=2";
    QTest::newRow("a base typed at the number prompt") << "base=10 opennumber" << "typedbase=2";
    QTest::newRow("a base typed after the prompt closed") << "base=10 base=3" << "typedbase=5";
    QTest::newRow("a number typed with no prompt") << "base=10 convert=9 add" << "typednumber=5";
    QTest::newRow("a number typed at the base prompt") << "base=10 openbase" << "typednumber=5";
    QTest::newRow("a number typed after an accepted one") << "base=10 convert=40" << "typednumber=5";
    QTest::newRow("a number typed after an unreadable one") << "base=10 convert=abc" << "typednumber=5";
    const QString serie = QStringLiteral("base=10 serie=deux,5 next=12");
    for (const char* geste : {"exo=3", "build=3", "level=2", "serie=lire,5", "next=4", "check"})
        QTest::addRow("%s while an exercise of a series waits", geste) << serie << geste;
    for (const char* geste : {"add", "remove", "raz", "convert=3", "base=2", "hide", "counters=1",
                              "decimal=1", "put=0", "take=0", "answer=12", "exo=3", "build=3",
                              "level=2", "next=0", "next=100000000"})
        QTest::addRow("%s after a verdict in a series", geste) << serie + " answer=12" << geste;
    for (const char* geste : {"next=3", "stop"})
        QTest::addRow("%s with no series", geste) << "base=10 exo=4 answer=4" << geste;
    QTest::newRow("a series before any base") << "" << "serie=lire,10";
    QTest::newRow("a series of 7") << "base=10" << "serie=lire,7";
    QTest::newRow("a series of 0") << "base=10" << "serie=construire,0";
    QTest::newRow("a series while one runs") << "base=10 serie=lire,5" << "serie=lire,10";
    QTest::newRow("the next exercise once the series ended") << "base=10 serie=lire,5 next=3 stop" << "next=3";
    QTest::newRow("stopping a series ended") << "base=10 serie=lire,5 next=3 answer=3 stop" << "stop";
    // clang-format on
}

// Whatever calls the session, a command given when its control is unusable, an answer with
// nothing asked, a number outside the draw's range or a typed text with no prompt open is
// answered "inutilisable" and leaves every part of the state as it was, the focus included.
void TestSession::aCommandThatCannotBeGivenNowChangesNothing()
{
    QFETCH(QString, script);
    QFETCH(QString, geste);
    Session s;
    // The journal of the preparation is not checked, because several scripts need a refusal or an
    // unreadable text to reach the state under test.
    jouer(s, script);
    const QString avant = etat(s);
    // Exactly one entry is expected. For "base=2" or "convert=12" this also shows that the prompt
    // did not open, since otherwise the text typed after it would have been taken.
    QCOMPARE(jouer(s, geste), QStringList{QStringLiteral("inutilisable")});
    QCOMPARE(etat(s), avant);
}

// A typed base or number is taken while its prompt is open: through refusals and unreadable
// bases (asked again), until a text is accepted or an unreadable number ends the command.
void TestSession::aTypedTextIsTakenOnlyByItsOpenPrompt()
{
    Session s;
    // One prompt is opened and three texts are typed: 11 is refused, "x" is unreadable, and 7 is
    // accepted with no entry. The prompt has to survive the first two for the third to count.
    QCOMPARE(jouer(s, QStringLiteral("openbase typedbase=11 typedbase=x typedbase=7")),
             (QStringList{choixImpossible, QStringLiteral("erreur:x")}));
    QCOMPARE(s.base(), 7);
    // Accepting 7 closed the prompt, so a further base is unusable even though 3 would be a valid
    // choice.
    QCOMPARE(jouer(s, QStringLiteral("typedbase=3")), QStringList{QStringLiteral("inutilisable")});
    // The same at the number prompt in base seven: the empty text and 99999999, past 5764800, are
    // refused and asked again, then 48 is accepted.
    QCOMPARE(
        jouer(s, QStringLiteral("opennumber typednumber= typednumber=99999999 typednumber=48")),
        (QStringList{QStringLiteral("refus:Entrer un nombre !"), tropGrand}));
    QCOMPARE(ecart(s, 48), QString());
    // Counting while the prompt is open does not let a base keep a number it cannot hold.
    QCOMPARE(jouer(s, QStringLiteral("openbase add*9 typedbase=2")), QStringList());
    // The abacus is emptied twice, at the opening and again when the base is accepted. Nine units
    // counted in base seven between the two must be gone, even though base two could have held
    // them.
    QCOMPARE(ecart(s, 0), QString());
    QCOMPARE(s.base(), 2);
}

// What each exercise of a series was: "number:kind:right answer:answer:verdict" ("?" while it
// waits).
QStringList liste(const Session& s)
{
    QStringList lignes;
    int numero = 0;
    for (const ExerciceSerie& e : s.serie().exercices) {
        ++numero;
        lignes << QStringLiteral("%1:%2:%3:%4:%5")
                      .arg(numero)
                      .arg(e.construction ? QStringLiteral("construire") : QStringLiteral("lire"))
                      .arg(texte(e.attendu))
                      .arg(texte(e.reponse))
                      .arg(!e.juge   ? QStringLiteral("?")
                           : e.juste ? QStringLiteral("juste")
                                     : QStringLiteral("faux"));
    }
    return lignes;
}

void TestSession::aSeriesRunsItsExercisesToItsScore_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("arret");
    QTest::addColumn<QStringList>("exercices");
    // clang-format off
    QTest::newRow("reading five, one empty answer, one wrong")
        << "base=2 serie=lire,5 next=5 answer=101 next=3 answer=10 next=7 answer=111 next=1 "
           "answer=1 next=2 answer= next=1"
        << QStringList() << QStringLiteral("3 bonnes r\u00e9ponses sur 5") << QString()
        << QStringList{"1:lire:101:101:juste", "2:lire:11:10:faux", "3:lire:111:111:juste",
                       "4:lire:1:1:juste", "5:lire:10::faux"};
    QTest::newRow("building five, by buttons and by hand")
        << "base=10 serie=construire,5 next=3 add*3 check next=2 add check next=12 put=1 put=0 "
           "put=0 check next=4 add*5 remove check next=9 check next=1"
        << QStringList() << QStringLiteral("3 bonnes r\u00e9ponses sur 5") << QString()
        << QStringList{"1:construire:3:3:juste", "2:construire:2:1:faux",
                       "3:construire:12:12:juste", "4:construire:4:4:juste",
                       "5:construire:9:0:faux"};
    QTest::newRow("both in turn, reading first")
        << "base=10 serie=deux,5 next=21 answer=21 next=6 add*6 check next=8 answer=8 next=5 "
           "add*5 check next=40 answer=40 next=1"
        << QStringList() << QStringLiteral("5 bonnes r\u00e9ponses sur 5") << QString()
        << QStringList{"1:lire:21:21:juste", "2:construire:6:6:juste", "3:lire:8:8:juste",
                       "4:construire:5:5:juste", "5:lire:40:40:juste"};
    QTest::newRow("none right: zero takes the singular")
        << "base=10 serie=lire,5 next=1 answer=2 next=1 answer=2 next=1 answer=2 next=1 answer=2 "
           "next=1 answer=2 next=1"
        << QStringList() << QStringLiteral("0 bonne r\u00e9ponse sur 5") << QString()
        << QStringList{"1:lire:1:2:faux", "2:lire:1:2:faux", "3:lire:1:2:faux",
                       "4:lire:1:2:faux", "5:lire:1:2:faux"};
    QTest::newRow("stopped early: the waiting exercise is left out")
        << "base=10 serie=deux,10 next=4 answer=4 next=5 stop"
        << QStringList() << QStringLiteral("1 bonne r\u00e9ponse sur 1")
        << QStringLiteral("S\u00e9rie arr\u00eat\u00e9e : 1 exercice fait sur 10")
        << QStringList{"1:lire:4:4:juste"};
    QTest::newRow("stopped after a verdict")
        << "base=10 serie=lire,20 next=4 answer=4 next=5 answer=6 stop"
        << QStringList() << QStringLiteral("1 bonne r\u00e9ponse sur 2")
        << QStringLiteral("S\u00e9rie arr\u00eat\u00e9e : 2 exercices faits sur 20")
        << QStringList{"1:lire:4:4:juste", "2:lire:5:6:faux"};
    QTest::newRow("stopped before any verdict")
        << "base=10 serie=construire,10 next=4 stop"
        << QStringList() << QStringLiteral("0 bonne r\u00e9ponse sur 0")
        << QStringLiteral("S\u00e9rie arr\u00eat\u00e9e : 0 exercice fait sur 10")
        << QStringList();
    QTest::newRow("an unreadable answer waits to be corrected")
        << "base=10 serie=lire,5 next=4 answer=quatre answer=4 stop"
        << QStringList{"erreur:quatre"} << QStringLiteral("1 bonne r\u00e9ponse sur 1")
        << QStringLiteral("S\u00e9rie arr\u00eat\u00e9e : 1 exercice fait sur 5")
        << QStringList{"1:lire:4:4:juste"};
    QTest::newRow("a new series starts afresh")
        << "base=10 serie=lire,5 next=4 answer=3 stop serie=construire,10 next=7 add*7 check"
        << QStringList() << QStringLiteral("1 bonne r\u00e9ponse sur 1") << QString()
        << QStringList{"1:construire:7:7:juste"};
    // clang-format on
}

// The numbers are passed in: each exercise of the kind its place asks, its answer or what was
// built recorded with the verdict, and the score over the exercises judged.
void TestSession::aSeriesRunsItsExercisesToItsScore()
{
    QFETCH(QString, script);
    QFETCH(QStringList, journal);
    QFETCH(QString, score);
    QFETCH(QString, arret);
    QFETCH(QStringList, exercices);
    Session s;
    QCOMPARE(jouer(s, script), journal);
    QCOMPARE(liste(s), exercices);
    QCOMPARE(texte(s.scoreSerie()), score);
    const bool fini = !script.endsWith(QLatin1String("check"));
    QCOMPARE(s.serieEnCours(), !fini);
    QCOMPARE(texte(s.arretSerie()), arret);
    if (fini) {
        QCOMPARE(s.positionSerie(), std::string());
        QVERIFY(s.commandes().exercice && s.commandes().ajouter && s.commandes().choisirBase);
        QCOMPARE(s.focus(), Focus::Exercice);
    }
}

void TestSession::betweenTheExercisesOfASeriesTheCommandsStayLocked_data()
{
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QString>("reponse");
    QTest::newRow("reading") << "serie=lire,5"
                             << "exo=6"
                             << "answer=6";
    QTest::newRow("reading, wrong") << "serie=lire,5"
                                    << "exo=6"
                                    << "answer=5";
    QTest::newRow("building") << "serie=construire,10"
                              << "build=6"
                              << "add*6 check";
    QTest::newRow("building, wrong") << "serie=construire,10"
                                     << "build=6"
                                     << "add*2 check";
}

// After each verdict only the equivalences and "Suivant" are usable, the verdict showing as it
// does for a single exercise; the position reads "Exercice 1 sur …" until the next; the series'
// end gives back what a single exercise's verdict gives.
void TestSession::betweenTheExercisesOfASeriesTheCommandsStayLocked()
{
    QFETCH(QString, serie);
    QFETCH(QString, exercice);
    QFETCH(QString, reponse);
    Session seule;
    QCOMPARE(jouer(seule, QStringLiteral("base=3 ") + exercice + ' ' + reponse), QStringList());
    Session s;
    QCOMPARE(jouer(s, QStringLiteral("base=3 ") + serie + " next=6 " + reponse), QStringList());
    const Commandes& c = s.commandes();
    for (const bool commande :
         {c.choisirBase, c.ajouter, c.enlever, c.raz, c.convertir, c.cacherVoir, c.exercice,
          c.voirCompteurs, c.voirCompteurDecimal, c.reponse, c.perles})
        QVERIFY(!commande);
    QVERIFY(s.suivantAttendu() && s.verdictFige() && !seule.verdictFige());
    QCOMPARE(s.focus(), Focus::Suivant);
    QCOMPARE(s.exercice(), Exercice::Verdict);
    QCOMPARE(s.bravo(), seule.bravo());
    QCOMPARE(ecart(s, seule.nombre()), QString());
    QCOMPARE(s.affichage().compteurs, seule.affichage().compteurs);
    const QString longueur = serie.section(',', 1);
    QCOMPARE(texte(s.positionSerie()), QStringLiteral("Exercice 1 sur ") + longueur);
    QCOMPARE(jouer(s, QStringLiteral("stop")), QStringList());
    QCOMPARE(etat(s).section(QStringLiteral(" serie"), 0, 0),
             etat(seule).section(QStringLiteral(" serie"), 0, 0));
}

// While an exercise of a series waits, the session is as the single exercise, given after the
// same steps, leaves it, but for the exercise's own command, locked until the series ends.
void TestSession::eachExerciseOfASeriesIsTheSingleExercise()
{
    for (const auto& [serie, seul] :
         {std::pair{"serie=lire,10 next=14", "exo=14"},
          std::pair{"serie=construire,10 next=14", "build=14"},
          std::pair{"serie=deux,10 next=14 answer=14 next=25", "exo=14 answer=14 build=25"},
          std::pair{"serie=deux,10 next=14 answer=14 next=25 add*25 check next=3",
                    "exo=14 answer=14 build=25 add*25 check exo=3"}}) {
        Session s;
        Session seule;
        jouer(s, QStringLiteral("base=10 ") + serie);
        jouer(seule, QStringLiteral("base=10 ") + seul);
        QVERIFY(!s.commandes().exercice);
        QCOMPARE(etat(s, false).section(QStringLiteral(" serie"), 0, 0),
                 etat(seule).section(QStringLiteral(" serie"), 0, 0));
    }
}

// This main creates a QCoreApplication and no GUI one, so the program runs without a display; a
// widget used in these tests would need another macro. The moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
