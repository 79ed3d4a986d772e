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

// Qt keeps the returned interface in its own cache, so callers must not delete it. The result can
// be null, and both helpers below check for that before reading a text.
QAccessibleInterface* accessible(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// Asks for the Name text through the accessibility interface rather than the widget's text(), so
// the "&" of a caption such as "Voi&r" is already gone. A widget without an interface gives a
// marker string, which makes the comparison fail with a readable message instead of crashing on a
// null pointer.
QString name(QWidget* w)
{
    QAccessibleInterface* i = accessible(w);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The same path for the Description text. The marker keeps two cases apart: an interface with no
// description gives an empty string, and a missing interface gives "<no interface>".
QString description(QWidget* w)
{
    QAccessibleInterface* i = accessible(w);
    return i ? i->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

} // namespace

// Qt Test finds the tests through the private slots and pairs a test with its table by the "_data"
// suffix, so the two names must be renamed together. Each test, and each row of a table, builds
// its own MainWindowFixture, so no base, number or hidden control carries over from one to the
// next.
class TestAccessibility : public QObject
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

// Qt Test runs this slot once before the others, and a failure here stops the remaining tests from
// running.
void TestAccessibility::initTestCase()
{
    // The offscreen platform has no bridge (QAccessible::isActive() stays false there); the
    // interfaces are read in process, as a bridge reads them.
    QAccessible::setActive(true);
    // The null check must come before the role is read: QVERIFY leaves the function on failure, so
    // the next line never dereferences a null interface.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(application);
    QCOMPARE(application->role(), QAccessible::Application);
}

// The expected texts are those of a window in which no base has been chosen yet, hence the
// question marks and the zeros. Each row is labelled with its object name, so a failure names the
// control.
void TestAccessibility::controlsAreNamedByTheirVisibleText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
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
    // This label and IndicBase below differ only in the capital letter, and the comparison is
    // case-sensitive, so the two texts cannot be swapped.
    QTest::newRow("baseN") << "baseN"
                           << "base ?";
    QTest::newRow("IndicBase") << "IndicBase"
                               << "Base ?";
    QTest::newRow("NbrDecimal") << "NbrDecimal"
                                << "0";
    QTest::newRow("pzero") << "pzero"
                           << "0";
}

// Controls are looked up by object name under the client area. Renaming an object therefore breaks
// its row at QVERIFY(w), before the missing widget could reach name().
void TestAccessibility::controlsAreNamedByTheirVisibleText()
{
    QFETCH(QString, control);
    QFETCH(QString, expected);
    MainWindowFixture f;
    QWidget* w = controlNamed(f.controls().client, control);
    QVERIFY(w);
    QCOMPARE(name(w), expected);
}

// Checks that a name is read afresh from the current caption: the same controls that began with
// "0" or a question mark must now give the number and the base.
void TestAccessibility::captionsThatChangeRenameTheirControl()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(13);
    // 13 is 8 + 4 + 1, so the base two readout says 1101 while both decimal displays say 13.
    QCOMPARE(name(w.decimalReadout->widget()), QStringLiteral("13"));
    QCOMPARE(name(w.numeralReadout->widget()), QStringLiteral("1101"));
    QCOMPARE(name(w.baseIndicator->widget()), QStringLiteral("Base deux"));
    QCOMPARE(name(w.numeralReadoutCaption->widget()), QStringLiteral("base deux"));
    QCOMPARE(name(w.decimalCounter->widget()), QStringLiteral("13"));
    // For a readout the name carries the value and the description says what the value means. Both
    // are needed, because "1101" alone does not tell a listener that it is written in the chosen
    // base.
    QCOMPARE(description(w.numeralReadout->widget()),
             QString::fromUtf8("nombre écrit dans la base choisie"));
    QCOMPARE(description(w.decimalReadout->widget()), QStringLiteral("nombre en base dix"));

    // Hiding the readouts renames the button, and the reader hears the new caption.
    QTest::keyClick(w.window, Qt::Key_H, Qt::AltModifier);
    // The accelerator takes effect a little after the key event, so the macro runs the event loop
    // until the caption changes. A plain QCOMPARE could still read the old one.
    QTRY_COMPARE(name(w.hideShowButton), QStringLiteral("Voir"));
    // No second wait is made here, so the readouts must already be hidden when the new caption
    // appears. The hidden label keeps its interface and is only flagged as invisible.
    QVERIFY(accessible(w.numeralReadout->widget())->state().invisible);
}

// Index 0 is the units column and index 7 is announced as the eighth position, so the spoken rank
// is the index plus one. The two ends of the row are enough to catch a shift or a reversed order.
void TestAccessibility::firstScreenDescribesAnEmptyAbacus()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    QCOMPARE(description(w.client), QStringLiteral("Boulier, base non choisie : aucune perle."));
    QCOMPARE(description(w.columnCounters[0]->widget()),
             QString::fromUtf8("unités : aucune perle"));
    QCOMPARE(description(w.columnCounters[7]->widget()),
             QString::fromUtf8("huitième position : aucune perle"));

    // Choosing a base with no bead placed must change only the part of the sentence that names the
    // base.
    f.chooseBase(10);
    QCOMPARE(description(w.client), QStringLiteral("Boulier en base dix : aucune perle."));
}

// The list follows the column index, units first, whereas the abacus sentence runs from the
// highest position down to the units and leaves out empty columns. An empty column is still
// described on its own counter.
void TestAccessibility::countersDescribeTheirBeadsAfterConversion_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("counterDescriptions");
    QTest::addColumn<QString>("abacus");

    // The digits 3, 0, 5 give counters of 5, 0 and 3 beads. The fourth entry checks a column above
    // the highest digit, which also says that it has no bead.
    QTest::newRow("305 in base ten")
        << 10 << 305
        << QStringList{QString::fromUtf8("unités : 5 perles"),
                       QString::fromUtf8("deuxième position : aucune perle"),
                       QString::fromUtf8("troisième position : 3 perles"),
                       QString::fromUtf8("quatrième position : aucune perle")}
        << QString::fromUtf8(
               "Boulier en base dix : 3 perles en troisième position, 5 perles aux unités.");
    // 255 is 2 to the power 8 minus 1, so all eight columns hold one bead and the sentence reaches
    // its longest form. It also checks the singular "1 perle" throughout.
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
    // 80 is 8 × 9 + 8, written 88 in base nine, so both columns hold the largest digit of that
    // base.
    QTest::newRow("80 in base nine")
        << 9 << 80
        << QStringList{QString::fromUtf8("unités : 8 perles"),
                       QString::fromUtf8("deuxième position : 8 perles"),
                       QString::fromUtf8("troisième position : aucune perle"),
                       QString::fromUtf8("quatrième position : aucune perle")}
        << QString::fromUtf8(
               "Boulier en base neuf : 8 perles en deuxième position, 8 perles aux unités.");
}

void TestAccessibility::countersDescribeTheirBeadsAfterConversion()
{
    QFETCH(int, base);
    QFETCH(int, number);
    QFETCH(QStringList, counterDescriptions);
    QFETCH(QString, abacus);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(number);
    // The length of the expected list decides how many columns are checked, so a row may list only
    // the first few. The sentence for the whole abacus covers the rest.
    for (int p = 0; p < counterDescriptions.size(); ++p)
        QCOMPARE(description(w.columnCounters[p]->widget()), counterDescriptions[p]);
    QCOMPARE(description(w.client), abacus);
}

void TestAccessibility::addingAUnitUpdatesTheDescriptions()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    // An accelerator presses its button after a short animation.
    QTest::keyClick(w.window, Qt::Key_A, Qt::AltModifier);
    // Waiting for "1" makes sure that the first press has been counted before the second
    // accelerator is sent.
    QTRY_COMPARE(name(w.columnCounters[0]->widget()), QStringLiteral("1"));
    QTest::keyClick(w.window, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(name(w.columnCounters[0]->widget()), QStringLiteral("2"));
    QCOMPARE(description(w.columnCounters[0]->widget()), QString::fromUtf8("unités : 2 perles"));
    QCOMPARE(description(w.client),
             QString::fromUtf8("Boulier en base dix : 2 perles aux unités."));

    // A simulated mouse click is delivered before the call returns, so the description can be
    // compared at once. Going from two beads to one also checks the return to the singular.
    QTest::mouseClick(w.removeButton, Qt::LeftButton);
    QCOMPARE(description(w.columnCounters[0]->widget()), QString::fromUtf8("unités : 1 perle"));

    QTest::mouseClick(w.resetButton, Qt::LeftButton);
    QCOMPARE(description(w.columnCounters[0]->widget()),
             QString::fromUtf8("unités : aucune perle"));
    // The reset empties the columns but keeps the base, so the sentence still names base ten.
    QCOMPARE(description(w.client), QStringLiteral("Boulier en base dix : aucune perle."));
}

// Going from 99 to 100 carries twice, out of the units and then out of the second column. The
// expected sentence describes the last carry: one bead in the third position is worth ten in the
// second.
void TestAccessibility::carryDescribesTheEquivalenceUntilItIsHidden()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(99);
    QTest::mouseClick(w.addButton, Qt::LeftButton);
    QCOMPARE(description(w.client),
             QString::fromUtf8("Boulier en base dix : 1 perle en troisième position. Équivalence : "
                               "1 perle en troisième position vaut 10 perles en deuxième "
                               "position."));
    QCOMPARE(description(w.columnCounters[2]->widget()),
             QString::fromUtf8("troisième position : 1 perle"));
    QCOMPARE(description(w.columnCounters[1]->widget()),
             QString::fromUtf8("deuxième position : aucune perle"));

    // The next unit hides the row, and the description drops it.
    QTest::mouseClick(w.addButton, Qt::LeftButton);
    // The number is now 101. The empty second column is left out of the sentence.
    QCOMPARE(description(w.client),
             QString::fromUtf8(
                 "Boulier en base dix : 1 perle en troisième position, 1 perle aux unités."));

    // In base two the equivalence reads the base as the row shows it.
    f.chooseBase(2);
    // The expected result holds only if the count restarts from zero with the new base: two
    // additions then give 2, written 10, and the second one carries out of the units.
    QTest::mouseClick(w.addButton, Qt::LeftButton);
    QTest::mouseClick(w.addButton, Qt::LeftButton);
    QCOMPARE(description(w.client),
             QString::fromUtf8("Boulier en base deux : 1 perle en deuxième position. Équivalence "
                               ": 1 perle en deuxième position vaut 2 perles aux unités."));

    // Switching the equivalences off hides the row: the description follows.
    QTest::mouseClick(w.equivalencesCheckBox, Qt::LeftButton);
    // Confirms that the click switched the box off, so that the shorter description below is not
    // read in the wrong state.
    QVERIFY(!w.equivalencesCheckBox->isChecked());
    QCOMPARE(description(w.client),
             QString::fromUtf8("Boulier en base deux : 1 perle en deuxième position."));
}

// Each row pairs the masculine form used for a square with the feminine form used for a bead. The
// spelling differs in rows 2, 4, 6 and 7 (blanc/blanche, vert/verte, gris/grise, bleu/bleue) and
// is the same in the others.
void TestAccessibility::equivalenceSquaresNameColourAndPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("bead");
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

void TestAccessibility::equivalenceSquaresNameColourAndPosition()
{
    QFETCH(int, position);
    QFETCH(QString, expected);
    QFETCH(QString, bead);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // No base has been chosen at this point, so these descriptions must be present from the start.
    // The bead index 0 is spoken as row 1.
    QCOMPARE(description(w.equivalenceSquares[position]), expected);
    // The bottom bead of the same column says the same colour, its column and its row.
    QCOMPARE(description(w.beads[position][0]), bead);
}

void TestAccessibility::exerciseVerdictIsHeardAndAbacusDescribed()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    // 7 is 1 × 5 + 2, hence one bead in the second position, two in the units and the answer "12".
    f.chooseBase(5);
    f.fixDraw(6); // the exercise lays out 7, written "12" in base five
    QTest::keyClick(w.window, Qt::Key_X, Qt::AltModifier);
    // Focus in the answer field is the sign that the exercise has opened. The keys typed below are
    // sent only after that.
    QTRY_VERIFY(w.answerField->hasFocus());
    // A line edit has no caption of its own, so its name has to be the question it answers.
    QCOMPARE(name(w.answerField), QStringLiteral("Quel est ce nombre ?"));
    // The counters are hidden because they would show the digits. The picture's description still
    // tells the beads of each column, which is what the pupil has to read.
    QVERIFY(accessible(w.columnCounters[0]->widget())->state().invisible);
    QCOMPARE(description(w.client),
             QString::fromUtf8(
                 "Boulier en base cinq : 1 perle en deuxième position, 2 perles aux unités."));

    QTest::keyClicks(w.answerField, QStringLiteral("12"));
    QTest::keyClick(w.answerField, Qt::Key_Return);
    QVERIFY(w.verdictLabel->isVisible());
    QCOMPARE(name(w.verdictLabel->widget()), QStringLiteral("Bravo !"));

    // The second exercise ends with the button that shows the answer instead of Return. "7" is not
    // a digit of base five, so it cannot be the right numeral.
    QTest::keyClick(w.window, Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(w.answerField->hasFocus());
    QTest::keyClicks(w.answerField, QStringLiteral("7"));
    QTest::mouseClick(w.seeAnswerButton, Qt::LeftButton);
    QCOMPARE(name(w.verdictLabel->widget()), QStringLiteral("Perdu !"));
}

void TestAccessibility::pictureSaysWhatItOpens()
{
    MainWindowFixture f;
    QCOMPARE(description(f.controls().authorPicture),
             QStringLiteral("Ouvre la fen\u00eatre Auteur"));
}

// QTEST_MAIN supplies main() and the application object. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
