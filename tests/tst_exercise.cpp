// The exercise: what its start hides and shows, the verdict for the pupil's answer, the
// unreadable answer, and the random number it lays out.

#include "Screen.h"

#include <QDebug>

#include <set>

using namespace screen;

namespace {

const QString right = QStringLiteral("Bravo !");
const QString wrong = QStringLiteral("Perdu !");

std::vector<QWidget*> exerciseRow(const MainWindowControls& w)
{
    return {w.questionLabel->widget(), w.answerField, w.answerPromptLabel->widget(),
            w.seeAnswerButton};
}

// Names of the controls, beads aside, that the pupil sees.
std::set<QString> shownNames(const MainWindowControls& w)
{
    std::set<QString> names;
    for (const QWidget* c : w.client->findChildren<QWidget*>()) {
        if (c->isVisible() && !c->objectName().isEmpty())
            names.insert(c->objectName());
    }
    for (const auto& column : w.beads)
        for (const auto* bead : column)
            names.erase(bead->objectName());
    return names;
}

// A value as Qt's debug stream writes it, for the reason a check gives.
template <class T> QString shown(const T& value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// The checks of the two helpers below: each returns the reason of the first one that fails.
#define REQUIRE(condition, detail)                                                                 \
    if (!(condition))                                                                              \
    return QStringLiteral(#condition " fails ") + (detail)
#define REQUIRE_EQUAL(actual, expected)                                                            \
    if (!((actual) == (expected)))                                                                 \
    return QStringLiteral(#actual " is %1, expected %2").arg(shown(actual), shown(expected))

// Empty while the window waits for the answer as it should; otherwise the first check that
// fails.
QString waitingDifference(MainWindowFixture& f)
{
    const MainWindowControls& w = f.controls();
    const auto shownMarkers = markers(w);
    const QStringList letters{"a", "b", "c", "d", "e", "f", "g", "h"};
    for (int i = 0; i < 8; ++i) {
        REQUIRE(shownMarkers[i]->isVisible(), shownMarkers[i]->objectName());
        REQUIRE_EQUAL(qobject_cast<ui::AutoSizeLabel*>(shownMarkers[i])->text(), letters[i]);
    }
    for (const auto* c : w.columnCounters)
        REQUIRE(!c->isVisible(), c->objectName());
    REQUIRE(!w.decimalCounter->isVisible(), QString());
    for (QWidget* a : readouts(w))
        REQUIRE(!a->isVisible(), a->objectName());
    for (QPushButton* b : commandButtons(w))
        REQUIRE(!b->isEnabled(), b->objectName());
    REQUIRE(!w.countersCheckBox->isChecked() && !w.countersCheckBox->isEnabled(), QString());
    REQUIRE(!w.decimalCounterCheckBox->isChecked() && !w.decimalCounterCheckBox->isEnabled(),
            QString());
    REQUIRE(!w.hideShowButton->isEnabled(), QString());
    REQUIRE_EQUAL(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    for (QWidget* c : exerciseRow(w))
        REQUIRE(c->isVisible(), c->objectName());
    REQUIRE(w.answerField->isEnabled(), QString());
    REQUIRE(!w.verdictLabel->isVisible(), QString());
    REQUIRE(w.exerciseButton->isEnabled(), QString());
    REQUIRE(w.equivalencesCheckBox->isEnabled(), QString());
    REQUIRE(w.baseIndicator->isVisible(), QString());
    REQUIRE_EQUAL(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));
    REQUIRE(beadsMatchCounters(w), QString());
    const int n = w.session().nombre();
    REQUIRE(n >= 1 && n <= w.session().maximum(), QString());
    REQUIRE_EQUAL(f.counters(), reference::digits(n, w.session().base()));
    return {};
}

// Empty when the window shows the answer as given, with or without a verdict; otherwise the
// first check that fails.
QString answeredDifference(MainWindowFixture& f, const QString& text, const QString& verdict)
{
    const MainWindowControls& w = f.controls();
    for (QPushButton* b : commandButtons(w))
        REQUIRE(b->isEnabled(), b->objectName());
    REQUIRE(w.countersCheckBox->isEnabled() && w.countersCheckBox->isChecked(), QString());
    REQUIRE(w.decimalCounterCheckBox->isEnabled() && !w.decimalCounterCheckBox->isChecked(),
            QString());
    REQUIRE(w.hideShowButton->isEnabled(), QString());
    REQUIRE_EQUAL(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    for (QWidget* m : markers(w))
        REQUIRE(!m->isVisible(), m->objectName());
    for (QWidget* c : exerciseRow(w))
        REQUIRE(c->isVisible(), c->objectName());
    REQUIRE(!w.answerField->isEnabled(), QString());
    REQUIRE_EQUAL(w.answerField->text(), text);
    for (const auto* c : w.columnCounters)
        REQUIRE(c->isVisible(), c->objectName());
    REQUIRE_EQUAL(f.counters(), reference::digits(w.session().nombre(), w.session().base()));
    REQUIRE(beadsMatchCounters(w), QString());
    REQUIRE(!w.decimalCounter->isVisible(), QString());
    for (QWidget* a : readouts(w))
        REQUIRE(!a->isVisible(), a->objectName());
    if (verdict.isEmpty()) {
        REQUIRE(!w.verdictLabel->isVisible(), QString());
        REQUIRE(QApplication::focusWidget() != w.exerciseButton, QString());
    } else {
        REQUIRE(w.verdictLabel->isVisible(), QString());
        REQUIRE_EQUAL(w.verdictLabel->text(), verdict);
        REQUIRE_EQUAL(w.verdictLabel->font().pixelSize(), 27);
        REQUIRE(w.verdictLabel->font().bold(), QString());
        REQUIRE_EQUAL(QApplication::focusWidget(), static_cast<QWidget*>(w.exerciseButton));
    }
    return {};
}

void typeAnswer(const MainWindowControls& w, const QString& text, bool byButton)
{
    QTest::keyClicks(w.answerField, text);
    QCOMPARE(w.answerField->text(), text);
    if (byButton)
        click(w.seeAnswerButton);
    else
        QTest::keyClick(w.answerField, Qt::Key_Return);
}

} // namespace

class TestExercise : public QObject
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

void TestExercise::startingHidesExactlyTheCountersAndReadouts()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(6);
    const std::set<QString> before = shownNames(w);
    f.fixDraw(4);
    click(w.exerciseButton);
    QCOMPARE(w.session().nombre(), 5);

    std::set<QString> expected = before;
    for (const char* name : {"pzero", "pun", "pdeux", "ptrois", "pquatre", "pcinq", "psix", "psept",
                             "CptDecimal", "NbrDecimal", "basedix", "NbrBaseN", "baseN"})
        QVERIFY2(expected.erase(QString::fromLatin1(name)) == 1, name);
    for (const char* name : {"Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
                             "Label11", "Label1", "Edit1", "Label2", "Button5"})
        QVERIFY2(expected.insert(QString::fromLatin1(name)).second, name);
    QCOMPARE(shownNames(w), expected);
    QCOMPARE(waitingDifference(f), QString());
    // The readouts hold the drawn number, hidden.
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("5"));
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("5"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("101"));
    QCOMPARE(f.beadStack(0), 1);
    QCOMPARE(f.beadStack(1), 0);
    QCOMPARE(f.beadStack(2), 1);
}

void TestExercise::startingWithEverythingAlreadyHiddenLooksTheSame()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(3);
    QTest::mouseClick(w.countersCheckBox, Qt::LeftButton);
    QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
    click(w.hideShowButton);
    QVERIFY(!w.countersCheckBox->isChecked() && !w.decimalCounterCheckBox->isChecked());
    QCOMPARE(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    f.fixDraw(99);
    click(w.exerciseButton);
    QCOMPARE(w.session().nombre(), 100);
    QCOMPARE(waitingDifference(f), QString());
}

void TestExercise::answerIsJudgedAsAnInteger_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("verdict");
    for (const bool byButton : {false, true}) {
        const char* gesture = byButton ? "button" : "Enter";
        const auto row = [&](const char* name, const QString& typed, const QString& verdict) {
            QTest::addRow("%s, %s", name, gesture) << typed << byButton << verdict;
        };
        row("101", "101", right);
        row("leading zero", "0101", right);
        row("plus sign", "+101", right);
        row("leading space", " 101", right);
        row("decimal value", "5", wrong);
        row("another numeral", "110", wrong);
        row("empty", "", wrong);
        row("hexadecimal of 101", "$65", right);
    }
}

void TestExercise::answerIsJudgedAsAnInteger()
{
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    QFETCH(QString, verdict);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    QCOMPARE(w.session().nombre(), 5);
    typeAnswer(w, typed, byButton);
    QVERIFY(f.dialogs().errors.isEmpty());
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(answeredDifference(f, typed, verdict), QString());
    QCOMPARE(w.session().nombre(), 5);
}

void TestExercise::typingTheDecimalNumberInBaseTenIsRight()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(1233);
    click(w.exerciseButton);
    typeAnswer(w, QStringLiteral("1234"), false);
    QCOMPARE(answeredDifference(f, QStringLiteral("1234"), right), QString());
}

void TestExercise::unreadableAnswerGivesTheConversionErrorAndNoVerdict_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("trailing space, Enter") << "101 " << false;
    QTest::newRow("trailing space, button") << "101 " << true;
    QTest::newRow("letters, Enter") << "abc" << false;
    QTest::newRow("sign alone, button") << "-" << true;
    QTest::newRow("spaces only, Enter") << "  " << false;
}

void TestExercise::unreadableAnswerGivesTheConversionErrorAndNoVerdict()
{
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    typeAnswer(w, typed, byButton);
    const QString error = conversionError(typed);
    QCOMPARE(f.dialogs().errors, QStringList{error});
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(answeredDifference(f, typed, QString()), QString());

    // The field is disabled: "&Voir la réponse" only repeats the error.
    w.seeAnswerButton->setFocus();
    const Snapshot before = Snapshot::take(w);
    click(w.seeAnswerButton);
    QCOMPARE(f.dialogs().errors, QStringList({error, error}));
    COMPARE_SNAPSHOTS(before, Snapshot::take(w));

    // A new exercise empties and enables the field again.
    click(w.exerciseButton);
    QCOMPARE(w.answerField->text(), QString());
    QCOMPARE(waitingDifference(f), QString());
}

void TestExercise::secondAnswerClickRepeatsTheVerdict()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    typeAnswer(w, QStringLiteral("110"), false);
    QCOMPARE(answeredDifference(f, QStringLiteral("110"), wrong), QString());
    const Snapshot before = Snapshot::take(w);
    click(w.seeAnswerButton);
    COMPARE_SNAPSHOTS(before, Snapshot::take(w));
    QCOMPARE(answeredDifference(f, QStringLiteral("110"), wrong), QString());
}

void TestExercise::newExerciseWhileWaitingDrawsAgainAndEmptiesTheField()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(7);
    f.fixDraw(4);
    click(w.exerciseButton);
    QTest::keyClicks(w.answerField, QStringLiteral("12"));
    f.fixDraw(48);
    click(w.exerciseButton);
    QCOMPARE(w.session().nombre(), 49);
    QCOMPARE(w.answerField->text(), QString());
    QCOMPARE(waitingDifference(f), QString());
    QCOMPARE(f.counters(), reference::digits(49, 7));
    typeAnswer(w, QStringLiteral("100"), true);
    QCOMPARE(answeredDifference(f, QStringLiteral("100"), right), QString());
}

void TestExercise::afterTheVerdictTheReadoutsCanBeShownAgain()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(4);
    f.fixDraw(40);
    click(w.exerciseButton);
    typeAnswer(w, QStringLiteral("221"), true);
    QCOMPARE(answeredDifference(f, QStringLiteral("221"), right), QString());
    QTest::mouseClick(w.decimalCounterCheckBox, Qt::LeftButton);
    QVERIFY(w.decimalCounter->isVisible());
    QCOMPARE(w.decimalCounter->text(), QStringLiteral("41"));
    click(w.hideShowButton);
    QCOMPARE(w.hideShowButton->text(), QStringLiteral("Cac&her"));
    for (QWidget* a : readouts(w))
        QVERIFY(a->isVisible());
    QCOMPARE(w.decimalReadout->text(), QStringLiteral("41"));
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("221"));
}

void TestExercise::everyCommandThatEndsTheExerciseClosesTheRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("base") << "base";
    QTest::newRow("add") << "add";
    QTest::newRow("remove") << "remove";
    QTest::newRow("reset") << "reset";
    QTest::newRow("convert") << "convert";
}

void TestExercise::everyCommandThatEndsTheExerciseClosesTheRow()
{
    QFETCH(QString, command);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    typeAnswer(w, QStringLiteral("101"), false);
    QCOMPARE(answeredDifference(f, QStringLiteral("101"), right), QString());

    if (command == QLatin1String("base"))
        f.chooseBase(2);
    else if (command == QLatin1String("add"))
        click(w.addButton);
    else if (command == QLatin1String("remove"))
        click(w.removeButton);
    else if (command == QLatin1String("reset"))
        click(w.resetButton);
    else
        f.convert(9);
    for (QWidget* c : exerciseRow(w))
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(!w.verdictLabel->isVisible());
    for (QWidget* m : markers(w))
        QVERIFY(!m->isVisible());
    QVERIFY(w.convertButton->isEnabled());
    QVERIFY(w.hideShowButton->isEnabled());
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(beadsMatchCounters(w));
}

void TestExercise::realDrawStaysWithinOneToMaximum()
{
    constexpr int draws = 20000;
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    std::vector<int> seen(256, 0);
    for (int i = 0; i < draws; ++i) {
        click(w.exerciseButton);
        const int n = w.session().nombre();
        QVERIFY2(n >= 1 && n <= 255, qPrintable(QString::number(n)));
        ++seen[n];
        if (i % 97 == 0) {
            QCOMPARE(f.counters(), reference::digits(n, 2));
            QVERIFY(beadsMatchCounters(w));
        }
    }
    QCOMPARE(seen[0], 0);
    QVERIFY(seen[255] > 0);
    QVERIFY(seen[1] > 0);
    // Uniform over 255 values: each is expected about 78 times; none should be missing.
    const int missing = int(std::count(seen.begin() + 1, seen.end(), 0));
    QCOMPARE(missing, 0);
}

QTEST_MAIN(TestExercise)
#include "tst_exercise.moc"
