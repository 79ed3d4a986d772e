// What a screen reader hears: the names of the labels, buttons and check boxes are their
// visible texts, and the picture (beads, equivalence row, picture box) is described in French,
// kept current after every command.

#include "Fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The interface belongs to QAccessible's own cache: callers must not delete it, and may get null.
QAccessibleInterface* acces(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// A widget without an interface yields a marker text, so the comparison fails with a readable
// message instead of crashing on a null pointer.
QString nom(QWidget* w)
{
    QAccessibleInterface* i = acces(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The name says what a control shows at the moment, the description what it stands for; the tests
// read both, through the same null guard.
QString description(QWidget* w)
{
    QAccessibleInterface* i = acces(w);
    return i ? i->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

} // namespace

// Every test function builds its own FormFixture, for each data row as well, so no base, number or
// hidden readout carries over from one to the next. Expected texts are compared whole: a change of
// wording, spacing or punctuation in the program must be made here too.
class TestAccessibilite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void controlsAreNamedByTheirVisibleText_data();
    void controlsAreNamedByTheirVisibleText();
    void captionsThatChangeRenameTheirControl();

    void firstScreenDescribesAnEmptyAbacus();
    void countersDescribeTheirBeadsAfterConversion_data();
    void countersDescribeTheirBeadsAfterConversion();
    void addingAUnitUpdatesTheDescriptions();
    void carryDescribesTheEquivalenceUntilItIsHidden();
    void equivalenceSquaresNameColourAndPosition_data();
    void equivalenceSquaresNameColourAndPosition();
    void exerciseVerdictIsHeardAndAbacusDescribed();
    void pictureSaysWhatItOpens();
};

void TestAccessibilite::initTestCase()
{
    // The offscreen platform has no bridge (QAccessible::isActive() stays false there); the
    // interfaces are read in process, as a bridge reads them.
    QAccessible::setActive(true);
    // Checks that the accessibility layer answers at all before any widget is asked. A failure in
    // initTestCase() makes Qt Test skip the other tests, so the cause is reported once rather than
    // in every row.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(application);
    QCOMPARE(application->role(), QAccessible::Application);
}

void TestAccessibilite::controlsAreNamedByTheirVisibleText_data()
{
    // The column names must match the QFETCH names in the test. The expected texts are those of
    // the first screen, before any command: no base is chosen, hence the question marks, and the
    // readouts stand at 0.
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("attendu");
    // Buttons are announced without the "&" that marks their accelerator.
    QTest::newRow("boutonAjouter") << "boutonAjouter" << QString::fromUtf8("Ajouter une unité");
    QTest::newRow("boutonBase") << "boutonBase"
                                << "Choisir la base";
    QTest::newRow("boutonRAZ") << "boutonRAZ"
                               << "RAZ";
    QTest::newRow("boutonEnlever") << "boutonEnlever" << QString::fromUtf8("Enlever une unité");
    QTest::newRow("boutonConvertir") << "boutonConvertir"
                                     << "Convertir un nombre";
    QTest::newRow("Button4") << "Button4"
                             << "Cacher";
    QTest::newRow("Button6") << "Button6"
                             << "Exercice";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "Voir le compteur";
    QTest::newRow("CheckBox2") << "CheckBox2" << QString::fromUtf8("Voir le compteur décimal");
    QTest::newRow("CheckBox3") << "CheckBox3" << QString::fromUtf8("Afficher les équivalences");
    QTest::newRow("basedix") << "basedix"
                             << "base dix";
    QTest::newRow("baseN") << "baseN"
                           << "base ?";
    QTest::newRow("IndicBase") << "IndicBase"
                               << "Base ?";
    QTest::newRow("NbrDecimal") << "NbrDecimal"
                                << "0";
    QTest::newRow("pzero") << "pzero"
                           << "0";
}

void TestAccessibilite::controlsAreNamedByTheirVisibleText()
{
    QFETCH(QString, controle);
    QFETCH(QString, attendu);
    FormFixture f;
    // The control is looked up by the name in the row, so a renamed control stops its row at the
    // null check below.
    QWidget* w = ui::findControl(f.form().client(), controle);
    QVERIFY(w);
    QCOMPARE(nom(w), attendu);
}

void TestAccessibilite::captionsThatChangeRenameTheirControl()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(2);
    // 13 is 8 + 4 + 1, so base two writes it 1101. The decimal readout and the decimal counter
    // both keep 13, while the two base captions lose their question mark.
    f.convert(13);
    QCOMPARE(nom(w.NbrDecimal), QStringLiteral("13"));
    QCOMPARE(nom(w.NbrBaseN), QStringLiteral("1101"));
    QCOMPARE(nom(w.IndicBase), QStringLiteral("Base deux"));
    QCOMPARE(nom(w.baseN), QStringLiteral("base deux"));
    QCOMPARE(nom(w.CptDecimal), QStringLiteral("13"));
    // The descriptions do not carry the number: they tell apart two readouts whose names are only
    // digits.
    QCOMPARE(description(w.NbrBaseN), QString::fromUtf8("nombre écrit dans la base choisie"));
    QCOMPARE(description(w.NbrDecimal), QStringLiteral("nombre en base dix"));

    // Hiding the readouts renames the button, and the reader hears the new caption.
    QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
    // The key press returns before the button has acted, so the caption is polled. The next check
    // is not, and relies on the readout being hidden by the time the caption has changed.
    QTRY_COMPARE(nom(w.Button4), QStringLiteral("Voir"));
    QVERIFY(acces(w.NbrBaseN)->state().invisible);
}

void TestAccessibilite::firstScreenDescribesAnEmptyAbacus()
{
    FormFixture f;
    TForm1& w = f.form();
    // Before a base is chosen the abacus says so, while the counters already describe their
    // columns. pzero and psept are the two ends of the eight positions.
    QCOMPARE(description(w.client()), QStringLiteral("Boulier, base non choisie : aucune perle."));
    QCOMPARE(description(w.pzero), QString::fromUtf8("unités : aucune perle"));
    QCOMPARE(description(w.psept), QString::fromUtf8("huitième position : aucune perle"));

    f.chooseBase(10);
    QCOMPARE(description(w.client()), QStringLiteral("Boulier en base dix : aucune perle."));
}

void TestAccessibilite::countersDescribeTheirBeadsAfterConversion_data()
{
    // `compteurs` runs from the units upwards and stops at the fourth position; `abaque` runs from
    // the highest position down and leaves out the empty columns. So 305 has "aucune perle" for
    // its second counter but no mention of that column in the sentence.
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QStringList>("compteurs");
    QTest::addColumn<QString>("abaque");

    QTest::newRow("305 in base ten")
        << 10 << 305
        << QStringList{QString::fromUtf8("unités : 5 perles"),
                       QString::fromUtf8("deuxième position : aucune perle"),
                       QString::fromUtf8("troisième position : 3 perles"),
                       QString::fromUtf8("quatrième position : aucune perle")}
        << QString::fromUtf8(
               "Boulier en base dix : 3 perles en troisième position, 5 perles aux unités.");
    // 255 is 2^8 - 1, the largest number eight binary positions can hold: every column has one
    // bead, which checks the singular "perle" and the names of all eight positions.
    QTest::newRow("255 in base two")
        << 2 << 255
        << QStringList{QString::fromUtf8("unités : 1 perle"),
                       QString::fromUtf8("deuxième position : 1 perle"),
                       QString::fromUtf8("troisième position : 1 perle"),
                       QString::fromUtf8("quatrième position : 1 perle")}
        << QString::fromUtf8("Boulier en base deux : 1 perle en huitième position, 1 perle en "
                             "septième position, 1 perle en sixième position, 1 perle en "
                             "cinquième position, 1 perle en quatrième position, 1 perle en "
                             "troisième position, 1 perle en deuxième position, 1 perle aux "
                             "unités.");
    // 80 is 8 x 9 + 8, so two neighbouring columns hold 8 beads, the highest digit of base nine.
    QTest::newRow("80 in base nine")
        << 9 << 80
        << QStringList{QString::fromUtf8("unités : 8 perles"),
                       QString::fromUtf8("deuxième position : 8 perles"),
                       QString::fromUtf8("troisième position : aucune perle"),
                       QString::fromUtf8("quatrième position : aucune perle")}
        << QString::fromUtf8(
               "Boulier en base neuf : 8 perles en deuxième position, 8 perles aux unités.");
}

void TestAccessibilite::countersDescribeTheirBeadsAfterConversion()
{
    QFETCH(int, base);
    QFETCH(int, nombre);
    QFETCH(QStringList, compteurs);
    QFETCH(QString, abaque);
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(base);
    f.convert(nombre);
    // The index in the list is the position of the counter. Positions past the end of the list are
    // checked only through the sentence for the whole abacus.
    for (int p = 0; p < compteurs.size(); ++p)
        QCOMPARE(description(w.compteurs[p]), compteurs[p]);
    QCOMPARE(description(w.client()), abaque);
}

void TestAccessibilite::addingAUnitUpdatesTheDescriptions()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // An accelerator presses its button after a short animation.
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    // The first unit has to arrive before the second key press, so that two separate presses are
    // counted.
    QTRY_COMPARE(nom(w.pzero), QStringLiteral("1"));
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(nom(w.pzero), QStringLiteral("2"));
    QCOMPARE(description(w.pzero), QString::fromUtf8("unités : 2 perles"));
    QCOMPARE(description(w.client()),
             QString::fromUtf8("Boulier en base dix : 2 perles aux unités."));

    // A simulated mouse click is handled before mouseClick() returns, so the descriptions can be
    // compared at once, without polling.
    QTest::mouseClick(w.boutonEnlever, Qt::LeftButton);
    QCOMPARE(description(w.pzero), QString::fromUtf8("unités : 1 perle"));

    QTest::mouseClick(w.boutonRAZ, Qt::LeftButton);
    QCOMPARE(description(w.pzero), QString::fromUtf8("unités : aucune perle"));
    QCOMPARE(description(w.client()), QStringLiteral("Boulier en base dix : aucune perle."));
}

void TestAccessibilite::carryDescribesTheEquivalenceUntilItIsHidden()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(10);
    // 99 + 1 carries twice, through the units and the second position, and gives 100. The sentence
    // expected below names only the last carry: one bead in the third position for ten in the
    // second.
    f.convert(99);
    QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
    QCOMPARE(description(w.client()),
             QString::fromUtf8("Boulier en base dix : 1 perle en troisième position. Équivalence : "
                               "1 perle en troisième position vaut 10 perles en deuxième "
                               "position."));
    QCOMPARE(description(w.pdeux), QString::fromUtf8("troisième position : 1 perle"));
    QCOMPARE(description(w.pun), QString::fromUtf8("deuxième position : aucune perle"));

    // The next unit hides the row, and the description drops it.
    QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
    // The number is now 101, whose empty second position goes unmentioned.
    QCOMPARE(description(w.client()),
             QString::fromUtf8(
                 "Boulier en base dix : 1 perle en troisième position, 1 perle aux unités."));

    // In base two the equivalence reads the base as the row shows it.
    f.chooseBase(2);
    QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
    QTest::mouseClick(w.boutonAjouter, Qt::LeftButton);
    QCOMPARE(description(w.client()),
             QString::fromUtf8("Boulier en base deux : 1 perle en deuxième position. Équivalence "
                               ": 1 perle en deuxième position vaut 2 perles aux unités."));

    // Switching the equivalences off hides the row: the description follows.
    QTest::mouseClick(w.CheckBox3, Qt::LeftButton);
    // A click toggles the box, so finding it unchecked also shows that it was checked until then.
    // The beads are untouched: only the equivalence leaves the sentence.
    QVERIFY(!w.CheckBox3->isChecked());
    QCOMPARE(description(w.client()),
             QString::fromUtf8("Boulier en base deux : 1 perle en deuxième position."));
}

void TestAccessibilite::equivalenceSquaresNameColourAndPosition_data()
{
    // One row for each of the eight positions. The adjective is masculine for "carré" and feminine
    // for "perle", so "blanc" becomes "blanche" and "gris" becomes "grise", while "jaune" stays
    // the same; a text built from a single colour word would fail some rows.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("perle");
    // The help text names the colours with the same words; a bead agrees with "perle".
    QTest::newRow("0") << 0 << QString::fromUtf8("carré jaune, unités")
                       << QString::fromUtf8("perle jaune, unités, rangée 1");
    QTest::newRow("1") << 1 << QString::fromUtf8("carré turquoise, deuxième position")
                       << QString::fromUtf8("perle turquoise, deuxième position, rangée 1");
    QTest::newRow("2") << 2 << QString::fromUtf8("carré blanc, troisième position")
                       << QString::fromUtf8("perle blanche, troisième position, rangée 1");
    QTest::newRow("3") << 3 << QString::fromUtf8("carré rouge, quatrième position")
                       << QString::fromUtf8("perle rouge, quatrième position, rangée 1");
    QTest::newRow("4") << 4 << QString::fromUtf8("carré vert, cinquième position")
                       << QString::fromUtf8("perle verte, cinquième position, rangée 1");
    QTest::newRow("5") << 5 << QString::fromUtf8("carré fuchsia, sixième position")
                       << QString::fromUtf8("perle fuchsia, sixième position, rangée 1");
    QTest::newRow("6") << 6 << QString::fromUtf8("carré gris, septième position")
                       << QString::fromUtf8("perle grise, septième position, rangée 1");
    QTest::newRow("7") << 7 << QString::fromUtf8("carré bleu, huitième position")
                       << QString::fromUtf8("perle bleue, huitième position, rangée 1");
}

void TestAccessibilite::equivalenceSquaresNameColourAndPosition()
{
    QFETCH(int, position);
    QFETCH(QString, attendu);
    QFETCH(QString, perle);
    FormFixture f;
    TForm1& w = f.form();
    // No base has been chosen here, so the squares and beads must carry their descriptions from
    // the first screen on, before anything has been counted.
    QCOMPARE(description(w.carresEquiv[position]), attendu);
    // The bottom bead of the same column says the same colour, its column and its row.
    QCOMPARE(description(w.perles[position][0]), perle);
}

// Plays two exercises in base five, a right answer confirmed with Return and a wrong one confirmed
// with the button, and reads each verdict as the label's name.
void TestAccessibilite::exerciseVerdictIsHeardAndAbacusDescribed()
{
    FormFixture f;
    TForm1& w = f.form();
    f.chooseBase(5);
    f.fixDraw(6); // the exercise lays out 7, written "12" in base five
    QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
    // The focus reaching the answer field is the sign that the exercise has begun; what follows is
    // compared without polling.
    QTRY_VERIFY(w.Edit1->hasFocus());
    // A line edit has no caption of its own, so its name is the question it answers.
    QCOMPARE(nom(w.Edit1), QStringLiteral("Quel est ce nombre ?"));
    // The counters, which would show the digits, are hidden during the exercise, but the sentence
    // for the abacus still gives the beads to count: 7 is 1 x 5 + 2.
    QVERIFY(acces(w.pzero)->state().invisible);
    QCOMPARE(description(w.client()),
             QString::fromUtf8(
                 "Boulier en base cinq : 1 perle en deuxième position, 2 perles aux unités."));

    QTest::keyClicks(w.Edit1, QStringLiteral("12"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QVERIFY(w.Label3->isVisible());
    QCOMPARE(nom(w.Label3), QStringLiteral("Bravo !"));

    QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(w.Edit1->hasFocus());
    // 7 is not a digit of base five, so this answer is wrong whatever number the second exercise
    // lays out.
    QTest::keyClicks(w.Edit1, QStringLiteral("7"));
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    QCOMPARE(nom(w.Label3), QStringLiteral("Perdu !"));
}

void TestAccessibilite::pictureSaysWhatItOpens()
{
    FormFixture f;
    // A picture has no visible text to be named by, so its description tells what a click on it
    // does.
    QCOMPARE(description(f.form().Image1), QStringLiteral("Ouvre la fen\u00eatre Auteur"));
}

// The tests need a QApplication, which QTEST_MAIN creates before running them. The moc output is
// included after it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
