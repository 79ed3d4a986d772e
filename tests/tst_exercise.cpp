// The reading exercise in the real window: "E&xercice" (a click or Alt+X) lays the drawn
// number and shows exactly the exercise row and the column markers, the answer given by Enter or
// "&Voir la réponse" shows the session's verdict, an unreadable answer opens the conversion
// error through the dialog seam, a new exercise empties the field, and the real random draw
// stays within its range. How answers are judged, and which commands each state allows, is
// tested on the session alone, in tst_session.

#include "Screen.h"

#include <set>

using namespace screen;

namespace {

const QString right = QStringLiteral("Bravo !");
const QString wrong = QStringLiteral("Perdu !");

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
    void startingHidesExactlyTheCountersAndReadouts_data();
    void startingHidesExactlyTheCountersAndReadouts();
    void answerIsGivenByEnterOrTheButtonAndItsVerdictShown_data();
    void answerIsGivenByEnterOrTheButtonAndItsVerdictShown();
    void unreadableAnswerShowsTheConversionErrorEachTime();
    void newExerciseWhileWaitingEmptiesTheField();
    void realDrawStaysWithinOneToMaximum();
};

void TestExercise::startingHidesExactlyTheCountersAndReadouts_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("a click") << "click";
    QTest::newRow("Alt+X") << "alt";
}

void TestExercise::startingHidesExactlyTheCountersAndReadouts()
{
    QFETCH(QString, input);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(6);
    const std::set<QString> before = shownNames(w);
    f.fixDraw(4);
    QVERIFY(press(w, w.exerciseButton, input));
    QCOMPARE(w.session().nombre(), 5);
    QCOMPARE(w.session().exercice(), model::Exercice::AttenteReponse);

    std::set<QString> expected = before;
    for (const char* name : {"pzero", "pun", "pdeux", "ptrois", "pquatre", "pcinq", "psix", "psept",
                             "CptDecimal", "NbrDecimal", "basedix", "NbrBaseN", "baseN"})
        QVERIFY2(expected.erase(QString::fromLatin1(name)) == 1, name);
    for (const char* name : {"Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
                             "Label11", "Label1", "Edit1", "Label2", "Button5"})
        QVERIFY2(expected.insert(QString::fromLatin1(name)).second, name);
    QCOMPARE(shownNames(w), expected);
    COMPARE_DRAWING(w);
    const QStringList letters{"a", "b", "c", "d", "e", "f", "g", "h"};
    const auto shownMarkers = markers(w);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(qobject_cast<ui::AutoSizeLabel*>(shownMarkers[i])->text(), letters[i]);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));
}

void TestExercise::answerIsGivenByEnterOrTheButtonAndItsVerdictShown_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("bravo");
    QTest::newRow("right, Enter") << 2 << 4 << "101"
                                  << "field" << true;
    QTest::newRow("wrong, a click") << 2 << 4 << "110"
                                    << "click" << false;
    QTest::newRow("right, Alt+V") << 7 << 48 << "100"
                                  << "alt" << true;
    QTest::newRow("empty, Space") << 10 << 40 << ""
                                  << "space" << false;
}

// The verdict shown is the session's, in its large bold face, with the counters back, the
// typed answer kept in the field, and the focus on "E&xercice".
void TestExercise::answerIsGivenByEnterOrTheButtonAndItsVerdictShown()
{
    QFETCH(int, base);
    QFETCH(int, draw);
    QFETCH(QString, typed);
    QFETCH(QString, input);
    QFETCH(bool, bravo);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.fixDraw(draw);
    click(w.exerciseButton);
    QTest::keyClicks(w.answerField, typed);
    QCOMPARE(w.answerField->text(), typed);
    if (input == QLatin1String("field"))
        QTest::keyClick(w.answerField, Qt::Key_Return);
    else
        QVERIFY(press(w, w.seeAnswerButton, input));
    QVERIFY(f.dialogs().errors.isEmpty());
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.session().exercice(), model::Exercice::Verdict);
    QCOMPARE(w.session().bravo(), bravo);
    QCOMPARE(w.session().nombre(), draw + 1);
    COMPARE_DRAWING(w);
    QCOMPARE(w.verdictLabel->text(), bravo ? right : wrong);
    QCOMPARE(w.verdictLabel->font().pixelSize(), 27);
    QVERIFY(w.verdictLabel->font().bold());
    QCOMPARE(w.answerField->text(), typed);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.exerciseButton));
    // A second click on "&Voir la réponse" draws the same.
    const Snapshot before = Snapshot::take(w);
    click(w.seeAnswerButton);
    COMPARE_SNAPSHOTS(before, Snapshot::take(w));
}

void TestExercise::unreadableAnswerShowsTheConversionErrorEachTime()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    typeAnswer(w, QStringLiteral("101 "), false);
    const QString error = conversionError(QStringLiteral("101 "));
    QCOMPARE(f.dialogs().errors, QStringList{error});
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.session().exercice(), model::Exercice::ReponseIllisible);
    COMPARE_DRAWING(w);
    QVERIFY(QApplication::focusWidget() != w.exerciseButton);

    // The field is disabled: "&Voir la réponse" only repeats the error.
    w.seeAnswerButton->setFocus();
    const Snapshot before = Snapshot::take(w);
    click(w.seeAnswerButton);
    QCOMPARE(f.dialogs().errors, QStringList({error, error}));
    COMPARE_SNAPSHOTS(before, Snapshot::take(w));
}

void TestExercise::newExerciseWhileWaitingEmptiesTheField()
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
    COMPARE_DRAWING(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.answerField));
    // After an unreadable answer too, the field comes back empty and usable.
    typeAnswer(w, QStringLiteral("abc"), true);
    QVERIFY(!w.answerField->isEnabled());
    click(w.exerciseButton);
    QCOMPARE(w.answerField->text(), QString());
    QVERIFY(w.answerField->isEnabled());
    COMPARE_DRAWING(w);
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
