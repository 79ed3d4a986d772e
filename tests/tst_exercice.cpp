// The exercise: what its start hides and shows, the verdict for the pupil's answer, the
// unreadable answer, and the random number it lays out.

#include "Ecran.h"

#include <set>

using namespace ecran;

namespace {

// The verdict captions Label3 must show. An empty string in place of one of them tells
// verifierApresReponse that no verdict is expected.
const QString bravo = QStringLiteral("Bravo !");
const QString perdu = QStringLiteral("Perdu !");

// The controls that appear when an exercise starts and stay until a command closes the row. Label3
// is not among them: it shows only once there is a verdict, so the tests check it separately.
std::vector<QWidget*> rangeeExercice(const TForm1& w)
{
    return {w.Label1, w.Edit1, w.Label2, w.Button5};
}

// Names of the controls, beads aside, that the pupil sees.
std::set<QString> visibles(const TForm1& w)
{
    std::set<QString> noms;
    // Unnamed widgets are skipped, since a set of names could not tell them apart.
    for (const QWidget* c : w.client()->findChildren<QWidget*>()) {
        if (c->isVisible() && !c->objectName().isEmpty())
            noms.insert(c->objectName());
    }
    // Beads come and go with the number, which differs before and after a draw, so they would blur
    // a comparison of which controls are shown.
    for (const auto& colonne : w.perles)
        for (const auto* perle : colonne)
            noms.erase(perle->objectName());
    return noms;
}

// Checks the whole window while an answer is awaited, for whatever number was drawn. A failed
// check here returns from this helper only: the test is marked as failed, but its caller goes on.
void verifierAttente(FormFixture& f)
{
    TForm1& w = f.form();
    // The eight markers must come in index order, "a" at index 0 to "h" at index 7. The cast below
    // also needs each of them to be a ui::AutoSizeLabel.
    const auto marqueurs = reperes(w);
    const QStringList lettres{"a", "b", "c", "d", "e", "f", "g", "h"};
    for (int i = 0; i < 8; ++i) {
        QVERIFY2(marqueurs[i]->isVisible(), qPrintable(marqueurs[i]->objectName()));
        QCOMPARE(static_cast<ui::AutoSizeLabel*>(marqueurs[i])->caption(), lettres[i]);
    }
    for (const auto* c : w.compteurs)
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(!w.CptDecimal->isVisible());
    for (QWidget* a : afficheurs(w))
        QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
    for (QPushButton* b : commandes(w))
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!w.CheckBox1->isChecked() && !w.CheckBox1->isEnabled());
    QVERIFY(!w.CheckBox2->isChecked() && !w.CheckBox2->isEnabled());
    QVERIFY(!w.Button4->isEnabled());
    QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    for (QWidget* c : rangeeExercice(w))
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(w.Edit1->isEnabled());
    QVERIFY(!w.Label3->isVisible());
    // The exercise button stays usable while an answer is awaited, so a new number can be drawn
    // without answering the first.
    QVERIFY(w.Button6->isEnabled());
    QVERIFY(w.CheckBox3->isEnabled());
    QVERIFY(w.IndicBase->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Edit1));
    QVERIFY(beadsMatchCounters(w));
    // Zero is never a valid draw. The counters, though hidden, must already hold the number's
    // digits in the current base, because the verdict only makes them visible again.
    const int n = w.EtatAbaque.nombre;
    QVERIFY(n >= 1 && n <= w.EtatAbaque.maximum);
    QCOMPARE(f.counters(), ecriture(n, w.EtatAbaque.base));
}

// The state after VoirReponse, with or without a verdict.
void verifierApresReponse(FormFixture& f, const QString& texte, const QString& verdict)
{
    // `texte` is what the field must still hold, disabled, after the answer. An empty `verdict`
    // stands for an answer that could not be read: the exercise ends all the same, but without
    // Label3.
    TForm1& w = f.form();
    for (QPushButton* b : commandes(w))
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w.CheckBox1->isEnabled() && w.CheckBox1->isChecked());
    // Only the counters come back by themselves. The decimal counter stays unchecked and the
    // readouts stay hidden until the pupil asks for them, hence "Voi&r" on Button4.
    QVERIFY(w.CheckBox2->isEnabled() && !w.CheckBox2->isChecked());
    QVERIFY(w.Button4->isEnabled());
    QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    for (QWidget* m : reperes(w))
        QVERIFY2(!m->isVisible(), qPrintable(m->objectName()));
    for (QWidget* c : rangeeExercice(w))
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(!w.Edit1->isEnabled());
    QCOMPARE(w.Edit1->text(), texte);
    for (const auto* c : w.compteurs)
        QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
    QCOMPARE(f.counters(), ecriture(w.EtatAbaque.nombre, w.EtatAbaque.base));
    QVERIFY(beadsMatchCounters(w));
    QVERIFY(!w.CptDecimal->isVisible());
    for (QWidget* a : afficheurs(w))
        QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
    // The focus tells the two endings apart: a verdict moves it to Button6, ready for the next
    // exercise, while an unreadable answer must not.
    if (verdict.isEmpty()) {
        QVERIFY(!w.Label3->isVisible());
        QVERIFY(QApplication::focusWidget() != w.Button6);
    } else {
        QVERIFY(w.Label3->isVisible());
        QCOMPARE(w.Label3->caption(), verdict);
        QCOMPARE(w.Label3->font().pixelSize(), 27);
        QVERIFY(w.Label3->font().bold());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Button6));
    }
}

// Types an answer and submits it by the button or by Enter. The exercise must be waiting and the
// field empty: the typed keys add to what is there, and the comparison also shows that the field
// dropped no character.
void repondre(TForm1& w, const QString& texte, bool parBouton)
{
    QTest::keyClicks(w.Edit1, texte);
    QCOMPARE(w.Edit1->text(), texte);
    if (parBouton)
        clic(w.Button5);
    else
        QTest::keyClick(w.Edit1, Qt::Key_Return);
}

} // namespace

// Each test builds its own FormFixture, so no state passes from one to the next. The usual order
// is a base, a fixed draw, a click on Button6, then repondre and one of the two state checks. The
// number laid out is the fixed draw plus one: fixDraw(4) gives 5.
class TestExercice : public QObject
{
    Q_OBJECT
private slots:
    void startingHidesExactlyTheCountersAndReadouts();
    void startingWithEverythingAlreadyHiddenLooksTheSame();
    void answerIsJudgedAsAnInteger_data();
    void answerIsJudgedAsAnInteger();
    void typingTheDecimalNumberInBaseTenIsRight();
    void unreadableAnswerGivesTheConversionErrorAndNoVerdict_data();
    void unreadableAnswerGivesTheConversionErrorAndNoVerdict();
    void secondAnswerClickRepeatsTheVerdict();
    void newExerciseWhileWaitingDrawsAgainAndEmptiesTheField();
    void afterTheVerdictTheReadoutsCanBeShownAgain();
    void everyCommandThatEndsTheExerciseClosesTheRow_data();
    void everyCommandThatEndsTheExerciseClosesTheRow();
    void realDrawStaysWithinOneToMaximum();
};

void TestExercice::startingHidesExactlyTheCountersAndReadouts()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    // Starts from 6, not the 5 about to be drawn, so that the readouts checked at the end cannot
    // be left over from before the exercise.
    f.convert(6);
    const std::set<QString> avant = visibles(w);
    f.fixDraw(4);
    clic(w.Button6);
    QCOMPARE(w.EtatAbaque.nombre, 5);

    // The expected set is built from the one seen before the start. Each erase must find its name
    // and each insert must add a new one, so a control already in its final state fails here.
    // Comparing the whole sets then shows that nothing else changed.
    std::set<QString> attendu = avant;
    for (const char* nom : {"pzero", "pun", "pdeux", "ptrois", "pquatre", "pcinq", "psix", "psept",
                            "CptDecimal", "NbrDecimal", "basedix", "NbrBaseN", "baseN"})
        QVERIFY2(attendu.erase(QString::fromLatin1(nom)) == 1, nom);
    for (const char* nom : {"Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
                            "Label11", "Label1", "Edit1", "Label2", "Button5"})
        QVERIFY2(attendu.insert(QString::fromLatin1(nom)).second, nom);
    QCOMPARE(visibles(w), attendu);
    verifierAttente(f);
    // The readouts hold the drawn number, hidden.
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("5"));
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("5"));
    // 5 is 101 in base two, so the bead stacks are 1, 0 and 1 from position 0 up.
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("101"));
    QCOMPARE(f.beadStack(0), 1);
    QCOMPARE(f.beadStack(1), 0);
    QCOMPARE(f.beadStack(2), 1);
}

void TestExercice::startingWithEverythingAlreadyHiddenLooksTheSame()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(3);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    clic(w.Button4);
    QVERIFY(!w.CheckBox1->isChecked() && !w.CheckBox2->isChecked());
    QCOMPARE(w.Button4->text(), QStringLiteral("Voi&r"));
    // The draw gives 100, which is 10201 in base three (81 + 2 × 9 + 1).
    f.fixDraw(99);
    clic(w.Button6);
    QCOMPARE(w.EtatAbaque.nombre, 100);
    verifierAttente(f);
}

void TestExercice::answerIsJudgedAsAnInteger_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("parBouton");
    QTest::addColumn<QString>("verdict");
    // Each answer is run twice, once with Enter and once with the button, since both must give the
    // same verdict.
    for (const bool parBouton : {false, true}) {
        const char* geste = parBouton ? "button" : "Enter";
        const auto ligne = [&](const char* nom, const QString& reponse, const QString& verdict) {
            QTest::addRow("%s, %s", nom, geste) << reponse << parBouton << verdict;
        };
        // The drawn number is 5, written 101 in base two. The answer is read as an integer and
        // compared with those digits read as one hundred and one, so a leading zero, plus sign or
        // space makes no difference. "5" is the right quantity but not the numeral asked for, and
        // "110" is 6.
        ligne("101", "101", bravo);
        ligne("leading zero", "0101", bravo);
        ligne("plus sign", "+101", bravo);
        ligne("leading space", " 101", bravo);
        ligne("decimal value", "5", perdu);
        ligne("another numeral", "110", perdu);
        // An empty field is judged as a wrong answer, not reported as unreadable.
        ligne("empty", "", perdu);
        // "$" marks hexadecimal: 6 × 16 + 5 = 101, the same integer as the right answer.
        ligne("hexadecimal of 101", "$65", bravo);
    }
}

void TestExercice::answerIsJudgedAsAnInteger()
{
    QFETCH(QString, reponse);
    QFETCH(bool, parBouton);
    QFETCH(QString, verdict);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    QCOMPARE(w.EtatAbaque.nombre, 5);
    repondre(w, reponse, parBouton);
    QVERIFY(f.dialogs().errors.isEmpty());
    QVERIFY(f.dialogs().messages.isEmpty());
    verifierApresReponse(f, reponse, verdict);
    QCOMPARE(w.EtatAbaque.nombre, 5);
}

// In base ten the numeral and the decimal value are the same, so here the plain number is right,
// unlike "5" in base two.
void TestExercice::typingTheDecimalNumberInBaseTenIsRight()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    f.fixDraw(1233);
    clic(w.Button6);
    repondre(w, QStringLiteral("1234"), false);
    verifierApresReponse(f, QStringLiteral("1234"), bravo);
}

void TestExercice::unreadableAnswerGivesTheConversionErrorAndNoVerdict_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("parBouton");
    // A space after the digits makes the text unreadable, although one before them is accepted.
    // Likewise, spaces alone are an error while an empty field is not.
    QTest::newRow("trailing space, Enter") << "101 " << false;
    QTest::newRow("trailing space, button") << "101 " << true;
    QTest::newRow("letters, Enter") << "abc" << false;
    QTest::newRow("sign alone, button") << "-" << true;
    QTest::newRow("spaces only, Enter") << "  " << false;
}

void TestExercice::unreadableAnswerGivesTheConversionErrorAndNoVerdict()
{
    QFETCH(QString, reponse);
    QFETCH(bool, parBouton);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    repondre(w, reponse, parBouton);
    const QString erreur = erreurConversion(reponse);
    QCOMPARE(f.dialogs().errors, QStringList{erreur});
    QVERIFY(f.dialogs().messages.isEmpty());
    verifierApresReponse(f, reponse, QString());

    // The field is disabled: "&Voir la réponse" only repeats the error.
    w.Button5->setFocus();
    // Taken after the button has been given the focus, so that this move does not fall between the
    // two pictures.
    const Photo avant = Photo::prendre(w);
    clic(w.Button5);
    QCOMPARE(f.dialogs().errors, QStringList({erreur, erreur}));
    COMPARE_PHOTOS(avant, Photo::prendre(w));

    // A new exercise empties and enables the field again.
    clic(w.Button6);
    QCOMPARE(w.Edit1->text(), QString());
    verifierAttente(f);
}

void TestExercice::secondAnswerClickRepeatsTheVerdict()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    repondre(w, QStringLiteral("110"), false);
    verifierApresReponse(f, QStringLiteral("110"), perdu);
    const Photo avant = Photo::prendre(w);
    clic(w.Button5);
    COMPARE_PHOTOS(avant, Photo::prendre(w));
    verifierApresReponse(f, QStringLiteral("110"), perdu);
}

void TestExercice::newExerciseWhileWaitingDrawsAgainAndEmptiesTheField()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(7);
    f.fixDraw(4);
    clic(w.Button6);
    QTest::keyClicks(w.Edit1, QStringLiteral("12"));
    // The second draw gives 49, which is 100 in base seven. The half-typed "12" must be gone, or
    // the answer typed below would be added to it.
    f.fixDraw(48);
    clic(w.Button6);
    QCOMPARE(w.EtatAbaque.nombre, 49);
    QCOMPARE(w.Edit1->text(), QString());
    verifierAttente(f);
    QCOMPARE(f.counters(), ecriture(49, 7));
    repondre(w, QStringLiteral("100"), true);
    verifierApresReponse(f, QStringLiteral("100"), bravo);
}

void TestExercice::afterTheVerdictTheReadoutsCanBeShownAgain()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(4);
    // The draw gives 41, which is 221 in base four (2 × 16 + 2 × 4 + 1).
    f.fixDraw(40);
    clic(w.Button6);
    repondre(w, QStringLiteral("221"), true);
    verifierApresReponse(f, QStringLiteral("221"), bravo);
    QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
    QVERIFY(w.CptDecimal->isVisible());
    // The texts followed the draw while hidden, so showing them again needs no other command.
    QCOMPARE(w.CptDecimal->caption(), QStringLiteral("41"));
    clic(w.Button4);
    QCOMPARE(w.Button4->text(), QStringLiteral("Cac&her"));
    for (QWidget* a : afficheurs(w))
        QVERIFY(a->isVisible());
    QCOMPARE(w.NbrDecimal->caption(), QStringLiteral("41"));
    QCOMPARE(w.NbrBaseN->caption(), QStringLiteral("221"));
}

void TestExercice::everyCommandThatEndsTheExerciseClosesTheRow_data()
{
    QTest::addColumn<QString>("commande");
    QTest::newRow("base") << "base";
    QTest::newRow("add") << "add";
    QTest::newRow("remove") << "remove";
    QTest::newRow("reset") << "reset";
    QTest::newRow("convert") << "convert";
}

void TestExercice::everyCommandThatEndsTheExerciseClosesTheRow()
{
    QFETCH(QString, commande);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    f.fixDraw(4);
    clic(w.Button6);
    // The answer has to come first: these commands are disabled while one is awaited.
    repondre(w, QStringLiteral("101"), false);
    verifierApresReponse(f, QStringLiteral("101"), bravo);

    // Choosing the same base again is enough to close the row. From 5, in base two, adding,
    // removing and converting 9 all stay within 0 to 255, so no message is expected.
    if (commande == QLatin1String("base"))
        f.chooseBase(2);
    else if (commande == QLatin1String("add"))
        clic(w.boutonAjouter);
    else if (commande == QLatin1String("remove"))
        clic(w.boutonEnlever);
    else if (commande == QLatin1String("reset"))
        clic(w.boutonRAZ);
    else
        f.convert(9);
    for (QWidget* c : rangeeExercice(w))
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(!w.Label3->isVisible());
    for (QWidget* m : reperes(w))
        QVERIFY(!m->isVisible());
    QVERIFY(w.boutonConvertir->isEnabled());
    QVERIFY(w.Button4->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(beadsMatchCounters(w));
}

void TestExercice::realDrawStaysWithinOneToMaximum()
{
    constexpr int tirages = 20000;
    FormFixture f;
    TForm1& w = f.form();
    // Base two has the smallest maximum, 255 for eight positions, so the draws can cover the whole
    // range.
    f.chooseBase(2);
    std::vector<int> vus(256, 0);
    for (int i = 0; i < tirages; ++i) {
        // No draw is fixed here, so the real generator is used. Each click replaces the exercise
        // still waiting, and no answer is needed.
        clic(w.Button6);
        const int n = w.EtatAbaque.nombre;
        // Checked before the count below, which uses the number as an index into 256 slots.
        QVERIFY2(n >= 1 && n <= 255, qPrintable(QString::number(n)));
        ++vus[n];
        // The full comparison runs on one draw in 97, 207 times in all, to keep the loop short.
        if (i % 97 == 0) {
            QCOMPARE(f.counters(), ecriture(n, 2));
            QVERIFY(beadsMatchCounters(w));
        }
    }
    QCOMPARE(vus[0], 0);
    // Both ends must be reached: a range one too short would pass the bounds check above but leave
    // 1 or 255 out.
    QVERIFY(vus[255] > 0);
    QVERIFY(vus[1] > 0);
    // Uniform over 255 values: each is expected about 78 times; none should be missing.
    const int absents = int(std::count(vus.begin() + 1, vus.end(), 0));
    // With a uniform draw, the chance that some value is missing after 20000 tries is below one in
    // 10^31, so a failure points to the draw and not to bad luck.
    QCOMPARE(absents, 0);
}

QTEST_MAIN(TestExercice)
#include "tst_exercice.moc"
