// Converting a typed number: the prompt, the limits, the texts that read as integers, the
// refusals that ask again, and the conversion error that leaves the abacus as it was.

#include "Screen.h"

using namespace screen;

namespace {

const QString tooBig = QStringLiteral("Ce nombre est trop grand !");
const QString tooSmall = QStringLiteral("Ce nombre est trop petit !");
const QString enterANumber = QStringLiteral("Entrer un nombre !");

int visibleBeads(const MainWindowControls& w)
{
    int n = 0;
    for (const auto& column : w.beads)
        for (const auto* bead : column)
            n += bead->isVisible() ? 1 : 0;
    return n;
}

// The window shows `n` written in base b everywhere, with the readouts shown.
void checkShown(MainWindowFixture& f, int n, int b)
{
    const MainWindowControls& w = f.controls();
    QCOMPARE(w.session().nombre(), n);
    QCOMPARE(f.counters(), reference::digits(n, b));
    QCOMPARE(digitTexts(w), reference::digits(n, b));
    QVERIFY(beadsMatchCounters(w));
    QCOMPARE(w.decimalReadout->text(), QString::number(n));
    QCOMPARE(w.decimalCounter->text(), QString::number(n));
    QCOMPARE(w.numeralReadout->text(), reference::numeral(n, b));
    for (QWidget* a : readouts(w))
        QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
    QCOMPARE(w.hideShowButton->text(), QStringLiteral("Cac&her"));
    QVERIFY(w.addButton->isEnabled());
    QVERIFY(w.removeButton->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.addButton));
}

} // namespace

class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void promptNamesTheLargestNumberAndOffersTheCurrentOne_data();
    void promptNamesTheLargestNumberAndOffersTheCurrentOne();
    void largestNumberFillsEveryColumn_data();
    void largestNumberFillsEveryColumn();
    void numberTooBigIsRefusedAndAskedAgain_data();
    void numberTooBigIsRefusedAndAskedAgain();
    void cancelAfterARefusalLaysOutTheNumberThatWasThere();
    void textsThatReadAsIntegersAreAccepted_data();
    void textsThatReadAsIntegersAreAccepted();
    void textThatIsNotAnIntegerEndsWithTheConversionError_data();
    void textThatIsNotAnIntegerEndsWithTheConversionError();
    void emptyTextIsRefusedAndAskedAgain();
    void negativeNumberIsRefusedAndAskedAgain_data();
    void negativeNumberIsRefusedAndAskedAgain();
    void zeroShowsNoBeadAndLeavesRemovingEnabled();
    void hiddenReadoutsComeBack();
    void convertingHidesTheVerdict();
    void afterARefusedBaseTextConvertingHasABase_data();
    void afterARefusedBaseTextConvertingHasABase();
};

void TestConversion::promptNamesTheLargestNumberAndOffersTheCurrentOne_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("base 10") << 10
                             << QStringLiteral(
                                    "Entrez un nombre \u00e0 convertir (de 0 \u00e0 99999999) :");
    QTest::newRow("base 2") << 2
                            << QStringLiteral(
                                   "Entrez un nombre \u00e0 convertir (de 0 \u00e0 255) :");
    QTest::newRow("base 7") << 7
                            << QStringLiteral(
                                   "Entrez un nombre \u00e0 convertir (de 0 \u00e0 5764800) :");
}

void TestConversion::promptNamesTheLargestNumberAndOffersTheCurrentOne()
{
    QFETCH(int, base);
    QFETCH(QString, prompt);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.dialogs().prompts.clear();
    f.convert(42);
    click(w.addButton);
    f.convert(7);
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    for (const auto& p : f.dialogs().prompts) {
        QCOMPARE(p.caption, QStringLiteral("Saisie d'un nombre"));
        QCOMPARE(p.prompt, prompt);
    }
    QCOMPARE(f.dialogs().prompts[0].defaultText, QStringLiteral("0"));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("43"));
    checkShown(f, 7, base);
}

void TestConversion::largestNumberFillsEveryColumn_data()
{
    QTest::addColumn<int>("base");
    QTest::newRow("base 10") << 10;
    QTest::newRow("base 9") << 9;
    QTest::newRow("base 3") << 3;
    QTest::newRow("base 2") << 2;
}

void TestConversion::largestNumberFillsEveryColumn()
{
    QFETCH(int, base);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(base);
    f.convert(int(reference::largest(base)));
    QCOMPARE(f.counters(), QStringList(8, QString::number(base - 1)));
    QCOMPARE(visibleBeads(w), 8 * (base - 1));
    checkShown(f, int(reference::largest(base)), base);
    QVERIFY(f.dialogs().messages.isEmpty());
}

void TestConversion::numberTooBigIsRefusedAndAskedAgain_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("typed");
    QTest::newRow("100000000 in base 10") << 10 << QStringLiteral("100000000");
    QTest::newRow("2147483647 in base 10") << 10 << QStringLiteral("2147483647");
    QTest::newRow("256 in base 2") << 2 << QStringLiteral("256");
    QTest::newRow("$7FFFFFFF in base 3") << 3 << QStringLiteral("$7FFFFFFF");
}

void TestConversion::numberTooBigIsRefusedAndAskedAgain()
{
    QFETCH(int, base);
    QFETCH(QString, typed);
    MainWindowFixture f;
    f.chooseBase(base);
    f.convert(5);
    f.dialogs().prompts.clear();
    f.dialogs().answer(typed);
    f.dialogs().answer(QStringLiteral("6"));
    click(f.controls().convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().messages, QStringList{tooBig});
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("5"));
    QVERIFY(f.dialogs().errors.isEmpty());
    checkShown(f, 6, base);
}

void TestConversion::cancelAfterARefusalLaysOutTheNumberThatWasThere()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.convert(9);
    click(w.hideShowButton); // readouts hidden: Cancel lays the number out again with them shown
    QCOMPARE(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    f.dialogs().answer(QStringLiteral("256"));
    f.dialogs().cancel();
    click(w.convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().messages, QStringList{tooBig});
    checkShown(f, 9, 2);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("1001"));
}

void TestConversion::textsThatReadAsIntegersAreAccepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading space") << " 12" << 12;
    QTest::newRow("plus sign") << "+12" << 12;
    QTest::newRow("hexadecimal") << "$1F" << 31;
    QTest::newRow("zero hexadecimal prefix") << "0x10" << 16;
}

void TestConversion::textsThatReadAsIntegersAreAccepted()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    MainWindowFixture f;
    f.chooseBase(10);
    f.dialogs().answer(typed);
    click(f.controls().convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(f.dialogs().messages.isEmpty());
    QVERIFY(f.dialogs().errors.isEmpty());
    // The command read the typed text once, as it was typed.
    QCOMPARE(f.dialogs().replies, QStringList({QStringLiteral("10"), typed}));
    checkShown(f, number, 10);
}

void TestConversion::textThatIsNotAnIntegerEndsWithTheConversionError_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("spaces only") << "   ";
}

void TestConversion::textThatIsNotAnIntegerEndsWithTheConversionError()
{
    QFETCH(QString, typed);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    // A verdict on screen with the readouts hidden by the exercise, and the equivalence row of
    // the carry 29 + 1 that built the number asked.
    f.fixDraw(29);
    w.buildNumberAction->trigger();
    for (int i = 0; i < 30; ++i)
        click(w.addButton);
    click(w.seeAnswerButton);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Bravo !"));
    QVERIFY(w.verdictLabel->isVisible());
    QCOMPARE(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    QCOMPARE(visibleEquivalenceRow(w), equivalenceRowOf(w, 1));
    QCOMPARE(w.session().nombre(), 30);

    // The pupil's click puts the focus on the button; the command itself must not move it.
    w.convertButton->setFocus();
    const Snapshot before = Snapshot::take(w);
    f.dialogs().answer(typed);
    click(w.convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().errors, QStringList{conversionError(typed)});
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(f.dialogs().prompts.back().defaultText, QStringLiteral("30"));

    // The command closed the exercise row and hid the equivalence row; nothing else moved.
    for (QWidget* c : {w.questionLabel->widget(), static_cast<QWidget*>(w.answerField),
                       w.answerPromptLabel->widget(), static_cast<QWidget*>(w.seeAnswerButton),
                       w.verdictLabel->widget()})
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    QVERIFY(visibleEquivalenceRow(w).isEmpty());
    QVERIFY(w.convertButton->isEnabled());
    QVERIFY(w.hideShowButton->isEnabled());

    Snapshot expected = before;
    expected.states.clear();
    // Rebuild the expected states: the snapshot before, with the exercise row and the
    // equivalence row hidden.
    for (QString state : before.states) {
        for (const char* name : {"Label1", "Edit1", "Label2", "Button5", "Label3"}) {
            const QString prefix = QString::fromLatin1(name) + QLatin1Char(' ');
            if (state.startsWith(prefix) && state.endsWith(QLatin1String(" shown")))
                state.replace(state.size() - 5, 5, QStringLiteral("hidden"));
            if (state.startsWith(QString::fromLatin1(name) + QLatin1Char('=')) &&
                state.endsWith(" shown"))
                state.replace(state.size() - 5, 5, QStringLiteral("hidden"));
        }
        if (equivalenceRowOf(w, 1).contains(state))
            continue;
        expected.states << state;
    }
    COMPARE_SNAPSHOTS(expected, Snapshot::take(w));
}

void TestConversion::emptyTextIsRefusedAndAskedAgain()
{
    MainWindowFixture f;
    f.chooseBase(10);
    f.convert(3);
    f.dialogs().prompts.clear();
    f.dialogs().answer(QString());
    f.dialogs().answer(QStringLiteral("8"));
    click(f.controls().convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().messages, QStringList{enterANumber});
    QVERIFY(f.dialogs().errors.isEmpty());
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("3"));
    checkShown(f, 8, 10);
}

void TestConversion::negativeNumberIsRefusedAndAskedAgain_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancelThen");
    QTest::newRow("-5, then a number") << "-5" << false;
    QTest::newRow("-5, then Cancel") << "-5" << true;
    QTest::newRow("$FFFFFFFF, then a number") << "$FFFFFFFF" << false;
    QTest::newRow("-2147483648, then Cancel") << "-2147483648" << true;
    QTest::newRow("-0 is zero") << "-0" << false;
}

void TestConversion::negativeNumberIsRefusedAndAskedAgain()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancelThen);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(3);
    f.convert(4);
    f.dialogs().prompts.clear();
    f.dialogs().answer(typed);
    if (cancelThen)
        f.dialogs().cancel();
    else
        f.dialogs().answer(QStringLiteral("11"));
    click(w.convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QVERIFY(f.dialogs().errors.isEmpty());
    if (typed == QLatin1String("-0")) {
        // Not negative: accepted at once.
        QVERIFY(f.dialogs().messages.isEmpty());
        checkShown(f, 0, 3);
        return;
    }
    QCOMPARE(f.dialogs().messages, QStringList{tooSmall});
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(2));
    QCOMPARE(f.dialogs().prompts[1].defaultText, QStringLiteral("4"));
    checkShown(f, cancelThen ? 4 : 11, 3);
}

void TestConversion::zeroShowsNoBeadAndLeavesRemovingEnabled()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(10);
    f.convert(25);
    QCOMPARE(visibleBeads(w), 7);
    f.convert(0);
    QCOMPARE(f.counters(), QStringList({"0", "", "", "", "", "", "", ""}));
    QCOMPARE(visibleBeads(w), 0);
    checkShown(f, 0, 10);
    // Removing is enabled, and refuses on its own.
    click(w.removeButton);
    QCOMPARE(f.dialogs().messages,
             QStringList{QStringLiteral("Impossible d'enlever une unit\u00e9 !")});
}

void TestConversion::hiddenReadoutsComeBack()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(5);
    click(w.hideShowButton);
    QCOMPARE(w.hideShowButton->text(), QStringLiteral("Voi&r"));
    for (QWidget* a : readouts(w))
        QVERIFY(!a->isVisible());
    f.convert(124);
    checkShown(f, 124, 5);
    QCOMPARE(w.numeralReadout->text(), QStringLiteral("444"));
}

void TestConversion::convertingHidesTheVerdict()
{
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.chooseBase(2);
    f.fixDraw(4);
    click(w.exerciseButton);
    QTest::keyClicks(w.answerField, QStringLiteral("101"));
    click(w.seeAnswerButton);
    QCOMPARE(w.verdictLabel->text(), QStringLiteral("Bravo !"));
    QVERIFY(w.verdictLabel->isVisible());
    f.convert(3);
    for (QWidget* c : {w.questionLabel->widget(), static_cast<QWidget*>(w.answerField),
                       w.answerPromptLabel->widget(), static_cast<QWidget*>(w.seeAnswerButton),
                       w.verdictLabel->widget()})
        QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
    for (QWidget* m : markers(w))
        QVERIFY(!m->isVisible());
    checkShown(f, 3, 2);
    // The check boxes are left as the exercise left them.
    QVERIFY(!w.decimalCounterCheckBox->isChecked());
    QVERIFY(!w.decimalCounter->isVisible());
}

void TestConversion::afterARefusedBaseTextConvertingHasABase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("1") << "1";
    QTest::newRow("9") << "9";
    QTest::newRow("99999999") << "99999999";
}

// A text that is not an integer brings the base prompt back, and Cancel there gives base ten:
// converting never meets a window with no base and a largest number of 0.
void TestConversion::afterARefusedBaseTextConvertingHasABase()
{
    QFETCH(QString, typed);
    MainWindowFixture f;
    const MainWindowControls& w = f.controls();
    f.dialogs().answer(QStringLiteral("abc"));
    f.dialogs().cancel();
    click(w.chooseBaseButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().errors.size(), 1);
    QVERIFY(w.convertButton->isEnabled());
    QVERIFY(w.addButton->isEnabled());
    QCOMPARE(w.baseIndicator->text(), QStringLiteral("Base dix"));

    f.dialogs().prompts.clear();
    f.dialogs().answer(typed);
    click(w.convertButton);
    QTRY_VERIFY(f.dialogs().settled());
    QCOMPARE(f.dialogs().prompts.size(), std::size_t(1));
    QCOMPARE(f.dialogs().prompts[0].prompt,
             QStringLiteral("Entrez un nombre \u00e0 convertir (de 0 \u00e0 99999999) :"));
    QVERIFY(f.dialogs().messages.isEmpty());
    QCOMPARE(w.session().nombre(), typed.toInt());
    QCOMPARE(w.decimalReadout->text(), typed);
    QCOMPARE(w.numeralReadout->text(), typed);
}

QTEST_MAIN(TestConversion)
#include "tst_conversion.moc"
