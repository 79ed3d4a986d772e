// Converting in the real window: "&Convertir un nombre" opens the session's question through
// the dialog seam (a click, Alt+C or Enter), the typed text goes to the session as typed, Cancel
// gives the number offered, a refusal and the conversion error open their boxes with the
// session's texts, and the window then draws the session's state with the focus where the
// command put it. Which texts are accepted, refused or unreadable, and the state after each, is
// tested on the session alone, in tst_session.

#include "Screen.h"

using namespace screen;

namespace {

// The number question as the session asks it while its dialog is open.
struct AskedQuestions
{
    explicit AskedQuestions(MainWindowFixture& f)
    {
        f.dialogs().whenAsked = [this, &f] { asked.push_back(f.session().questionNombre()); };
    }
    std::vector<model::Question> asked;
};

// The dialogs opened showed the questions the session asked.
QString promptsDiffer(MainWindowFixture& f, const AskedQuestions& questions)
{
    const auto& prompts = f.dialogs().prompts;
    if (prompts.size() != questions.asked.size())
        return QStringLiteral("%1 prompts for %2 questions")
            .arg(prompts.size())
            .arg(questions.asked.size());
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        const model::Question& q = questions.asked[i];
        if (prompts[i].caption != QString::fromStdString(q.titre) ||
            prompts[i].prompt != QString::fromStdString(q.invite) ||
            prompts[i].defaultText != QString::fromStdString(q.defaut))
            return QStringLiteral("prompt %1: '%2' '%3' '%4'")
                .arg(i)
                .arg(prompts[i].caption, prompts[i].prompt, prompts[i].defaultText);
    }
    return {};
}

} // namespace

class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void convertButtonAsksTheSessionsQuestionAndLaysOutTheNumber_data();
    void convertButtonAsksTheSessionsQuestionAndLaysOutTheNumber();
    void refusedNumberIsToldAndAskedAgainUntilANumberOrCancel_data();
    void refusedNumberIsToldAndAskedAgainUntilANumberOrCancel();
    void unreadableTextShowsTheConversionErrorAndLeavesTheFocus();
};

void TestConversion::convertButtonAsksTheSessionsQuestionAndLaysOutTheNumber_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::newRow("base 10, a click, the largest number") << 10 << "click"
                                                          << "99999999" << 99999999;
    QTest::newRow("base 2, Alt+C, hexadecimal") << 2 << "alt"
                                                << "$1F" << 31;
    QTest::newRow("base 7, Enter, leading zeros") << 7 << "enter"
                                                  << "0100" << 100;
    QTest::newRow("base 3, a click, zero") << 3 << "click"
                                           << "0" << 0;
}

void TestConversion::convertButtonAsksTheSessionsQuestionAndLaysOutTheNumber()
{
    QFETCH(int, base);
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(int, number);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(5);
    // Readouts hidden: the number converted brings them back.
    click(w.hideShowButton);
    f.dialogs().prompts.clear();
    f.dialogs().replies.clear();
    AskedQuestions questions(f);
    f.dialogs().answer(typed);
    QVERIFY(press(w, w.convertButton, input));
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(promptsDiffer(f, questions), QString());
    QCOMPARE(f.dialogs().prompts.front().defaultText, QStringLiteral("5"));
    // The command read the typed text once, as it was typed.
    QCOMPARE(f.dialogs().replies, QStringList{typed});
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(w.session().nombre(), number);
    COMPARE_DRAWING(w);
    QCOMPARE(w.session().focus(), model::Focus::Ajouter);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.addButton));
}

void TestConversion::refusedNumberIsToldAndAskedAgainUntilANumberOrCancel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancelThen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("number");
    const QString tooBig = QStringLiteral("Ce nombre est trop grand !");
    QTest::newRow("256, then a number") << "256" << false << tooBig << 6;
    QTest::newRow("256, then Cancel keeps the number") << "256" << true << tooBig << 9;
    QTest::newRow("empty, then a number")
        << "" << false << QStringLiteral("Entrer un nombre !") << 6;
    QTest::newRow("negative, then Cancel")
        << "-5" << true << QStringLiteral("Ce nombre est trop petit !") << 9;
}

void TestConversion::refusedNumberIsToldAndAskedAgainUntilANumberOrCancel()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancelThen);
    QFETCH(QString, message);
    QFETCH(int, number);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(9);
    click(w.hideShowButton);
    f.dialogs().prompts.clear();
    AskedQuestions questions(f);
    f.dialogs().answer(typed);
    if (cancelThen)
        f.dialogs().cancel();
    else
        f.dialogs().answer(QString::number(number));
    click(w.convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().messages, QStringList{message});
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(promptsDiffer(f, questions), QString());
    QCOMPARE(w.session().nombre(), number);
    COMPARE_DRAWING(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.addButton));
}

// A verdict on screen, with the equivalence row of the carry 29 + 1 that built the number
// asked: the text that is not an integer closes both rows, shows the conversion error and
// leaves the focus on the button the pupil clicked.
void TestConversion::unreadableTextShowsTheConversionErrorAndLeavesTheFocus()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.fixDraw(29);
    w.buildNumberAction->trigger();
    addUnits(w, 30);
    click(w.seeAnswerButton);
    QCOMPARE(w.session().exercice(), model::Exercice::Verdict);
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, 1));

    const QString typed = QStringLiteral("12 ");
    f.dialogs().answer(typed);
    click(w.convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().errors, QStringList{conversionError(typed)});
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(f.dialogs().prompts.back().defaultText, QStringLiteral("30"));
    QCOMPARE(w.session().nombre(), 30);
    QCOMPARE(w.session().exercice(), model::Exercice::Aucun);
    COMPARE_DRAWING(w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.convertButton));
}

QTEST_MAIN(TestConversion)
#include "tst_conversion.moc"
